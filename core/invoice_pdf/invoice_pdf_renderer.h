#pragma once

#include "records/instant.h"
#include "records/invoice_draft.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

struct InvoicePDFRenderOptions {
    // Written as the document's creation date; now when unset. A fixed date makes the bytes
    // reproducible.
    std::optional<Instant> creationDate;
    // A copy drawn again after the archived one was lost says so in its metadata (the Subject
    // "Regenerated on {day}"), never on the page, which must read as the invoice that was sent.
    std::string regeneratedOn{};
};

struct InvoicePDFRenderResult {
    // The PDF bytes, or nothing when the document could not be produced.
    std::optional<std::vector<std::uint8_t>> bytes;
    // Why the draft's logo was left out (missing, unreadable, not an image), for the user; empty
    // when it was drawn or there is none.
    std::string logoProblem;
    // The pages the invoice took.
    std::size_t pages = 0;
};

// What laying out a draft without drawing it found.
struct InvoicePDFLayout {
    std::size_t pages = 0;
    // Drawing calls whose rectangle was not finite or did not start on the page.
    std::size_t drawnOffPage = 0;
};

// "Regenerated on {day}".
std::string regeneratedSubject(std::string_view day);

// Lays out an invoice draft as a paginated PDF on US Letter or A4 paper, in the invoice's language.
class InvoicePDFRenderer {
public:
    // The PDF bytes, or nothing when the document could not be produced.
    static std::optional<std::vector<std::uint8_t>> render(const InvoiceDraft& draft);
    static std::optional<std::vector<std::uint8_t>> render(const InvoiceDraft& draft,
                                                           const InvoicePDFRenderOptions& options);
    // The same, telling what was left out.
    static InvoicePDFRenderResult renderReporting(const InvoiceDraft& draft,
                                                  const InvoicePDFRenderOptions& options);
    // The same layout and page breaks with the same fonts, without drawing or writing a PDF: many
    // times faster, for checking the layout of many drafts. Nothing when no canvas could be made.
    static std::optional<InvoicePDFLayout> layOut(const InvoiceDraft& draft);
};

} // namespace tallyloom
