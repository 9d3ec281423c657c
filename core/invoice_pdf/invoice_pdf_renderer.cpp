#include "invoice_pdf/invoice_pdf_renderer.h"

#include "invoice_pdf/invoice_styles.h"
#include "invoice_pdf/invoice_texts.h"
#include "invoice_pdf/pdf_canvas.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ctime>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {
namespace {

using namespace invoice_pdf;

constexpr double kLeft = 46;
constexpr double kRight = 566;
constexpr double kContentWidth = kRight - kLeft;
constexpr double kHeaderTop = 46;
// A row may end on this line at the latest; the totals and notes together on the second one.
constexpr double kRowLimit = 728;
constexpr double kTotalsLimit = 740;
constexpr double kContinuedTableTop = 72;
constexpr char kFallbackInvoiceNumber[] = "INV-1001";
constexpr char kPublisher[] = "Tallyloom";

std::string twoDigits(int value) {
    std::string out;
    out.push_back(static_cast<char>('0' + value / 10 % 10));
    out.push_back(static_cast<char>('0' + value % 10));
    return out;
}

std::string isoUtc(Instant instant) {
    auto seconds = std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count();
    auto time = static_cast<std::time_t>(seconds);
    std::tm tm{};
    if (gmtime_r(&time, &tm) == nullptr) {
        return {};
    }
    char year[16];
    auto [end, ec] = std::to_chars(year, year + sizeof year, tm.tm_year + 1900);
    (void)ec;
    return std::string(year, end) + "-" + twoDigits(tm.tm_mon + 1) + "-" + twoDigits(tm.tm_mday) + "T" +
           twoDigits(tm.tm_hour) + ":" + twoDigits(tm.tm_min) + ":" + twoDigits(tm.tm_sec) + "Z";
}

// A text fitted to a box of at most a number of lines: laid out at the box's width when it needs no
// more, else drawn at the scale that makes it that high.
struct FittedText {
    std::size_t lines = 0; // at full size
    double scale = 1;
    double height = 0; // drawn, in points
};

// The parts of a row, measured before it is placed.
struct RowLayout {
    std::string description;
    std::string_view notes;
    std::vector<TextLine> descriptionLines;
    std::vector<TextLine> noteLines;
    FittedText date;
    double d = 0;
    double n = 0;
    double h = 0;
};

class InvoiceLayout {
public:
    InvoiceLayout(PdfCanvas& canvas, const InvoiceDraft& draft)
        : canvas_(canvas)
        , draft_(draft) {
        prepareBanner();
    }

    void run() {
        startPage();
        double top = drawHeader(kHeaderTop);
        // The table header never stands alone at the foot of a page: the first row starts below it.
        if (!draft_.entries.empty() && top > continuedTop_ &&
            top + 24 + startNeed(measureRow(draft_.entries.front())) > kRowLimit) {
            startContinuationPage();
            top = continuedTop_;
        }
        double y = drawTableHeader(top);
        for (const TimeEntry& entry : draft_.entries) {
            y = drawRow(entry, y);
        }
        drawTotalsAndNotes(y);
        endPage();
    }

private:
    // A row taller than a page starts on the current page once this many of its lines fit there.
    static constexpr std::size_t kMinSplitLines = 3;
    // The banner's texts wrap to three lines, then shrink to this scale, then lose the ends of their
    // values to an ellipsis; every page repeats them, and the first page shows them whole.
    static constexpr std::size_t kBannerLines = 3;
    static constexpr double kMinBannerScale = 0.7;
    static constexpr double kBannerWidth = 260;

    PdfCanvas& canvas_;
    const InvoiceDraft& draft_;
    int page_ = 1;
    std::string bannerLeft_;
    std::string bannerRight_;
    FittedText bannerLeftFit_;
    FittedText bannerRightFit_;
    double bannerHeight_ = 18;
    // Where a continuation page's content starts below the banner: the table header, or the header
    // block's fields that continue there.
    double continuedTop_ = kContinuedTableTop;

    // Where the totals start on a page of their own.
    double continuedTotalsTop() const { return continuedTop_ + 16; }

    double measuredCeil(std::string_view text, const TextStyle& style, double width) {
        return std::ceil(canvas_.measureHeight(text, style, width));
    }

    std::string money(double amount) const { return Formatting::money(amount, draft_.currency); }

