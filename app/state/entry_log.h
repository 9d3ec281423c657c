#pragma once

#include "records/instant.h"
#include "records/time_entry.h"
#include "records/uuid.h"
#include "state/blocked_vector.h"
#include "state/entry_form.h"
#include "state/field_text.h"
#include "state/id_places.h"
#include "state/reports.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace tallyloom {

struct StateParts;
class SearchTextsWarmer;

// The Time Log's entries: the filters and the queries over the entries (with the caches that keep a
// keystroke in the search box cheap at a million entries), and the edits of entries, each saved
// once and recorded for undo. Also the CSV import and the CSV backup export.
class EntryLog {
public:
    explicit EntryLog(StateParts& parts);
    // Starts folding the search texts of the document read at start-up.
    void documentLoaded();
    ~EntryLog();

    const std::string& filterClient() const { return filterClient_; }
    bool filterUninvoicedOnly() const { return filterUninvoicedOnly_; }
    const std::string& filterSearch() const { return filterSearch_; }
    void setFilterClient(std::string value);
    void setFilterUninvoicedOnly(bool value);
    void setFilterSearch(std::string value);
    // The date range: the Reports tab's ranges, All Time (the default) filtering nothing. Custom
    // takes filterFrom/filterTo ("YYYY-MM-DD", both days included), starting as the first of this
    // month and today; a Custom range that is not two days in order shows no entries and says
    // why in filterRangeProblem. Entries whose date is not a calendar day show under All Time
    // only.
    ReportRange filterRange() const { return filterRange_; }
    const std::string& filterFrom() const { return filterFrom_; }
    const std::string& filterTo() const { return filterTo_; }
    void setFilterRange(ReportRange range);
    void setFilterFrom(std::string day);
    void setFilterTo(std::string day);
    // The days the range covers today; nothing for All Time and for a Custom range in error.
    std::optional<ReportPeriod> filterPeriod() const;
    std::optional<std::string> filterRangeProblem() const;
    // Shows a Reports row's entries: its range (and Custom days), its client (the report's for a
    // task), its project or task as the search, invoiced entries too; then the Time Log.
    void showReportRow(const ReportRow& row, ReportGrouping grouping);

    std::vector<std::string> knownClients() const;
    std::vector<TimeEntry> filteredEntries() const;
    // The same rows as positions in db().entries, valid while entryTextsGeneration() stands.
    std::vector<std::size_t> filteredEntryIndices() const;
    // The same, without copying them: valid until the next change or query.
    const std::vector<std::size_t>& shownPositions() const;
    // Whether the entry at this position of db().entries passes the filters, without the whole
    // query: a view that follows deltas asks it of the entries they touched.
    bool passesFilters(std::size_t position) const;
    std::vector<TimeEntry> todayEntries() const;
    // The positions in db().entries of the client's entries (only the open ones with `openOnly`),
    // from the index the queries keep: a client's few thousand entries without reading the log.
    // In stored order, or with `byDate` by date, latest first (stored order among equal dates).
    std::vector<std::size_t> entriesOfClient(const std::string& client, bool openOnly,
                                             bool byDate = false) const;
    // Every entry's position by date, latest first (stored order among equal dates), from the
    // same index: sorted once per change of the entries.
    const std::vector<std::size_t>& entriesByDate() const;
    // Where the entries with this id stand in db().entries (one, unless a hand-edited file
    // repeats an id), increasing; found in the index rather than by reading the log.
    std::vector<std::size_t> positionsOf(const Uuid& id) const;
    std::optional<std::size_t> firstPositionOf(const Uuid& id) const;
    // Every entry's id by position in db().entries, from the same index.
    const BlockedVector<Uuid>& entryIds() const { return entryKeys().ids; }

    void toggleInvoiced(const Uuid& id);
    void deleteEntry(const Uuid& id);
    std::optional<Uuid> addEntry(const EntryForm& fields);
    bool updateEntry(const Uuid& id, const EntryForm& fields);
    std::optional<Uuid> duplicateEntry(const Uuid& id);

