/*
 * Renders invoice drafts to PDF, reads the result back with poppler and checks which texts were
 * drawn, on which page and at which point of a 612 by 792 page. A test builds an InvoiceDraft from
 * the fixtures, hands it to renderAndRead and queries the returned PdfTextLayout by phrase and
 * page; some tests also run the poppler command line tools on the saved file or call
 * InvoicePDFRenderer directly. The ThreePageInvoice tests share one rendered document and only
 * read it. The expected numbers come from a small set of layout steps: text sits 7 points below
 * the top of its table row, rows must end by 728 and totals by 740.
 */
#include "invoice_pdf/invoice_pdf_renderer.h"

#include "invoice_pdf_fixtures.h"
#include "poppler_reader.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"
#include "rendered_pdf.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <regex>
#include <sstream>
#include <unordered_map>

namespace tallyloom {
namespace {

using testing::expectAllInOrder;
using testing::expectAt;
using testing::expectFooterClear;
using testing::expectRightAt;
using testing::fixedCreationDate;
using testing::invoiceDraft;
using testing::invoiceEntry;
using testing::kTolerance;
using testing::numberedLines;
using testing::NumberedLines;
using testing::PdfPhrase;
using testing::PdfTextLayout;
using testing::renderAndRead;
using testing::RenderedPdf;
using testing::rowsSpanning;
using testing::savePages;
using testing::senderProfile;

// The input is deliberately untidy: the currency is lower case and the payment notes have blanks
// in front and a line feed behind. The tests expect "EUR" and trimmed notes, so tidying these
// strings here would weaken them.
InvoiceDraft threePageDraft() {
    return InvoiceDraft("INV-1042", "2025-03-31", "2025-04-30", "Acme Corp", "billing@acme.example",
                        "1 Market Square\nLondon", "eur", 8.25,
                        "  Please pay by bank transfer within 30 days.\nIBAN GB00 0000 0000 0000 0000 00\n",
                        testing::mixedEntries(40),
                        senderProfile("Studio North", "hello@studionorth.example",
                                      "12 Harbour Street\nBristol BS1 4QA\nUnited Kingdom"));
}

// Renders the document once for the whole suite because all its tests look at the same file.
// Nothing in a test may change rendered_, or the outcome would depend on the test order.
class ThreePageInvoice : public ::testing::Test {
protected:
    // release() takes the result out of its unique_ptr, so from here on the suite owns it and
    // TearDownTestSuite has to delete it.
    static void SetUpTestSuite() { rendered_ = renderAndRead(threePageDraft()).release(); }
    static void TearDownTestSuite() {
        delete rendered_;
        rendered_ = nullptr;
    }
    // Dereferences rendered_ without a check, so it can be used only between SetUpTestSuite and
    // TearDownTestSuite.
    static const PdfTextLayout& text() { return rendered_->text; }
    static RenderedPdf* rendered_;
};
RenderedPdf* ThreePageInvoice::rendered_ = nullptr;

TEST_F(ThreePageInvoice, DocumentInformationPagesAndFonts) {
    auto info = testing::runCommand("pdfinfo -isodates '" + rendered_->path.string() + "'");
    ASSERT_TRUE(info);
    // The runs of spaces belong to the expected text: pdfinfo pads its labels so that the values
    // line up. The page size has no line feed at its end because pdfinfo may add a paper name
    // after it.
    for (const char* line : {"Title:           Invoice INV-1042\n", "Author:          Tallyloom\n",
                             "Creator:         Tallyloom\n", "Pages:           3\n",
                             "Page size:       612 x 792 pts", "CreationDate:    2025-03-14T09:30:00Z\n"}) {
        EXPECT_NE(info->find(line), std::string::npos) << line << "in\n" << *info;
    }
    EXPECT_EQ(text().pageCount, 3);

    auto fonts = testing::runCommand("pdffonts '" + rendered_->path.string() + "'");
    ASSERT_TRUE(fonts);
    std::istringstream rows(*fonts);
    std::string row;
    // The first two lines of the listing are the column titles and a row of dashes. Counting them
    // as fonts would fail the checks below.
    std::getline(rows, row);
    std::getline(rows, row);
    int count = 0;
    while (std::getline(rows, row)) {
        ++count;
        EXPECT_NE(row.find("Inter-"), std::string::npos) << row;
        // Columns: name, type (one or more words), encoding, then emb sub uni as yes/no.
        EXPECT_NE(row.find(" yes yes "), std::string::npos) << "not embedded as a subset: " << row;
    }
    EXPECT_GE(count, 3) << "regular, semibold and bold";

    savePages(rendered_->path, "three-page", 3);
}

TEST_F(ThreePageInvoice, HeaderBlockOfTheFirstPage) {
    const PdfTextLayout& t = text();
    // The arguments after the phrase are page, x and top y in points. For expectAt x is the left
    // edge, for expectRightAt the right edge. With 46-point margins the text area runs from 46 to
    // 612 - 46 = 566.
    expectAt(t.only("Studio North", 1), 1, 46, 46);
    expectRightAt(t.only("INVOICE", 1), 1, 566, 42);
    expectAt(t.only("hello@studionorth.example", 1), 1, 46, 74);
    // The last of three address lines below the e-mail address at 74. Lines are 12.09 points
    // apart, so it lands at 74 + 3 × 12.09 = 110.27.
    expectAt(t.only("United Kingdom", 1), 1, 46, 110.3);

    expectRightAt(t.only("INVOICE #", 1), 1, 451, 79);
    expectRightAt(t.only("INV-1042", 1), 1, 566, 78);
    expectRightAt(t.only("ISSUE DATE", 1), 1, 451, 95);
    expectRightAt(t.only("2025-03-31", 1), 1, 566, 94);
    expectRightAt(t.only("DUE DATE", 1), 1, 451, 111);
    expectRightAt(t.only("2025-04-30", 1), 1, 566, 110);

    // Three address lines end at 113, above 126, so BILL TO stays at 46 + 102.
    expectAt(t.only("BILL TO", 1), 1, 46, 148);
    expectAt(t.only("Acme Corp", 1), 1, 46, 163);
    expectAt(t.only("billing@acme.example", 1), 1, 46, 182);
    // Two lines below the client's e-mail address: 182 + 2 × 12.09 = 206.18.
    expectAt(t.only("London", 1), 1, 46, 206.2);

    // An equal draft built again, so that the expected sums come from the model and not from the
    // PDF. This works because threePageDraft returns the same content on each call.
    InvoiceDraft draft = threePageDraft();
    expectRightAt(t.only("AMOUNT DUE (EUR)", 1), 1, 552, 159);
    expectRightAt(t.only(Formatting::money(draft.total(), "EUR"), 1), 1, 552, 173);
    expectRightAt(t.only(Formatting::hoursString(draft.totalHours()) + " hrs · 40 items", 1), 1, 552, 195);

    // The client block ends at 219, below the panel's 212, so the table starts at 243.
    expectAt(t.find("DATE", 1).at(0), 1, 52, 250);
    expectAt(t.find("PROJECT / DESCRIPTION", 1).at(0), 1, 122, 250);
    expectRightAt(t.find("AMOUNT", 1).at(0), 1, 560, 250);
}

TEST_F(ThreePageInvoice, EveryPageHasTheFooterAndLaterPagesTheBanner) {
    const PdfTextLayout& t = text();
    for (int page = 1; page <= 3; ++page) {
        SCOPED_TRACE(page);
        expectRightAt(t.only("Page " + std::to_string(page), page), page, 566, 762);
        auto footer = t.find("Generated offline with Tallyloom", page);
        ASSERT_EQ(footer.size(), 1u);
        expectAt(footer[0], page, 46, 762);
    }
    for (int page = 2; page <= 3; ++page) {
        SCOPED_TRACE(page);
        // The size is asserted before indexing, so a missing or doubled banner ends the test here
        // instead of reading past the end of the vector.
        ASSERT_EQ(t.find("Studio North", page).size(), 1u);
        expectAt(t.find("Studio North", page)[0], page, 46, 46);
        auto banner = t.find("INV-1042 · Acme Corp (continued)", page);
        ASSERT_EQ(banner.size(), 1u);
        expectRightAt(banner[0], page, 566, 46);
        // The large title belongs to the first page; later pages carry the number in the banner
        // only.
        EXPECT_TRUE(t.find("INVOICE", page).empty());
    }
    // Rows continue under a repeated table header.
    for (int page = 2; page <= 3; ++page) {
        // The repeated table header starts at 72 and its labels sit 7 points lower, at 79. It is
        // 24 points high, so the rows below it start at 96.
        expectRightAt(t.only("HOURS", page), page, 426, 79);
        expectAt(t.only("DATE", page), page, 52, 79);
    }
    // The first row of page 2 starts at 96, which puts its text at 96 + 7 = 103.
    expectAt(t.only("2025-01-14", 2), 2, 52, 103);
}

TEST_F(ThreePageInvoice, CellsTotalsAndNotesPanel) {
    const PdfTextLayout& t = text();
    InvoiceDraft draft = threePageDraft();

    // Entry 3 is non-billable: 5580 s, project "Website", no task.
    auto date = t.only("2025-01-04");
    ASSERT_TRUE(date);
    // Finds a phrase on the same line as the current date, since texts such as a project name
    // occur in many rows. It captures date by reference: assigning another date below moves the
    // lookup to that row. The date must hold a value before each call.
    auto rowCell = [&](std::string_view phrase) -> std::optional<PdfPhrase> {
        for (const PdfPhrase& p : t.find(phrase, date->page)) {
            // Cells of one row share their first line's top, so comparing yMin is enough to tell
            // rows apart.
            if (std::abs(p.yMin - date->yMin) < kTolerance) {
                return p;
            }
        }
        ADD_FAILURE() << phrase << " not in the row";
        return std::nullopt;
    };
    expectAt(rowCell("Website"), date->page, 122, date->yMin);
    // 5580 / 3600 = 1.55 hours. The time is still shown for a non-billable entry; only the rate
    // and the amount change.
    expectRightAt(rowCell("1.55"), date->page, 426, date->yMin);
    expectRightAt(rowCell("Non-bill"), date->page, 490, date->yMin);
    expectRightAt(rowCell("€0.00"), date->page, 560, date->yMin);

    // Entry 1: 5460 s at 95.50 with task "Design" and no notes.
    date = t.only("2025-01-02");
    // Checked again after the assignment because rowCell dereferences date without testing it.
    ASSERT_TRUE(date);
    expectAt(rowCell("Website — Design"), date->page, 122, date->yMin);
    expectRightAt(rowCell("€95.50"), date->page, 490, date->yMin);
    // 5460 / 3600 × 95.50 = 144.8417, rounded to 144.84. The amount comes from the exact seconds;
    // going through the displayed 1.52 hours would give 145.16.
    expectRightAt(rowCell(Formatting::money(numbers::round2(5460.0 / 3600 * 95.5), "EUR")), date->page, 560,
                  date->yMin);

    // Entry 0 has notes; they start one point below the 13-point description.
    date = t.only("2025-01-01");
    ASSERT_TRUE(date);
    auto notes = t.find("Reviewed the landing page copy and fixed the layout on small", 1);
    ASSERT_FALSE(notes.empty());
    expectAt(notes[0], 1, 122, date->yMin + 14);

    // The totals follow the last row, a 27-point one, after 16 points.
    auto lastRow = t.only("2025-02-12", 3);
    ASSERT_TRUE(lastRow);
    // Taking 7 from the text's top gives the top of the row, then come its height and the gap. The
    // result is where the Subtotal text starts, and all positions below are relative to it.
    double top = lastRow->yMin - 7 + 27 + 16;
    expectRightAt(t.only("Subtotal", 3), 3, 448, top);
    expectRightAt(t.only(Formatting::money(draft.subtotal(), "EUR"), 3), 3, 560, top);
    // The tax line takes 18 points and pushes down what follows. Without it the total's label is
    // 31 points below the subtotal, with it 31 + 18 = 49.
    expectRightAt(t.only("Tax (8.25%)", 3), 3, 448, top + 18);
    expectRightAt(t.only(Formatting::money(draft.taxAmount(), "EUR"), 3), 3, 560, top + 18);
    expectRightAt(t.only("TOTAL (EUR)", 3), 3, 448, top + 49);
    expectRightAt(t.only(Formatting::money(draft.total(), "EUR"), 3), 3, 560, top + 46);

    // The heading and the notes start at 60, 14 points inside the left margin. The first line at
    // exactly 60 also shows that the blanks in front of the stored notes are gone.
    expectAt(t.only("PAYMENT NOTES & TERMS", 3), 3, 60, top + 91);
    expectAt(t.only("Please pay by bank transfer within 30 days.", 3), 3, 60, top + 106);
    expectAt(t.only("IBAN GB00 0000 0000 0000 0000 00", 3), 3, 60, top + 106 + 12.09);
}

// What follows the filler rows: nothing, a row of 27 points, or a row whose notes cannot fit on
// one page.
enum class LastRow { none, short27, tallerThanAPage };

// One page break scenario. The filler rows put the last row or the totals exactly on a limit or
// one point past it, so the cases come in pairs that differ by a single point of span.
struct PageBreakCase {
    const char* name;
    int span; // heights of the rows before the last one, from the first row top at 260
    LastRow last;
    double tax;
    const char* notes;
    // This and lastRowTop are read only when there is a last row; the cases with LastRow::none
    // leave them at 0.
    int lastRowPage;
    double lastRowTop;
    // Also the expected page count, since the totals are the last thing drawn in these cases.
    int totalsPage;
    double totalsTop;
};

// Rows may end at 728: 260 + 441 + 27 = 728 stays, and one point more moves the row to 96 on page
// 2. Totals may end at 740 and need 78 points below the rows, gap included: 260 + 402 + 78 = 740.
// Tax raises the 78 to 98. Totals alone on a new page start at 72 + 16 = 88; after a moved row
// they start at 96 + 27 + 16 = 139.
TEST(InvoicePdfPagination, RowsAndTotalsBreakAtTheirLimits) {
    // A header without details ends at 236, so rows start at 260 on page 1 and at 96 on later pages.
    const PageBreakCase cases[] = {
        {"row ending on 728 stays", 441, LastRow::short27, 0, "", 1, 701, 2, 88},
        {"row ending on 729 moves", 442, LastRow::short27, 0, "", 2, 96, 2, 139},
        {"totals ending on 740 stay", 402, LastRow::none, 0, "", 0, 0, 1, 678},
        {"totals ending on 741 move", 403, LastRow::none, 0, "", 0, 0, 2, 88},
        {"tax needs 98 points: stays", 382, LastRow::none, 8, "", 0, 0, 1, 658},
        {"tax needs 98 points: moves", 383, LastRow::none, 8, "", 0, 0, 2, 88},
        {"notes add their height and 40: stay", 331, LastRow::none, 8, "Payable within 30 days.", 0, 0, 1,
         607},
        {"notes add their height and 40: move", 332, LastRow::none, 8, "Payable within 30 days.", 0, 0, 2,
         88},
        {"no notes, whitespace only", 403, LastRow::none, 0, " \n\t ", 0, 0, 2, 88},
        {"a row taller than a page starts on the current page and continues", 0, LastRow::tallerThanAPage, 0,
         "", 1, 260, 2, 428.9},
    };
    for (const PageBreakCase& c : cases) {
        SCOPED_TRACE(c.name);
        int serial = 0;
        std::vector<TimeEntry> entries = rowsSpanning(c.span, serial);
        // The date cell prints its string as it is, so a text that is no date serves as a marker
        // that t.only can find.
        std::string lastDate = "R999";
        if (c.last == LastRow::short27) {
            // Without project, task and notes the row keeps its 27-point height, which the
            // expected tops in the table count on.
            entries.push_back(invoiceEntry(lastDate, "", "", "", 3600));
        } else if (c.last == LastRow::tallerThanAPage) {
            std::string notes;
            for (int i = 0; i < 60; ++i) {
                notes += "note" + std::to_string(i) + "\n";
            }
            entries.push_back(invoiceEntry(lastDate, "Website", "", notes, 3600));
        }
        const InvoiceDraft draft = invoiceDraft(entries, senderProfile("Studio North"), c.tax, c.notes);
        auto pdf = renderAndRead(draft);
        const PdfTextLayout& t = pdf->text;
        // The layout without drawing breaks the pages where the PDF does.
        const std::optional<InvoicePDFLayout> layout = InvoicePDFRenderer::layOut(draft);
        // The layout is optional and is dereferenced on the next lines, so a failed layout has to
        // stop the test here.
        ASSERT_TRUE(layout);
        EXPECT_EQ(static_cast<int>(layout->pages), t.pageCount);
        EXPECT_EQ(layout->drawnOffPage, 0u);

        // Without sender details the header ends at 236, so the table's labels are at 236 + 7 =
        // 243 and its rows start at 236 + 24 = 260.
        expectAt(t.find("DATE", 1).at(0), 1, 52, 243);
        if (c.last != LastRow::none) {
            // lastRowTop is the edge of the row, while the date is drawn 7 points below it.
            expectAt(t.only(lastDate, c.lastRowPage), c.lastRowPage, 52, c.lastRowTop + 7);
        }
        expectRightAt(t.only("Subtotal", c.totalsPage), c.totalsPage, 448, c.totalsTop);
        EXPECT_EQ(t.pageCount, c.totalsPage);
        if (c.totalsPage > 1) {
            // The row taller than a page continues on the totals' page.
            bool rowsOnLastPage = c.lastRowPage == c.totalsPage || c.last == LastRow::tallerThanAPage;
            // The table header is repeated only where rows follow it. In the case ending on 728
            // the totals move alone, and page 2 has no "DATE".
            EXPECT_EQ(t.find("DATE", c.totalsPage).size(), rowsOnLastPage ? 1u : 0u)
                << "a page with only the totals has the banner but no table header";
            EXPECT_EQ(t.find("INV-1042 · Acme Corp (continued)", c.totalsPage).size(), 1u);
        }
        // Notes of blanks and line feeds count as no notes: the panel with its heading is left out
        // and the page limit is the one for totals without notes.
        EXPECT_EQ(t.find("PAYMENT NOTES & TERMS").size(), text::trimWhiteSpace(c.notes).empty() ? 0u : 1u);
    }
}

TEST(InvoicePdfLongTexts, ARowTallerThanAPageContinuesUnderARepeatedTableHeader) {
    std::string notes;
    for (int i = 0; i < 80; ++i) {
        // Each line has its own number, so a line that is lost, doubled or out of order at the
        // page break can be told from its neighbours.
        notes += "note" + std::to_string(i) + "\n";
    }
    auto pdf = renderAndRead(invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600),
                                           invoiceEntry("2025-03-02", "Website", "Design", notes, 3600),
                                           invoiceEntry("2025-03-03", "Website", "", "", 3600)},
                                          senderProfile("Studio North")));
    const PdfTextLayout& t = pdf->text;
    NumberedLines lines = numberedLines(t, "note", 80);
    expectAllInOrder(lines);
    expectFooterClear(t);
    for (const testing::PdfWord* w : lines.first) {
        // A numbered line can be null here, so it is tested before its position is read.
        if (w != nullptr) {
            EXPECT_LE(w->yMax, 728) << "rows end on 728 at the latest";
        }
    }
    // The row starts on page 1 below the first one, and continues on page 2 under the table header,
    // where its date and description come again, marked as continued.
    auto dates = t.find("2025-03-02");
    ASSERT_EQ(dates.size(), 2u);
    // The first row takes 260 to 287, which puts the text of the second at 287 + 7 = 294. On page
    // 2 the continued part starts at 96, with its text at 103.
    expectAt(dates[0], 1, 52, 294);
    expectAt(dates[1], 2, 52, 103);
    expectAt(t.only("Website — Design", 1), 1, 122, 294);
    expectAt(t.only("Website — Design (continued)", 2), 2, 122, 103);
    EXPECT_EQ(t.only("note0")->page, 1);
    auto last = t.only("note79");
    ASSERT_TRUE(last);
    EXPECT_EQ(last->page, 2);
    expectAt(t.only("DATE", 2), 2, 52, 79);
    expectRightAt(t.only("INV-1042 · Acme Corp (continued)", 2), 2, 566, 46);
    // The hours and amounts stay with the row's first part: three rows' rates and amounts, the subtotal
    // and the total.
    EXPECT_EQ(t.find("1.00").size(), 3u);
    // One hour costs as much as the rate, so each row shows this text twice, and three rows give 3
    // × 2 = 6. Repeating the amounts in the continued part would raise the count.
    EXPECT_EQ(t.find("€80.00").size(), 6u);
    auto next = t.only("2025-03-03");
    ASSERT_TRUE(next);
    EXPECT_EQ(next->page, 2);
    // The row after the long one goes on below its last part on the same page and does not start a
    // page of its own.
    EXPECT_GT(next->yMin, last->yMin);
}

