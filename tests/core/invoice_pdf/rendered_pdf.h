#pragma once

#include "invoice_pdf/invoice_pdf_renderer.h"
#include "poppler_reader.h"
#include "support/test_support.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom::testing {

inline constexpr double kTolerance = 0.5;

struct RenderedPdf {
    TempDir dir;
    std::filesystem::path path;
    std::vector<std::uint8_t> bytes;
    PdfTextLayout text;
};

// Renders with the fixed date, checks the file with qpdf and reads its words back.
std::unique_ptr<RenderedPdf> renderAndRead(const InvoiceDraft& draft);

// Keeps PNG pages of the invoice under the build tree for people to look at; poppler must rasterise
// every page without a complaint.
void savePages(const std::filesystem::path& pdf, const std::string& name, int pages);

void expectAt(const std::optional<PdfPhrase>& found, int page, double x, double y);
// Right-aligned texts end at their rectangle's right edge.
void expectRightAt(const std::optional<PdfPhrase>& found, int page, double right, double y);

// Words of the page whose top lies within half a point of y, left to right.
std::vector<PdfWord> wordsAt(const PdfTextLayout& t, int page, double y);

// Nothing but the footer below the totals' limit at 740, and the footer on every page.
void expectFooterClear(const PdfTextLayout& t);

// The numbered one-word lines prefix0, prefix1, ...: how often each appears, and where the first of
// each is (nothing when it is missing).
struct NumberedLines {
    std::vector<int> counts;
    std::vector<const PdfWord*> first;
};
NumberedLines numberedLines(const PdfTextLayout& t, const std::string& prefix, int count);

// Rows of known heights: 27 (no description, no notes), 39 (a two-line description) and 40 (one line of
// each), so that a test can end the rows on any chosen y. Their dates are R000, R001, ...
std::vector<TimeEntry> rowsSpanning(int span, int& serial);

// Each line once, each below the one before it or on a later page.
void expectAllInOrder(const NumberedLines& lines);

} // namespace tallyloom::testing
