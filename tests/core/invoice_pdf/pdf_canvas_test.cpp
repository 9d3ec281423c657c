#include "invoice_pdf/pdf_canvas.h"

#include "poppler_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <cmath>

namespace tallyloom::invoice_pdf {
namespace {

DocumentInfo info() {
    return {"Canvas", "Tallyloom", "Tallyloom", "2025-03-14T09:30:00Z"};
}

TEST(PdfCanvas, MeasuresHeightsInPoints) {
    auto canvas = PdfCanvas::create(info());
    ASSERT_TRUE(canvas);
    ASSERT_EQ(canvas->sansFamily(), "Inter");
    // Inter's line is 1.2109 of its size; at pangocairo's default 96 dpi it would be a third larger.
    const double line95 = 11.497;
    EXPECT_NEAR(canvas->measureHeight("Website", kDescriptionStyle, 248), line95, 0.01);
    EXPECT_NEAR(canvas->measureHeight("Line one\nLine two", kDescriptionStyle, 248), 2 * line95 + 1.8, 0.01)
        << "wrapped paragraphs add 1.8 points between lines";
    EXPECT_NEAR(canvas->measureHeight("1.50\n2.00", kCellStyle, 50), 2 * line95, 0.01)
        << "right-aligned paragraphs add nothing";
    EXPECT_NEAR(canvas->measureHeight("Reviewed the landing page copy and fixed the layout on small screens",
                                      kDescriptionStyle, 100),
                4 * line95 + 3 * 1.8, 0.01)
        << "wraps at the width";
    std::string tall;
    for (int i = 0; i < 300; ++i) {
        tall += "line\n";
    }
    EXPECT_DOUBLE_EQ(canvas->measureHeight(tall, kDetailStyle, 248), 2000);
    EXPECT_TRUE(canvas->finish());
}

TEST(PdfCanvas, FallsBackToSansSerifWhenThePreferredFamilyIsMissing) {
    auto canvas = PdfCanvas::create(info(), "Tallyloom No Such Family");
    ASSERT_TRUE(canvas);
    EXPECT_EQ(canvas->sansFamily(), "sans-serif");
    canvas->drawText("Fallback text", kDescriptionStyle, {46, 46, 260, 18});
    canvas->drawText("12.50", kCellStyle, {376, 46, 50, 14});
    canvas->endPage();
    auto bytes = canvas->finish();
    ASSERT_TRUE(bytes);

    testing::TempDir dir;
    testing::writeBytes(dir / "fallback.pdf", *bytes);
    testing::PdfTextLayout text = testing::readPdfText(dir / "fallback.pdf");
    ASSERT_TRUE(text.only("Fallback text", 1));
    EXPECT_NEAR(text.only("Fallback text", 1)->xMin, 46, 0.5);
    ASSERT_TRUE(text.only("12.50", 1));
    EXPECT_NEAR(text.only("12.50", 1)->xMax, 426, 1);
}

// Lines of the page's words, top to bottom, each its words joined by single spaces.
std::vector<std::string> pageLines(const testing::PdfTextLayout& text) {
    std::vector<std::string> lines;
    double y = -1;
    for (const testing::PdfWord& w : text.words) {
        if (lines.empty() || std::abs(w.yMin - y) > 0.5) {
            lines.emplace_back();
            y = w.yMin;
        } else {
            lines.back() += ' ';
        }
        lines.back() += w.text;
    }
    return lines;
}

testing::PdfTextLayout drawnAlone(const std::string& text, const testing::TempDir& dir, const char* name) {
    auto canvas = PdfCanvas::create(info());
    EXPECT_TRUE(canvas);
    canvas->drawText(text, kDetailStyle, {46, 46, 248, 700});
    canvas->endPage();
    auto bytes = canvas->finish();
    EXPECT_TRUE(bytes);
    testing::writeBytes(dir / name, *bytes);
    return testing::readPdfText(dir / name);
}

TEST(PdfCanvas, LongParagraphsBreakWhereShortOnesDo) {
    // Long paragraphs are broken into lines a part at a time; the lines must be those of the paragraph
    // laid out whole. Words of every length, one longer than a line, and wide and narrow letters.
    std::string paragraph;
    const char* words[] = {"invoice", "a", "WWWWW", "illicit", "reconciliation", "of", "Q3", "ledger"};
    for (int i = 0; paragraph.size() < 2400; ++i) {
        paragraph += words[i % 8];
        paragraph +=
            i % 37 == 5 ? "mmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmmm " : " ";
    }
    testing::TempDir dir;
    std::vector<std::string> whole = pageLines(drawnAlone(paragraph, dir, "whole.pdf"));
    ASSERT_GT(whole.size(), 40u);
    std::string joined;
    for (const std::string& line : whole) {
        joined += line + ' ';
    }
    std::string squeezed = paragraph;
    std::erase(squeezed, ' ');
    std::erase(joined, ' ');
    EXPECT_EQ(joined, squeezed) << "every character once";

    // Prefixes short enough to be laid out as they are: all their lines but the last must match.
    for (std::size_t length : {300, 420, 500}) {
        SCOPED_TRACE(length);
        std::vector<std::string> prefix = pageLines(drawnAlone(paragraph.substr(0, length), dir, "part.pdf"));
        ASSERT_GE(prefix.size(), 3u);
        for (std::size_t i = 0; i + 1 < prefix.size(); ++i) {
            EXPECT_EQ(prefix[i], whole[i]) << "line " << i;
        }
    }
}

} // namespace
} // namespace tallyloom::invoice_pdf
