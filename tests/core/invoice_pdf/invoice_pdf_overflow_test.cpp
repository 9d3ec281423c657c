// Texts longer than the boxes the invoice gives them: they wrap, shrink or continue on the next page,
// and every letter still reaches the page and its text layer.
#include "invoice_pdf_fixtures.h"
#include "rendered_pdf.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

namespace tallyloom {
namespace {

using testing::expectAllInOrder;
using testing::expectAt;
using testing::expectFooterClear;
using testing::expectRightAt;
using testing::invoiceDraft;
using testing::invoiceEntry;
using testing::numberedLines;
using testing::PdfTextLayout;
using testing::PdfWord;
using testing::renderAndRead;
using testing::senderProfile;

// Strips just spaces and newlines, so a text can be compared with what the page shows wherever its
// lines were broken. Other characters, such as tabs, stay and must match.
std::string withoutSpaces(std::string_view s) {
    std::string out;
    for (char c : s) {
        if (c != ' ' && c != '\n') {
            out.push_back(c);
        }
    }
    return out;
}

// The words inside the box of the page, in reading order (top to bottom, then left to right).
std::string wordsIn(const PdfTextLayout& t, int page, double x0, double y0, double x1, double y1) {
    std::vector<PdfWord> words;
    for (const PdfWord& w : t.words) {
        // Three edges get half a point of slack for rounding. The bottom edge is strict and tests
        // the word's top, so a caller can pass the top of the next element as y1 and that element
        // stays out.
        if (w.page == page && w.xMin >= x0 - 0.5 && w.xMax <= x1 + 0.5 && w.yMin >= y0 - 0.5 && w.yMin < y1) {
            words.push_back(w);
        }
    }
    // Tops within half a point count as one line, so small differences in yMin do not override the
    // left-to-right order.
    std::stable_sort(words.begin(), words.end(), [](const PdfWord& a, const PdfWord& b) {
        return std::abs(a.yMin - b.yMin) > 0.5 ? a.yMin < b.yMin : a.xMin < b.xMin;
    });
    std::string out;
    for (const PdfWord& w : words) {
        // Words are joined with nothing between them, so an expected value has to go through
        // withoutSpaces first if it holds spaces.
        out += w.text;
    }
    return out;
}

// The running number makes the words differ, so a lost or swapped word changes the text. The
// result is cut to exactly the given length and may end inside a word: "N" with length 5 builds
// "N0 N1 " and is cut to "N0 N1".
std::string repeatedWords(std::string_view word, std::size_t length) {
    std::string out;
    for (int i = 0; out.size() < length; ++i) {
        out += std::string(word) + std::to_string(i) + " ";
    }
    out.resize(length);
    return out;
}

TEST(InvoicePdfOverflow, ALongBusinessNameWrapsOrShrinksAboveTheSenderDetails) {
    struct Case {
        const char* name;
        std::string businessName;
        int lines; // at full size; 0 when shrunk
    };
    const Case cases[] = {
        {"two lines", "Müller & Schmidt Softwareentwicklung GmbH", 2},
        {"three lines", "Northwind Harbour Consulting Partners Limited Liability Company", 3},
        {"shrinks to three lines", repeatedWords("Harbour", 600), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = renderAndRead(invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600)},
                                              senderProfile(c.businessName, "hello@studio.example")));
        const PdfTextLayout& t = pdf->text;
        // The e-mail address marks the lower edge of the name: its top bounds the words read
        // below, and its position shows how much height the name took.
        auto email = t.only("hello@studio.example", 1);
        ASSERT_TRUE(email);
        EXPECT_EQ(wordsIn(t, 1, 46, 40, 336, email->yMin), withoutSpaces(c.businessName));
        // Keyed by the rounded top of each word, so words on one line share a key and the size of
        // the map is the number of lines.
        std::map<int, int> tops;
        for (const PdfWord& w : t.words) {
            // The limit on xMax keeps out the right side of the page, where the INVOICE heading
            // stands at about the same height.
            if (w.page == 1 && w.yMin < email->yMin && w.xMax < 336) {
                tops[static_cast<int>(std::lround(w.yMin))]++;
                EXPECT_GE(w.yMin, 45.5);
            }
        }
        if (c.lines > 0) {
            EXPECT_EQ(tops.size(), static_cast<std::size_t>(c.lines));
            // Each full-size line adds 23 points below the top at 46, then a gap of 5: two lines
            // put the address at 97, three at 120.
            expectAt(email, 1, 46, 46 + 23.0 * c.lines + 5);
        } else {
            // The limit is 121, one point below where three full-size lines would put the address.
            EXPECT_LE(email->yMin, 46 + 3 * 23 + 6) << "three lines' height at most";
        }
        // The heading on the right keeps its place however tall the name on the left grows.
        expectRightAt(t.only("INVOICE", 1), 1, 566, 42);
        EXPECT_EQ(t.pageCount, 1);
    }
}

