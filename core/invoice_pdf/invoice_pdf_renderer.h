#pragma once

#include "records/instant.h"
#include "records/invoice_draft.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyloom {

struct InvoicePDFRenderOptions {
    // Written as the document's creation date; now when unset. A fixed date makes the bytes
    // reproducible.
    std::optional<Instant> creationDate;
};

// Lays out an invoice draft as a paginated US Letter PDF.
class InvoicePDFRenderer {
public:
    // The PDF bytes, or nothing when the document could not be produced.
    static std::optional<std::vector<std::uint8_t>> render(const InvoiceDraft& draft);
    static std::optional<std::vector<std::uint8_t>> render(const InvoiceDraft& draft,
                                                           const InvoicePDFRenderOptions& options);
};

} // namespace tallyloom
