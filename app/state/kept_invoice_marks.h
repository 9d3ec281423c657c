#pragma once

#include "database/app_database.h"

#include <cstddef>
#include <string>
#include <vector>

namespace tallyloom {

// How many entries of one invoice keep their invoiced mark when a document comes back.
struct KeptInvoiceMarks {
    std::string invoiceNumber;
    std::size_t entryCount = 0;
    bool operator==(const KeptInvoiceMarks&) const = default;
};

// A document that comes back (a restore, its undo or redo) keeps the invoice history of the one it
// replaces, so the invoices that `incoming` does not know were sent after it was saved. Their
// entries must not come back open, or the Invoice tab offers the same hours again: every entry of
// `incoming` whose id is invoiced in `current` under the number of such an invoice gets that mark
// and number. Invoices `incoming` knows keep its own marks.
//
// Returns one line per such invoice that has entries in `incoming`, in the history's order.
std::vector<KeptInvoiceMarks> keptInvoiceMarks(const AppDatabase& incoming, const AppDatabase& current);
// The same, marking the entries of `incoming`.
std::vector<KeptInvoiceMarks> keepInvoiceMarks(AppDatabase& incoming, const AppDatabase& current);

} // namespace tallyloom
