/*
 * Fills the invoice form from the stored time entries, builds a draft from that form and exports
 * the draft as a PDF. The selection is kept as a set of entry ids and matched against the database
 * on each read, so an id without an entry drops out. An export checks the draft, renders it, asks
 * for a place and writes the file, in that order. Marks, history and the invoice counter change
 * after the write has succeeded, so an export that fails or is cancelled leaves them as they were.
 */
#include "state/tallyloom_app_state.h"

#include "records/exported_invoice_record.h"
#include "records/text.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tallyloom {

void TallyloomAppState::selectInvoiceClient(std::string client) {
    setInvClient(std::move(client));
    std::unordered_set<Uuid> ids;
    // Points into db_.entries, so the currency is copied out of the entry before the later setters
    // run.
    const TimeEntry* first = nullptr;
    for (const TimeEntry& entry : db_.entries) {
        // The parameter has been moved from by now, so the comparison reads the stored client.
        if (entry.client == invClient_ && !entry.invoiced) {
            ids.insert(entry.id);
            if (first == nullptr) {
                first = &entry;
            }
        }
    }
    std::string currency = first != nullptr ? first->currency : db_.profile.defaultCurrency;
    setInvSelectedEntryIDs(std::move(ids));
    setInvCurrency(std::move(currency));
    setInvNumber(db_.profile.formattedNextInvoiceNumber());
    resetInvoiceDates();
    setInvTaxText(taxFieldText(db_.profile.defaultTaxRatePercent));
    // Notes already on the form survive a change of client; createInvoiceFromView replaces them
    // instead.
    if (invNotes_.empty()) {
        setInvNotes(db_.profile.paymentNotes);
    }
}

void TallyloomAppState::createInvoiceFromView() {
    std::vector<TimeEntry> view = filteredEntries();
    std::vector<TimeEntry> pool;
    std::copy_if(view.begin(), view.end(), std::back_inserter(pool),
                 [](const TimeEntry& e) { return !e.invoiced; });
    // A view with nothing but invoiced entries is used whole, so an invoice can be made again. If
    // the pool is still empty after this, the view itself had no entries.
    if (pool.empty()) {
        pool = std::move(view);
    }
    if (pool.empty()) {
        showBanner("No entries in current view to invoice.", true);
        return;
    }
    // Without a client filter the first entry of the pool decides: a view with clients A, B, A
    // makes an invoice for A and selects two entries.
    setInvClient(filterClient_ == kAllClients ? pool.front().client : filterClient_);
    std::unordered_set<Uuid> ids;
    for (const TimeEntry& entry : pool) {
        if (entry.client == invClient_) {
            ids.insert(entry.id);
        }
    }
    setInvSelectedEntryIDs(std::move(ids));
    setInvCurrency(pool.front().currency);
    setInvNumber(db_.profile.formattedNextInvoiceNumber());
    resetInvoiceDates();
    setInvNotes(db_.profile.paymentNotes);
    setSelectedTab(WorkspaceTab::invoice);
}

void TallyloomAppState::selectAllUninvoiced() {
    std::unordered_set<Uuid> ids;
    for (const TimeEntry& entry : db_.entries) {
        // An empty client on the form stands for no restriction, so the open entries of all
        // clients are taken.
        if (!entry.invoiced && (invClient_.empty() || entry.client == invClient_)) {
            ids.insert(entry.id);
        }
    }
    setInvSelectedEntryIDs(std::move(ids));
}

void TallyloomAppState::toggleInvoiceSelection(const Uuid& id, bool currentlySelected) {
    // The set is edited in place here and not through setInvSelectedEntryIDs, so this method
    // announces the change itself.
    announce();
    // The caller says what it showed. A repeated call with the same flag does no harm, because
    // erasing a missing id or inserting a present one changes nothing.
    if (currentlySelected) {
        invSelectedEntryIDs_.erase(id);
    } else {
        invSelectedEntryIDs_.insert(id);
    }
}

bool TallyloomAppState::isEntrySelectedForInvoice(const Uuid& id) const {
    return invSelectedEntryIDs_.contains(id);
}

std::vector<TimeEntry> TallyloomAppState::selectedInvoiceEntries() const {
    std::vector<TimeEntry> selected;
    for (const TimeEntry& entry : db_.entries) {
        if (invSelectedEntryIDs_.contains(entry.id)) {
            selected.push_back(entry);
        }
    }
    // Stable, so entries of the same date stay in database order and the invoice lines do not jump
    // between calls.
    std::stable_sort(selected.begin(), selected.end(),
                     [](const TimeEntry& a, const TimeEntry& b) { return a.date < b.date; });
    return selected;
}

InvoiceDraft TallyloomAppState::currentInvoiceDraft() const {
    double tax = readTaxText(invTaxText_);
    // The trimmed text decides just whether the number is blank; a number that is not blank goes
    // into the draft as typed, spaces included.
    std::string number =
        text::trimWhiteSpace(invNumber_).empty() ? db_.profile.formattedNextInvoiceNumber() : invNumber_;
    // Sorted by date, so the client name falls back to that of the earliest selected entry. It
    // must be read before the entries are moved into the draft.
    std::vector<TimeEntry> entries = selectedInvoiceEntries();
    // The form's client is used as typed, even when it is only spaces.
    std::string clientName = !invClient_.empty() ? invClient_
                             : !entries.empty()  ? entries.front().client
                                                 : "Client";
    return InvoiceDraft(std::move(number), invIssueDate_, invDueDate_, std::move(clientName), invClientEmail_,
                        invClientAddress_, invCurrency_, tax, invNotes_, std::move(entries), db_.profile);
}

