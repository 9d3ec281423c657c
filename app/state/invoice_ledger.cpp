/*
 * Answers the invoice list's questions from a cache and carries out the actions on single
 * invoices. The getters for rows, totals, overdue summary and clients first run refreshCache,
 * which rebuilds only when the database generation, the filter or the local day differs from the
 * last build. The three payment actions meet in changePayment, which checks the move, builds the
 * undo step from the old state, edits the document, saves and then reports. Opening, showing and
 * regenerating a PDF all depend on archivedCopy to tell whether the file is there. Invoices are
 * looked up by id on every call, because positions and pointers into the document hold only until
 * it changes.
 */
#include "state/invoice_ledger.h"

#include "database/invoice_archive.h"
#include "einvoice/e_invoice_from_draft.h"
#include "records/calendar_day.h"
#include "records/client_record.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "state/field_text.h"
#include "state/state_parts.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <utility>

namespace tallyloom {
namespace {

// Subject and verb agree with the count: 1 gives "1 entry is", 3 gives "3 entries are". The caller
// adds " open again." to finish the sentence.
std::string entriesText(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " entry is" : " entries are");
}

} // namespace

// The default renderer forwards to InvoicePDFRenderer; setRenderer replaces it, and regenerate
// calls whichever is held at that moment.
InvoiceLedger::InvoiceLedger(StateParts& parts)
    : parts_(parts)
    , renderer_([](const InvoiceDraft& draft, const InvoicePDFRenderOptions& options) {
        return InvoicePDFRenderer::render(draft, options);
    }) {}

// Neither filter setter touches the cache: refreshCache compares the filter it was built with
// against the current one, so the next getter sees the difference and rebuilds.
void InvoiceLedger::setStatusFilter(std::optional<InvoiceStatus> status) {
    filter_.status = status;
    parts_.changes.changed(Change::invoiceList);
}

void InvoiceLedger::setClientFilter(std::string client) {
    filter_.client = std::move(client);
    parts_.changes.changed(Change::invoiceList);
}

std::string InvoiceLedger::today() const {
    return Formatting::isoDate(parts_.platform.now());
}

// The first call only remembers the day and returns false, as there is no earlier day to have
// moved on from. A later call on another day announces the invoices once, and further calls that
// day return false again.
bool InvoiceLedger::followDay() {
    std::string day = today();
    if (day == dayFollowed_) {
        return false;
    }
    // Read before the assignment below, which makes dayFollowed_ non-empty.
    const bool first = dayFollowed_.empty();
    dayFollowed_ = std::move(day);
    if (!first) {
        parts_.changes.changed(Change::invoices);
    }
    return !first;
}

// Const because the getters are const; the cache is mutable. The references those getters return
// point into the cache, so a later rebuild changes what they refer to.
void InvoiceLedger::refreshCache() const {
    const std::uint64_t generation = parts_.document.databaseGeneration();
    std::string day = today();
    // The day is part of the key because overdue depends on it: with no edit and the same filter,
    // the first query after midnight still rebuilds.
    if (cache_.built && cache_.generation == generation && cache_.filter == filter_ && cache_.today == day) {
        return;
    }
    const std::vector<ExportedInvoiceRecord>& records = parts_.document.db().exportedInvoices;
    // Rows obey the whole filter, status included. The totals below use only its client, so
    // choosing a status narrows the list without changing the sums.
    cache_.rows = InvoiceHistory::filtered(records, filter_, day);

    const std::string clientKey = ClientRecord::key(filter_.client);
    std::map<std::string, Totals> byCurrency;
    for (const ExportedInvoiceRecord& record : records) {
        // An empty client key lets every client through. Void invoices are skipped before the map
        // is touched, so a currency with nothing but void invoices gets no line.
        if (record.paymentState == PaymentState::voided ||
            (!clientKey.empty() && ClientRecord::key(record.clientName) != clientKey)) {
            continue;
        }
        // The map is ordered by currency code, which gives the totals their order.
        Totals& line = byCurrency[record.currency];
        line.currency = record.currency;
        if (record.paymentState == PaymentState::paid) {
            line.paid += record.totalAmount;
            ++line.paidCount;
            continue;
        }
        // Overdue is a part of outstanding, not a separate pile: an overdue 100 and a not yet due
        // 50 give outstanding 150 over 2 invoices and overdue 100 over 1.
        line.outstanding += record.totalAmount;
        ++line.outstandingCount;
        if (record.isOverdue(day)) {
            line.overdue += record.totalAmount;
            ++line.overdueCount;
        }
    }
    cache_.totals.clear();
    for (auto& [code, line] : byCurrency) {
        // Rounded once after summing, so that the small binary errors of adding doubles don't
        // reach the shown amounts.
        line.outstanding = numbers::round2(line.outstanding);
        line.overdue = numbers::round2(line.overdue);
        line.paid = numbers::round2(line.paid);
        cache_.totals.push_back(std::move(line));
    }
    // Built from all records, so the client filter doesn't narrow this summary.
    cache_.overdueSummary = InvoiceHistory::overdueSummary(InvoiceHistory::outstandingTotals(records, day));
    // The client names depend on the records alone, so a new filter or a new day keeps the list
    // already built. This test has to run before cache_.generation is overwritten below.
    if (!cache_.built || cache_.generation != generation) {
        // The history is newest first: the first spelling met is the latest. A log spells each
        // client the same way many times, so each spelling is folded once.
        std::map<std::string, std::string> byKey;
        std::map<std::string, bool> seen;
        for (const ExportedInvoiceRecord& record : records) {
            if (!seen.emplace(record.clientName, true).second) {
                continue;
            }
            std::string key = ClientRecord::key(record.clientName);
            if (!key.empty()) {
                byKey.try_emplace(std::move(key), record.clientName);
            }
        }
        cache_.clients.clear();
        // Walking the map by folded key gives the sorted order, while the value keeps the spelling
        // to show.
        for (auto& [key, name] : byKey) {
            cache_.clients.push_back(std::move(name));
        }
    }
    // The keys are stored last, after every part that compares against the old ones.
    cache_.generation = generation;
    cache_.filter = filter_;
    cache_.today = std::move(day);
    cache_.built = true;
}

