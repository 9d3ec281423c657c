#pragma once

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "records/instant.h"
#include "records/invoice_draft.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"
#include "records/uuid.h"
#include "state/platform.h"
#include "state/workspace_tab.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallyloom {

// Names one subscription; the default value names none.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::uint64_t value)
        : value_(value) {}
    std::uint64_t value() const { return value_; }
    bool operator==(const ObserverToken&) const = default;

private:
    std::uint64_t value_ = 0;
};

// The model behind every view: the document, the forms, the filters, the banner and the tick.
//
// Every assignment of an observable field, and every in-place change of the document, first
// tells the observers that the object will change and then stores the value, once per
// assignment (also when the value is the same). Observers read the new values afterwards, so a
// view should schedule its redraw rather than read inside the callback. Every change of the
// document is saved whole through the store; a failed save is told in the banner, keeps the
// change in memory and is made good by the next one.
//
// Main thread only. Not copyable or movable: the tick refers to the object.
class TallyloomAppState {
public:
    static constexpr std::string_view kAllClients = "All Clients";
    static constexpr std::string_view kUnassignedClient = "Unassigned Client";
    static constexpr std::string_view kGeneralProject = "General";

    using InvoiceRenderer = std::function<std::optional<std::vector<std::uint8_t>>(const InvoiceDraft&)>;

    // Loads the document, fills the forms from the profile and resumes a saved timer.
    // Never saves and never raises a banner.
    TallyloomAppState(LocalDatabaseStore store, Platform& platform);
    ~TallyloomAppState();
    TallyloomAppState(const TallyloomAppState&) = delete;
    TallyloomAppState& operator=(const TallyloomAppState&) = delete;

    ObserverToken subscribe(std::function<void()> willChange);
    void unsubscribe(ObserverToken token);

    // Observable fields, in declaration order.
    const AppDatabase& db() const { return db_; }
    WorkspaceTab selectedTab() const { return selectedTab_; }
    std::int64_t elapsedSeconds() const { return elapsedSeconds_; }
    const std::optional<std::string>& statusBanner() const { return statusBanner_; }
    bool isBannerError() const { return isBannerError_; }
    const std::string& draftClient() const { return draftClient_; }
    const std::string& draftProject() const { return draftProject_; }
    const std::string& draftTask() const { return draftTask_; }
    const std::string& draftNotes() const { return draftNotes_; }
    const std::string& draftRateText() const { return draftRateText_; }
    bool draftBillable() const { return draftBillable_; }
    const std::string& filterClient() const { return filterClient_; }
    bool filterUninvoicedOnly() const { return filterUninvoicedOnly_; }
    const std::string& filterSearch() const { return filterSearch_; }
    const std::string& invClient() const { return invClient_; }
    const std::string& invClientEmail() const { return invClientEmail_; }
    const std::string& invClientAddress() const { return invClientAddress_; }
    const std::string& invNumber() const { return invNumber_; }
    const std::string& invIssueDate() const { return invIssueDate_; }
    const std::string& invDueDate() const { return invDueDate_; }
    const std::string& invCurrency() const { return invCurrency_; }
    const std::string& invTaxText() const { return invTaxText_; }
    const std::string& invNotes() const { return invNotes_; }
    const std::unordered_set<Uuid>& invSelectedEntryIDs() const { return invSelectedEntryIDs_; }
    bool invMarkInvoiced() const { return invMarkInvoiced_; }

    // Setters for what the views edit; each announces once.
    void setSelectedTab(WorkspaceTab tab);
    void setStatusBanner(std::optional<std::string> message);
    void setIsBannerError(bool isError);
    void setDraftClient(std::string value);
    void setDraftProject(std::string value);
    void setDraftTask(std::string value);
    void setDraftNotes(std::string value);
    void setDraftRateText(std::string value);
    void setDraftBillable(bool value);
    void setFilterClient(std::string value);
    void setFilterUninvoicedOnly(bool value);
    void setFilterSearch(std::string value);
    void setInvClient(std::string value);
    void setInvClientEmail(std::string value);
    void setInvClientAddress(std::string value);
    void setInvNumber(std::string value);
    void setInvIssueDate(std::string value);
    void setInvDueDate(std::string value);
    void setInvCurrency(std::string value);
    void setInvTaxText(std::string value);
    void setInvNotes(std::string value);
    void setInvSelectedEntryIDs(std::unordered_set<Uuid> ids);
    void setInvMarkInvoiced(bool value);

    // Announces once, applies the change in place and saves the whole document.
    void changeDatabase(const std::function<void(AppDatabase&)>& change);
    // Sets the message, then the error flag (two announcements).
    void showBanner(std::string message, bool isError);
    // Clears the message; the error flag stays.
    void dismissBanner();
    // True while the latest save failed and none has succeeded since: what is on screen is not
    // all on disk, so quitting should ask first.
    bool lastSaveFailed() const { return saveFailureBanner_.has_value(); }

    const LocalDatabaseStore& store() const { return store_; }

    bool isTimerRunning() const { return db_.activeTimer.has_value(); }
    // No decimals for a whole number, else exactly two ("%.0f" / "%.2f" in the C locale).
    static std::string rateFieldText(double rate);
    // "0" for 0, else the shortest text that reads back as the same double, whole numbers with ".0".
    static std::string taxFieldText(double percent);
    // The rate in a rate field: commas dropped, then the whole rest read as a C-locale number.
    // Non-finite values count as unreadable: the store could never save them.
    static std::optional<double> readRateText(std::string_view text);
    // The tax percentage of the invoice form by the same rule; unreadable text gives 0.
    static double readTaxText(std::string_view text);