// Number "2026/01" with client "A/B: C" gives "2026-01 - A-B- C.pdf"; a client of only spaces
// gives "2026-01 - Invoice.pdf".
std::string TallyloomAppState::proposedInvoiceFileName(const InvoiceDraft& draft) {
    // "/" would make the save panel read a folder ("2026/01" is a common numbering), and ":" is
    // the separator the file manager on macOS shows as "/"; in the number as in the client.
    const auto cleanedOfSeparators = [](std::string text) {
        std::replace(text.begin(), text.end(), '/', '-');
        std::replace(text.begin(), text.end(), ':', '-');
        return text;
    };
    std::string client = cleanedOfSeparators(draft.clientName);
    // A view into `client`, which therefore has to live until the name is put together.
    std::string_view cleaned = text::trimWhiteSpace(client);
    return cleanedOfSeparators(draft.invoiceNumber) + " - " +
           (cleaned.empty() ? std::string("Invoice") : std::string(cleaned)) + ".pdf";
}

void TallyloomAppState::setInvoiceRenderer(InvoiceRenderer renderer) {
    renderer_ = std::move(renderer);
}

void TallyloomAppState::exportInvoicePDF() {
    // One snapshot serves the rendering, the file name, the marks and the history record, so they
    // agree with each other whatever happens to the form meanwhile.
    const InvoiceDraft draft = currentInvoiceDraft();
    if (draft.entries.empty()) {
        showBanner("Select at least one time entry before exporting an invoice.", true);
        return;
    }
    // Entries stored before rates were bounded can still overflow the sums; a NaN total in the
    // history would make every later save fail.
    if (!std::isfinite(draft.subtotal()) || !std::isfinite(draft.taxAmount()) ||
        !std::isfinite(draft.total())) {
        showBanner("Cannot export this invoice: its total is too large to compute. Check the rates and hours "
                   "of the selected entries.",
                   true);
        return;
    }
    // A renderer that was not set and one that returns nothing end in the same banner.
    std::optional<std::vector<std::uint8_t>> pdf = renderer_ ? renderer_(draft) : std::nullopt;
    if (!pdf) {
        showBanner("Failed to render PDF invoice.", true);
        return;
    }
    // The panel opens after rendering, so the user is not asked for a place when there is nothing
    // to save. Cancelling it ends the export without a banner.
    std::optional<std::filesystem::path> location = platform_.chooseFileToSave(
        FilePanelRequest{"Save PDF Invoice", {"pdf"}, proposedInvoiceFileName(draft)});
    if (!location) {
        return;
    }
    // Looks at the bytes inside `pdf` without copying them, so `pdf` must outlive the write.
    std::string_view bytes(reinterpret_cast<const char*>(pdf->data()), pdf->size());
    // On failure the number has not been used up, and the same invoice can be exported again under
    // it.
    if (std::optional<std::string> error = platform_.writeFileAtomically(*location, bytes)) {
        showBanner("Could not save PDF: " + *error, true);
        return;
    }

    if (invMarkInvoiced_) {
        // Taken from the draft and not from the form's selection, so the entries marked are those
        // on the PDF.
        std::unordered_set<Uuid> ids;
        for (const TimeEntry& entry : draft.entries) {
            ids.insert(entry.id);
        }
        for (std::size_t i = 0; i < db_.entries.size(); ++i) {
            if (ids.contains(db_.entries[i].id)) {
                mutateDatabase([i](AppDatabase& db) { db.entries[i].invoiced = true; },
                               EntriesChange::invoiceStateOnly);
                mutateDatabase([&](AppDatabase& db) { db.entries[i].invoiceNumber = draft.invoiceNumber; },
                               EntriesChange::invoiceStateOnly);
            }
        }
    }
    // The totals stored here passed the finite check above.
    ExportedInvoiceRecord record(Uuid::random(), draft.invoiceNumber, draft.issueDate, draft.clientName,
                                 draft.totalHours(), draft.total(), draft.currency,
                                 static_cast<std::int64_t>(draft.entries.size()), platform_.now());
    // Inserting at the front keeps the newest export first. The function moves `record` away, so
    // it can run just once.
    mutateDatabase(
        [&](AppDatabase& db) { db.exportedInvoices.insert(db.exportedInvoices.begin(), std::move(record)); },
        EntriesChange::none);
    mutateDatabase(
        [](AppDatabase& db) {
            // The counter saturates rather than overflow; a number that large was typed by hand.
            if (db.profile.nextInvoiceNumber < std::numeric_limits<std::int64_t>::max()) {
                // Counts exports, whatever number the form held: with the counter at 12, exporting
                // under a typed number still leaves it at 13.
                db.profile.nextInvoiceNumber += 1;
            }
        },
        EntriesChange::none);
    // Has to follow the increment, or the form would offer the old counter again.
    setInvNumber(db_.profile.formattedNextInvoiceNumber());
    // Comes after all the changes above, so the marks, the history record and the counter are
    // saved together.
    saveDatabase();
    platform_.openWithDefaultApplication(*location);
    showBanner("Saved " + location->filename().string() + ".", false);
}

} // namespace tallyloom