// The notes panel can break across pages as rows do. The large case checks that the drawing and
// the separate layout still agree over a great many breaks.
TEST(InvoicePdfLongTexts, InvoiceNotesLongerThanAPageContinueOnFollowingPages) {
    struct Case {
        const char* name;
        int lines;
    };
    // 20,000 lines are about 100 KB of notes.
    const Case cases[] = {{"a page and a half", 90}, {"20,000 lines", 20000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string notes;
        for (int i = 0; i < c.lines; ++i) {
            notes += "n" + std::to_string(i) + "\n";
        }
        const InvoiceDraft draft = invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600)},
                                                senderProfile("Studio North"), 8, notes);
        auto pdf = renderAndRead(draft);
        const PdfTextLayout& t = pdf->text;
        const std::optional<InvoicePDFLayout> layout = InvoicePDFRenderer::layOut(draft);
        ASSERT_TRUE(layout);
        EXPECT_EQ(static_cast<int>(layout->pages), t.pageCount);
        expectAllInOrder(numberedLines(t, "n", c.lines));
        expectFooterClear(t);
        // The heading stands only where the panel begins; pages that continue the notes do not
        // repeat it.
        EXPECT_EQ(t.find("PAYMENT NOTES & TERMS").size(), 1u);
        EXPECT_EQ(t.find("Subtotal").size(), 1u);
    }
}