    // Running timer.
    void startTimer();
    void applyDraftsToRunningTimer();
    void applyRememberedRate();
    void stopAndSaveTimer();
    void discardTimer();

    // Time log.
    std::vector<std::string> knownClients() const;
    std::vector<TimeEntry> filteredEntries() const;
    // The same rows as positions in db().entries, valid until the document changes: a list view
    // over a large log can show them without copying every entry on each keystroke.
    std::vector<std::size_t> filteredEntryIndices() const;
    std::vector<TimeEntry> todayEntries() const;
    void toggleInvoiced(const Uuid& id);
    void deleteEntry(const Uuid& id);

    // Invoice workflow.
    void selectInvoiceClient(std::string client);
    void createInvoiceFromView();
    void selectAllUninvoiced();
    void toggleInvoiceSelection(const Uuid& id, bool currentlySelected);
    bool isEntrySelectedForInvoice(const Uuid& id) const;
    std::vector<TimeEntry> selectedInvoiceEntries() const;
    InvoiceDraft currentInvoiceDraft() const;
    void exportInvoicePDF();
    // "{invoiceNumber} - {client}.pdf": the client with "/" and ":" turned into "-" and trimmed,
    // "Invoice" when nothing is left.
    static std::string proposedInvoiceFileName(const InvoiceDraft& draft);
    // The PDF renderer the export uses; a seam for tests.
    void setInvoiceRenderer(InvoiceRenderer renderer);

    // CSV commands.
    void importHarvestCSV();
    void exportCSVBackup();

private:
    void announce();
    void saveDatabase();
    // What of db.entries a change can touch, so that the queries rebuild only what it affects:
    // flipping invoice states keeps every searched text and every entry's position.
    enum class EntriesChange { possible, invoiceStateOnly, none };
    void mutateDatabase(const std::function<void(AppDatabase&)>& change,
                        EntriesChange entries = EntriesChange::possible);
    template <typename T, typename V> void assign(T& field, V&& value) {
        announce();
        field = std::forward<V>(value);
    }
    void setElapsedSeconds(std::int64_t seconds);
    void startTicking();
    void stopTicking();
    void tick(Instant firedAt);
    void resetInvoiceDates();

    // What the time-log queries need of each entry, rebuilt on the first query after the entries
    // changed, so that a keystroke in the search box neither case-folds the whole log again nor
    // loads entries that cannot show.
    struct EntryKey {
        std::uint64_t dateHigh = 0; // the date's first 16 bytes, big-endian
        std::uint64_t dateLow = 0;
        std::size_t dateLength = 0;
        const std::string* date = nullptr;
        Instant createdAt;
        std::size_t index = 0;
        bool invoiced = false;
    };
    struct EntryKeys {
        std::uint64_t generation = 0;
        bool built = false;
        std::vector<EntryKey> keys; // one per entry, in stored order
    };
    // Built only once a search is typed: case-folding the log is the costly part.
    struct SearchTexts {
        std::uint64_t generation = 0;
        bool built = false;
        std::string joined;              // every entry's lower-cased search text, each followed by '\n'
        std::vector<std::size_t> starts; // where each entry's text starts, then joined.size()
    };
    struct ClientList {
        std::uint64_t generation = 0;
        bool built = false;
        std::vector<std::string> clients;
    };
    const EntryKeys& entryKeys() const;
    const SearchTexts& searchTexts() const;

    LocalDatabaseStore store_;
    Platform& platform_;
    InvoiceRenderer renderer_;
    std::unique_ptr<Cancellable> tickCancellable_;
    // The tick holds only a weak reference to this, so a late firing finds the object gone.
    std::shared_ptr<TallyloomAppState*> self_;

    std::map<std::uint64_t, std::function<void()>> observers_;
    std::uint64_t nextObserver_ = 1;

    AppDatabase db_;
    std::uint64_t entriesGeneration_ = 0;    // any change of the entries
    std::uint64_t entryTextsGeneration_ = 0; // a change that can touch their texts or order
    mutable EntryKeys entryKeys_;
    mutable SearchTexts searchTexts_;
    mutable ClientList clientList_;
    WorkspaceTab selectedTab_ = WorkspaceTab::log;
    std::int64_t elapsedSeconds_ = 0;
    std::optional<std::string> statusBanner_;
    bool isBannerError_ = false;
    // The message of the failed save that still stands; while set, success messages are held
    // back so that nothing reads "Saved" while the disk holds an older document.
    std::optional<std::string> saveFailureBanner_;
    std::string draftClient_;
    std::string draftProject_;
    std::string draftTask_;
    std::string draftNotes_;
    std::string draftRateText_ = "100";
    bool draftBillable_ = true;
    std::string filterClient_{kAllClients};
    bool filterUninvoicedOnly_ = false;
    std::string filterSearch_;
    std::string invClient_;
    std::string invClientEmail_;
    std::string invClientAddress_;
    std::string invNumber_ = "INV-1001";
    std::string invIssueDate_;
    std::string invDueDate_;
    std::string invCurrency_ = "USD";
    std::string invTaxText_ = "0";
    std::string invNotes_;
    std::unordered_set<Uuid> invSelectedEntryIDs_;
    bool invMarkInvoiced_ = true;
};

} // namespace tallyloom
