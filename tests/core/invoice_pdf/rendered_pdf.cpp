/*
 * Turns an invoice draft into a PDF on disk and offers the checks that layout tests make on it.
 * renderAndRead renders, writes the file, has qpdf check it and reads its words back; the other
 * helpers mostly take that word list and compare positions in points from the top-left corner.
 * numberedLines and expectAllInOrder work as a pair to show that long text crosses pages without
 * loss or repetition. rowsSpanning works from the other side and builds entries whose rows add up
 * to a chosen height.
 */
#include "rendered_pdf.h"

#include "invoice_pdf_fixtures.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <unordered_map>

namespace tallyloom::testing {

std::unique_ptr<RenderedPdf> renderAndRead(const InvoiceDraft& draft) {
    auto rendered = std::make_unique<RenderedPdf>();
    auto bytes = InvoicePDFRenderer::render(draft, {fixedCreationDate()});
    EXPECT_TRUE(bytes.has_value());
    // The failure is already recorded; the caller gets a layout with no pages and no words, so its
    // later checks must cope with that.
    if (!bytes) {
        return rendered;
    }
    rendered->bytes = std::move(*bytes);
    rendered->path = rendered->dir / "invoice.pdf";
    writeBytes(rendered->path, rendered->bytes);
    // qpdf also exits with a nonzero status for mere warnings, so those fail the test too.
    EXPECT_TRUE(runCommand("qpdf --check '" + rendered->path.string() + "' >/dev/null 2>&1"))
        << "qpdf finds the file malformed";
    rendered->text = readPdfText(rendered->path);
    // For a look at what a test rendered: TALLYLOOM_KEEP_PDFS=DIR keeps every file there, numbered.
    if (const char* keep = std::getenv("TALLYLOOM_KEEP_PDFS")) {
        // The number runs for the whole process. A second run starts again at render-1.pdf, which
        // is why existing files may be overwritten.
        static int serial = 0;
        std::filesystem::copy_file(
            rendered->path, std::filesystem::path(keep) / ("render-" + std::to_string(++serial) + ".pdf"),
            std::filesystem::copy_options::overwrite_existing);
    }
    return rendered;
}

void savePages(const std::filesystem::path& pdf, const std::string& name, int pages) {
    std::filesystem::path dir = TALLYLOOM_PDF_PAGES_DIR;
    std::filesystem::create_directories(dir);
    auto messages =
        runCommand("pdftoppm -r 96 -png '" + pdf.string() + "' '" + (dir / name).string() + "' 2>&1");
    ASSERT_TRUE(messages);
    // Poppler can complain and still exit with 0, so its messages are captured and must be empty.
    EXPECT_EQ(*messages, "");
    for (int page = 1; page <= pages; ++page) {
        EXPECT_TRUE(std::filesystem::exists(dir / (name + "-" + std::to_string(page) + ".png"))) << page;
    }
}

void expectAt(const std::optional<PdfPhrase>& found, int page, double x, double y) {
    // ASSERT leaves this helper before the empty optional is dereferenced; the calling test itself
    // goes on.
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->page, page);
    EXPECT_NEAR(found->xMin, x, kTolerance);
    EXPECT_NEAR(found->yMin, y, kTolerance);
}

void expectRightAt(const std::optional<PdfPhrase>& found, int page, double right, double y) {
    ASSERT_TRUE(found.has_value());
    EXPECT_EQ(found->page, page);
    EXPECT_NEAR(found->xMax, right, 1.0);
    EXPECT_NEAR(found->yMin, y, kTolerance);
}

std::vector<PdfWord> wordsAt(const PdfTextLayout& t, int page, double y) {
    std::vector<PdfWord> out;
    for (const PdfWord& w : t.words) {
        if (w.page == page && std::abs(w.yMin - y) < kTolerance) {
            out.push_back(w);
        }
    }
    // pdftotext's order need not follow x, so the words are sorted to let tests compare columns by
    // index.
    std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.xMin < b.xMin; });
    return out;
}

void expectFooterClear(const PdfTextLayout& t) {
    for (const PdfWord& w : t.words) {
        // The band between 741 and 761 must stay empty: a word from 735 to 745 fails, one from 762
        // down counts as footer.
        EXPECT_TRUE(w.yMax <= 741 || w.yMin >= 761)
            << "\"" << w.text << "\" at " << w.yMin << " on page " << w.page;
    }
    for (int page = 1; page <= t.pageCount; ++page) {
        EXPECT_EQ(t.find("Generated offline with Tallyloom", page).size(), 1u) << page;
        EXPECT_EQ(t.find("Page " + std::to_string(page), page).size(), 1u) << page;
    }
}

// Whole words are looked up, so prefix1 is not counted inside prefix10. The result points into
// t.words, so the layout must outlive it and stay unchanged.
NumberedLines numberedLines(const PdfTextLayout& t, const std::string& prefix, int count) {
    std::unordered_map<std::string, std::size_t> index;
    for (int i = 0; i < count; ++i) {
        index.emplace(prefix + std::to_string(i), static_cast<std::size_t>(i));
    }
    NumberedLines out{std::vector<int>(static_cast<std::size_t>(count), 0),
                      std::vector<const PdfWord*>(static_cast<std::size_t>(count), nullptr)};
    for (const PdfWord& w : t.words) {
        if (auto it = index.find(w.text); it != index.end()) {
            if (out.counts[it->second]++ == 0) {
                out.first[it->second] = &w;
            }
        }
    }
    return out;
}

void expectAllInOrder(const NumberedLines& lines) {
    for (std::size_t i = 0; i < lines.counts.size(); ++i) {
        // A count of 1 also guarantees that the pointer used below is not null; the line before
        // was checked in the previous round.
        ASSERT_EQ(lines.counts[i], 1) << "line " << i;
        if (i > 0) {
            const PdfWord& a = *lines.first[i - 1];
            const PdfWord& b = *lines.first[i];
            ASSERT_TRUE(b.page > a.page || (b.page == a.page && b.yMin > a.yMin)) << "line " << i;
        }
    }
}

// Looks for numbers of 40, 39 and 27 point rows that add up to span, trying few tall rows first.
// For 106, no mix without a 40 fits; with one 40 and one 39, the rest is 27, so one row of each
// kind comes back, the plain one first. A span of 0 gives no rows and no failure.
std::vector<TimeEntry> rowsSpanning(int span, int& serial) {
    for (int tall = 0; tall * 40 <= span; ++tall) {
        for (int two = 0; tall * 40 + two * 39 <= span; ++two) {
            int rest = span - tall * 40 - two * 39;
            if (rest % 27 != 0) {
                continue;
            }
            std::vector<TimeEntry> rows;
            auto add = [&](std::string project, std::string notes) {
                char date[16];
                // serial belongs to the caller and keeps rising across calls, so rows from several
                // calls keep distinct labels to search for.
                std::snprintf(date, sizeof date, "R%03d", serial++);
                rows.push_back(invoiceEntry(date, std::move(project), "", std::move(notes), 3600));
            };
            for (int i = 0; i < rest / 27; ++i) {
                add("", "");
            }
            for (int i = 0; i < two; ++i) {
                add("Line one\nLine two", "");
            }
            for (int i = 0; i < tall; ++i) {
                add("Website", "Call");
            }
            return rows;
        }
    }
    // Some heights cannot be made: 28 leaves 1 after a plain row and is too small for the others.
    ADD_FAILURE() << "no rows span " << span;
    return {};
}

} // namespace tallyloom::testing