// An invoice number too wide for its column wraps, and if the lines would take too much room the
// text shrinks. In both cases every character must still be there and the blocks below must make
// way.
TEST(InvoicePdfLongTexts, ALongInvoiceNumberIsShownWhole) {
    struct Case {
        const char* name;
        std::string number;
    };
    std::string huge;
    // Pieces of 7, 8 and 9 characters are added until 3000 is reached: 10 × 7 + 90 × 8 + 246 × 9 =
    // 3004. The rising counter makes a missing stretch visible in the comparison.
    for (int i = 0; huge.size() < 3000; ++i) {
        huge += "ACME-" + std::to_string(i) + "-";
    }
    const Case cases[] = {
        {"wraps", "INV-2025-ACME-CORPORATION-WEBSITE-REDESIGN-PHASE-TWO-0001"},
        {"shrinks", huge},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = renderAndRead(invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600)},
                                              senderProfile("Studio North"), 0, "", c.number));
        const PdfTextLayout& t = pdf->text;
        auto issue = t.only("2025-03-31", 1);
        ASSERT_TRUE(issue);
        // The number's lines: everything in its column above the issue date.
        std::string shown;
        double bottom = 0;
        for (const testing::PdfWord& w : t.words) {
            // The number's column starts at 458 and its first line at 78; both limits leave a
            // little room for rounding. The half point taken off the issue date's top keeps the
            // date itself out.
            if (w.page == 1 && w.xMin >= 457.5 && w.yMin >= 77 && w.yMin < issue->yMin - 0.5) {
                shown += w.text;
                bottom = std::max(bottom, w.yMax);
            }
        }
        // The words are joined without separators, so this holds only if the line breaks neither
        // drop nor add a character.
        EXPECT_EQ(shown, c.number);
        // The dates and the bill-to block move down below the number.
        EXPECT_GT(issue->yMin, bottom);
        expectRightAt(issue, 1, 566, issue->yMin);
        auto billTo = t.only("BILL TO", 1);
        ASSERT_TRUE(billTo);
        // The due date comes 16 points below the issue date, so a distance of more than 30 leaves
        // room for it above the block.
        EXPECT_GT(billTo->yMin, issue->yMin + 30);
        EXPECT_EQ(t.pageCount, 1);
    }
}

