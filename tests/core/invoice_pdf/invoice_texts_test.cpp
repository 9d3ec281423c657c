/*
 * Pins the exact wording of the short texts printed on an invoice: tax label, hours summary, entry
 * description and address details. The tests call free functions and compare the returned strings
 * with literals, so no PDF is drawn and no state passes from one test to the next. A change in
 * spacing, dash, plural or rounding shows up here as a plain string difference.
 */
#include "invoice_pdf/invoice_texts.h"

#include "invoice_pdf_fixtures.h"

#include <gtest/gtest.h>

namespace tallyloom::invoice_pdf {
namespace {

TEST(InvoiceTexts, TaxLabelShowsDecimalsOnlyForFractions) {
    struct Case {
        const char* name;
        double percent;
        const char* expected;
    };
    // The percent itself decides between no decimals and two, not its rounded text: 0.004 still
    // gets decimals and reads 0.00, while 8 gets none.
    const Case cases[] = {
        {"whole", 8, "Tax (8%)"},
        {"two decimals", 8.25, "Tax (8.25%)"},
        {"one decimal gets two", 7.5, "Tax (7.50%)"},
        {"half", 8.5, "Tax (8.50%)"},
        {"two digits", 20, "Tax (20%)"},
        {"hundred", 100, "Tax (100%)"},
        {"fraction that rounds to zero", 0.004, "Tax (0.00%)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(taxLabel(c.percent), c.expected);
    }
}

TEST(InvoiceTexts, SummaryCountsItems) {
    EXPECT_EQ(summaryText(12.5, 7), "12.50 hrs · 7 items");
    EXPECT_EQ(summaryText(1, 1), "1.00 hrs · 1 item");
    EXPECT_EQ(summaryText(0, 0), "0.00 hrs · 0 items");
    // 2.005 is stored slightly below its decimal value, so two decimals give 2.00 and not 2.01.
    EXPECT_EQ(summaryText(2.005, 2), "2.00 hrs · 2 items") << "the exact binary value, as printf rounds it";
}

TEST(InvoiceTexts, DescriptionJoinsProjectAndTaskUntrimmed) {
    auto entry = [](std::string project, std::string task) {
        return testing::invoiceEntry("2025-03-01", std::move(project), std::move(task), "", 60);
    };
    EXPECT_EQ(descriptionText(entry("Website", "Design")), "Website — Design");
    // The dash depends on the task alone: a missing project still leaves " — " in front, while a
    // missing task drops it.
    EXPECT_EQ(descriptionText(entry("", "Design")), " — Design");
    EXPECT_EQ(descriptionText(entry(" Website ", "")), " Website ");
    EXPECT_EQ(descriptionText(entry("", "")), "");
}

TEST(InvoiceTexts, DetailLinesDropEmptyParts) {
    EXPECT_EQ(detailLines("", "1 Main St\nSpringfield\nUSA"), "1 Main St\nSpringfield\nUSA");
    EXPECT_EQ(detailLines("  a@b.example \n", "\t\n"), "a@b.example");
    EXPECT_EQ(detailLines("a@b.example", " Line 1\n Line 2 "), "a@b.example\nLine 1\n Line 2");
    EXPECT_EQ(detailLines(" ", "\u2028"), "");
}

} // namespace
} // namespace tallyloom::invoice_pdf
