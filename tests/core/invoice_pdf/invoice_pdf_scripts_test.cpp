// Texts in other scripts and directions, and characters that draw nothing.
#include "invoice_pdf_fixtures.h"
#include "rendered_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>

namespace tallyloom {
namespace {

using testing::invoiceDraft;
using testing::invoiceEntry;
using testing::PdfWord;
using testing::senderProfile;

std::string plainText(const testing::RenderedPdf& pdf) {
    // The final dash sends the text to standard output. If the command fails the result is empty,
    // and a search for an expected text then fails in the calling test.
    return testing::runCommand("pdftotext -enc UTF-8 '" + pdf.path.string() + "' -").value_or("");
}

TEST(InvoicePdfScripts, ControlCharactersOtherThanTabAndLineFeedDrawNothing) {
    struct Case {
        const char* name;
        std::string notes;
        const char* shown;
    };
    // The escape and delete case is split into several literals because a hex escape takes in all
    // hex digits after it: the "f" of "fore" and the "a" of "after" would become part of the
    // number. The NUL case gives its length, 6 + 1 + 5 = 12, since the string would otherwise end
    // at the NUL.
    const Case cases[] = {
        {"bell", "before\aafter", "beforeafter"},
        {"escape and delete",
         "be\x1b"
         "fore\x7f"
         "after",
         "beforeafter"},
        {"C1 controls", "before\u0085\u009Fafter", "beforeafter"},
        {"NUL", std::string("before\0after", 12), "beforeafter"},
        {"a lone carriage return still breaks the line", "before\rafter", "before\nafter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = testing::renderAndRead(invoiceDraft(
            {invoiceEntry("2025-03-01", "Website", "", c.notes, 3600)}, senderProfile("Studio North")));
        std::string text = plainText(*pdf);
        EXPECT_NE(text.find(c.shown), std::string::npos) << text;
        // A control character must vanish without a trace, so a replacement character in its place
        // is a failure too.
        EXPECT_EQ(text.find("\uFFFD"), std::string::npos) << "a replacement box";
    }
}

// The embedded fonts' names without their subset tags.
std::vector<std::string> embeddedFonts(const testing::RenderedPdf& pdf) {
    // tail drops the two heading lines and cut keeps the first column, the font's name.
    auto listing = testing::runCommand("pdffonts '" + pdf.path.string() + "' | tail -n +3 | cut -d' ' -f1");
    std::vector<std::string> out;
    std::istringstream rows(listing.value_or(""));
    for (std::string row; std::getline(rows, row);) {
        // For a name without a plus sign find returns npos, and npos + 1 wraps to 0, so the whole
        // name is kept.
        out.push_back(row.substr(row.find('+') + 1));
    }
    return out;
}

// The two Chinese cases say the same thing in different characters, and those alone must lead to
// the sc or the tc face. Each case has a document of its own, so the other scripts' fonts cannot
// hide a wrong choice.
TEST(InvoicePdfScripts, EachScriptTakesItsNotoFaceAndChineseItsRegionalOne) {
    struct Case {
        const char* name;
        const char* text;
        const char* font;
    };
    const Case cases[] = {
        {"Arabic", "فاتورة عربية", "NotoSansArabic-"},
        {"Hebrew", "חשבונית בעברית", "NotoSansHebrew-"},
        {"simplified Chinese", "发票测试说明", "NotoSansCJKsc-"},
        {"traditional Chinese", "發票測試說明", "NotoSansCJKtc-"},
        {"Japanese", "日本語の請求書", "NotoSansCJKjp-"},
        {"Korean", "한국어 송장", "NotoSansCJKkr-"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = testing::renderAndRead(invoiceDraft(
            {invoiceEntry("2025-03-01", "Website", "", c.text, 3600)}, senderProfile("Studio North")));
        std::vector<std::string> fonts = embeddedFonts(*pdf);
        std::string listed;
        for (const std::string& f : fonts) {
            listed += f + " ";
        }
        auto other = std::find_if(fonts.begin(), fonts.end(),
                                  [](const std::string& f) { return !f.starts_with("Inter-"); });
        // The iterator is dereferenced on the next line, so a document with nothing but Inter has
        // to stop the test here.
        ASSERT_NE(other, fonts.end()) << listed;
        EXPECT_TRUE(other->starts_with(c.font)) << listed;
        std::set<std::string> others;
        for (const std::string& f : fonts) {
            if (!f.starts_with("Inter-")) {
                others.insert(f);
            }
        }
        // The set merges repeated names. Exactly one other face means that no second font was
        // brought in for part of the text.
        EXPECT_EQ(others.size(), 1u) << listed;
        EXPECT_NE(plainText(*pdf).find(c.text), std::string::npos);
    }
}

TEST(InvoicePdfScripts, EachDistinctEmojiIsEmbeddedOnce) {
    std::vector<TimeEntry> entries;
    for (int i = 0; i < 60; ++i) {
        // Even rows take one emoji and odd rows the other, 30 times each.
        entries.push_back(invoiceEntry("2025-03-01", "Website", "",
                                       i % 2 == 0 ? "Shipped \U0001F389" : "Agreed \u2705", 3600));
    }
    auto pdf = testing::renderAndRead(invoiceDraft(entries, senderProfile("Studio North")));
    // With at least two pages the count below also shows that an image is shared between pages.
    ASSERT_GE(pdf->text.pageCount, 2);
    // Cairo writes image dictionaries uncompressed; each image has a soft mask, its alpha.
    std::string bytes(pdf->bytes.begin(), pdf->bytes.end());
    std::size_t images = 0;
    // Each search starts one byte after the last hit, so every occurrence is counted once and the
    // loop ends at npos.
    for (std::size_t pos = bytes.find("/Subtype /Image"); pos != std::string::npos;
         pos = bytes.find("/Subtype /Image", pos + 1)) {
        ++images;
    }
    EXPECT_EQ(images, 4u) << "two images and their two soft masks";
    std::string text = plainText(*pdf);
    EXPECT_NE(text.find("Shipped \U0001F389"), std::string::npos);
    EXPECT_NE(text.find("Agreed \u2705"), std::string::npos);
}

// The direction is chosen for each paragraph separately, so a Hebrew line and an English one can
// stand in the same cell.
TEST(InvoicePdfScripts, ParagraphDirectionFollowsTheFirstStrongCharacter) {
    // Each paragraph of the notes on a line of its own in the left-aligned notes cell.
    auto pdf = testing::renderAndRead(invoiceDraft(
        {invoiceEntry("2025-03-01", "Website", "", "שלום, נא לשלם תוך 30 יום.\nPay within 30 days.", 3600)},
        senderProfile("Studio North")));
    std::vector<PdfWord> hebrew;
    std::vector<PdfWord> english;
    for (const PdfWord& w : pdf->text.words) {
        // The two note lines are at 267 + 14 = 281 and 281 + 12.09 = 293.09, both between 270 and
        // 300. The "30" of the English line goes into the Hebrew list, which does no harm because
        // it stands further right than the leftmost word checked there.
        if (w.page == 1 && w.xMin > 121 && w.xMax < 372 && w.yMin > 270 && w.yMin < 300) {
            (w.text.find("Pay") != std::string::npos || w.text.find("days") != std::string::npos ||
                     w.text.find("within") != std::string::npos
                 ? english
                 : hebrew)
                .push_back(w);
        }
    }
    ASSERT_FALSE(hebrew.empty());
    ASSERT_FALSE(english.empty());
    std::sort(hebrew.begin(), hebrew.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    // Right to left, the sentence ends at its left end: the full stop is the leftmost glyph, and the
    // line still starts at the cell's left edge.
    EXPECT_NEAR(hebrew.front().xMin, 122, 0.5);
    // Sorting by xMin put the leftmost word first. In a paragraph wrongly laid out from left to
    // right, the full stop would be at the other end.
    EXPECT_TRUE(hebrew.front().text.starts_with(".")) << hebrew.front().text;
    auto stop = std::find_if(hebrew.begin(), hebrew.end(),
                             [](const PdfWord& w) { return w.text.find('.') != std::string::npos; });
    EXPECT_EQ(stop, hebrew.begin());
    // The English paragraph below keeps its full stop at the right.
    std::sort(english.begin(), english.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    EXPECT_NEAR(english.front().xMin, 122, 0.5);
    EXPECT_TRUE(english.back().text.ends_with(".")) << english.back().text;
}

} // namespace
} // namespace tallyloom