TEST(InvoicePdf, EmptyDraftUsesTheFallbacksOnOnePage) {
    // The arguments after the sender are tax, notes, number, client and currency. The number is
    // empty while the sender and client hold only white space, and both kinds have to lead to the
    // fallback texts.
    auto pdf = renderAndRead(invoiceDraft({}, senderProfile(" \n "), 0, "", "", "  ", "USD"));
    savePages(pdf->path, "empty", 1);
    const PdfTextLayout& t = pdf->text;
    EXPECT_EQ(t.pageCount, 1);
    EXPECT_DOUBLE_EQ(t.pageWidth, 612);
    EXPECT_DOUBLE_EQ(t.pageHeight, 792);
    auto info = testing::runCommand("pdfinfo '" + pdf->path.string() + "'");
    ASSERT_TRUE(info);
    // The document title uses the same fallback number as the page.
    EXPECT_NE(info->find("Title:           Invoice INV-1001\n"), std::string::npos) << *info;

    expectAt(t.only("Your Business Name", 1), 1, 46, 46);
    expectRightAt(t.only("INV-1001", 1), 1, 566, 78);
    expectAt(t.only("Client", 1), 1, 46, 163);
    expectRightAt(t.only("AMOUNT DUE (USD)", 1), 1, 552, 159);
    expectRightAt(t.only("0.00 hrs · 0 items", 1), 1, 552, 195);
    EXPECT_EQ(t.find("$0.00").size(), 3u) << "amount due, subtotal and total";
    // Header rule at 260, then the totals 16 below it; no tax line at 0 %.
    expectRightAt(t.only("Subtotal", 1), 1, 448, 276);
    EXPECT_TRUE(t.find("Tax").empty());
    // 276 + 31 = 307, the distance between subtotal and total when there is no tax line.
    expectRightAt(t.only("TOTAL (USD)", 1), 1, 448, 307);
    expectRightAt(t.only("Page 1", 1), 1, 566, 762);
}

