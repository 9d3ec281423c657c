#pragma once

#include "invoice_pdf/invoice_pdf_renderer.h"
#include "records/exported_invoice_record.h"
#include "records/invoice_draft.h"
#include "records/invoice_history.h"
#include "records/uuid.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

struct StateParts;

// The exported invoices after they leave: the Invoices list's filters, rows and totals, the
// payment state of each invoice (paid, unpaid, void; each change undoable), and the archived
// copies (open, show, draw again when lost).
//
// Overdue is derived from the local calendar day of the platform's clock, read at each query, so
// an invoice becomes overdue at local midnight of the day after its due date.
class InvoiceLedger {
public:
    using Renderer = std::function<std::optional<std::vector<std::uint8_t>>(const InvoiceDraft&,
                                                                            const InvoicePDFRenderOptions&)>;

    // Money of one currency over the invoices the client filter lets through; void ones count
    // nowhere.
    struct Totals {
        std::string currency;
        double outstanding = 0; // sent, overdue included
        std::size_t outstandingCount = 0;
        double overdue = 0;
        std::size_t overdueCount = 0;
        double paid = 0;
        std::size_t paidCount = 0;
        bool operator==(const Totals&) const = default;
    };

    explicit InvoiceLedger(StateParts& parts);

    const std::optional<InvoiceStatus>& statusFilter() const { return filter_.status; }
    const std::string& clientFilter() const { return filter_.client; }
    void setStatusFilter(std::optional<InvoiceStatus> status);
    // Empty for every client; matched as the client directory matches names.
    void setClientFilter(std::string client);

    // "YYYY-MM-DD" of the clock in the local calendar.
    std::string today() const;
    // Announces the invoices again when the local day moved on since the list was last built, so
    // that views catch invoices that became overdue at midnight. True when it did.
    bool followDay();

    // Positions into db().exportedInvoices of the rows the filters let through, most recently
    // exported first. Valid until the document changes.
    const std::vector<std::size_t>& rows() const;
    // One line per currency that has a sent or paid invoice under the client filter, by code.
    const std::vector<Totals>& totals() const;
    // Every sent invoice of the client ("" or kAllClients for all), per currency: the Reports
    // tab's "Outstanding".
    std::vector<InvoiceHistory::CurrencyTotals> outstanding(std::string_view client) const;
    // "2 invoices are overdue: €1,840.00" over every invoice; empty when none is.
    const std::string& overdueSummary() const;
    // The clients of the history, each once (the latest spelling), sorted case-insensitively.
    const std::vector<std::string>& clients() const;

    const ExportedInvoiceRecord* find(const Uuid& id) const;
    // How many time entries carry the invoice's number: those a void would open again.
    std::size_t entryCount(const Uuid& id) const;

    // Why the day cannot be a payment date: not a calendar day, or after today.
    std::optional<std::string> paidDateProblem(std::string_view day) const;
    // Sent (or overdue) to paid on that day. Each change below is one undoable step and one save,
    // told in the banner; false when nothing changed (unknown id, wrong state, bad day, which the
    // banner tells).
    bool markPaid(const Uuid& id, std::string day);
    // Paid back to sent: it counts as outstanding again (and overdue when past due).
    bool markUnpaid(const Uuid& id);
    // Marks the invoice void and returns the entries that carry its number to open. The record
    // stays in the history, so its number is never given out again.
    bool voidInvoice(const Uuid& id);

    enum class CopyOutcome { done, missing, unknown };
    // The archived copy's path, when the record names one that is in the archive.
    std::optional<std::filesystem::path> archivedCopy(const Uuid& id) const;
    // Open the archived copy with the default application / show it in the file manager. When it
    // is missing nothing is opened and the caller may offer regenerate().
    CopyOutcome openPDF(const Uuid& id);
    CopyOutcome showInFolder(const Uuid& id);
    // Draws the invoice again from the entries that carry its number and the record's details,
    // marked "Regenerated on {today}" in the PDF's metadata, and writes it to the archive under
    // the record's file name (a record kept before the archive gets a name now). Never replaces
    // a copy that is there. True when the copy was written.
    bool regenerate(const Uuid& id);

    // Starts a new draft in the Invoice tab for the invoice's client with its details (bill-to
    // fields, tax rate, notes, currency) and today's dates and next number, over the client's
    // open entries in that currency. Changes only the form, not the document.
    bool duplicateAsDraft(const Uuid& id);

    // The renderer regenerate() uses; a seam for tests.
    void setRenderer(Renderer renderer) { renderer_ = std::move(renderer); }

private:
    std::optional<std::size_t> indexOf(const Uuid& id) const;
    void refreshCache() const;
    bool changePayment(const Uuid& id, PaymentState to, std::string datePaid, bool openEntries);

    StateParts& parts_;
    Renderer renderer_;
    InvoiceHistory::InvoiceFilter filter_;

    struct Cache {
        std::uint64_t generation = 0;
        InvoiceHistory::InvoiceFilter filter;
        std::string today;
        bool built = false;
        std::vector<std::size_t> rows;
        std::vector<Totals> totals;
        std::string overdueSummary;
        std::vector<std::string> clients;
    };
    mutable Cache cache_;
    std::string dayFollowed_;
};

} // namespace tallyloom
