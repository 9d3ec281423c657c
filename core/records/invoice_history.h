#pragma once

#include "records/client_record.h"
#include "records/exported_invoice_record.h"
#include "records/invoice_draft.h"
#include "records/time_entry.h"

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

// What the Invoices list, the overdue banner, the Reports tab and the archive need of the
// invoice history, as pure functions of the records.
namespace tallyloom::InvoiceHistory {

// The archived copy's file name: the invoice number with "/", ":" and control characters made
// "-", trimmed, cut to 200 bytes on a character boundary ("Invoice" when nothing is left), then
// ".pdf"; while `taken` holds the name, "-2", "-3", ... go before ".pdf".
std::string archiveFileName(std::string_view invoiceNumber,
                            const std::function<bool(const std::string&)>& taken);

// Money still to come in one currency: the sent invoices, and the overdue ones among them.
struct CurrencyTotals {
    std::string currency;
    double outstanding = 0;
    std::size_t outstandingCount = 0;
    double overdue = 0;
    std::size_t overdueCount = 0;
    bool operator==(const CurrencyTotals&) const = default;
};
// One line per currency with a sent invoice, in code order; sums rounded to cents.
std::vector<CurrencyTotals> outstandingTotals(const std::vector<ExportedInvoiceRecord>& records,
                                              std::string_view today);

// "2 invoices are overdue: €1,840.00" (one amount per currency, joined by ", "); empty when
// none is. The workspace banner and the tray menu show it.
std::string overdueSummary(const std::vector<CurrencyTotals>& totals);

// Whether the entry was marked with the invoice's number.
bool carriesNumberOf(const TimeEntry& entry, const ExportedInvoiceRecord& record);

// The positions of the time entries an invoice marked: those that carry its number. Any list of
// entries that iterates in stored order will do (a vector, the document's entry list).
template <typename Entries>
std::vector<std::size_t> entriesOf(const ExportedInvoiceRecord& record, const Entries& entries) {
    std::vector<std::size_t> out;
    std::size_t position = 0;
    for (const TimeEntry& entry : entries) {
        if (carriesNumberOf(entry, record)) {
            out.push_back(position);
        }
        ++position;
    }
    return out;
}

struct InvoiceFilter {
    std::optional<InvoiceStatus> status; // all when unset
    std::string client;                  // all when empty; matched as the client directory does
    bool operator==(const InvoiceFilter&) const = default;
};
// Positions of the matching records, most recently exported first (ties keep stored order).
std::vector<std::size_t> filtered(const std::vector<ExportedInvoiceRecord>& records,
                                  const InvoiceFilter& filter, std::string_view today);

// What the Business tab's Clients section shows beside a client.
struct ClientBalance {
    std::string name;                   // the directory's spelling
    double openHours = 0;               // entries not yet invoiced, billable or not
    std::vector<CurrencyTotals> unpaid; // its sent invoices, per currency
    bool operator==(const ClientBalance&) const = default;
};
// Counts the balances of the directory's clients over the entries it is given.
class ClientBalanceCounter {
public:
    explicit ClientBalanceCounter(const ClientDirectory& clients);
    void add(const TimeEntry& entry);
    std::vector<ClientBalance> finish(const std::vector<ExportedInvoiceRecord>& invoices,
                                      std::string_view today);

private:
    const std::size_t* slot(const std::string& name);

    std::vector<ClientBalance> balances_;
    std::map<std::string, std::size_t> byKey_;
    // A log spells each client the same way many times: each spelling is folded once.
    std::unordered_map<std::string, const std::size_t*> slotOf_;
};

// One line per directory record, in the directory's order; entries and invoices match a record
// as the directory matches names.
template <typename Entries>
std::vector<ClientBalance> clientBalances(const ClientDirectory& clients, const Entries& entries,
                                          const std::vector<ExportedInvoiceRecord>& invoices,
                                          std::string_view today) {
    ClientBalanceCounter counter(clients);
    for (const TimeEntry& entry : entries) {
        counter.add(entry);
    }
    return counter.finish(invoices, today);
}

// The directory's record after an export: the bill-to details the draft used, under the draft's
// spelling of the client, over what was stored; the stored defaults and options stay.
ClientRecord learnedClient(const ClientRecord* stored, const InvoiceDraft& draft);

// The invoice's details as its record keeps them.
InvoiceRecordDetails detailsOf(const InvoiceDraft& draft);

// The draft that drew an exported invoice again: the record's fields and details with its
// entries (those that carry its number, see entriesOf), under today's profile. A record from
// before details were kept has no bill-to address, and its tax rate is the one that gives its
// total.
InvoiceDraft draftForRecord(const ExportedInvoiceRecord& record, std::vector<TimeEntry> invoiceEntries,
                            const InvoiceProfile& profile);

} // namespace tallyloom::InvoiceHistory
