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
constexpr double kContinuedTotalsTop = 88;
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

class InvoiceLayout {
public:
    InvoiceLayout(PdfCanvas& canvas, const InvoiceDraft& draft)
        : canvas_(canvas)
        , draft_(draft) {}

    void run() {
        startPage();
        double y = drawTableHeader(drawHeader(kHeaderTop));
        for (const TimeEntry& entry : draft_.entries) {
            y = drawRow(entry, y);
        }
        drawTotalsAndNotes(y);
        endPage();
    }

private:
    PdfCanvas& canvas_;
    const InvoiceDraft& draft_;
    int page_ = 1;

    double measuredCeil(std::string_view text, const TextStyle& style, double width) {
        return std::ceil(canvas_.measureHeight(text, style, width));
    }

    std::string money(double amount) const { return Formatting::money(amount, draft_.currency); }

    void startPage() { canvas_.fillRect({0, 0, kPageWidth, 6}, kAccentColor); }

    void endPage() {
        canvas_.strokeLine(kLeft, 754, kRight, 754, kRuleColor, 0.75);
        canvas_.drawText("Generated offline with Tallyloom", kFooterStyle, {46, 762, 280, 14});
        canvas_.drawText("Page " + std::to_string(page_), kFooterRightStyle, {326, 762, 240, 14});
        canvas_.endPage();
        ++page_;
    }

    void startContinuationPage() {
        endPage();
        startPage();
        const std::string& name = draft_.profile.businessName;
        canvas_.drawText(name.empty() ? std::string_view("Invoice") : std::string_view(name),
                         kDescriptionStyle, {46, 46, 260, 18});
        canvas_.drawText(draft_.invoiceNumber + " \u00B7 " + draft_.clientName + " (continued)",
                         kContinuationStyle, {306, 46, 260, 18});
    }

    // Returns the y at which the table starts.
    double drawHeader(double y0) {
        std::string_view name = text::trimWhiteSpace(draft_.profile.businessName);
        canvas_.drawText(name.empty() ? std::string_view("Your Business Name") : name, kBusinessNameStyle,
                         {46, y0, 290, 26});

        double left = y0 + 28;
        std::string sender = detailLines(draft_.profile.email, draft_.profile.address);
        if (!sender.empty()) {
            double h = measuredCeil(sender, kDetailStyle, 270);
            canvas_.drawText(sender, kDetailStyle, {46, y0 + 28, 270, h + 2});
            left = y0 + 28 + h + 4;
        }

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

        double b = std::max(left, r) + 22;
        canvas_.drawText("BILL TO", kCaptionStyle, {46, b, 240, 13});
        std::string_view client = text::trimWhiteSpace(draft_.clientName).empty()
                                      ? std::string_view("Client")
                                      : std::string_view(draft_.clientName);
        double u = measuredCeil(client, kClientNameStyle, 270);
        canvas_.drawText(client, kClientNameStyle, {46, b + 15, 270, u + 2});

        double c = b + 18 + u;
        std::string clientDetails = detailLines(draft_.clientEmail, draft_.clientAddress);
        if (!clientDetails.empty()) {
            double h = measuredCeil(clientDetails, kDetailStyle, 270);
            canvas_.drawText(clientDetails, kDetailStyle, {46, c, 270, h + 2});
            c += h + 2;
        }

        const Rect panel{351, b, 215, 64};
        canvas_.fillRoundedRect(panel, 6, kPanelColor);
        canvas_.strokeRoundedRect(panel, 6, kRuleColor, 0.8);
        canvas_.drawText("AMOUNT DUE (" + draft_.currency + ")", kCaptionRightStyle, {365, b + 11, 187, 12});
        canvas_.drawText(money(draft_.total()), kAmountDueStyle, {365, b + 25, 187, 22});
        canvas_.drawText(summaryText(draft_.totalHours(), draft_.entries.size()), kSummaryStyle,
                         {365, b + 47, 187, 12});

        return std::max(c, b + 64) + 24;
    }