const std::vector<std::size_t>& InvoiceLedger::rows() const {
    refreshCache();
    return cache_.rows;
}

const std::vector<InvoiceLedger::Totals>& InvoiceLedger::totals() const {
    refreshCache();
    return cache_.totals;
}

const std::string& InvoiceLedger::overdueSummary() const {
    refreshCache();
    return cache_.overdueSummary;
}

// Computed afresh on each call, without the cache, since the client asked for here is independent
// of the list's filter.
std::vector<InvoiceHistory::CurrencyTotals> InvoiceLedger::outstanding(std::string_view client) const {
    const std::vector<ExportedInvoiceRecord>& records = parts_.document.db().exportedInvoices;
    if (client.empty() || client == kAllClients) {
        return InvoiceHistory::outstandingTotals(records, today());
    }
    // Both sides are folded with ClientRecord::key, so different spellings that share a key count
    // as one client.
    const std::string key = ClientRecord::key(client);
    std::vector<ExportedInvoiceRecord> ofClient;
    for (const ExportedInvoiceRecord& record : records) {
        if (ClientRecord::key(record.clientName) == key) {
            ofClient.push_back(record);
        }
    }
    return InvoiceHistory::outstandingTotals(ofClient, today());
}

const std::vector<std::string>& InvoiceLedger::clients() const {
    refreshCache();
    return cache_.clients;
}

std::optional<std::size_t> InvoiceLedger::indexOf(const Uuid& id) const {
    const auto& records = parts_.document.db().exportedInvoices;
    auto found = std::find_if(records.begin(), records.end(),
                              [&](const ExportedInvoiceRecord& r) { return r.id == id; });
    if (found == records.end()) {
        return std::nullopt;
    }
    return static_cast<std::size_t>(found - records.begin());
}

// The pointer leads into the document's vector. The actions that edit the document copy the record
// first instead of holding on to it.
const ExportedInvoiceRecord* InvoiceLedger::find(const Uuid& id) const {
    std::optional<std::size_t> at = indexOf(id);
    return at ? &parts_.document.db().exportedInvoices[*at] : nullptr;
}

std::size_t InvoiceLedger::entryCount(const Uuid& id) const {
    const ExportedInvoiceRecord* record = find(id);
    return record ? InvoiceHistory::entriesOf(*record, parts_.document.db().entries).size() : 0;
}

// Returns the problem as text, or nothing when the day is acceptable. Today itself passes and
// tomorrow is refused.
std::optional<std::string> InvoiceLedger::paidDateProblem(std::string_view day) const {
    std::optional<CalendarDay> paid = CalendarDay::parse(day);
    if (!paid) {
        return "Enter the payment date as YYYY-MM-DD.";
    }
    std::optional<CalendarDay> now = CalendarDay::parse(today());
    if (now && *now < *paid) {
        return "The payment date is after today.";
    }
    return std::nullopt;
}