    // The largest scale, at most 1, at which the text wrapped at width / scale is at most cap high
    // when drawn at that scale; `height` is its height at full size.
    double shrinkScale(std::string_view text, const TextStyle& style, double width, double cap,
                       double height) {
        // Text of a given length covers about the same area at any scale.
        double scale = std::min(1.0, std::sqrt(cap / height));
        while (scale > 0.01) {
            std::vector<TextLine> scaled = canvas_.lineExtents(text, style, width / scale);
            if (scaled.back().bottom * scale <= cap) {
                break;
            }
            scale *= 0.95;
        }
        return scale;
    }

    FittedText fit(std::string_view text, const TextStyle& style, double width, std::size_t maxLines) {
        std::vector<TextLine> lines = canvas_.lineExtents(text, style, width);
        FittedText out{lines.size(), 1, lines.back().bottom};
        if (lines.size() > maxLines) {
            double cap = lines[maxLines - 1].bottom;
            out.scale = shrinkScale(text, style, width, cap, out.height);
            out.height = cap;
        }
        return out;
    }

    // Draws the text in the rectangle's width from its top, up to maxLines lines or shrunk to their
    // height; a text of one line goes in the rectangle as it is. Returns the height drawn.
    double drawFitted(std::string_view text, const TextStyle& style, const Rect& rect, std::size_t maxLines) {
        FittedText f = fit(text, style, rect.width, maxLines);
        if (f.lines <= 1) {
            canvas_.drawText(text, style, rect);
            return rect.height;
        }
        canvas_.drawText(text, style, {rect.x, rect.y, rect.width, std::ceil(f.height) + 1}, f.scale);
        return std::ceil(f.height);
    }

    void startPage() { canvas_.fillRect({0, 0, kPageWidth, 6}, kAccentColor); }

    void endPage() {
        canvas_.strokeLine(kLeft, 754, kRight, 754, kRuleColor, 0.75);
        canvas_.drawText("Generated offline with Tallyloom", kFooterStyle, {46, 762, 280, 14});
        canvas_.drawText("Page " + std::to_string(page_), kFooterRightStyle, {326, 762, 240, 14});
        canvas_.endPage();
        ++page_;
    }

    // The banner text fitted to its box, shortening its values when even the smallest scale is not
    // enough; `compose` builds the text from values cut to at most a number of bytes (or whole).
    std::pair<std::string, FittedText>
    fitBanner(const TextStyle& style, const std::function<std::string(std::optional<std::size_t>)>& compose,
              std::size_t longest) {
        std::string whole = compose(std::nullopt);
        std::vector<TextLine> lines = canvas_.lineExtents(whole, style, kBannerWidth);
        if (lines.size() <= kBannerLines) {
            return {whole, {lines.size(), 1, lines.back().bottom}};
        }
        double cap = lines[kBannerLines - 1].bottom;
        auto fitsAtSmallest = [&](const std::string& text) {
            return canvas_.lineExtents(text, style, kBannerWidth / kMinBannerScale).back().bottom *
                       kMinBannerScale <=
                   cap;
        };
        std::string shown = whole;
        if (!fitsAtSmallest(whole)) {
            std::size_t low = 0;
            std::size_t high = longest;
            while (low < high) {
                std::size_t mid = (low + high + 1) / 2;
                if (fitsAtSmallest(compose(mid))) {
                    low = mid;
                } else {
                    high = mid - 1;
                }
            }
            shown = compose(low);
        }
        std::vector<TextLine> shownLines = canvas_.lineExtents(shown, style, kBannerWidth);
        if (shownLines.size() <= kBannerLines) {
            return {shown, {shownLines.size(), 1, shownLines.back().bottom}};
        }
        double scale =
            std::max(kMinBannerScale, shrinkScale(shown, style, kBannerWidth, cap, shownLines.back().bottom));
        return {shown, {shownLines.size(), scale, cap}};
    }

