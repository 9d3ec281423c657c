#include "invoice_pdf/invoice_pdf_renderer.h"

#include "invoice_pdf/invoice_styles.h"
#include "invoice_pdf/invoice_texts.h"
#include "invoice_pdf/pdf_canvas.h"
#include "invoice_pdf/qr_code.h"
#include "records/epc_qr_payload.h"
#include "records/formatting.h"
#include "records/invoice_wording.h"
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
    std::string date;
    std::string description;
    std::string notes;
    std::vector<TextLine> descriptionLines;
    std::vector<TextLine> noteLines;
    FittedText dateFit;
    double d = 0;
    double n = 0;
    double h = 0;
};

class InvoiceLayout {
public:
    InvoiceLayout(PdfCanvas& canvas, const InvoiceDraft& draft, const PdfImage* logo)
        : canvas_(canvas)
        , draft_(draft)
        , logo_(logo)
        , wording_(InvoiceWording::forLanguage(draft.options.language))
        , page_size_(pageSize(draft.options.paper))
        , dx_(page_size_.width - kPageWidth)
        , dy_(page_size_.height - kPageHeight)
        , lines_(draft.lines()) {
        prepareBanner();
    }

    void run() {
        startPage();
        double top = drawHeader(kHeaderTop);
        // The table header never stands alone at the foot of a page: the first row starts below it.
        if (!lines_.empty() && top > continuedTop_ &&
            top + 24 + startNeed(measureRow(lines_.front())) > rowLimit()) {
            startContinuationPage();
            top = continuedTop_;
        }
        double y = drawTableHeader(top);
        for (const InvoiceLine& line : lines_) {
            y = drawRow(line, y);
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
    static constexpr double kLogoWidth = 180;
    static constexpr double kLogoHeight = 48;
    // The payment code's square, quiet zone included: about 3 cm, which banking apps read at arm's
    // length.
    static constexpr double kQrSize = 88;

    PdfCanvas& canvas_;
    const InvoiceDraft& draft_;
    const PdfImage* logo_;
    const InvoiceWording& wording_;
    // The page's size; on A4 what stands at the right margin keeps its distance from it (dx_), and
    // the limits above the footer keep theirs from the page's foot (dy_).
    const PageSize page_size_;
    const double dx_;
    const double dy_;
    const std::vector<InvoiceLine> lines_;
    int page_ = 1;
    std::string bannerLeft_;
    std::string bannerRight_;
    FittedText bannerLeftFit_;
    FittedText bannerRightFit_;
    double bannerHeight_ = 18;
    // Where a continuation page's content starts below the banner: the table header, or the header
    // block's fields that continue there.
    double continuedTop_ = kContinuedTableTop;

    double R(double x) const { return x + dx_; }
    double right() const { return kRight + dx_; }
    double contentWidth() const { return kContentWidth + dx_; }
    double rowLimit() const { return kRowLimit + dy_; }
    double totalsLimit() const { return kTotalsLimit + dy_; }
    // The description column spans from its fixed left edge to the hours column.
    double descriptionWidth() const { return 248 + dx_; }

    // Where the totals start on a page of their own.
    double continuedTotalsTop() const { return continuedTop_ + 16; }

    double measuredCeil(std::string_view text, const TextStyle& style, double width) {
        return std::ceil(canvas_.measureHeight(text, style, width));
    }

    std::string money(double amount) const { return wording_.money(amount, draft_.currency); }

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

    void startPage() { canvas_.fillRect({0, 0, page_size_.width, 6}, kAccentColor); }

    void endPage() {
        canvas_.strokeLine(kLeft, 754 + dy_, right(), 754 + dy_, kRuleColor, 0.75);
        canvas_.drawText(wording_.footer(), kFooterStyle, {46, 762 + dy_, 280, 14});
        canvas_.drawText(wording_.page(page_), kFooterRightStyle, {R(326), 762 + dy_, 240, 14});
        canvas_.endPage();
        ++page_;
    }

    // The banner text fitted to its box, shortening its values when even the smallest scale is not
    // enough; `compose` builds the text from values cut to at most a number of bytes (or whole).
    std::pair<std::string, FittedText>
    fitBanner(const TextStyle& style, const std::function<std::string(std::optional<std::size_t>)>& compose,
              std::size_t longest, double width) {
        std::string whole = compose(std::nullopt);
        std::vector<TextLine> lines = canvas_.lineExtents(whole, style, width);
        if (lines.size() <= kBannerLines) {
            return {whole, {lines.size(), 1, lines.back().bottom}};
        }
        double cap = lines[kBannerLines - 1].bottom;
        auto fitsAtSmallest = [&](const std::string& text) {
            return canvas_.lineExtents(text, style, width / kMinBannerScale).back().bottom *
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
        std::vector<TextLine> shownLines = canvas_.lineExtents(shown, style, width);
        if (shownLines.size() <= kBannerLines) {
            return {shown, {shownLines.size(), 1, shownLines.back().bottom}};
        }
        double scale =
            std::max(kMinBannerScale, shrinkScale(shown, style, width, cap, shownLines.back().bottom));
        return {shown, {shownLines.size(), scale, cap}};
    }

    void prepareBanner() {
        const std::string& name = draft_.profile.businessName;
        std::string left = name.empty() ? std::string(wording_.invoiceFallbackName()) : name;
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
            left.size(), bannerLeftWidth());
        auto [rightText, rightFit] = fitBanner(
            kContinuationStyle,
            [&](std::optional<std::size_t> bytes) {
                return wording_.continued(cut(draft_.invoiceNumber, bytes), cut(draft_.clientName, bytes));
            },
            std::max(draft_.invoiceNumber.size(), draft_.clientName.size()), kBannerWidth);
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

    // "(continued)" in the invoice's language: what the banner's text puts after the client.
    std::string continuedMark() const {
        std::string banner = wording_.continued("", "\x1F");
        return std::string(text::trimWhiteSpace(std::string_view(banner).substr(banner.find('\x1F') + 1)));
    }

    // The left text ends where the right one's box begins.
    double bannerLeftWidth() const { return kBannerWidth + dx_; }

    void drawBannerText(const std::string& text, const FittedText& f, const TextStyle& style, double x,
                        double width) {
        canvas_.drawText(text, style, {x, 46, width, f.lines <= 1 ? 18 : std::ceil(f.height) + 1}, f.scale);
    }

    void startContinuationPage() {
        endPage();
        startPage();
        drawBannerText(bannerLeft_, bannerLeftFit_, kDescriptionStyle, 46, bannerLeftWidth());
        drawBannerText(bannerRight_, bannerRightFit_, kContinuationStyle, R(306), kBannerWidth);
    }

    // Draws the text's lines from y down, continuing below the banner of new pages where a line would
    // end below the totals' limit. Returns where its last line ends, rounded up to a whole point.
    double drawFlowing(std::string_view text, const TextStyle& style, double x, double y, double width) {
        std::vector<TextLine> lines = canvas_.lineExtents(text, style, width);
        std::size_t next = 0;
        while (true) {
            double shift = lines[next].top;
            std::size_t end = next;
            while (end < lines.size() && y + lines[end].bottom - shift <= totalsLimit()) {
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
        double height = drawFitted(name, kBusinessNameStyle, {46, y0, 290 + dx_, 26}, 3);
        return y0 + (height <= 26 ? 28 : height + 5);
    }

    // Returns the y at which the table starts. Fields too tall for the first page continue on the
    // next ones, and what follows them moves along.
    // The text with each of the extra lines that is not empty on a line of its own below it.
    static std::string withLines(std::string text, std::initializer_list<std::string> extra) {
        for (const std::string& line : extra) {
            if (line.empty()) {
                continue;
            }
            if (!text.empty()) {
                text.push_back('\n');
            }
            text += line;
        }
        return text;
    }

    // "VAT ID DE123456789", or nothing for an empty value.
    static std::string labelled(std::string_view label, std::string_view value) {
        std::string_view trimmed = text::trimWhiteSpace(value);
        return trimmed.empty() ? std::string() : std::string(label) + " " + std::string(trimmed);
    }

    double drawHeader(double y0) {
        double nameTop = y0;
        if (logo_ != nullptr) {
            // Within 180 x 48 points at its own aspect, the business name below it.
            double scale = std::min(kLogoWidth / logo_->width(), kLogoHeight / logo_->height());
            double height = logo_->height() * scale;
            canvas_.drawImage(*logo_, {46, y0, logo_->width() * scale, height});
            nameTop = y0 + std::ceil(height) + 8;
        }
        std::string_view name = text::trimWhiteSpace(draft_.profile.businessName);
        double detailsTop = drawBusinessName(name.empty() ? wording_.businessNameFallback() : name, nameTop);

        canvas_.drawText(wording_.title(), kTitleStyle, {R(336), y0 - 4, 230, 32});
        const std::string& number =
            draft_.invoiceNumber.empty() ? std::string(kFallbackInvoiceNumber) : draft_.invoiceNumber;
        std::vector<std::pair<std::string_view, std::string>> meta = {
            {wording_.invoiceNumberLabel(), number},
            {wording_.issueDateLabel(), wording_.date(draft_.issueDate)},
            {wording_.dueDateLabel(), wording_.date(draft_.dueDate)}};
        if (draft_.options.printServicePeriod) {
            ServicePeriod period = draft_.servicePeriod();
            if (!period.from.empty() || !period.to.empty()) {
                meta.emplace_back(wording_.servicePeriodLabel(), wording_.servicePeriodRange(period));
            }
        }
        double r = y0 + 32;
        for (const auto& [label, value] : meta) {
            // Right-aligned at 451; the box reaches left into the empty space below the title, so
            // that a long label of another language ("LEISTUNGSZEITRAUM") stays whole.
            drawFitted(label, kCaptionRightStyle, {R(326), r + 1, 125, 14}, 1);
            r += drawMetaValue(value, r);
        }
        const int firstPage = page_;

        double left = detailsTop;
        // The sender's tax ids under the address, where these countries' invoices print them.
        const InvoiceProfile& profile = draft_.profile;
        std::string sender = withLines(detailLines(profile.email, profile.address),
                                       {labelled(wording_.senderVatIdLabel(), profile.vatId),
                                        labelled(wording_.taxNumberLabel(), profile.taxNumber)});
        if (!sender.empty()) {
            left = drawFlowing(sender, kDetailStyle, 46, detailsTop, 270) + 4;
        }

        double b = (page_ == firstPage ? std::max(left, r) : left) + 22;
        // The caption, the client's first line and the panel beside them stay together.
        if (b + 64 > totalsLimit()) {
            startContinuationPage();
            b = continuedTop_;
        }
        canvas_.drawText(wording_.billToLabel(), kCaptionStyle, {46, b, 240, 13});
        const Rect panel{R(351), b, 215, 64};
        canvas_.fillRoundedRect(panel, 6, kPanelColor);
        canvas_.strokeRoundedRect(panel, 6, kRuleColor, 0.8);
        drawFitted(wording_.amountDueLabel(draft_.currency), kCaptionRightStyle, {R(365), b + 11, 187, 12},
                   1);
        canvas_.drawText(money(draft_.total()), kAmountDueStyle, {R(365), b + 25, 187, 22});
        canvas_.drawText(wording_.summary(draft_.totalHours(), draft_.entries.size()), kSummaryStyle,
                         {R(365), b + 47, 187, 12});
        const int panelPage = page_;

        std::string_view client = text::trimWhiteSpace(draft_.clientName).empty()
                                      ? wording_.clientFallback()
                                      : std::string_view(draft_.clientName);
        double c = drawFlowing(client, kClientNameStyle, 46, b + 15, 270) + 3;
        // The client's VAT id and reference, then the notes on the tax: the legal note of a reverse
        // charge and the user's own (a small-business exemption, say).
        std::string clientDetails = withLines(
            detailLines(draft_.clientEmail, draft_.clientAddress),
            {labelled(wording_.clientVatIdLabel(), draft_.clientVatId),
             labelled(wording_.buyerReferenceLabel(), draft_.buyerReference),
             draft_.options.reverseCharge ? std::string(wording_.reverseChargeNote()) : std::string(),
             std::string(text::trimWhiteSpace(draft_.options.taxNote))});
        if (!clientDetails.empty()) {
            c = drawFlowing(clientDetails, kDetailStyle, 46, c, 270) + 2;
        }
        return std::max(c, page_ == panelPage ? b + 64 : 0) + 24;
    }

    // A value of the header's right column at r; returns the height of its row. A value wider than its
    // 108 points wraps, up to four lines, and the rows below move down; a longer one is also drawn
    // smaller, so that the header keeps its place on the first page and no character is left out.
    double drawMetaValue(std::string_view value, double r) {
        double height = drawFitted(value, kMetaValueStyle, {R(458), r, 108, 15}, 4);
        return height == 15 ? 16 : height + 4;
    }

    // Returns the top of the first row.
    double drawTableHeader(double y) {
        canvas_.fillRect({kLeft, y, contentWidth(), 24}, kPanelColor);
        double t = y + 7;
        canvas_.drawText(wording_.dateColumn(), kCaptionStyle, {52, t, 64, 12});
        canvas_.drawText(wording_.descriptionColumn(), kCaptionStyle, {122, t, 250 + dx_, 12});
        canvas_.drawText(wording_.hoursColumn(), kCaptionRightStyle, {R(376), t, 50, 12});
        canvas_.drawText(wording_.rateColumn(), kCaptionRightStyle, {R(432), t, 58, 12});
        canvas_.drawText(wording_.amountColumn(), kCaptionRightStyle, {R(496), t, 64, 12});
        canvas_.strokeLine(kLeft, y + 24, right(), y + 24, kRuleColor, 1);
        return y + 24;
    }

    // A line's day, or its first and last day.
    std::string dateText(const InvoiceLine& line) const {
        std::string first = wording_.date(line.firstDate);
        if (line.lastDate == line.firstDate) {
            return first;
        }
        // One above the other: the column holds one date a line.
        return first + "\n" + wording_.date(line.lastDate);
    }

    // The entry's notes; a group's notes one per line, then how many were left out.
    std::string notesText(const InvoiceLine& line) const {
        std::string out;
        for (const std::string& note : line.notes) {
            out = withLines(std::move(out), {note});
        }
        if (line.moreNotes > 0) {
            out = withLines(std::move(out), {wording_.moreNotes(line.moreNotes)});
        }
        return out;
    }

    RowLayout measureRow(const InvoiceLine& line) {
        RowLayout row;
        row.date = dateText(line);
        row.description = line.description;
        row.notes = notesText(line);
        if (!row.description.empty()) {
            row.descriptionLines =
                canvas_.lineExtents(row.description, kDescriptionStyle, descriptionWidth());
        }
        if (!row.notes.empty()) {
            row.noteLines = canvas_.lineExtents(row.notes, kDetailStyle, descriptionWidth());
        }
        // The date wraps like the other cells, to three lines, then shrinks to their height.
        row.dateFit = fit(row.date, kDateCellStyle, 64, 3);
        row.d = row.description.empty() ? 13 : std::max(13.0, std::ceil(row.descriptionLines.back().bottom));
        row.n = row.notes.empty() ? 0 : std::ceil(row.noteLines.back().bottom) + 2;
        row.h = std::max({26.0, row.d + row.n + 14, std::ceil(row.dateFit.height) + 14});
        return row;
    }

    bool tallerThanAPage(const RowLayout& row) const { return continuedTop_ + 24 + row.h > rowLimit(); }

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

    void drawDate(const RowLayout& row, double t) {
        const FittedText& date = row.dateFit;
        if (date.lines <= 1) {
            canvas_.drawText(row.date, kDateCellStyle, {52, t, 64, 14});
        } else {
            canvas_.drawText(row.date, kDateCellStyle, {52, t, 64, std::ceil(date.height) + 1}, date.scale);
        }
    }

    // Returns the top of the next row.
    double drawRow(const InvoiceLine& line, double y) {
        RowLayout row = measureRow(line);
        if (y + row.h > rowLimit() && y + startNeed(row) > rowLimit()) {
            startContinuationPage();
            y = drawTableHeader(continuedTop_);
        }

        double t = y + 7;
        drawDate(row, t);
        drawCells(line, t);
        if (y + row.h <= rowLimit()) {
            canvas_.drawText(row.description, kDescriptionStyle, {122, t, descriptionWidth(), row.d + 1});
            if (!row.notes.empty()) {
                canvas_.drawText(row.notes, kDetailStyle,
                                 {122, t + row.d + 1, descriptionWidth(), row.n + 1});
            }
            y += row.h;
            canvas_.strokeLine(kLeft, y, right(), y, kRuleColor, 0.5);
            return y;
        }
        return drawSplitRow(row, y);
    }

    // A row taller than the rest of the page: its description and notes continue on the next pages,
    // under the table header, as many lines on each as end by the row limit. Each continued part
    // repeats the date and the description, marked "(continued)".
    double drawSplitRow(const RowLayout& row, double y) {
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
            double room = rowLimit() - 7 - t - lead + shift;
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
                                      descriptionWidth(), pieces[i].line, pieces[j - 1].line + 1);
                i = j;
            }
            if (end == pieces.size()) {
                y = std::max(
                    {y + 26, t + lead + row.d + row.n - shift + 7, t + std::ceil(row.dateFit.height) + 7});
                canvas_.strokeLine(kLeft, y, right(), y, kRuleColor, 0.5);
                return y;
            }
            double bottom = t + lead + pieces[end - 1].bottom - shift + 7;
            canvas_.strokeLine(kLeft, bottom, right(), bottom, kRuleColor, 0.5);
            startContinuationPage();
            y = drawTableHeader(continuedTop_);
            t = y + 7;
            drawDate(row, t);
            // The description again when the part continues its notes and it is short; else the mark alone.
            bool inNotes = end >= row.descriptionLines.size();
            std::string heading = inNotes && !row.description.empty() && row.descriptionLines.size() <= 2
                                      ? row.description + " " + continuedMark()
                                      : continuedMark();
            double headingHeight = measuredCeil(heading, kDescriptionStyle, descriptionWidth());
            canvas_.drawText(heading, kDescriptionStyle, {122, t, descriptionWidth(), headingHeight + 1});
            lead = headingHeight + 1;
            shift = pieces[end].top;
            next = end;
        }
    }

    void drawCells(const InvoiceLine& line, double t) {
        // Hours, rate and amount: each column at one size per page.
        canvas_.drawInColumn(0, wording_.hours(line.hours()), kCellStyle, {R(376), t, 50, 14});
        if (line.billable) {
            canvas_.drawInColumn(1, money(line.hourlyRate), kCellStyle, {R(432), t, 58, 14});
            canvas_.drawInColumn(2, money(line.amount), kCellStyle, {R(496), t, 64, 14});
        } else {
            canvas_.drawInColumn(1, wording_.nonBillable(), kCellStyle, {R(432), t, 58, 14});
            canvas_.drawInColumn(2, money(0), kCellStyle, {R(496), t, 64, 14});
        }
    }

    // The payment code of the invoice: with the profile's IBAN (which the payload checks), in euros,
    // unless the options turn it off.
    std::optional<QrCode> paymentCode() const {
        if (!draft_.options.paymentQrCode || draft_.profile.payment.iban.empty()) {
            return std::nullopt;
        }
        EpcPayment payment{draft_.profile.paymentAccountHolder(),
                           draft_.profile.payment.iban,
                           draft_.profile.payment.bic,
                           draft_.total(),
                           draft_.currency,
                           draft_.invoiceNumber};
        EpcPayload payload = epcQrPayload(payment);
        if (!payload.text) {
            return std::nullopt;
        }
        return encodeQr(*payload.text);
    }

    // The code with its quiet zone of four modules in a square of kQrSize, its caption below.
    void drawPaymentCode(const QrCode& code, double x, double y) {
        const double module = kQrSize / (code.size + 8);
        std::vector<Rect> dark;
        for (int row = 0; row < code.size; ++row) {
            for (int column = 0; column < code.size;) {
                if (!code.isDark(column, row)) {
                    ++column;
                    continue;
                }
                int end = column;
                while (end < code.size && code.isDark(end, row)) {
                    ++end;
                }
                dark.push_back(
                    {x + (column + 4) * module, y + (row + 4) * module, (end - column) * module, module});
                column = end;
            }
        }
        canvas_.fillRects(dark, kInkColor);
        // On one line, ending under the code's right edge; it may reach into the gap before the code.
        drawFitted(wording_.scanToPay(), kCaptionRightStyle,
                   {x - 12, y + kQrSize - 2 * module, kQrSize + 12 - 4 * module, 12}, 1);
    }

    void drawTotalsAndNotes(double y) {
        // The payment panel: the notes, then the bank account; the payment code beside them.
        const PaymentDetails& bank = draft_.profile.payment;
        std::string notes =
            withLines(std::string(text::trimWhiteSpace(draft_.notes)),
                      {labelled(wording_.ibanLabel(), bank.iban), labelled(wording_.bicLabel(), bank.bic),
                       bank.iban.empty()
                           ? std::string()
                           : labelled(wording_.accountHolderLabel(), draft_.profile.paymentAccountHolder())});
        std::optional<QrCode> code = paymentCode();
        const double codeBlock = code ? kQrSize + 10 : 0; // the code and its caption
        const double textWidth = 492 + dx_ - (code ? kQrSize + 16 : 0);
        std::vector<TextLine> lines;
        if (!notes.empty()) {
            lines = canvas_.lineExtents(notes, kDetailStyle, textWidth);
        }
        double m = notes.empty() ? 0 : std::ceil(lines.back().bottom);
        double panel = std::max(notes.empty() ? 0 : m + 34, code ? codeBlock + 24 : 0);
        double p = panel == 0 ? 0 : panel + 6;
        double appliedTax = draft_.appliedTaxRatePercent();
        bool taxed = appliedTax > 0;
        double k = taxed ? 98 : 78;
        // Notes too tall for any page leave the totals where they would stand alone and continue over
        // the next pages.
        bool notesFitAPage = continuedTotalsTop() + k + p <= totalsLimit();
        if (y + k + p > totalsLimit() && (notesFitAPage || y + k > totalsLimit())) {
            startContinuationPage();
            y = continuedTotalsTop();
        } else {
            y += 16;
        }

        // Left of the totals, what the hours on the invoice are.
        std::string rounding = wording_.roundingNote(draft_.options.rounding);
        if (!rounding.empty()) {
            canvas_.drawText(rounding, kDetailStyle, {kLeft, y + 2, 270, k - 16});
        }
        canvas_.drawText(wording_.subtotalLabel(), kTotalsLabelStyle, {R(336), y, 112, 16});
        canvas_.drawText(money(draft_.subtotal()), kCellStyle, {R(456), y, 104, 16});
        y += 18;
        if (taxed) {
            canvas_.drawText(wording_.taxLabel(appliedTax), kTotalsLabelStyle, {R(336), y, 112, 16});
            canvas_.drawText(money(draft_.taxAmount()), kCellStyle, {R(456), y, 104, 16});
            y += 18;
        }
        canvas_.strokeLine(R(346), y + 3, right(), y + 3, kInkColor, 1.2);
        y += 10;
        drawFitted(wording_.totalLabel(draft_.currency), kTotalLabelStyle, {R(336), y + 3, 112, 18}, 1);
        canvas_.drawText(money(draft_.total()), kGrandTotalStyle, {R(456), y, 104, 22});

        if (panel == 0) {
            return;
        }
        double top = y + 34;
        const double codeX = right() - 14 - kQrSize;
        if (notesFitAPage) {
            canvas_.fillRoundedRect({kLeft, top, contentWidth(), panel}, 6, kPanelColor);
            canvas_.drawText(wording_.paymentNotesCaption(), kCaptionStyle, {60, top + 11, textWidth, 12});
            if (!notes.empty()) {
                canvas_.drawText(notes, kDetailStyle, {60, top + 26, textWidth, m + 2});
            }
            if (code) {
                drawPaymentCode(*code, codeX, top + 12);
            }
            return;
        }
        // A panel on each page, holding the lines that end 8 points above the totals' limit; the caption
        // and the payment code only on the first.
        bool first = true;
        std::size_t next = 0;
        while (next < lines.size()) {
            double textTop = first ? top + 26 : top + 12;
            double shift = lines[next].top;
            std::size_t end = next;
            while (end < lines.size() && textTop + lines[end].bottom - shift <= totalsLimit() - 8) {
                ++end;
            }
            bool codeFits = !first || !code || top + 12 + codeBlock + 12 <= totalsLimit();
            if ((end == next || !codeFits) && first && top > continuedTotalsTop()) {
                startContinuationPage();
                top = continuedTotalsTop();
                continue;
            }
            end = std::max(end, next + 1);
            double panelBottom = textTop + std::ceil(lines[end - 1].bottom - shift) + 8;
            if (first && code) {
                panelBottom = std::max(panelBottom, top + 12 + codeBlock + 12);
            }
            canvas_.fillRoundedRect({kLeft, top, contentWidth(), panelBottom - top}, 6, kPanelColor);
            if (first) {
                canvas_.drawText(wording_.paymentNotesCaption(), kCaptionStyle,
                                 {60, top + 11, textWidth, 12});
                if (code) {
                    drawPaymentCode(*code, codeX, top + 12);
                }
            }
            canvas_.drawTextLines(notes, kDetailStyle, 60, textTop, textWidth, next, end);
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
    return renderReporting(draft, options).bytes;
}

std::string regeneratedSubject(std::string_view day) {
    return "Regenerated on " + std::string(day);
}

InvoicePDFRenderResult InvoicePDFRenderer::renderReporting(const InvoiceDraft& draft,
                                                           const InvoicePDFRenderOptions& options) {
    const InvoiceWording& wording = InvoiceWording::forLanguage(draft.options.language);
    DocumentInfo info;
    info.title = wording.documentTitle(draft.invoiceNumber.empty() ? std::string_view(kFallbackInvoiceNumber)
                                                                   : std::string_view(draft.invoiceNumber));
    info.author = kPublisher;
    info.creator = "Tallyloom";
    info.creationDate = isoUtc(options.creationDate.value_or(std::chrono::system_clock::now()));
    if (!options.regeneratedOn.empty()) {
        info.subject = regeneratedSubject(options.regeneratedOn);
    }

    InvoicePDFRenderResult result;
    // A logo that cannot be drawn is left out and named to the caller; the invoice is made anyway.
    ImageLoad logo;
    if (!draft.logoPath.empty()) {
        logo = PdfCanvas::loadImage(draft.logoPath);
        if (!logo.image) {
            result.logoProblem = logo.problem;
        }
    }
    PageSize page = pageSize(draft.options.paper);
    std::unique_ptr<PdfCanvas> canvas = PdfCanvas::create(info, "Inter", page.width, page.height);
    if (!canvas) {
        return result;
    }
    InvoiceLayout(*canvas, draft, logo.image.get()).run();
    result.pages = canvas->pageCount();
    result.bytes = canvas->finish();
    return result;
}

std::optional<InvoicePDFLayout> InvoicePDFRenderer::layOut(const InvoiceDraft& draft) {
    ImageLoad logo;
    if (!draft.logoPath.empty()) {
        logo = PdfCanvas::loadImage(draft.logoPath);
    }
    PageSize page = pageSize(draft.options.paper);
    std::unique_ptr<PdfCanvas> canvas = PdfCanvas::createForLayout("Inter", page.width, page.height);
    if (!canvas) {
        return std::nullopt;
    }
    InvoiceLayout(*canvas, draft, logo.image.get()).run();
    return InvoicePDFLayout{canvas->pageCount(), canvas->drawnOffPage()};
}

} // namespace tallyloom
