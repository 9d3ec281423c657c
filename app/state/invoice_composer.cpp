/*
 * Holds the state of the invoice form and turns it into a draft, a PDF or an e-invoice XML file.
 * Setters store one field and announce the form change; choosing a client or starting from the
 * current view refills many fields within one batch. currentDraft joins the form with the profile,
 * the client directory and the selected entries, and both exports start from that draft. Only
 * exportPDF changes the document: it saves the file, archives a copy, records the invoice and then
 * readies the form for the next one. The selection is kept as entry ids, never as positions or
 * pointers.
 */
#include "state/invoice_composer.h"

#include "database/invoice_archive.h"
#include "einvoice/e_invoice_from_draft.h"
#include "invoice_pdf/invoice_pdf_renderer.h"
#include "invoice_pdf/pdf_canvas.h"
#include "records/formatting.h"
#include "records/invoice_history.h"
#include "state/field_text.h"
#include "state/state_parts.h"

#include "records/exported_invoice_record.h"
#include "records/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <system_error>
#include <type_traits>
#include <utility>

namespace tallyloom {

// The dates need only the clock and are set at once; the fields that come from the profile are
// left to documentLoaded while the document is still loading. The default renderer keeps a
// reference to the platform, so the parts have to outlive the composer.
InvoiceComposer::InvoiceComposer(StateParts& parts)
    : parts_(parts)
    // The PDF's creation date comes from the same clock as everything else the export records.
    , renderer_([&platform = parts.platform](const InvoiceDraft& draft) {
        return InvoicePDFRenderer::renderReporting(draft, InvoicePDFRenderOptions{platform.now()});
    }) {
    const Instant now = parts_.platform.now();
    issueDate_ = Formatting::isoDate(now);
    dueDate_ = Formatting::isoDateAddingDays(14, now);
    if (!parts_.document.loading()) {
        documentLoaded();
    }
}

// Overwrites number, currency, tax and notes with the profile's values whatever they held, and
// leaves client, dates and selection alone.
void InvoiceComposer::documentLoaded() {
    const InvoiceProfile& profile = parts_.document.db().profile;
    number_ = profile.formattedNextInvoiceNumber();
    currency_ = profile.defaultCurrency;
    taxText_ = form::taxFieldText(profile.defaultTaxRatePercent);
    notes_ = profile.paymentNotes;
    parts_.changes.changed(Change::invoiceForm);
}

// Changes the name alone. selectClient is the call that also refills the fields depending on the
// client.
void InvoiceComposer::setClient(std::string value) {
    client_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
// A field set to what it already holds was echoed by a view, not typed.
void InvoiceComposer::setClientEmail(std::string value) {
    // The flag stays set once raised, even if the old text is typed back, and keeps
    // fillFromDirectory off this field until exportPDF clears it. The comparison has to come
    // before the move below, which replaces the old value.
    typed_.email = typed_.email || value != clientEmail_;
    clientEmail_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setClientAddress(std::string value) {
    typed_.address = typed_.address || value != clientAddress_;
    clientAddress_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setClientVatId(std::string value) {
    typed_.vatId = typed_.vatId || value != clientVatId_;
    clientVatId_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setBuyerReference(std::string value) {
    typed_.buyerReference = typed_.buyerReference || value != buyerReference_;
    buyerReference_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setOptionOverrides(InvoiceOptionOverrides overrides) {
    optionOverrides_ = std::move(overrides);
    parts_.changes.changed(Change::invoiceForm);
}
// The options the draft would have with no overrides of its own, which is the baseline
// setDraftOptions compares with. The client is looked up under the draft's name for it, so an
// empty client field still finds the client of the first selected entry.
InvoiceOptions InvoiceComposer::inheritedOptions() const {
    const AppDatabase& db = parts_.document.db();
    const ClientRecord* known = db.clients.find(currentDraftClientName());
    return resolveInvoiceOptions(db.profile.invoiceOptions,
                                 known != nullptr ? &known->invoiceOptions : nullptr,
                                 InvoiceOptionOverrides{});
}

// Stores an override only where the wanted value differs from the inherited one. An option set
// back to the inherited value therefore loses its override and follows later changes to the
// profile or the client.
void InvoiceComposer::setDraftOptions(const InvoiceOptions& options) {
    const InvoiceOptions inherited = inheritedOptions();
    InvoiceOptionOverrides overrides;
    // An empty optional stands for "inherit". The decayed type is spelled out because both
    // branches need the same optional type, and an optional cannot hold the const reference that
    // the parameter is.
    const auto differing = [](const auto& wanted, const auto& below) {
        using Value = std::decay_t<decltype(wanted)>;
        return wanted == below ? std::optional<Value>() : std::optional<Value>(wanted);
    };
    overrides.paper = differing(options.paper, inherited.paper);
    overrides.language = differing(options.language, inherited.language);
    overrides.grouping = differing(options.grouping, inherited.grouping);
    overrides.rounding = differing(options.rounding, inherited.rounding);
    overrides.printServicePeriod = differing(options.printServicePeriod, inherited.printServicePeriod);
    overrides.reverseCharge = differing(options.reverseCharge, inherited.reverseCharge);
    overrides.taxNote = differing(options.taxNote, inherited.taxNote);
    overrides.paymentQrCode = differing(options.paymentQrCode, inherited.paymentQrCode);
    overrides.attachFacturX = differing(options.attachFacturX, inherited.attachFacturX);
    setOptionOverrides(std::move(overrides));
}

// Adapts a renderer that returns only bytes to the kind that also reports on the logo, so the logo
// problem is empty with it. An empty renderer yields no bytes, which exportPDF shows as a failed
// rendering.
void InvoiceComposer::setRenderer(Renderer renderer) {
    renderer_ = [renderer = std::move(renderer)](const InvoiceDraft& draft) {
        return InvoicePDFRenderResult{renderer ? renderer(draft) : std::nullopt, {}};
    };
}

// Answers from a cache keyed by path, modification time and size. The returned reference may point
// into that cache, so its text can change with a later call; copy it to keep it.
const std::string& InvoiceComposer::logoProblem() const {
    static const std::string none;
    const std::string path = logoPath();
    if (path.empty()) {
        return none;
    }
    std::error_code error;
    const auto modified = std::filesystem::last_write_time(path, error);
    // When the time cannot be read, the size stays 0 and the time is the library's fixed error
    // value. A missing file thus gives the same key on each call and is tried again only once it
    // appears.
    const std::uintmax_t size = error ? 0 : std::filesystem::file_size(path, error);
    // The tab asks on every keystroke; the image is read again only when the file changed.
    if (!logoCheck_ || logoCheck_->path != path || logoCheck_->modified != modified ||
        logoCheck_->size != size) {
        logoCheck_ = LogoCheck{path, modified, size, invoice_pdf::PdfCanvas::loadImage(path).problem};
    }
    return logoCheck_->problem;
}

void InvoiceComposer::setEditedServicePeriod(std::optional<ServicePeriod> period) {
    editedServicePeriod_ = std::move(period);
    parts_.changes.changed(Change::invoiceForm);
}

// Looks up the field exactly as typed, without the fallbacks of currentDraft, and gives null for a
// client the directory does not know.
const ClientRecord* InvoiceComposer::clientRecord() const {
    return parts_.document.db().clients.find(client_);
}

// Replaces the fields that were not typed, even with an empty value from the record, and does
// nothing for an unknown client. The tax rate has no typed flag: a rate in the record wins over
// whatever the field holds, while a record without one leaves the field as it is.
void InvoiceComposer::fillFromDirectory() {
    const ClientRecord* record = clientRecord();
    if (record == nullptr) {
        return;
    }
    const ClientRecord known = *record;
    if (!typed_.email) {
        clientEmail_ = known.email;
    }
    if (!typed_.address) {
        clientAddress_ = known.address;
    }
    if (!typed_.vatId) {
        clientVatId_ = known.vatId;
    }
    if (!typed_.buyerReference) {
        buyerReference_ = known.buyerReference;
    }
    if (known.defaultTaxRatePercent) {
        taxText_ = form::taxFieldText(*known.defaultTaxRatePercent);
    }
    parts_.changes.changed(Change::invoiceForm);
}

void InvoiceComposer::setNumber(std::string value) {
    number_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setIssueDate(std::string value) {
    issueDate_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setDueDate(std::string value) {
    dueDate_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setCurrency(std::string value) {
    currency_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setTaxText(std::string value) {
    taxText_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setNotes(std::string value) {
    notes_ = std::move(value);
    parts_.changes.changed(Change::invoiceForm);
}
// Takes the ids unchecked; one that matches no entry is simply passed over by selectedEntries.
void InvoiceComposer::setSelectedEntryIDs(std::unordered_set<Uuid> ids) {
    selectedEntryIDs_ = std::move(ids);
    parts_.changes.changed(Change::invoiceForm);
}
void InvoiceComposer::setMarkInvoiced(bool value) {
    markInvoiced_ = value;
    parts_.changes.changed(Change::invoiceForm);
}

// Stays silent when the id was not selected, so that forgetting an unrelated entry does not
// announce a form change.
void InvoiceComposer::forgetEntry(const Uuid& id) {
    if (selectedEntryIDs_.erase(id) > 0) {
        parts_.changes.changed(Change::invoiceForm);
    }
}

void InvoiceComposer::forgetAllEntries() {
    selectedEntryIDs_.clear();
    parts_.changes.changed(Change::invoiceForm);
}

// The clock is read once, so both dates count from the same moment even around midnight. An
// invoice issued on the 10th is due on the 24th.
void InvoiceComposer::resetDates() {
    const Instant now = parts_.platform.now();
    setIssueDate(Formatting::isoDate(now));
    setDueDate(Formatting::isoDateAddingDays(14, now));
}

namespace {

// The currency an invoice over these entries is in: the profile's when some are in it, else the
// one most of them use (on a tie, the one met first).
std::string invoiceCurrencyOf(const std::vector<const TimeEntry*>& entries,
                              const std::string& profileCurrency) {
    // A vector keeps the currencies in the order they are met, which the tie rule needs, as
    // max_element returns the first of equal maxima. With a EUR profile and entries in USD, CHF,
    // CHF, USD the counts are USD 2 and CHF 2, and USD is chosen.
    std::vector<std::pair<std::string, std::size_t>> counts;
    for (const TimeEntry* entry : entries) {
        if (entry->currency == profileCurrency) {
            return profileCurrency;
        }
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.first == entry->currency; });
        if (found == counts.end()) {
            counts.emplace_back(entry->currency, 1);
        } else {
            ++found->second;
        }
    }
    // Without entries there is nothing to count, and max_element would return the end iterator,
    // which must not be dereferenced.
    if (counts.empty()) {
        return profileCurrency;
    }
    return std::max_element(counts.begin(), counts.end(),
                            [](const auto& a, const auto& b) { return a.second < b.second; })
        ->first;
}

} // namespace

// The pointers lead into the document's own entry list and hold only while that list is unchanged.
// Callers use them at once and keep ids or counts.
std::vector<const TimeEntry*> InvoiceComposer::openEntriesOfClient() const {
    const EntryList& entries = parts_.document.db().entries;
    std::vector<const TimeEntry*> open;
    for (std::size_t position : parts_.timeLog.entriesOfClient(client_, true)) {
        open.push_back(&entries[position]);
    }
    return open;
}

// The order matters: the client is set first because the search for open entries reads it, and the
// directory comes last so that the client's own tax rate replaces the profile's.
void InvoiceComposer::selectClient(std::string client) {
    ChangeHub::Batch batch(parts_.changes);
    const AppDatabase& db = parts_.document.db();
    setClient(std::move(client));
    const std::vector<const TimeEntry*> open = openEntriesOfClient();
    // The client's own currency, when the directory names one, comes before the profile's.
    const ClientRecord* known = db.clients.find(client_);
    // One open entry in the preferred currency is enough to choose it. With a client default of
    // USD, one open USD entry and five in EUR, the invoice is in USD and the five are left for
    // openEntriesInOtherCurrencies to count.
    selectCurrency(invoiceCurrencyOf(open, known != nullptr && known->defaultCurrency
                                               ? *known->defaultCurrency
                                               : db.profile.defaultCurrency));
    setNumber(db.profile.formattedNextInvoiceNumber());
    resetDates();
    setTaxText(form::taxFieldText(db.profile.defaultTaxRatePercent));
    // Notes already in the form are kept here, whereas createFromView replaces them.
    if (notes_.empty()) {
        setNotes(db.profile.paymentNotes);
    }
    // Another client's entries span other days.
    setEditedServicePeriod(std::nullopt);
    fillFromDirectory();
}

// Replaces the whole selection, including entries picked by hand, with the client's open entries
// in this currency. A currency none of them uses leaves the selection empty. The ids are gathered
// before the currency is moved into the form.
void InvoiceComposer::selectCurrency(std::string currency) {
    ChangeHub::Batch batch(parts_.changes);
    std::unordered_set<Uuid> ids;
    for (const TimeEntry* entry : openEntriesOfClient()) {
        if (entry->currency == currency) {
            ids.insert(entry->id);
        }
    }
    setSelectedEntryIDs(std::move(ids));
    setCurrency(std::move(currency));
}

// Counts the client's open entries outside the form's currency, whether selected or not. Sorting
// by currency makes the sentence built from the counts independent of the order of the log.
std::vector<std::pair<std::string, std::size_t>> InvoiceComposer::openEntriesInOtherCurrencies() const {
    std::vector<std::pair<std::string, std::size_t>> counts;
    for (const TimeEntry* entry : openEntriesOfClient()) {
        if (entry->currency == currency_) {
            continue;
        }
        auto found = std::find_if(counts.begin(), counts.end(),
                                  [&](const auto& count) { return count.first == entry->currency; });
        if (found == counts.end()) {
            counts.emplace_back(entry->currency, 1);
        } else {
            ++found->second;
        }
    }
    std::sort(counts.begin(), counts.end());
    return counts;
}

std::string InvoiceComposer::otherCurrenciesText() const {
    const auto counts = openEntriesInOtherCurrencies();
    if (counts.empty()) {
        return {};
    }
    std::string text;
    std::size_t total = 0;
    for (std::size_t i = 0; i < counts.size(); ++i) {
        const auto& [currency, count] = counts[i];
        total += count;
        // Only the first item says "entry" or "entries", and the last is joined with "and". CHF 1,
        // GBP 2 and USD 3 give "1 entry in CHF, 2 in GBP and 3 in USD are not on this invoice.";
        // the closing verb follows the total, here 6.
        text += i == 0 ? "" : (i + 1 == counts.size() ? " and " : ", ");
        text += std::to_string(count) + (i == 0 ? (count == 1 ? " entry in " : " entries in ") : " in ") +
                currency;
    }
    return text + (total == 1 ? " is" : " are") + " not on this invoice.";
}

void InvoiceComposer::createFromView() {
    ChangeHub::Batch batch(parts_.changes);
    const AppDatabase& db = parts_.document.db();
    std::vector<TimeEntry> view = parts_.timeLog.filteredEntries();
    std::vector<TimeEntry> pool;
    std::copy_if(view.begin(), view.end(), std::back_inserter(pool),
                 [](const TimeEntry& e) { return !e.invoiced; });
    // A view that holds only invoiced entries is used as it is, so it can still be turned into an
    // invoice. After this step the pool is empty only if the view was.
    if (pool.empty()) {
        pool = std::move(view);
    }
    if (pool.empty()) {
        parts_.banner.show("No entries in current view to invoice.", true);
        return;
    }
    // Without a client filter the first entry of the pool decides the client, and the entries of
    // other clients are dropped below.
    setClient(parts_.timeLog.filterClient() == kAllClients ? pool.front().client
                                                           : parts_.timeLog.filterClient());
    // These point into the pool, which must not change until the ids have been collected.
    std::vector<const TimeEntry*> ofClient;
    for (const TimeEntry& entry : pool) {
        if (entry.client == client_) {
            ofClient.push_back(&entry);
        }
    }
    // One currency per invoice: the pool's entries in the others stay off it.
    const std::string currency = invoiceCurrencyOf(ofClient, db.profile.defaultCurrency);
    std::unordered_set<Uuid> ids;
    for (const TimeEntry* entry : ofClient) {
        if (entry->currency == currency) {
            ids.insert(entry->id);
        }
    }
    setSelectedEntryIDs(std::move(ids));
    setCurrency(currency);
    setNumber(db.profile.formattedNextInvoiceNumber());
    resetDates();
    setNotes(db.profile.paymentNotes);
    setEditedServicePeriod(std::nullopt);
    fillFromDirectory();
    parts_.selectTab(WorkspaceTab::invoice);
}

// With an empty client field this takes the open entries of the whole log. Currencies are not
// compared, so the selection can be mixed, which exportPDF refuses.
void InvoiceComposer::selectAllUninvoiced() {
    const AppDatabase& db = parts_.document.db();
    std::unordered_set<Uuid> ids;
    for (const TimeEntry& entry : db.entries) {
        if (!entry.invoiced && (client_.empty() || entry.client == client_)) {
            ids.insert(entry.id);
        }
    }
    setSelectedEntryIDs(std::move(ids));
}

// The caller says which state it showed. If that was out of date, erasing an absent id or
// inserting a present one leaves the set as it was.
void InvoiceComposer::toggleSelection(const Uuid& id, bool currentlySelected) {
    if (currentlySelected) {
        selectedEntryIDs_.erase(id);
    } else {
        selectedEntryIDs_.insert(id);
    }
    parts_.changes.changed(Change::invoiceForm);
}

// Returns copies sorted by date; entries of the same date keep the order they were gathered in.
// Because they are copies, a draft built from them stays intact while exportPDF changes the
// document.
std::vector<TimeEntry> InvoiceComposer::selectedEntries() const {
    const AppDatabase& db = parts_.document.db();
    std::vector<TimeEntry> selected;
    if (selectedEntryIDs_.empty()) {
        return selected;
    }
    // The selection is almost always of the form's client: read only its entries, and the whole
    // log only when some of the selection is elsewhere.
    std::vector<const TimeEntry*> chosen;
    std::unordered_set<Uuid> found;
    for (std::size_t position : parts_.timeLog.entriesOfClient(client_, false)) {
        const TimeEntry& entry = db.entries[position];
        if (selectedEntryIDs_.contains(entry.id)) {
            chosen.push_back(&entry);
            found.insert(entry.id);
        }
    }
    // A shortfall means that some ids belong to other clients or to no entry at all. The list is
    // cleared first, or the client's entries found above would appear twice after the full scan.
    if (found.size() != selectedEntryIDs_.size()) {
        chosen.clear();
        for (const TimeEntry& entry : db.entries) {
            if (selectedEntryIDs_.contains(entry.id)) {
                chosen.push_back(&entry);
            }
        }
    }
    // Sorted as pointers and copied once: an entry is a dozen strings.
    std::stable_sort(chosen.begin(), chosen.end(),
                     [](const TimeEntry* a, const TimeEntry* b) { return a->date < b->date; });
    selected.reserve(chosen.size());
    for (const TimeEntry* entry : chosen) {
        selected.push_back(*entry);
    }
    return selected;
}

// Builds a self-contained snapshot that the exports can check, render and record without reading
// the form again.
InvoiceDraft InvoiceComposer::currentDraft() const {
    const AppDatabase& db = parts_.document.db();
    double tax = form::readTaxText(taxText_);
    // A number made only of white space counts as missing and is replaced by the next one; any
    // other is used as typed, with its spaces.
    std::string number =
        text::trimWhiteSpace(number_).empty() ? db.profile.formattedNextInvoiceNumber() : number_;
    std::vector<TimeEntry> entries = selectedEntries();
    // The form's client is used as typed, even when it is only spaces.
    std::string clientName = !client_.empty()   ? client_
                             : !entries.empty() ? entries.front().client
                                                : "Client";
    // The client name has to be settled before this call, which moves the entries away. Where it
    // comes from an entry, that is the earliest one selected.
    InvoiceDraft draft(std::move(number), issueDate_, dueDate_, std::move(clientName), clientEmail_,
                       clientAddress_, currency_, tax, notes_, std::move(entries), db.profile);
    // Searched by the draft's name, not the form field, because the name may have come from an
    // entry.
    const ClientRecord* known = db.clients.find(draft.clientName);
    draft.options = resolveInvoiceOptions(
        db.profile.invoiceOptions, known != nullptr ? &known->invoiceOptions : nullptr, optionOverrides_);
    draft.editedServicePeriod = editedServicePeriod_;
    draft.clientVatId = clientVatId_;
    draft.buyerReference = buyerReference_;
    draft.logoPath = logoPath();
    return draft;
}

// An empty result means no logo, and logoProblem then has nothing to report. Whether the file
// exists is not checked here.
std::string InvoiceComposer::logoPath() const {
    const std::string& file = parts_.document.db().profile.logoFile;
    // Only a name inside the data folder: the document's text must never point elsewhere.
    if (file.empty() || file.find('/') != std::string::npos) {
        return {};
    }
    return (parts_.document.store().directoryURL() / file).string();
}

// Has to follow the same order of fallbacks as currentDraft; otherwise setDraftOptions would
// compare with one client's options while the draft is resolved with another's. The selection is
// read only when the field is empty, which spares copying the entries.
std::string InvoiceComposer::currentDraftClientName() const {
    // As currentDraft names the client.
    if (!client_.empty()) {
        return client_;
    }
    const std::vector<TimeEntry> entries = selectedEntries();
    return entries.empty() ? std::string("Client") : entries.front().client;
}

// Cuts the four characters of ".pdf" that proposedFileName ends with, so "2026-01 - Client.pdf"
// becomes "2026-01 - Client.xml". A suffix of another length there would need a change here.
std::string InvoiceComposer::proposedXMLFileName(const InvoiceDraft& draft) {
    std::string name = proposedFileName(draft);
    return name.substr(0, name.size() - 4) + ".xml";
}

// Writes the XML file and nothing more: no entry is marked, no invoice recorded or archived, and
// the number counter stays where it is.
void InvoiceComposer::exportEInvoiceXML() {
    ChangeHub::Batch batch(parts_.changes);
    Banner& banner = parts_.banner;
    const InvoiceDraft draft = currentDraft();
    if (draft.entries.empty()) {
        banner.show("Select at least one time entry before exporting an invoice.", true);
        return;
    }
    CrossIndustryInvoiceXML xml = eInvoiceXMLFromDraft(draft, EInvoiceFormat::xRechnung);
    // Checked before the save panel opens, so nobody picks a place for a file that cannot be made.
    if (!xml.ok()) {
        banner.show("Cannot export the e-invoice (XRechnung). " + issuesText(xml.issues), true);
        return;
    }
    std::optional<std::filesystem::path> location = parts_.platform.chooseFileToSave(
        FilePanelRequest{"Save E-Invoice XML", {"xml"}, proposedXMLFileName(draft)});
    if (!location) {
        return;
    }
    if (std::optional<std::string> error = parts_.platform.writeFileAtomically(*location, xml.xml)) {
        banner.show("Could not save XML: " + *error, true);
        return;
    }
    banner.show("Saved " + location->filename().string() + ".", false);
}

std::string InvoiceComposer::proposedFileName(const InvoiceDraft& draft) {
    // "/" would make the save panel read a folder ("2026/01" is a common numbering), and ":" is
    // the separator the file manager on macOS shows as "/"; in the number as in the client.
    const auto cleanedOfSeparators = [](std::string text) {
        std::replace(text.begin(), text.end(), '/', '-');
        std::replace(text.begin(), text.end(), ':', '-');
        return text;
    };
    std::string client = cleanedOfSeparators(draft.clientName);
    // This is a view into the client string above, which has to stay alive until the name is put
    // together. The number "2026/01" with the client " A:B " gives "2026-01 - A-B.pdf", and a
    // blank client gives "2026-01 - Invoice.pdf".
    std::string_view cleaned = text::trimWhiteSpace(client);
    return cleanedOfSeparators(draft.invoiceNumber) + " - " +
           (cleaned.empty() ? std::string("Invoice") : std::string(cleaned)) + ".pdf";
}

// Every check, the rendering, the save panel and both file writes come before the document is
// changed, so a failure or a cancelled panel on the way leaves the document as it was.
void InvoiceComposer::exportPDF() {
    ChangeHub::Batch batch(parts_.changes);
    Document& document = parts_.document;
    Banner& banner = parts_.banner;
    const InvoiceDraft draft = currentDraft();
    if (draft.entries.empty()) {
        banner.show("Select at least one time entry before exporting an invoice.", true);
        return;
    }
    // Entries stored before rates were bounded can still overflow the sums; a NaN total in the
    // history would make every later save fail.
    if (!std::isfinite(draft.subtotal()) || !std::isfinite(draft.taxAmount()) ||
        !std::isfinite(draft.total())) {
        banner.show(
            "Cannot export this invoice: its total is too large to compute. Check the rates and hours "
            "of the selected entries.",
            true);
        return;
    }
    // An invoice holds one currency: a line in another would be summed as if it were in this one.
    const auto foreign = std::count_if(draft.entries.begin(), draft.entries.end(),
                                       [&](const TimeEntry& e) { return e.currency != draft.currency; });
    if (foreign > 0) {
        banner.show("Cannot export this invoice: " + std::to_string(foreign) +
                        (foreign == 1 ? " selected entry is" : " selected entries are") + " not in " +
                        draft.currency + ". An invoice holds one currency.",
                    true);
        return;
    }
    InvoicePDFRenderResult rendered = renderer_(draft);
    // Only the bytes are moved out; the logo problem in the result is still read at the end for
    // the closing message.
    std::optional<std::vector<std::uint8_t>> pdf = std::move(rendered.bytes);
    if (!pdf) {
        banner.show("Failed to render PDF invoice.", true);
        return;
    }
    // The data is embedded before the file is saved, so the user's file and the archived copy hold
    // the same bytes, and a failure here stops the export with nothing written.
    if (draft.options.attachFacturX) {
        FacturXExport facturX = facturXPDFFromDraft(draft, *pdf, parts_.platform.now());
        if (!facturX.bytes) {
            banner.show(facturX.issues.empty()
                            ? "Could not add the e-invoice data to the PDF: " + facturX.error
                            : "Cannot attach the e-invoice data (Factur-X). " + issuesText(facturX.issues),
                        true);
            return;
        }
        pdf = std::move(facturX.bytes);
    }
    std::optional<std::filesystem::path> location = parts_.platform.chooseFileToSave(
        FilePanelRequest{"Save PDF Invoice", {"pdf"}, proposedFileName(draft)});
    if (!location) {
        return;
    }
    // A view of the PDF's own buffer, used for both the user's file and the archive, so the buffer
    // must stay untouched until both are written.
    std::string_view bytes(reinterpret_cast<const char*>(pdf->data()), pdf->size());
    if (std::optional<std::string> error = parts_.platform.writeFileAtomically(*location, bytes)) {
        banner.show("Could not save PDF: " + *error, true);
        return;
    }

    // The legal copy goes into the archive before anything is recorded; without it the export
    // changes nothing (the user's own copy stays where it was saved).
    InvoiceArchive archive(document.store().directoryURL());
    // The callback lets the archive ask whether a recorded invoice already refers to a file of
    // that name.
    const auto archived = archive.add(draft.invoiceNumber, bytes, [&](const std::string& name) {
        const auto& invoices = document.db().exportedInvoices;
        return std::any_of(invoices.begin(), invoices.end(),
                           [&](const ExportedInvoiceRecord& r) { return r.archivedFileName == name; });
    });
    if (const SaveError* error = std::get_if<SaveError>(&archived)) {
        banner.show("Could not keep a copy of the invoice in " + archive.folder().string() + ": " +
                        error->reason() + ". The PDF was saved as " + location->filename().string() +
                        ", but the invoice was not recorded.",
                    true);
        return;
    }

    // With marking off the set stays empty: the invoice is still recorded, but no entry is touched
    // and the change reports none.
    std::unordered_set<Uuid> ids;
    if (markInvoiced_) {
        for (const TimeEntry& entry : draft.entries) {
            ids.insert(entry.id);
        }
    }
    ExportedInvoiceRecord record(Uuid::random(), draft.invoiceNumber, draft.issueDate, draft.clientName,
                                 draft.totalHours(), draft.total(), draft.currency,
                                 static_cast<std::int64_t>(draft.entries.size()), parts_.platform.now());
    record.dueDate = draft.dueDate;
    record.archivedFileName = std::get<std::string>(archived);
    record.details = InvoiceHistory::detailsOf(draft);
    // The first invoice to a client teaches the directory its details.
    const bool learns = !text::trimSpaces(draft.clientName).empty();
    // Worked out as a value before the change, so no pointer into the directory is held while the
    // directory is altered. For a new client the search gives null.
    const ClientRecord learned =
        InvoiceHistory::learnedClient(document.db().clients.find(draft.clientName), draft);
    // The marked entries, found before the change so that it can name them.
    std::vector<std::size_t> marked;
    EntryDeltas marks;
    {
        // Positions are counted over the document's list, not the draft's, which is sorted by
        // date. They stay right inside the change because it neither inserts nor removes entries.
        // Matches at positions 2 and 5 give two positions and two deltas, in that order.
        std::size_t index = 0;
        for (const TimeEntry& entry : document.db().entries) {
            if (ids.contains(entry.id)) {
                marked.push_back(index);
                marks.push_back(EntryDelta::updated(index, false));
            }
            ++index;
        }
    }
    document.change(
        [&](AppDatabase& changed) {
            for (std::size_t at : marked) {
                TimeEntry& entry = changed.entries[at];
                entry.invoiced = true;
                entry.invoiceNumber = draft.invoiceNumber;
            }
            // The newest invoice goes to the front of the history. The record is moved from, so
            // this function can serve for one run only.
            changed.exportedInvoices.insert(changed.exportedInvoices.begin(), std::move(record));
            if (learns) {
                changed.clients.upsert(learned);
            }
            // The counter saturates rather than overflow; a number that large was typed by hand.
            if (changed.profile.nextInvoiceNumber < std::numeric_limits<std::int64_t>::max()) {
                // Advances by one for each recorded invoice, whatever number the form held: at 7,
                // an invoice numbered "X-1" by hand still makes it 8.
                changed.profile.nextInvoiceNumber += 1;
            }
        },
        {Change::invoices, Change::profile, Change::clients},
        ids.empty() ? Document::EntriesChange::none : Document::EntriesChange::invoiceStateOnly,
        std::move(marks));
    // Has to follow the change, so that the number is formed from the raised counter.
    setNumber(document.db().profile.formattedNextInvoiceNumber());
    // The next draft starts over: what was typed for this one no longer holds the directory back,
    // and its own options and service period were for it alone.
    typed_ = Typed{};
    setOptionOverrides({});
    setEditedServicePeriod(std::nullopt);
    document.save();
    // Opens the file at the place the user chose, not the archived copy, so edits made in that
    // application do not reach the archive.
    parts_.platform.openWithDefaultApplication(*location);
    // The invoice went out without the logo: say why, or the user finds out from the client.
    const std::string saved = "Saved " + location->filename().string() + ".";
    // A logo that could not be used does not stop the export; the invoice is already recorded
    // here, and the message only adds the reason.
    if (rendered.logoProblem.empty()) {
        banner.showAfterSave(document, saved, false);
    } else {
        banner.showAfterSave(document, saved + " The logo was left out: " + rendered.logoProblem + ".", true);
    }
}

} // namespace tallyloom