    void prepareBanner() {
        const std::string& name = draft_.profile.businessName;
        std::string left = name.empty() ? std::string("Invoice") : name;
        // A value cut on a character boundary, with an ellipsis where it was cut.
        auto cut = [](std::string_view value, std::optional<std::size_t> bytes) {
            if (!bytes || value.size() <= *bytes) {
                return std::string(value);
            }
            std::size_t end = *bytes;
            while (end > 0 && (static_cast<unsigned char>(value[end]) & 0xC0) == 0x80) {
                --end;
            }
            return std::string(value.substr(0, end)) + "\u2026";
        };
        auto [leftText, leftFit] = fitBanner(
            kDescriptionStyle, [&](std::optional<std::size_t> bytes) { return cut(left, bytes); },
            left.size());
        auto [rightText, rightFit] = fitBanner(
            kContinuationStyle,
            [&](std::optional<std::size_t> bytes) {
                return cut(draft_.invoiceNumber, bytes) + " \u00B7 " + cut(draft_.clientName, bytes) +
                       " (continued)";
            },
            std::max(draft_.invoiceNumber.size(), draft_.clientName.size()));
        bannerLeft_ = std::move(leftText);
        bannerRight_ = std::move(rightText);
        bannerLeftFit_ = leftFit;
        bannerRightFit_ = rightFit;
        double tallest = std::max(bannerLeftFit_.height, bannerRightFit_.height);
        if (tallest > 18) {
            bannerHeight_ = std::ceil(tallest) + 1;
            continuedTop_ = kContinuedTableTop + bannerHeight_ - 18;
        }
    }

    void drawBannerText(const std::string& text, const FittedText& f, const TextStyle& style, double x) {
        canvas_.drawText(text, style, {x, 46, kBannerWidth, f.lines <= 1 ? 18 : std::ceil(f.height) + 1},
                         f.scale);
    }

    void startContinuationPage() {
        endPage();
        startPage();
        drawBannerText(bannerLeft_, bannerLeftFit_, kDescriptionStyle, 46);
        drawBannerText(bannerRight_, bannerRightFit_, kContinuationStyle, 306);
    }

    // Draws the text's lines from y down, continuing below the banner of new pages where a line would
    // end below the totals' limit. Returns where its last line ends, rounded up to a whole point.
    double drawFlowing(std::string_view text, const TextStyle& style, double x, double y, double width) {
        std::vector<TextLine> lines = canvas_.lineExtents(text, style, width);
        std::size_t next = 0;
        while (true) {
            double shift = lines[next].top;
            std::size_t end = next;
            while (end < lines.size() && y + lines[end].bottom - shift <= kTotalsLimit) {
                ++end;
            }
            if (end == next && y > continuedTop_) {
                startContinuationPage();
                y = continuedTop_;
                continue;
            }
            end = std::max(end, next + 1);
            canvas_.drawTextLines(text, style, x, y, width, next, end);
            if (end == lines.size()) {
                return y + std::ceil(lines[end - 1].bottom - shift);
            }
            startContinuationPage();
            y = continuedTop_;
            next = end;
        }
    }

    // The sender's name, wrapping to three lines and then shrinking; returns the top of the details.
    double drawBusinessName(std::string_view name, double y0) {
        double height = drawFitted(name, kBusinessNameStyle, {46, y0, 290, 26}, 3);
        return y0 + (height <= 26 ? 28 : height + 5);
    }

    // Returns the y at which the table starts. Fields too tall for the first page continue on the
    // next ones, and what follows them moves along.
    double drawHeader(double y0) {
        std::string_view name = text::trimWhiteSpace(draft_.profile.businessName);
        double detailsTop =
            drawBusinessName(name.empty() ? std::string_view("Your Business Name") : name, y0);

        canvas_.drawText("INVOICE", kTitleStyle, {336, y0 - 4, 230, 32});
        const std::string& number =
            draft_.invoiceNumber.empty() ? std::string(kFallbackInvoiceNumber) : draft_.invoiceNumber;
        const std::pair<std::string_view, std::string_view> meta[] = {
            {"INVOICE #", number}, {"ISSUE DATE", draft_.issueDate}, {"DUE DATE", draft_.dueDate}};
        double r = y0 + 32;
        for (const auto& [label, value] : meta) {
            canvas_.drawText(label, kCaptionRightStyle, {356, r + 1, 95, 14});
            r += drawMetaValue(value, r);
        }
        const int firstPage = page_;

        double left = detailsTop;
        std::string sender = detailLines(draft_.profile.email, draft_.profile.address);
        if (!sender.empty()) {
            left = drawFlowing(sender, kDetailStyle, 46, detailsTop, 270) + 4;
        }

        double b = (page_ == firstPage ? std::max(left, r) : left) + 22;
        // The caption, the client's first line and the panel beside them stay together.
        if (b + 64 > kTotalsLimit) {
            startContinuationPage();
            b = continuedTop_;
        }
        canvas_.drawText("BILL TO", kCaptionStyle, {46, b, 240, 13});
        const Rect panel{351, b, 215, 64};
        canvas_.fillRoundedRect(panel, 6, kPanelColor);
        canvas_.strokeRoundedRect(panel, 6, kRuleColor, 0.8);
        drawFitted("AMOUNT DUE (" + draft_.currency + ")", kCaptionRightStyle, {365, b + 11, 187, 12}, 1);
        canvas_.drawText(money(draft_.total()), kAmountDueStyle, {365, b + 25, 187, 22});
        canvas_.drawText(summaryText(draft_.totalHours(), draft_.entries.size()), kSummaryStyle,
                         {365, b + 47, 187, 12});
        const int panelPage = page_;

        std::string_view client = text::trimWhiteSpace(draft_.clientName).empty()
                                      ? std::string_view("Client")
                                      : std::string_view(draft_.clientName);
        double c = drawFlowing(client, kClientNameStyle, 46, b + 15, 270) + 3;
        std::string clientDetails = detailLines(draft_.clientEmail, draft_.clientAddress);
        if (!clientDetails.empty()) {
            c = drawFlowing(clientDetails, kDetailStyle, 46, c, 270) + 2;
        }
        return std::max(c, page_ == panelPage ? b + 64 : 0) + 24;
    }

