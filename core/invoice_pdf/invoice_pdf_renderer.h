#pragma once

#include "records/invoice_draft.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace tallyloom {

// Lays out an invoice draft as a paginated US Letter PDF.
class InvoicePDFRenderer {
public:
    // The PDF bytes, or nothing when the document could not be produced.
    static std::optional<std::vector<std::uint8_t>> render(const InvoiceDraft& draft);
};

} // namespace tallyloom