// A bad date is refused before the invoice is looked up, so an unknown id with a bad date still
// shows the date message.
bool InvoiceLedger::markPaid(const Uuid& id, std::string day) {
    ChangeHub::Batch batch(parts_.changes);
    if (std::optional<std::string> problem = paidDateProblem(day)) {
        parts_.banner.show("Could not mark the invoice as paid: " + *problem, true);
        return false;
    }
    return changePayment(id, PaymentState::paid, std::move(day), false);
}

// The empty date replaces the stored payment date, so an unpaid invoice doesn't keep the day it
// was once paid.
bool InvoiceLedger::markUnpaid(const Uuid& id) {
    ChangeHub::Batch batch(parts_.changes);
    return changePayment(id, PaymentState::sent, {}, false);
}

// The only payment action that passes true for openEntries, and so the only one that edits time
// entries.
bool InvoiceLedger::voidInvoice(const Uuid& id) {
    ChangeHub::Batch batch(parts_.changes);
    return changePayment(id, PaymentState::voided, {}, true);
}

// An unknown id returns false silently, while a forbidden move is explained in the banner. Both
// leave before anything is changed, saved or recorded for undo.
bool InvoiceLedger::changePayment(const Uuid& id, PaymentState to, std::string datePaid, bool openEntries) {
    Document& document = parts_.document;
    std::optional<std::size_t> at = indexOf(id);
    if (!at) {
        return false;
    }
    // A copy, because the record in the document is overwritten below while the undo step and the
    // message need the old values and the number.
    const ExportedInvoiceRecord record = document.db().exportedInvoices[*at];
    const std::string& number = record.invoiceNumber;
    // Only the moves the list offers: paid from sent, sent from paid, void from either.
    const bool allowed = to == PaymentState::paid   ? record.paymentState == PaymentState::sent
                         : to == PaymentState::sent ? record.paymentState == PaymentState::paid
                                                    : record.paymentState != PaymentState::voided;
    if (!allowed) {
        // The reason names the state the invoice is in now: marking a sent invoice as unpaid gives
        // "it is not paid.", and any move from a void one gives "it is void."
        const std::string why = record.paymentState == PaymentState::voided ? "it is void."
                                : record.paymentState == PaymentState::paid ? "it is paid."
                                                                            : "it is not paid.";
        parts_.banner.show("Could not change " + number + ": " + why, true);
        return false;
    }

    UndoAction action = UndoAction::markPaid;
    std::string name = "Mark as Paid";
    if (to == PaymentState::sent) {
        action = UndoAction::markUnpaid;
        name = "Mark as Unpaid";
    } else if (to == PaymentState::voided) {
        action = UndoAction::voidInvoice;
        name = "Void Invoice";
    }
    UndoStep step(action, std::move(name));
    // Holds state and date both before and after the move, so the step describes either direction.
    step.payments.push_back({record.id, record.paymentState, record.datePaid, to, datePaid});
    std::vector<std::size_t> reopened;
    if (openEntries) {
        // Positions are collected before the edit, while the entries still carry the invoice
        // number. Clearing the number first would leave nothing to find them by.
        reopened = InvoiceHistory::entriesOf(record, document.db().entries);
        for (std::size_t index : reopened) {
            // Each entry is stored whole as it was and as it will be. The "after" copy must match
            // what the edit below does to the real entry.
            const TimeEntry& before = document.db().entries[index];
            TimeEntry after = before;
            after.invoiced = false;
            after.invoiceNumber.reset();
            step.replaced.push_back({index, before, std::move(after)});
        }
    }

    // Payment state and reopened entries change in a single call, so no void invoice is left with
    // entries still marked as invoiced by it. The last argument tells the document whether entries
    // were touched, and that only their invoice state was.
    document.change(
        [&](AppDatabase& db) {
            ExportedInvoiceRecord& changed = db.exportedInvoices[*at];
            changed.paymentState = to;
            // Copied rather than moved, because the banner message still reads datePaid.
            changed.datePaid = datePaid;
            for (std::size_t index : reopened) {
                TimeEntry& entry = db.entries[index];
                entry.invoiced = false;
                entry.invoiceNumber.reset();
            }
        },
        Change::invoices,
        reopened.empty() ? Document::EntriesChange::none : Document::EntriesChange::invoiceStateOnly);
    document.save();
    parts_.history.record(std::move(step));

    std::string message;
    if (to == PaymentState::paid) {
        message = "Marked " + number + " as paid on " + datePaid + ".";
    } else if (to == PaymentState::sent) {
        message = "Marked " + number + " as unpaid.";
    } else {
        message = "Voided " + number + ".";
        if (!reopened.empty()) {
            message += " " + entriesText(reopened.size()) + " open again.";
        }
    }
    parts_.banner.showAfterSave(document, std::move(message), false, BannerAction::undo);
    return true;
}