    // A value of the header's right column at r; returns the height of its row. A value wider than its
    // 108 points wraps, up to four lines, and the rows below move down; a longer one is also drawn
    // smaller, so that the header keeps its place on the first page and no character is left out.
    double drawMetaValue(std::string_view value, double r) {
        double height = drawFitted(value, kMetaValueStyle, {458, r, 108, 15}, 4);
        return height == 15 ? 16 : height + 4;
    }

    // Returns the top of the first row.
    double drawTableHeader(double y) {
        canvas_.fillRect({kLeft, y, kContentWidth, 24}, kPanelColor);
        double t = y + 7;
        canvas_.drawText("DATE", kCaptionStyle, {52, t, 64, 12});
        canvas_.drawText("PROJECT / DESCRIPTION", kCaptionStyle, {122, t, 250, 12});
        canvas_.drawText("HOURS", kCaptionRightStyle, {376, t, 50, 12});
        canvas_.drawText("RATE", kCaptionRightStyle, {432, t, 58, 12});
        canvas_.drawText("AMOUNT", kCaptionRightStyle, {496, t, 64, 12});
        canvas_.strokeLine(kLeft, y + 24, kRight, y + 24, kRuleColor, 1);
        return y + 24;
    }

    RowLayout measureRow(const TimeEntry& entry) {
        RowLayout row;
        row.description = descriptionText(entry);
        row.notes = text::trimWhiteSpace(entry.notes);
        if (!row.description.empty()) {
            row.descriptionLines = canvas_.lineExtents(row.description, kDescriptionStyle, 248);
        }
        if (!row.notes.empty()) {
            row.noteLines = canvas_.lineExtents(row.notes, kDetailStyle, 248);
        }
        // The date wraps like the other cells, to three lines, then shrinks to their height.
        row.date = fit(entry.date, kDateCellStyle, 64, 3);
        row.d = row.description.empty() ? 13 : std::max(13.0, std::ceil(row.descriptionLines.back().bottom));
        row.n = row.notes.empty() ? 0 : std::ceil(row.noteLines.back().bottom) + 2;
        row.h = std::max({26.0, row.d + row.n + 14, std::ceil(row.date.height) + 14});
        return row;
    }

    bool tallerThanAPage(const RowLayout& row) const { return continuedTop_ + 24 + row.h > kRowLimit; }

    // The height a row needs on a page to start there: all of it, or a few lines of one that no page holds.
    double startNeed(const RowLayout& row) const {
        if (!tallerThanAPage(row)) {
            return row.h;
        }
        std::size_t lines = std::min(kMinSplitLines, row.descriptionLines.size() + row.noteLines.size());
        double bottom = 13;
        if (lines > 0) {
            bottom = lines <= row.descriptionLines.size()
                         ? row.descriptionLines[lines - 1].bottom
                         : row.d + 1 + row.noteLines[lines - row.descriptionLines.size() - 1].bottom;
        }
        return bottom + 14;
    }

    void drawDate(const TimeEntry& entry, const FittedText& date, double t) {
        if (date.lines <= 1) {
            canvas_.drawText(entry.date, kDateCellStyle, {52, t, 64, 14});
        } else {
            canvas_.drawText(entry.date, kDateCellStyle, {52, t, 64, std::ceil(date.height) + 1}, date.scale);
        }
    }