// The banner does not use the first page's fallbacks. An empty business name becomes "Invoice",
// one made of blanks is printed as it is and shows nothing, and an empty number leaves just the
// separator and the client.
TEST(InvoicePdf, ContinuationBannerPrintsTheStoredTexts) {
    struct Case {
        const char* name;
        const char* businessName;
        const char* number;
        const char* client;
        const char* firstPageName;
        const char* bannerName; // nothing visible when empty
        const char* banner;
    };
    const Case cases[] = {
        {"empty business name and number", "", "", "Acme Corp", "Your Business Name", "Invoice",
         "· Acme Corp (continued)"},
        {"blank business name, client with spaces around", "   ", "INV-7", " Acme Corp ",
         "Your Business Name", "", "INV-7 · Acme Corp (continued)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = renderAndRead(invoiceDraft(testing::mixedEntries(16), senderProfile(c.businessName), 0, "",
                                              c.number, c.client));
        const PdfTextLayout& t = pdf->text;
        // The checks below look at page 2, so the 16 entries have to fill more than the first
        // page.
        ASSERT_GE(t.pageCount, 2);
        if (*c.businessName == '\0') {
            savePages(pdf->path, "no-business-name", t.pageCount);
        }
        expectAt(t.only(c.firstPageName, 1), 1, 46, 46);
        auto banner = t.find(c.banner, 2);
        ASSERT_EQ(banner.size(), 1u);
        expectRightAt(banner[0], 2, 566, 46);
        std::size_t leftWords = 0;
        for (const testing::PdfWord& w : t.words) {
            // Adds 1 for a word on the banner's line in the left half of the page, 612 / 2 = 306.
            // That separates the business name from the right-aligned part.
            leftWords += w.page == 2 && std::abs(w.yMin - 46) < kTolerance && w.xMin < 306;
        }
        if (*c.bannerName == '\0') {
            EXPECT_EQ(leftWords, 0u);
        } else {
            expectAt(t.find(c.bannerName, 2).at(0), 2, 46, 46);
        }
        // A client name with spaces around it keeps them; the header shows it, not "Client".
        EXPECT_TRUE(t.find("Client").empty());
    }
}