// Empty in three cases: the id is unknown, the record names no file, or the named file is not in
// the archive.
std::optional<std::filesystem::path> InvoiceLedger::archivedCopy(const Uuid& id) const {
    const ExportedInvoiceRecord* record = find(id);
    if (!record || record->archivedFileName.empty()) {
        return std::nullopt;
    }
    InvoiceArchive archive(parts_.document.store().directoryURL());
    if (!archive.contains(record->archivedFileName)) {
        return std::nullopt;
    }
    return archive.pathOf(record->archivedFileName);
}

InvoiceLedger::CopyOutcome InvoiceLedger::openPDF(const Uuid& id) {
    // Checked separately because archivedCopy gives the same empty answer for an unknown id and a
    // lost file, and the caller needs to tell them apart.
    if (!find(id)) {
        return CopyOutcome::unknown;
    }
    std::optional<std::filesystem::path> path = archivedCopy(id);
    if (!path) {
        return CopyOutcome::missing;
    }
    parts_.platform.openWithDefaultApplication(*path);
    return CopyOutcome::done;
}

InvoiceLedger::CopyOutcome InvoiceLedger::showInFolder(const Uuid& id) {
    if (!find(id)) {
        return CopyOutcome::unknown;
    }
    std::optional<std::filesystem::path> path = archivedCopy(id);
    if (!path) {
        return CopyOutcome::missing;
    }
    parts_.platform.revealInFileManager(*path);
    return CopyOutcome::done;
}

// Everything that can fail while drawing comes before the archive is written, so a failed render
// or e-invoice step leaves both archive and record as they were.
bool InvoiceLedger::regenerate(const Uuid& id) {
    ChangeHub::Batch batch(parts_.changes);
    Document& document = parts_.document;
    Banner& banner = parts_.banner;
    const ExportedInvoiceRecord* found = find(id);
    if (!found) {
        return false;
    }
    // Copied so that the name, number and total used below stay as they were when the document is
    // edited further down.
    const ExportedInvoiceRecord record = *found;
    const std::string& number = record.invoiceNumber;
    if (archivedCopy(id)) {
        banner.show("The archived copy of " + number + " is there; it was not replaced.", true);
        return false;
    }
    std::vector<TimeEntry> entries;
    for (std::size_t index : InvoiceHistory::entriesOf(record, document.db().entries)) {
        entries.push_back(document.db().entries[index]);
    }
    // Happens, for example, after a void, which clears the number from the entries.
    if (entries.empty()) {
        banner.show("Cannot regenerate " + number + ": no time entry carries its number any more.", true);
        return false;
    }
    // Lines are put in date order; the stable sort keeps entries of the same day in the order they
    // have in the log.
    std::stable_sort(entries.begin(), entries.end(),
                     [](const TimeEntry& a, const TimeEntry& b) { return a.date < b.date; });
    InvoiceDraft draft = InvoiceHistory::draftForRecord(record, std::move(entries), document.db().profile);
    const InvoiceProfile& profile = document.db().profile;
    // Only a plain file name is joined to the data folder; one containing "/" is not.
    if (!profile.logoFile.empty() && profile.logoFile.find('/') == std::string::npos) {
        draft.logoPath = (document.store().directoryURL() / profile.logoFile).string();
    }
    const Instant now = parts_.platform.now();
    InvoicePDFRenderOptions options;
    options.creationDate = now;
    options.regeneratedOn = today();
    std::optional<std::vector<std::uint8_t>> pdf = renderer_ ? renderer_(draft, options) : std::nullopt;
    if (!pdf) {
        banner.show("Failed to render PDF invoice.", true);
        return false;
    }
    // The finished PDF is replaced by one carrying the e-invoice data. If that fails nothing is
    // archived, rather than a PDF lacking data its options call for. The list of issues is
    // preferred over the general error text.
    if (draft.options.attachFacturX) {
        FacturXExport facturX = facturXPDFFromDraft(draft, *pdf, now);
        if (!facturX.bytes) {
            banner.show("Could not add the e-invoice data to the PDF: " +
                            (facturX.issues.empty() ? facturX.error : issuesText(facturX.issues)),
                        true);
            return false;
        }
        pdf = std::move(facturX.bytes);
    }
    // A view into pdf's buffer, not a copy. It is taken after the possible replacement above, and
    // pdf must stay unchanged until the archive has written the bytes.
    const std::string_view bytes(reinterpret_cast<const char*>(pdf->data()), pdf->size());

    InvoiceArchive archive(document.store().directoryURL());
    std::string fileName = record.archivedFileName;
    // A record whose name the archive can resolve gets its file back under that name and needs no
    // edit. Otherwise a new name is obtained and stored in the record.
    const bool named = !fileName.empty() && archive.pathOf(fileName).has_value();
    if (named) {
        if (std::optional<SaveError> error = archive.restore(fileName, bytes)) {
            banner.show("Could not keep a copy of the invoice in " + archive.folder().string() + ": " +
                            error->reason() + ".",
                        true);
            return false;
        }
    } else {
        // The callback reports names that other records already hold, even if their files are
        // lost, so that two invoices don't end up pointing at one file.
        const auto added = archive.add(number, bytes, [&](const std::string& name) {
            const auto& invoices = document.db().exportedInvoices;
            return std::any_of(invoices.begin(), invoices.end(),
                               [&](const ExportedInvoiceRecord& r) { return r.archivedFileName == name; });
        });
        if (const SaveError* error = std::get_if<SaveError>(&added)) {
            banner.show("Could not keep a copy of the invoice in " + archive.folder().string() + ": " +
                            error->reason() + ".",
                        true);
            return false;
        }
        fileName = std::get<std::string>(added);
        // The record learns where its copy is; the file stays whatever happens to the history.
        document.change(
            [&](AppDatabase& db) {
                for (ExportedInvoiceRecord& r : db.exportedInvoices) {
                    if (r.id == id) {
                        r.archivedFileName = fileName;
                    }
                }
            },
            Change::invoices);
        document.save();
    }

    std::string message = "Regenerated " + number + " as " + fileName + ".";
    // Both totals are rounded to cents, so a real difference is at least 0.01 and passes the 0.005
    // limit: 100.01 against 100.00 warns, while floating-point noise between equal amounts does
    // not.
    const double total = numbers::round2(draft.total());
    if (std::fabs(total - numbers::round2(record.totalAmount)) >= 0.005) {
        // Entries edited after the export change what is drawn; the user should know the copy
        // differs from the invoice sent.
        message += " Its entries changed since it was sent: it totals " +
                   Formatting::money(total, record.currency) + " instead of " +
                   Formatting::money(record.totalAmount, record.currency) + ".";
        banner.show(std::move(message), true);
    } else {
        banner.show(std::move(message), false);
    }
    return true;
}

