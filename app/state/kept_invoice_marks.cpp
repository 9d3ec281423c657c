/*
 * Finds the invoices that the current document has and the incoming one does not, and carries
 * their invoiced marks over to the incoming entries. One planning step, which changes neither
 * document, works out both the marks and the lines to report. The two public functions share it,
 * so asking first and applying afterwards give the same lines for the same documents.
 */
#include "state/kept_invoice_marks.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

namespace tallyloom {
namespace {

// The entries of `incoming` to mark, each with the number it gets (a view into `current`), and
// the lines to tell.
struct Plan {
    std::vector<KeptInvoiceMarks> lines;
    // Each position is an index into incoming.entries. The views need `current` unchanged until
    // the marks have been applied.
    std::vector<std::pair<std::size_t, std::string_view>> marks;
};

Plan plan(const AppDatabase& incoming, const AppDatabase& current) {
    Plan out;
    std::unordered_set<Uuid> knownIds;
    std::unordered_set<std::string_view> knownNumbers;
    for (const ExportedInvoiceRecord& record : incoming.exportedInvoices) {
        knownIds.insert(record.id);
        knownNumbers.insert(record.invoiceNumber);
    }
    // Invoice number -> its line, for the invoices sent after `incoming`.
    std::unordered_map<std::string_view, std::size_t> later;
    for (const ExportedInvoiceRecord& record : current.exportedInvoices) {
        // Either a matching id or a matching number makes an invoice known. A number that occurs
        // twice in the current history gets one line.
        if (knownIds.contains(record.id) || knownNumbers.contains(record.invoiceNumber) ||
            later.contains(record.invoiceNumber)) {
            continue;
        }
        later.emplace(record.invoiceNumber, out.lines.size());
        out.lines.push_back({record.invoiceNumber, 0});
    }
    std::unordered_map<Uuid, std::pair<std::string_view, std::size_t>> invoicedIn;
    if (!later.empty()) {
        for (const TimeEntry& entry : current.entries) {
            if (!entry.invoiced || !entry.invoiceNumber) {
                continue;
            }
            if (auto found = later.find(*entry.invoiceNumber); found != later.end()) {
                // Keeps the invoice number and the index of its line, so the pass over `incoming`
                // needs one lookup for an entry.
                invoicedIn.emplace(entry.id, *found);
            }
        }
    }
    if (!invoicedIn.empty()) {
        std::size_t position = 0;
        for (const TimeEntry& entry : incoming.entries) {
            if (auto found = invoicedIn.find(entry.id); found != invoicedIn.end()) {
                out.marks.emplace_back(position, found->second.first);
                // If three entries are on the invoice in `current` and two of them exist in
                // `incoming`, the count is 2.
                ++out.lines[found->second.second].entryCount;
            }
            ++position;
        }
    }
    // Must come last: erasing a line shifts the ones behind it, and the indexes kept above would
    // then point to wrong lines.
    std::erase_if(out.lines, [](const KeptInvoiceMarks& line) { return line.entryCount == 0; });
    return out;
}

} // namespace

std::vector<KeptInvoiceMarks> keptInvoiceMarks(const AppDatabase& incoming, const AppDatabase& current) {
    return plan(incoming, current).lines;
}

std::vector<KeptInvoiceMarks> keepInvoiceMarks(AppDatabase& incoming, const AppDatabase& current) {
    Plan planned = plan(incoming, current);
    for (const auto& [position, number] : planned.marks) {
        TimeEntry& entry = incoming.entries[position];
        // Also replaces a mark and number the incoming entry already had.
        entry.invoiced = true;
        entry.invoiceNumber = std::string(number);
    }
    return planned.lines;
}

} // namespace tallyloom
