#include "invoice_pdf/pdf_canvas.h"

#include "poppler_reader.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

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

} // namespace
} // namespace tallyloom::invoice_pdf