bool InvoiceLedger::duplicateAsDraft(const Uuid& id) {
    ChangeHub::Batch batch(parts_.changes);
    const ExportedInvoiceRecord* found = find(id);
    if (!found) {
        return false;
    }
    // A copy, so nothing done to the form or tabs below can affect the values being read.
    const ExportedInvoiceRecord record = *found;
    const InvoiceRecordDetails details = record.details.value_or(InvoiceRecordDetails{});
    InvoiceComposer& form = parts_.invoice;
    // Client and currency come first and the recorded details after, so that the invoice's own
    // bill-to fields, tax rate and notes are the last values written.
    form.selectClient(record.clientName);
    form.selectCurrency(record.currency);
    // A record without details leaves the fields as the client selection set them, instead of
    // overwriting them with blanks.
    if (record.details) {
        form.setClientEmail(details.clientEmail);
        form.setClientAddress(details.clientAddress);
        form.setClientVatId(details.clientVatId);
        form.setBuyerReference(details.buyerReference);
        form.setTaxText(form::taxFieldText(details.taxRatePercent));
        form.setNotes(details.notes);
    }
    // The old invoice's period is not carried over; the new draft starts without one typed by the
    // user.
    form.setEditedServicePeriod(std::nullopt);
    parts_.selectTab(WorkspaceTab::invoice);
    // Counted after selectCurrency, so it covers the entries chosen for this currency. With none
    // the draft is still opened, and the banner says there are no open entries yet.
    const std::size_t open = form.selectedEntryIDs().size();
    parts_.banner.show(
        "New draft like " + record.invoiceNumber + ": " +
            (open == 0
                 ? std::string("no open entries of ") + record.clientName + " in " + record.currency + " yet."
                 : std::to_string(open) + (open == 1 ? " open entry" : " open entries") + " selected."),
        false);
    return true;
}

} // namespace tallyloom