    // A value of the header's right column at r; returns the height of its row. A value wider than its
    // 108 points wraps, up to four lines, and the rows below move down; a longer one is also drawn
    // smaller, so that the header keeps its place on the first page and no character is left out.
    double drawMetaValue(std::string_view value, double r) {
        constexpr double kWidth = 108;
        constexpr std::size_t kMaxLines = 4;
        std::vector<TextLine> lines = canvas_.lineExtents(value, kMetaValueStyle, kWidth);
        if (lines.size() <= 1) {
            canvas_.drawText(value, kMetaValueStyle, {458, r, kWidth, 15});
            return 16;
        }
        double height = lines.back().bottom;
        double scale = 1;
        if (lines.size() > kMaxLines) {
            double cap = lines[kMaxLines - 1].bottom;
            // Text of a given length covers about the same area at any scale.
            scale = std::sqrt(cap / height);
            while (scale > 0.01) {
                std::vector<TextLine> scaled = canvas_.lineExtents(value, kMetaValueStyle, kWidth / scale);
                if (scaled.back().bottom * scale <= cap) {
                    break;
                }
                scale *= 0.95;
            }
            height = cap;
        }
        canvas_.drawText(value, kMetaValueStyle, {458, r, kWidth, std::ceil(height) + 1}, scale);
        return std::ceil(height) + 4;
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

    // Returns the top of the next row.
    double drawRow(const TimeEntry& entry, double y) {
        std::string description = descriptionText(entry);
        std::string_view notes = text::trimWhiteSpace(entry.notes);
        std::vector<TextLine> descriptionLines;
        if (!description.empty()) {
            descriptionLines = canvas_.lineExtents(description, kDescriptionStyle, 248);
        }
        std::vector<TextLine> noteLines;
        if (!notes.empty()) {
            noteLines = canvas_.lineExtents(notes, kDetailStyle, 248);
        }
        double d = description.empty() ? 13 : std::max(13.0, std::ceil(descriptionLines.back().bottom));
        double n = notes.empty() ? 0 : std::ceil(noteLines.back().bottom) + 2;
        double h = std::max(26.0, d + n + 14);
        if (y + h > kRowLimit) {
            startContinuationPage();
            y = drawTableHeader(kContinuedTableTop);
        }

        double t = y + 7;
        drawCells(entry, t);
        if (y + h <= kRowLimit) {
            canvas_.drawText(description, kDescriptionStyle, {122, t, 248, d + 1});
            if (!notes.empty()) {
                canvas_.drawText(notes, kDetailStyle, {122, t + d + 1, 248, n + 1});
            }
            y += h;
            canvas_.strokeLine(kLeft, y, kRight, y, kRuleColor, 0.5);
            return y;
        }

        // Taller than a page: the description and notes continue on the next pages, under the table
        // header, as many lines on each as end by the row limit.
        struct Piece {
            std::string_view text;
            const TextStyle* style;
            std::size_t line;
            double top; // from the row's first text line
            double bottom;
        };
        std::vector<Piece> pieces;
        pieces.reserve(descriptionLines.size() + noteLines.size());
        for (std::size_t i = 0; i < descriptionLines.size(); ++i) {
            pieces.push_back(
                {description, &kDescriptionStyle, i, descriptionLines[i].top, descriptionLines[i].bottom});
        }
        for (std::size_t i = 0; i < noteLines.size(); ++i) {
            pieces.push_back(
                {notes, &kDetailStyle, i, d + 1 + noteLines[i].top, d + 1 + noteLines[i].bottom});
        }
        std::size_t next = 0;
        double shift = 0; // the row's height on earlier pages
        while (true) {
            double room = kRowLimit - 7 - t + shift;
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
                canvas_.drawTextLines(pieces[i].text, *pieces[i].style, 122, t + pieces[i].top - shift, 248,
                                      pieces[i].line, pieces[j - 1].line + 1);
                i = j;
            }
            if (end == pieces.size()) {
                y = std::max(y + 26, t + d + n - shift + 7);
                canvas_.strokeLine(kLeft, y, kRight, y, kRuleColor, 0.5);
                return y;
            }
            canvas_.strokeLine(kLeft, t + pieces[end - 1].bottom - shift + 7, kRight,
                               t + pieces[end - 1].bottom - shift + 7, kRuleColor, 0.5);
            startContinuationPage();
            y = drawTableHeader(kContinuedTableTop);
            t = y + 7;
            shift = pieces[end].top;
            next = end;
        }
    }

    void drawCells(const TimeEntry& entry, double t) {
        canvas_.drawText(entry.date, kDateCellStyle, {52, t, 64, 14});
        canvas_.drawText(numbers::fixed2(entry.hours()), kCellStyle, {376, t, 50, 14});
        if (entry.billable) {
            canvas_.drawText(money(entry.hourlyRate), kCellStyle, {432, t, 58, 14});
            canvas_.drawText(money(entry.amount()), kCellStyle, {496, t, 64, 14});
        } else {
            canvas_.drawText("Non-bill", kCellStyle, {432, t, 58, 14});
            canvas_.drawText(money(0), kCellStyle, {496, t, 64, 14});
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
        bool notesFitAPage = kContinuedTotalsTop + k + p <= kTotalsLimit;
        if (y + k + p > kTotalsLimit && (notesFitAPage || y + k > kTotalsLimit)) {
            startContinuationPage();
            y = kContinuedTotalsTop;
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
        canvas_.drawText("TOTAL (" + draft_.currency + ")", kTotalLabelStyle, {336, y + 3, 112, 18});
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
            if (end == next && first && top > kContinuedTotalsTop) {
                startContinuationPage();
                top = kContinuedTotalsTop;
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
                top = kContinuedTotalsTop;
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