TEST(InvoicePdf, TextsShowOnlyTheLinesThatFitTheirRectangle) {
    // The sender name wraps at 290 points, but its 26-point rectangle holds one line of 19-point text.
    auto pdf = renderAndRead(
        invoiceDraft({invoiceEntry("2025-03-01", "Website", "Design", "", 3600)},
                     senderProfile("Northwind Harbour Consulting Partners Limited Liability Company")));
    const PdfTextLayout& t = pdf->text;
    std::vector<std::string> shown;
    for (const testing::PdfWord& w : t.words) {
        // The name's rectangle runs from 46 to 46 + 26 = 72 and the next line of the header starts
        // at 74. The title "INVOICE" falls in this range too, so the test searches for words and
        // does not compare the whole list.
        if (w.yMin < 72) {
            shown.push_back(w.text);
        }
    }
    EXPECT_NE(std::find(shown.begin(), shown.end(), "Northwind"), shown.end());
    EXPECT_EQ(std::find(shown.begin(), shown.end(), "Company"), shown.end()) << "the second line is hidden";
}

TEST(InvoicePdf, MoneyWiderThanItsCellStaysWholeOnOneLine) {
    // 200 hours at 95.00 in a currency without a symbol: wider than the 64-point amount cell and the
    // 104-point grand total, where wrapping after "CHF" would hide the number.
    auto pdf =
        renderAndRead(invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 200 * 3600, 95)},
                                   senderProfile("Studio North"), 0, "", "INV-1042", "Acme Corp", "chf"));
    const PdfTextLayout& t = pdf->text;
    // Each amount ends at its rectangle's right edge and starts within it.
    const std::pair<double, double> rectangles[] = {{365, 552}, {496, 560}, {456, 560}, {456, 560}};
    std::vector<PdfPhrase> amounts = t.find("CHF 19,000.00", 1);
    // With no tax and a single entry all four amounts are 200 × 95 = 19,000, so one search finds
    // them all.
    ASSERT_EQ(amounts.size(), 4u) << "amount due, line amount, subtotal and total";
    // Sorting from top to bottom brings the amounts into the order of the rectangles above, which
    // are matched by index.
    std::sort(amounts.begin(), amounts.end(), [](const auto& a, const auto& b) { return a.yMin < b.yMin; });
    for (std::size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_GE(amounts[i].xMin, rectangles[i].first - 0.5);
        EXPECT_NEAR(amounts[i].xMax, rectangles[i].second, 1);
    }
    expectRightAt(t.only("CHF 95.00", 1), 1, 490, 267);
}