    // Returns the top of the next row.
    double drawRow(const TimeEntry& entry, double y) {
        RowLayout row = measureRow(entry);
        if (y + row.h > kRowLimit && y + startNeed(row) > kRowLimit) {
            startContinuationPage();
            y = drawTableHeader(continuedTop_);
        }

        double t = y + 7;
        drawDate(entry, row.date, t);
        drawCells(entry, t);
        if (y + row.h <= kRowLimit) {
            canvas_.drawText(row.description, kDescriptionStyle, {122, t, 248, row.d + 1});
            if (!row.notes.empty()) {
                canvas_.drawText(row.notes, kDetailStyle, {122, t + row.d + 1, 248, row.n + 1});
            }
            y += row.h;
            canvas_.strokeLine(kLeft, y, kRight, y, kRuleColor, 0.5);
            return y;
        }
        return drawSplitRow(entry, row, y);
    }

    // A row taller than the rest of the page: its description and notes continue on the next pages,
    // under the table header, as many lines on each as end by the row limit. Each continued part
    // repeats the date and the description, marked "(continued)".
    double drawSplitRow(const TimeEntry& entry, const RowLayout& row, double y) {
        struct Piece {
            std::string_view text;
            const TextStyle* style;
            std::size_t line;
            double top; // from the row's first text line
            double bottom;
        };
        std::vector<Piece> pieces;
        pieces.reserve(row.descriptionLines.size() + row.noteLines.size());
        for (std::size_t i = 0; i < row.descriptionLines.size(); ++i) {
            pieces.push_back({row.description, &kDescriptionStyle, i, row.descriptionLines[i].top,
                              row.descriptionLines[i].bottom});
        }
        for (std::size_t i = 0; i < row.noteLines.size(); ++i) {
            pieces.push_back({row.notes, &kDetailStyle, i, row.d + 1 + row.noteLines[i].top,
                              row.d + 1 + row.noteLines[i].bottom});
        }
        double t = y + 7;
        std::size_t next = 0;
        double shift = 0; // where this part's first piece lies in the row
        double lead = 0;  // the repeated description above the part's pieces
        while (true) {
            double room = kRowLimit - 7 - t - lead + shift;
            std::size_t end = next;
            while (end < pieces.size() && pieces[end].bottom <= room) {
                ++end;
            }
            end = std::max(end, next + 1);
            for (std::size_t i = next; i < end;) {
                std::size_t j = i;
                while (j < end && pieces[j].text.data() == pieces[i].text.data()) {
                    ++j;
                }
                canvas_.drawTextLines(pieces[i].text, *pieces[i].style, 122, t + lead + pieces[i].top - shift,
                                      248, pieces[i].line, pieces[j - 1].line + 1);
                i = j;
            }
            if (end == pieces.size()) {
                y = std::max(
                    {y + 26, t + lead + row.d + row.n - shift + 7, t + std::ceil(row.date.height) + 7});
                canvas_.strokeLine(kLeft, y, kRight, y, kRuleColor, 0.5);
                return y;
            }
            double bottom = t + lead + pieces[end - 1].bottom - shift + 7;
            canvas_.strokeLine(kLeft, bottom, kRight, bottom, kRuleColor, 0.5);
            startContinuationPage();
            y = drawTableHeader(continuedTop_);
            t = y + 7;
            drawDate(entry, row.date, t);
            // The description again when the part continues its notes and it is short; else the mark alone.
            bool inNotes = end >= row.descriptionLines.size();
            std::string heading = inNotes && !row.description.empty() && row.descriptionLines.size() <= 2
                                      ? row.description + " (continued)"
                                      : std::string("(continued)");
            double headingHeight = measuredCeil(heading, kDescriptionStyle, 248);
            canvas_.drawText(heading, kDescriptionStyle, {122, t, 248, headingHeight + 1});
            lead = headingHeight + 1;
            shift = pieces[end].top;
            next = end;
        }
    }

    void drawCells(const TimeEntry& entry, double t) {
        // Hours, rate and amount: each column at one size per page.
        canvas_.drawInColumn(0, numbers::fixed2(entry.hours()), kCellStyle, {376, t, 50, 14});
        if (entry.billable) {
            canvas_.drawInColumn(1, money(entry.hourlyRate), kCellStyle, {432, t, 58, 14});
            canvas_.drawInColumn(2, money(entry.amount()), kCellStyle, {496, t, 64, 14});
        } else {
            canvas_.drawInColumn(1, "Non-bill", kCellStyle, {432, t, 58, 14});
            canvas_.drawInColumn(2, money(0), kCellStyle, {496, t, 64, 14});
        }
    }