TEST(InvoicePdfOverflow, TheContinuationBannerShowsItsTextsAndAlwaysContinued) {
    struct Case {
        const char* name;
        std::string number;
        std::string client;
        std::string business;
        bool whole; // every letter of the values shown
    };
    const Case cases[] = {
        {"a long client name", "INV-1042", "Northwind Harbour Consulting Partners Limited Liability Company",
         "Studio North", true},
        {"a 200-character invoice number", repeatedWords("N", 200), "Acme Corp", "Studio North", true},
        {"a long business name", "INV-1042", "Acme Corp",
         "Müller & Schmidt Softwareentwicklung und Beratung GmbH & Co. KG", true},
        {"values too long for any banner", repeatedWords("N", 5000), repeatedWords("C", 5000),
         repeatedWords("B", 5000), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = renderAndRead(
            invoiceDraft(testing::mixedEntries(30), senderProfile(c.business), 0, "", c.number, c.client));
        const PdfTextLayout& t = pdf->text;
        // Without a second page the loop below would run zero times and check nothing, so this has
        // to stop the test.
        ASSERT_GE(t.pageCount, 2);
        for (int page = 2; page <= t.pageCount; ++page) {
            SCOPED_TRACE(page);
            // The banner ends above the table header, or above the totals on a page of their own; a
            // page that continues the client's name has nothing else on the right.
            auto header = t.find("DATE", page);
            if (header.empty()) {
                header = t.find("Subtotal", page);
            }
            double bottom = header.empty() ? 110 : header[0].yMin - 7;
            // The content spans 46 to 566, and 306 is its middle: number and client are read from
            // the right half, the business name from the left.
            std::string right = wordsIn(t, page, 306, 40, 566, bottom);
            std::string left = wordsIn(t, page, 46, 40, 306, bottom);
            EXPECT_TRUE(right.ends_with("(continued)")) << right;
            if (c.whole) {
                // Compared as a whole on each later page, so a missing letter or a stray word
                // inside the box fails as well.
                EXPECT_EQ(right, withoutSpaces(c.number + "·" + c.client + "(continued)"));
                EXPECT_EQ(left, withoutSpaces(c.business));
            } else {
                EXPECT_NE(right.find("…"), std::string::npos) << "shortened with an ellipsis";
                double lowest = 0;
                for (const PdfWord& w : t.words) {
                    if (w.page == page && w.xMin > 330 && w.yMin < 78) {
                        lowest = std::max(lowest, w.yMax);
                    }
                }
                // Three lines of 10.3 points below the top at 46, plus one point of slack, give
                // 77.9.
                EXPECT_LE(lowest, 46 + 3 * 10.3 + 1) << "the banner stays within three lines";
            }
        }
        expectFooterClear(t);
    }
}

TEST(InvoicePdfOverflow, TallHeaderFieldsContinueOnTheNextPage) {
    // Gives each line its own number, "client0" to "client49" for a count of 50, so that
    // numberedLines can look for each one.
    auto numbered = [](const char* prefix, int count) {
        std::string out;
        for (int i = 0; i < count; ++i) {
            out += prefix + std::to_string(i) + "\n";
        }
        return out;
    };
    struct Case {
        const char* name;
        std::string senderAddress;
        std::string clientAddress;
        const char* prefix;
        int lines;
    };
    const Case cases[] = {
        {"a 50-line client address", "", numbered("client", 50), "client", 50},
        {"a 45-line sender address", numbered("sender", 45), "", "sender", 45},
        {"a 150-line client address", "", numbered("client", 150), "client", 150},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        InvoiceDraft draft = invoiceDraft(testing::mixedEntries(3), senderProfile("Studio North"), 8,
                                          "Payable within 30 days.");
        // The addresses are set on the finished draft, so each case makes one of them tall and
        // leaves the other empty.
        draft.profile.address = c.senderAddress;
        draft.clientAddress = c.clientAddress;
        auto pdf = renderAndRead(draft);
        const PdfTextLayout& t = pdf->text;
        expectAllInOrder(numberedLines(t, c.prefix, c.lines));
        expectFooterClear(t);
        // The rest of the invoice follows below the last line.
        auto lastLine = t.only(c.prefix + std::to_string(c.lines - 1));
        auto header = t.find("PROJECT / DESCRIPTION");
        ASSERT_TRUE(lastLine);
        ASSERT_FALSE(header.empty());
        // Heights compare only within one page, so a header on a later page passes whatever its
        // yMin; on the same page it has to be lower.
        EXPECT_TRUE(header[0].page > lastLine->page || header[0].yMin > lastLine->yMin);
        // Exactly one of each: breaking the header across pages must neither drop these parts nor
        // print them again.
        EXPECT_EQ(t.find("BILL TO").size(), 1u);
        EXPECT_EQ(t.find("AMOUNT DUE (EUR)").size(), 1u);
        EXPECT_EQ(t.find("Subtotal").size(), 1u);
        EXPECT_EQ(t.find("Payable within 30 days.").size(), 1u);
    }
}

TEST(InvoicePdfOverflow, TenThousandCharactersInEveryFieldAllReachTheTextLayer) {
    // Each field is made of its own letter, so that the letters of each can be counted.
    const std::string letters = "bcdfghjkmpqrsvwxz";
    // Words of eight letters and a space fill the field until it holds at least 10000 characters:
    // 1112 words, 10008 characters, 8896 of them letters.
    auto field = [&](std::size_t i) {
        std::string out;
        while (out.size() < 10000) {
            out += std::string(8, letters[i]) + " ";
        }
        return out;
    };
    // Letters 0 to 2 go to the profile and 3 to 12 to the values, 13 in all. The counting loop at
    // the end relies on this number, so a new field has to raise it too.
    std::size_t i = 0;
    InvoiceProfile profile(field(i), field(i + 1), field(i + 2), "", 80, "USD", 0, "INV-", 1001);
    i += 3;
    std::vector<std::string> values;
    for (int k = 0; k < 10; ++k) {
        values.push_back(field(i + static_cast<std::size_t>(k)));
    }
    // The last three values fill the entry; the first seven go straight to the draft.
    TimeEntry entry = invoiceEntry(values[7], values[8], "", values[9], 3600);
    InvoiceDraft draft(values[0], values[1], values[2], values[3], values[4], values[5], "USD", 8, values[6],
                       {entry}, profile);
    auto pdf = renderAndRead(draft);
    const PdfTextLayout& t = pdf->text;
    expectFooterClear(t);
    std::map<char, std::size_t> counts;
    for (const PdfWord& w : t.words) {
        for (char ch : w.text) {
            counts[ch]++;
        }
    }
    for (std::size_t k = 0; k < 13; ++k) {
        SCOPED_TRACE(std::string(1, letters[k]));
        // Integer division gives 1111 * 8 = 8888. It is a lower bound because the invoice's own
        // wording, such as "(continued)", can add to a letter's count.
        EXPECT_GE(counts[letters[k]], 10000u / 9 * 8);
    }
}

TEST(InvoicePdfOverflow, ALongNoteNeverLeavesTheTableHeaderAlone) {
    auto pdf = renderAndRead(
        invoiceDraft({invoiceEntry("2025-03-01", "Website", "", repeatedWords("note", 20000), 3600)},
                     senderProfile("Studio North", "hello@studio.example", "1 Street\n2 Street\n3 Street")));
    const PdfTextLayout& t = pdf->text;
    expectFooterClear(t);
    auto header = t.only("PROJECT / DESCRIPTION", 1);
    ASSERT_TRUE(header);
    std::size_t below = 0;
    for (const PdfWord& w : t.words) {
        // Each comparison result adds 0 or 1. Words count when they start more than 10 points
        // below the header's top, which leaves out the header's own line, and end above 740.
        below += w.page == 1 && w.yMin > header->yMin + 10 && w.yMax < 740 && w.text.starts_with("note");
    }
    // A high count, so that a line or two of the note under the header would not be enough.
    EXPECT_GT(below, 100u);
}

TEST(InvoicePdfOverflow, TheDateCellWrapsLikeTheOtherCells) {
    // The second entry is there to be measured: the top of its date shows how tall the first row
    // became.
    auto pdf = renderAndRead(invoiceDraft({invoiceEntry("2024-12-05T10:00:00", "Website", "", "", 3600),
                                           invoiceEntry("2024-12-06", "Website", "", "", 3600)},
                                          senderProfile("Studio North")));
    const PdfTextLayout& t = pdf->text;
    auto next = t.only("2024-12-06", 1);
    ASSERT_TRUE(next);
    // The pieces of the date join to the original string, so the wrap neither loses a character
    // nor adds a hyphen.
    EXPECT_EQ(wordsIn(t, 1, 52, 260, 116, next->yMin), "2024-12-05T10:00:00");
    // The row grows by the date's second line: 23 points of date and 14 of padding.
    EXPECT_NEAR(next->yMin, 260 + 37 + 7, 0.5);
}

TEST(InvoicePdfOverflow, AmountsOfAPageColumnShareOneSize) {
    auto pdf =
        renderAndRead(invoiceDraft({invoiceEntry("2025-03-01", "Website", "", "", 3600, 150000),
                                    invoiceEntry("2025-03-02", "Website", "", "", 3600 * 160, 150000),
                                    invoiceEntry("2025-03-03", "Website", "", "", 3600, 2)},
                                   senderProfile("Studio North"), 0, "", "INV-1042", "Acme Corp", "KRW"));
    const PdfTextLayout& t = pdf->text;
    std::vector<double> heights;
    for (const char* amount : {"KRW 150,000.00", "KRW 24,000,000.00", "KRW 2.00"}) {
        SCOPED_TRACE(amount);
        for (const testing::PdfPhrase& p : t.find(amount, 1)) {
            // The same text can also stand in the rate column or among the totals. The limit on
            // xMin keeps to the amount column, the one on yMin to the rows above the totals.
            if (p.xMin >= 495.5 && p.yMin < 360) {
                // The phrase's height is its words' font size.
                for (const PdfWord& w : testing::wordsAt(t, 1, p.yMin)) {
                    // wordsAt returns words by height, so those of other columns on the row are
                    // dropped by their x range.
                    if (w.xMin >= p.xMin - 0.1 && w.xMax <= p.xMax + 0.1) {
                        heights.push_back(w.yMax - w.yMin);
                    }
                }
            }
        }
    }
    // Three amounts of two words each. The check also guards heights[0] below against an empty
    // list.
    ASSERT_EQ(heights.size(), 6u) << "code and number of each amount";
    for (double h : heights) {
        EXPECT_NEAR(h, heights[0], 0.05);
    }
    EXPECT_LT(heights[0], 9.5) << "shrunk to fit the widest amount";
}

} // namespace
} // namespace tallyloom