// The byte FF cannot occur in UTF-8 and C3 at the end lacks its second byte; each is shown as
// U+FFFD. The notes carry a NUL and need the explicit length 3, or the string would end at the
// "a".
TEST(InvoicePdf, IllFormedTextsStillRender) {
    InvoiceDraft draft =
        invoiceDraft({invoiceEntry("2025-03-01", "Web\xffsite", "", std::string("a\0b", 3), 60)},
                     senderProfile("Studio\xff North"), 0, "", "INV-\xff", "Acme\xc3");
    auto pdf = renderAndRead(draft);
    ASSERT_FALSE(pdf->bytes.empty());
    auto info = testing::runCommand("pdfinfo '" + pdf->path.string() + "'");
    ASSERT_TRUE(info);
    EXPECT_NE(info->find("Title:           Invoice INV-\uFFFD\n"), std::string::npos) << *info;
    EXPECT_TRUE(pdf->text.only("Studio\uFFFD North", 1));
    EXPECT_TRUE(pdf->text.only("Acme\uFFFD", 1));
}

TEST(InvoicePdf, OutputIsReproducibleAndIndependentOfTheLocale) {
    InvoiceDraft draft = threePageDraft();
    // The creation date is written into the file, so two runs can match byte for byte only when it
    // is fixed.
    auto first = InvoicePDFRenderer::render(draft, {fixedCreationDate()});
    auto second = InvoicePDFRenderer::render(draft, {fixedCreationDate()});
    ASSERT_TRUE(first && second);
    EXPECT_TRUE(*first == *second);

    // Set only after the first two renderings, which serve as the reference. A German locale
    // writes a decimal comma, and a number formatted that way would break the page operators,
    // where the separator must be a point.
    testing::ScopedGermanLocale german;
    TALLYLOOM_REQUIRE_GERMAN_LOCALE(german);
    auto underGerman = InvoicePDFRenderer::render(draft, {fixedCreationDate()});
    ASSERT_TRUE(underGerman);
    // Byte equality covers every number in the page operators and every text.
    EXPECT_TRUE(*underGerman == *first);
}