    void drawTotalsAndNotes(double y) {
        std::string_view notes = text::trimWhiteSpace(draft_.notes);
        std::vector<TextLine> lines;
        if (!notes.empty()) {
            lines = canvas_.lineExtents(notes, kDetailStyle, 492);
        }
        double m = notes.empty() ? 0 : std::ceil(lines.back().bottom);
        double p = notes.empty() ? 0 : m + 40;
        bool taxed = draft_.taxRatePercent > 0;
        double k = taxed ? 98 : 78;
        // Notes too tall for any page leave the totals where they would stand alone and continue over
        // the next pages.
        bool notesFitAPage = continuedTotalsTop() + k + p <= kTotalsLimit;
        if (y + k + p > kTotalsLimit && (notesFitAPage || y + k > kTotalsLimit)) {
            startContinuationPage();
            y = continuedTotalsTop();
        } else {
            y += 16;
        }

        canvas_.drawText("Subtotal", kTotalsLabelStyle, {336, y, 112, 16});
        canvas_.drawText(money(draft_.subtotal()), kCellStyle, {456, y, 104, 16});
        y += 18;
        if (taxed) {
            canvas_.drawText(taxLabel(draft_.taxRatePercent), kTotalsLabelStyle, {336, y, 112, 16});
            canvas_.drawText(money(draft_.taxAmount()), kCellStyle, {456, y, 104, 16});
            y += 18;
        }
        canvas_.strokeLine(346, y + 3, kRight, y + 3, kInkColor, 1.2);
        y += 10;
        drawFitted("TOTAL (" + draft_.currency + ")", kTotalLabelStyle, {336, y + 3, 112, 18}, 1);
        canvas_.drawText(money(draft_.total()), kGrandTotalStyle, {456, y, 104, 22});

        if (notes.empty()) {
            return;
        }
        double top = y + 34;
        if (notesFitAPage) {
            canvas_.fillRoundedRect({kLeft, top, kContentWidth, m + 34}, 6, kPanelColor);
            canvas_.drawText("PAYMENT NOTES & TERMS", kCaptionStyle, {60, top + 11, 492, 12});
            canvas_.drawText(notes, kDetailStyle, {60, top + 26, 492, m + 2});
            return;
        }
        // A panel on each page, holding the lines that end 8 points above the totals' limit; the caption
        // only on the first.
        bool first = true;
        std::size_t next = 0;
        while (next < lines.size()) {
            double textTop = first ? top + 26 : top + 12;
            double shift = lines[next].top;
            std::size_t end = next;
            while (end < lines.size() && textTop + lines[end].bottom - shift <= kTotalsLimit - 8) {
                ++end;
            }
            if (end == next && first && top > continuedTotalsTop()) {
                startContinuationPage();
                top = continuedTotalsTop();
                continue;
            }
            end = std::max(end, next + 1);
            double panelBottom = textTop + std::ceil(lines[end - 1].bottom - shift) + 8;
            canvas_.fillRoundedRect({kLeft, top, kContentWidth, panelBottom - top}, 6, kPanelColor);
            if (first) {
                canvas_.drawText("PAYMENT NOTES & TERMS", kCaptionStyle, {60, top + 11, 492, 12});
            }
            canvas_.drawTextLines(notes, kDetailStyle, 60, textTop, 492, next, end);
            first = false;
            next = end;
            if (next < lines.size()) {
                startContinuationPage();
                top = continuedTotalsTop();
            }
        }
    }
};

} // namespace

std::optional<std::vector<std::uint8_t>> InvoicePDFRenderer::render(const InvoiceDraft& draft) {
    return render(draft, InvoicePDFRenderOptions{});
}

std::optional<std::vector<std::uint8_t>> InvoicePDFRenderer::render(const InvoiceDraft& draft,
                                                                    const InvoicePDFRenderOptions& options) {
    DocumentInfo info;
    info.title = "Invoice " +
                 (draft.invoiceNumber.empty() ? std::string(kFallbackInvoiceNumber) : draft.invoiceNumber);
    info.author = kPublisher;
    info.creator = "Tallyloom";
    info.creationDate = isoUtc(options.creationDate.value_or(std::chrono::system_clock::now()));

    std::unique_ptr<PdfCanvas> canvas = PdfCanvas::create(info);
    if (!canvas) {
        return std::nullopt;
    }
    InvoiceLayout(*canvas, draft).run();
    return canvas->finish();
}

} // namespace tallyloom