    void importHarvestCSV();
    void exportCSVBackup();

private:
    // What the queries need of each entry, kept in step with the entries through the document's
    // deltas (rebuilt only after a change they do not name), so that a keystroke in the search box
    // neither case-folds the whole log again nor loads entries that cannot show.
    struct EntryKey {
        std::uint64_t dateHigh = 0; // the date's first 16 bytes, big-endian
        std::uint64_t dateLow = 0;
        Instant createdAt;
        std::uint32_t dateLength = 0;
        std::uint32_t client = 0; // into EntryKeys::clientNames
        std::int32_t day = 0;     // days since 1970-01-01 when the date is a calendar day
        bool dated = false;
        bool invoiced = false;
    };
    struct EntryKeys {
        std::uint64_t generation = 0;
        bool built = false;
        BlockedVector<EntryKey> keys; // one per entry, in stored order
        BlockedVector<Uuid> ids;      // the entries' ids, in the same order
        // Every id of the log, so that an edit finds its entry without reading every id. Not kept
        // while a hand-edited file repeats an id: those look through `ids`.
        IdPlaces places;
        bool repeatedIds = false;
        bool placesFull = false; // to be rebuilt before the next look
        std::vector<std::string> clientNames;
        std::unordered_map<std::string, std::uint32_t> clientIds;
        std::vector<std::size_t> clientCounts; // entries per client id
        bool clientListStale = true;           // a client came or went
        std::vector<std::string> clientList;   // knownClients, sorted
    };
    // Built once a search is typed (or ahead of it on a worker): case-folding the log is the
    // costly part.
    struct SearchTexts {
        std::uint64_t generation = 0;
        bool built = false;
        std::string joined;              // every entry's lower-cased search text, each followed by '\n'
        std::vector<std::size_t> starts; // where each entry's text starts, then joined.size()
    };
    // The last query's rows, followed through small changes instead of sorted again.
    struct Shown {
        std::uint64_t generation = 0;
        bool built = false;
        std::string client;
        bool uninvoicedOnly = false;
        std::string needle;
        std::optional<std::pair<std::int32_t, std::int32_t>> days; // the date range's first and last
        std::vector<std::size_t> order;
    };
    // Each client's entries, in stored order and by date, gathered in one pass over the keys the
    // first time a client's entries are asked for after a change, so that choosing among clients
    // reads only the chosen one's.
    struct ClientEntries {
        std::uint64_t generation = 0;
        bool built = false;
        std::vector<std::vector<std::size_t>> stored;                // by client id
        std::vector<std::optional<std::vector<std::size_t>>> byDate; // sorted when first asked
        std::optional<std::vector<std::size_t>> allByDate;
    };
    // Sorts positions latest date first, keeping their order among equal dates.
    void sortByDate(std::vector<std::size_t>& positions) const;
    const EntryKeys& entryKeys() const;
    const SearchTexts& searchTexts() const;
    const ClientEntries& clientEntries() const;
    EntryKey keyOf(const TimeEntry& entry) const;
    // Keeps `places` in step as the id at `position` becomes `id`.
    void placeId(std::size_t position, const Uuid& id) const;
    void rebuildPlaces() const;
    IdPlaces::Locate locateIds() const;
    void countClient(std::uint32_t client, int step) const;
    void buildSearchTexts(SearchTexts& cache) const;
    bool followDeltas(SearchTexts& cache) const;
    bool shows(std::size_t position, const std::string& needle, std::optional<std::uint32_t> client,
               const std::optional<std::pair<std::int32_t, std::int32_t>>& days) const;
    // Whether the entry at position `ia` shows before the one at `ib`.
    bool comesFirst(const EntryKey& a, std::size_t ia, const EntryKey& b, std::size_t ib) const;
    struct Filters {
        std::string needle;
        std::optional<std::uint32_t> client;
        std::optional<std::pair<std::int32_t, std::int32_t>> days;
    };
    // The filters as the keys read them; nothing when a Custom range in error shows no entry.
    std::optional<Filters> currentFilters() const;

    StateParts& parts_;
    std::string filterClient_{kAllClients};
    bool filterUninvoicedOnly_ = false;
    std::string filterSearch_;
    ReportRange filterRange_ = ReportRange::allTime;
    std::string filterFrom_;
    std::string filterTo_;
    mutable EntryKeys entryKeys_;
    mutable SearchTexts searchTexts_;
    mutable Shown shown_;
    mutable ClientEntries clientEntries_;
    // The search texts folded on a worker after start-up, taken over by the first search.
    mutable std::unique_ptr<SearchTextsWarmer> warmer_;
    const std::vector<std::size_t> noRows_;
};

} // namespace tallyloom