// Right-to-left text changes the order inside a line but not the side it is aligned to. A
// left-aligned cell keeps its left edge and a right-aligned one its right edge.
TEST(InvoicePdf, RightToLeftTextsKeepTheAlignmentOfTheirRectangle) {
    // An Arabic client name in a left-aligned cell and an Arabic invoice number in a right-aligned one.
    auto pdf = renderAndRead(invoiceDraft({invoiceEntry("2025-03-01", "مشروع الموقع", "", "", 3600)},
                                          senderProfile("Studio North"), 0, "", "فاتورة ٧", "شركة النور"));
    const PdfTextLayout& t = pdf->text;
    struct Case {
        const char* name;
        double y;
        bool right;
        double edge;
    };
    const Case cases[] = {
        {"client name starts at the left edge", 163, false, 46},
        {"invoice number ends at the right edge", 78, true, 566},
        {"description starts at the left edge", 267, false, 122},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Poppler reads Arabic letter by letter; the text spans from the first word to the last. It
        // places a word's top by its font's ascent, which is Noto Sans Arabic's tall one.
        std::vector<testing::PdfWord> words;
        for (const testing::PdfWord& w : t.words) {
            // The window reaches 6 points up because the tall ascent moves the reported top above
            // the line's usual y, but only half a point down.
            if (w.page == 1 && w.yMin > c.y - 6 && w.yMin < c.y + 0.5) {
                words.push_back(w);
            }
        }
        std::sort(words.begin(), words.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
        // Other cells share the line: the label "INVOICE #" left of the number's rectangle at 458, the
        // date left of the description and the hours right of it.
        std::erase_if(words, [&](const auto& w) {
            // For the client name at 46 this keeps words between 16 and 316. That removes the
            // label "AMOUNT DUE", which lies within the same range of heights but ends at 552.
            return c.right ? w.xMax < 458 : w.xMin < c.edge - 30 || w.xMax > c.edge + 270;
        });
        ASSERT_GE(words.size(), 2u);
        if (c.right) {
            EXPECT_NEAR(words.back().xMax, c.edge, 1.0);
        } else {
            EXPECT_NEAR(words.front().xMin, c.edge, kTolerance);
        }
    }
}

TEST(InvoicePdf, WordsBrokenBetweenCharactersGetNoHyphens) {
    std::string word;
    // The piece has 42 letters, so the loop stops after ten of them, at 420. There is no space or
    // hyphen at which a line could break.
    while (word.size() < 400) {
        word += "averyverylongwordthathasnobreakinganywhere";
    }
    auto pdf = renderAndRead(
        invoiceDraft({invoiceEntry("2025-03-01", "Website", "", word, 3600)}, senderProfile("Studio North")));
    std::vector<testing::PdfWord> lines;
    std::string shown;
    for (const testing::PdfWord& w : pdf->text.words) {
        // Selects the notes: the description column from 122 to 372, below the description's own
        // line at 267 and above the rows' limit of 728.
        if (w.xMin >= 121.5 && w.xMax < 372 && w.yMin > 270 && w.yMax < 728) {
            lines.push_back(w);
            shown += w.text;
        }
    }
    ASSERT_GT(lines.size(), 1u) << "the word wraps";
    EXPECT_EQ(shown, word);

    // A drawn hyphen maps to the text of the letter before it, so poppler reads no "-" but counts its width:
    // each broken line must be exactly as wide as the same letters drawn as a line of their own.
    std::vector<TimeEntry> alone;
    for (const testing::PdfWord& line : lines) {
        // Each broken line becomes the notes of its own entry. It fitted the column once, so it is
        // drawn there on one line again.
        alone.push_back(invoiceEntry("2025-03-01", "Website", "", line.text, 3600));
    }
    auto reference = renderAndRead(invoiceDraft(alone, senderProfile("Studio North")));
    for (const testing::PdfWord& line : lines) {
        SCOPED_TRACE(line.text);
        auto own = reference->text.find(line.text);
        ASSERT_FALSE(own.empty());
        // A hyphen is far wider than 0.2 points, so the tolerance covers rounding but not an added
        // glyph.
        EXPECT_NEAR(line.xMax - line.xMin, own[0].xMax - own[0].xMin, 0.2) << "a hyphen added at the break";
    }
}

// One document holds a row for each script, and its text must come back from the file unchanged.
// An empty font name means that only the text is checked for that row.
TEST(InvoicePdf, TextsInOtherScriptsAreDrawnWithCoveringFonts) {
    struct Case {
        const char* name;
        const char* text;
        const char* font; // the start of the embedded font's name, after its subset tag
    };
    const Case cases[] = {
        {"Chinese", "中文发票测试", "NotoSansCJK"},
        {"Japanese", "日本語の請求書", "NotoSansCJK"},
        {"Korean", "한국어 송장", "NotoSansCJK"},
        {"Thai", "ใบแจ้งหนี้ภาษาไทย", "NotoSansThai"},
        {"Arabic", "فاتورة عربية", ""},
        {"emoji", "🎉😀", ""},
    };
    std::vector<TimeEntry> entries;
    for (const Case& c : cases) {
        entries.push_back(invoiceEntry("2025-03-01", c.text, "", "", 3600));
    }
    auto pdf = renderAndRead(invoiceDraft(entries, senderProfile("Studio North")));
    auto text = testing::runCommand("pdftotext '" + pdf->path.string() + "' -");
    auto fonts = testing::runCommand("pdffonts '" + pdf->path.string() + "'");
    ASSERT_TRUE(text && fonts);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An uncovered character is drawn as a box of its hex digits, which is then also its text.
        EXPECT_NE(text->find(c.text), std::string::npos)
            << "missing fonts? ./scripts/install-deps installs them\n"
            << *text;
        if (*c.font != '\0') {
            // The name of an embedded subset is a tag of six capital letters, a plus sign and the
            // font's name. Searching with the plus sign ties the match to the start of the name.
            EXPECT_NE(fonts->find(std::string("+") + c.font), std::string::npos) << *fonts;
        }
    }
    std::istringstream rows(*fonts);
    std::string row;
    std::getline(rows, row);
    std::getline(rows, row);
    while (std::getline(rows, row)) {
        EXPECT_NE(row.find(" yes yes "), std::string::npos) << "not embedded as a subset: " << row;
    }
}

TEST(InvoicePdf, CreationDateDefaultsToNow) {
    // Taken before rendering, so the date in the file cannot be earlier than this.
    auto before = std::chrono::system_clock::now();
    auto bytes = InvoicePDFRenderer::render(invoiceDraft({}, senderProfile("Studio North")));
    ASSERT_TRUE(bytes);
    // The information dictionary sits in a compressed object stream: poppler reads it.
    testing::TempDir dir;
    testing::writeBytes(dir / "now.pdf", *bytes);
    auto info = testing::runCommand("pdfinfo -rawdates '" + (dir / "now.pdf").string() + "'");
    ASSERT_TRUE(info);
    std::time_t now = std::chrono::system_clock::to_time_t(before);
    std::tm tm{};
    // The day is formed in UTC, and the raw date string from pdfinfo is compared with it. Only the
    // day is compared, since the time moves on while the test runs.
    gmtime_r(&now, &tm);
    char day[16];
    std::strftime(day, sizeof day, "%Y%m%d", &tm);
    // The prefix "D:" is optional in the pattern, so the raw date matches with or without it.
    EXPECT_TRUE(std::regex_search(*info, std::regex("CreationDate: +(D:)?" + std::string(day)))) << *info;
}

} // namespace
} // namespace tallyloom
