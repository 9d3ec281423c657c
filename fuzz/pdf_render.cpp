// InvoicePDFRenderer's layout of drafts made from the input, whatever the texts, numbers and
// invoice options hold: it ends with at least one page and draws nothing off the page. Most
// inputs are only laid out (the layout path measures and breaks pages as the PDF does, without
// drawing or embedding fonts); one in eight is also rendered, which must give a complete PDF of
// as many pages.
//
// A render's cost is mostly per document: above all the font files Cairo reads to embed subsets of
// them. Raw bytes decode to characters from all over Unicode, so nearly every input pulled in Noto
// Sans CJK (16 MB) and the colour emoji font, and one render took about 250 ms under the sanitizers.
// So texts are mostly made of a table of characters that matter to the layout (Latin, Arabic and
// Hebrew with their marks, digits, spaces, line breaks, controls, ill-formed and noncharacter
// bytes); one input in sixteen adds CJK, emoji and Thai, one in sixteen keeps raw bytes throughout.
// Drafts stay a page or two.
#include "fuzz_support.h"
#include "invoice_pdf/invoice_pdf_renderer.h"
#include "records/invoice_options.h"

#include <chrono>
#include <iterator>
#include <limits>
#include <string>
#include <string_view>

using namespace tallyloom;

namespace {

// The characters a mapped text is made of, one byte of input each.
constexpr std::string_view kAlphabet[] = {"a",
                                          "e",
                                          "n",
                                          "t",
                                          "Z",
                                          "0",
                                          "7",
                                          " ",
                                          " ",
                                          "\n",
                                          "\t",
                                          "\r",
                                          "-",
                                          ".",
                                          ",",
                                          "/",
                                          "&",
                                          "(",
                                          "\u2014",
                                          "\u00e9",
                                          "\u00df",
                                          "\u00c4",
                                          "\u0394",
                                          "\u0436",
                                          "\u0627",
                                          "\u0644",
                                          "\u0639",
                                          "\u064b",
                                          "\u05d0",
                                          "\u05e9",
                                          "\u05b7",
                                          "\u200f",
                                          "\u200e",
                                          "\u202e",
                                          "\u0301",
                                          "\u00a0",
                                          "\u2028",
                                          "\u0007",
                                          "\u0085",
                                          "\ufffd",
                                          "\xef\xbf\xbe",
                                          "\xff",
                                          "\xc3",
                                          "\u20ac",
                                          "\u00b7",
                                          "\u2026",
                                          "\u0661"};
// Characters whose fonts are costly to embed, in the inputs that allow them.
constexpr std::string_view kCostly[] = {"\u4e2d",     "\u767c", "\u3042", "\ud55c",
                                        "\U0001f389", "\u2705", "\u0e01"};

enum class TextMode { mapped, withCostlyFonts, raw };

// A text of up to maxBytes input bytes: raw, or each byte an entry of the alphabets.
std::string draftText(fuzz::ByteReader& in, std::size_t maxBytes, TextMode mode) {
    std::string bytes = in.text(maxBytes);
    if (mode == TextMode::raw) {
        return bytes;
    }
    std::string out;
    for (unsigned char b : bytes) {
        if (mode == TextMode::withCostlyFonts && b >= 240) {
            out += kCostly[b % std::size(kCostly)];
        } else {
            out += kAlphabet[b % std::size(kAlphabet)];
        }
    }
    return out;
}

std::vector<TimeEntry> makeEntries(fuzz::ByteReader& in, TextMode mode) {
    std::vector<TimeEntry> entries;
    std::size_t count = in.upTo(12);
    for (std::size_t i = 0; i < count && !in.empty(); ++i) {
        std::string date = draftText(in, 12, mode);
        std::string client = draftText(in, 24, mode);
        std::string project = draftText(in, 40, mode);
        std::string task = draftText(in, 40, mode);
        std::string notes = draftText(in, 120, mode);
        auto seconds = static_cast<std::int64_t>(in.upTo(std::numeric_limits<std::uint64_t>::max()));
        double rate = in.flag() ? in.anyDouble() : in.finiteDouble();
        std::string currency = draftText(in, 6, mode);
        bool billable = in.flag();
        entries.emplace_back(Uuid::random(), date, client, project, "", task, notes, seconds, rate, currency,
                             billable, false, std::nullopt, "manual", std::chrono::system_clock::now());
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    // One value per statement: the order of reading must not depend on the compiler.
    // One input in sixteen keeps raw bytes, one in sixteen may use the costly fonts.
    const std::uint8_t first = in.byte();
    const std::uint8_t modeByte = first & 0x0F;
    const bool render = (first >> 4) % 8 == 0;
    const TextMode mode = modeByte == 0   ? TextMode::raw
                          : modeByte == 1 ? TextMode::withCostlyFonts
                                          : TextMode::mapped;
    std::string businessName = draftText(in, 80, mode);
    std::string email = draftText(in, 60, mode);
    std::string address = draftText(in, 300, mode);
    std::string paymentNotes = draftText(in, 300, mode);
    double defaultRate = in.finiteDouble();
    std::string defaultCurrency = draftText(in, 6, mode);
    double defaultTax = in.anyDouble();
    std::string prefix = draftText(in, 12, mode);
    auto nextNumber = static_cast<std::int64_t>(in.upTo(1'000'000));
    InvoiceProfile profile(businessName, email, address, paymentNotes, defaultRate, defaultCurrency,
                           defaultTax, prefix, nextNumber);
    std::string number = draftText(in, 40, mode);
    std::string issue = draftText(in, 16, mode);
    std::string due = draftText(in, 16, mode);
    std::string client = draftText(in, 80, mode);
    std::string clientEmail = draftText(in, 60, mode);
    std::string clientAddress = draftText(in, 300, mode);
    std::string currency = draftText(in, 6, mode);
    double tax = in.anyDouble();
    std::string notes = draftText(in, 200, mode);
    InvoiceOptions options;
    options.paper = in.flag() ? PaperSize::a4 : PaperSize::usLetter;
    options.language = allInvoiceLanguages()[in.upTo(allInvoiceLanguages().size() - 1)];
    options.grouping = allLineGroupings()[in.upTo(allLineGroupings().size() - 1)];
    options.rounding = allTimeRoundings()[in.upTo(allTimeRoundings().size() - 1)];
    options.printServicePeriod = in.flag();
    options.reverseCharge = in.flag();
    options.taxNote = draftText(in, 60, mode);
    // A valid IBAN now and then, so that the payment code is drawn.
    profile.payment.iban = in.flag() ? std::string("DE89370400440532013000") : draftText(in, 34, mode);
    profile.payment.bic = draftText(in, 11, mode);
    profile.vatId = draftText(in, 20, mode);
    std::string clientVatId = draftText(in, 20, mode);
    std::vector<TimeEntry> entries = makeEntries(in, mode);
    InvoiceDraft draft(number, issue, due, client, clientEmail, clientAddress, currency, tax, notes,
                       std::move(entries), profile);
    draft.options = options;
    draft.clientVatId = clientVatId;

    const std::optional<InvoicePDFLayout> layout = InvoicePDFRenderer::layOut(draft);
    TALLYLOOM_FUZZ_CHECK(layout.has_value(), "no layout");
    TALLYLOOM_FUZZ_CHECK(layout->pages >= 1, "a layout without pages");
    TALLYLOOM_FUZZ_CHECK(layout->drawnOffPage == 0,
                         std::to_string(layout->drawnOffPage) + " drawn off the page");
    if (!render) {
        return 0;
    }
    const InvoicePDFRenderResult result = InvoicePDFRenderer::renderReporting(draft, {});
    TALLYLOOM_FUZZ_CHECK(result.bytes.has_value(), "render gave nothing");
    std::string_view bytes(reinterpret_cast<const char*>(result.bytes->data()), result.bytes->size());
    TALLYLOOM_FUZZ_CHECK(bytes.starts_with("%PDF-"), bytes.substr(0, 16));
    std::string_view tail = bytes.substr(0, bytes.find_last_not_of("\r\n") + 1);
    TALLYLOOM_FUZZ_CHECK(tail.ends_with("%%EOF"),
                         bytes.substr(bytes.size() - std::min<std::size_t>(16, bytes.size())));
    TALLYLOOM_FUZZ_CHECK(result.pages == layout->pages, "the PDF took " + std::to_string(result.pages) +
                                                            " pages, the layout " +
                                                            std::to_string(layout->pages));
    return 0;
}
