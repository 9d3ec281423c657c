/*
 * Holds the Time Log's filters, answers which entries pass them and in what order, finds entries
 * by client, date or id, and toggles or deletes them. The queries fill caches from const methods:
 * search texts, compact keys, the rows last shown and positions by client. A cache notes the
 * entriesGeneration it stands for; when the document has moved on, the texts, keys and rows replay
 * the recorded deltas if these are known and few, and are built again otherwise. shownPositions()
 * joins them into the visible list. Edits must therefore report deltas that match exactly what
 * they did to the entries.
 */
#include "state/entry_log.h"

#include "state/state_parts.h"

#include "records/formatting.h"
#include "records/text.h"

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <limits>
#include <thread>

namespace tallyloom {
namespace {

// An entry's searchable text: its text fields joined by single spaces, lower-cased. ASCII needs
// no Unicode case mapping.
void appendSearchText(const TimeEntry& entry, std::string& out) {
    // The string may already hold the texts of other entries, so only what is appended from here
    // on is lower-cased.
    std::size_t start = out.size();
    // The order decides which searches can span fields: with client "Acme" and project "Site",
    // "acme site" is a hit and "site acme" is not.
    const std::string* fields[] = {&entry.date,        &entry.client, &entry.project,
                                   &entry.projectCode, &entry.task,   &entry.notes};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            out.push_back(' ');
        }
        out += *fields[i];
    }
    std::string_view joined = std::string_view(out).substr(start);
    if (text::isAscii(joined)) {
        for (std::size_t i = start; i < out.size(); ++i) {
            if (out[i] >= 'A' && out[i] <= 'Z') {
                out[i] = static_cast<char>(out[i] - 'A' + 'a');
            }
        }
    } else {
        // The view points into the string, so the lowered copy is taken before the tail is cut
        // off. The tail is replaced as a whole because case mapping can change its length in
        // bytes.
        std::string lowered = text::lowercased(joined);
        out.resize(start);
        out += lowered;
    }
}

// Copies the entries themselves, so the result stays valid when the document changes.
std::vector<TimeEntry> copied(const std::vector<const TimeEntry*>& entries) {
    std::vector<TimeEntry> out;
    out.reserve(entries.size());
    for (const TimeEntry* entry : entries) {
        out.push_back(*entry);
    }
    return out;
}

// Beyond this many deltas since a cache was built, building it again is as quick.
constexpr std::size_t kMostDeltasFollowed = 256;
// The sentinel client of a key not yet read (a placeholder while deltas are followed).
constexpr std::uint32_t kNoClient = std::numeric_limits<std::uint32_t>::max();

// Folds every entry's search text; gives up early when `stop` is raised.
bool foldAll(const EntryList& entries, std::string& joined, std::vector<std::size_t>& starts,
             const std::atomic<bool>* stop) {
    joined.clear();
    starts.clear();
    // One more start than entries: the last is the end of the joined text, so that entry i reaches
    // from starts[i] to starts[i + 1], separator included. Texts of 5 and 3 bytes give the starts
    // 0, 6 and 10.
    starts.reserve(entries.size() + 1);
    std::size_t i = 0;
    for (const TimeEntry& entry : entries) {
        // Looks at the flag once in 1024 entries. Relaxed order is enough because the flag only
        // asks for an end; the results are read after a join, which does the synchronising.
        if (stop != nullptr && (++i & 1023) == 0 && stop->load(std::memory_order_relaxed)) {
            return false;
        }
        starts.push_back(joined.size());
        appendSearchText(entry, joined);
        joined.push_back('\n');
    }
    starts.push_back(joined.size());
    return true;
}

} // namespace

// Folds the search texts of a snapshot of the entries on a worker thread, so that the first
// search after start-up does not pay for case-folding the whole log.
class SearchTextsWarmer {
public:
    // The worker writes the texts and done_ without a lock, so nobody else may touch them before
    // the thread is joined.
    SearchTextsWarmer(EntryList entries, std::uint64_t generation)
        : entries_(std::move(entries))
        , generation_(generation)
        , thread_([this] { done_ = foldAll(entries_, joined_, starts_, &stop_); }) {}
    ~SearchTextsWarmer() {
        // Raised before the join so that quitting waits for at most about a thousand more entries,
        // not for the whole log.
        stop_ = true;
        thread_.join();
    }
    // The worker holds a pointer to this object, so the object must stay where it was made.
    SearchTextsWarmer(const SearchTextsWarmer&) = delete;
    SearchTextsWarmer& operator=(const SearchTextsWarmer&) = delete;

    // Waits for the worker (it is usually long done), then hands its texts over.
    bool take(std::string& joined, std::vector<std::size_t>& starts, std::uint64_t& generation) {
        thread_.join();
        // The destructor joins again, and joining a thread that was already joined throws. An
        // empty thread gives it something to join.
        thread_ = std::thread([] {});
        if (!done_) {
            return false;
        }
        // The texts are moved out, so they can be taken only once.
        joined = std::move(joined_);
        starts = std::move(starts_);
        generation = generation_;
        return true;
    }

private:
    const EntryList entries_; // shares its chunks with the document; later changes copy theirs
    const std::uint64_t generation_;
    std::string joined_;
    std::vector<std::size_t> starts_;
    bool done_ = false;
    std::atomic<bool> stop_{false};
    std::thread thread_; // last: it starts once everything it touches stands
};

EntryLog::EntryLog(StateParts& parts)
    : parts_(parts) {
    // The custom range starts out as this month so far. The first eight characters of YYYY-MM-DD
    // are the year and month with their dashes, and "01" completes them to the month's first day.
    filterTo_ = Formatting::isoDate(parts_.platform.now());
    filterFrom_ = filterTo_.substr(0, 8) + "01";
    if (!parts_.document.loading()) {
        documentLoaded();
    }
}

void EntryLog::documentLoaded() {
    const Document& document = parts_.document;
    // Worth a thread only where folding is felt; tools and tests fold when they first search.
    if (parts_.platform.savesInBackground() && document.db().entries.size() >= 2000) {
        // The generation goes with the snapshot, so that searchTexts() can catch up on changes
        // made while the worker was folding.
        warmer_ = std::make_unique<SearchTextsWarmer>(document.db().entries, document.entriesGeneration());
    }
}

// Defined here, where SearchTextsWarmer is complete, because destroying warmer_ needs the whole
// type.
EntryLog::~EntryLog() = default;

// Date descending by code point, then creation descending, then stored order. Packed date
// bytes settle most comparisons without touching the text; longer dates compare as texts.
bool EntryLog::comesFirst(const EntryKey& a, std::size_t ia, const EntryKey& b, std::size_t ib) const {
    // The bytes are packed with the first one highest, so comparing the integers gives the same
    // order as comparing the characters.
    if (a.dateHigh != b.dateHigh) {
        return a.dateHigh > b.dateHigh;
    }
    if (a.dateLow != b.dateLow) {
        return a.dateLow > b.dateLow;
    }
    // Here the first 16 bytes are equal. If either date is longer, only the full texts can tell.
    // If neither is, a difference in length means trailing zero bytes, and the longer text is the
    // greater one.
    if (a.dateLength > 16 || b.dateLength > 16) {
        const EntryList& entries = parts_.document.db().entries;
        int order = entries[ia].date.compare(entries[ib].date);
        if (order != 0) {
            return order > 0;
        }
    } else if (a.dateLength != b.dateLength) {
        return a.dateLength > b.dateLength;
    }
    if (a.createdAt != b.createdAt) {
        return a.createdAt > b.createdAt;
    }
    // Makes the order total: no two entries rank equal, so sorting and placing a single row with
    // lower_bound agree on one place.
    return ia < ib;
}

// The setters only store the value and report it. Rows are worked out by the next query, which
// compares the filters with those of the rows it kept.
void EntryLog::setFilterRange(ReportRange range) {
    filterRange_ = range;
    parts_.changes.changed(Change::filters);
}
void EntryLog::setFilterFrom(std::string day) {
    filterFrom_ = std::move(day);
    parts_.changes.changed(Change::filters);
}
void EntryLog::setFilterTo(std::string day) {
    filterTo_ = std::move(day);
    parts_.changes.changed(Change::filters);
}

std::optional<ReportPeriod> EntryLog::filterPeriod() const {
    // Nothing has two meanings: no limit here, and below a range that gives no period. A caller
    // has to look at filterRange_ to tell them apart.
    if (filterRange_ == ReportRange::allTime) {
        return std::nullopt;
    }
    return reportPeriod(filterRange_, localDay(parts_.platform.now()), parts_.reports.firstDayOfWeek(),
                        filterFrom_, filterTo_);
}

std::optional<std::string> EntryLog::filterRangeProblem() const {
    if (filterRange_ != ReportRange::custom || filterPeriod()) {
        return std::nullopt;
    }
    // The custom range gave no period, so a day that does not read is looked for first. When both
    // read, their order is what is left.
    if (!calendarDay(filterFrom_) || !calendarDay(filterTo_)) {
        return "Enter both dates as YYYY-MM-DD.";
    }
    return "The start date is after the end date.";
}

void EntryLog::showReportRow(const ReportRow& row, ReportGrouping grouping) {
    // The fields are set directly and reported once at the end, rather than through the setters,
    // which would each report a change of their own.
    ChangeHub::Batch batch(parts_.changes);
    // The Time Log filters by one client and a search text: a project is its client plus the
    // project's name searched, a task its name searched within the report's client.
    switch (grouping) {
    case ReportGrouping::client:
        filterClient_ = row.client;
        filterSearch_.clear();
        break;
    case ReportGrouping::project:
        filterClient_ = row.client;
        filterSearch_ = row.project;
        break;
    case ReportGrouping::task:
        filterClient_ = parts_.reports.client();
        filterSearch_ = row.task;
        break;
    }
    filterRange_ = parts_.reports.range();
    // The from and to days matter only to a custom range, so for the others the log keeps the days
    // last entered there.
    if (filterRange_ == ReportRange::custom) {
        filterFrom_ = parts_.reports.from();
        filterTo_ = parts_.reports.to();
    }
    // The report counts invoiced time too: show all of the group's entries.
    filterUninvoicedOnly_ = false;
    parts_.changes.changed(Change::filters);
    parts_.selectTab(WorkspaceTab::log);
}

void EntryLog::setFilterClient(std::string value) {
    filterClient_ = std::move(value);
    parts_.changes.changed(Change::filters);
}
void EntryLog::setFilterUninvoicedOnly(bool value) {
    filterUninvoicedOnly_ = value;
    parts_.changes.changed(Change::filters);
}
void EntryLog::setFilterSearch(std::string value) {
    filterSearch_ = std::move(value);
    parts_.changes.changed(Change::filters);
}

void EntryLog::buildSearchTexts(SearchTexts& cache) const {
    // Without a stop flag the folding cannot end early, so its result says nothing new.
    foldAll(parts_.document.db().entries, cache.joined, cache.starts, nullptr);
}

// Brings the texts up to the current entries by replaying deltas. False comes back before anything
// is touched, and the caller then builds them anew.
bool EntryLog::followDeltas(SearchTexts& cache) const {
    const std::optional<EntryDeltas> deltas = parts_.document.entryDeltasSince(cache.generation);
    if (!deltas || deltas->size() > kMostDeltasFollowed) {
        return false;
    }
    // Each entry's text is one segment of the joined text; a change rewrites its segments and
    // moves the starts after them.
    const auto replaceSegments = [&](std::size_t position, std::size_t count, std::size_t newCount,
                                     const std::string& text, const std::vector<std::size_t>& lengths) {
        // With a count of 0 both ends are equal and the text is purely inserted. Position plus
        // count may equal the number of entries, as the final start marks the end.
        const std::size_t from = cache.starts[position];
        const std::size_t to = cache.starts[position + count];
        cache.joined.replace(from, to - from, text);
        // Signed, because a text can shrink. With starts 0, 6 and 10, putting 8 bytes in place of
        // the first 6 shifts by 2 and gives 0, 8 and 12.
        const std::ptrdiff_t shift =
            static_cast<std::ptrdiff_t>(text.size()) - static_cast<std::ptrdiff_t>(to - from);
        std::vector<std::size_t> starts;
        starts.reserve(newCount);
        std::size_t at = from;
        for (std::size_t length : lengths) {
            starts.push_back(at);
            at += length;
        }
        const auto first = cache.starts.begin() + static_cast<std::ptrdiff_t>(position);
        cache.starts.erase(first, first + static_cast<std::ptrdiff_t>(count));
        cache.starts.insert(cache.starts.begin() + static_cast<std::ptrdiff_t>(position), starts.begin(),
                            starts.end());
        // Runs to the end of the list so that the closing start moves too; without that the last
        // entry's length would be wrong.
        for (std::size_t i = position + newCount; i < cache.starts.size(); ++i) {
            cache.starts[i] = static_cast<std::size_t>(static_cast<std::ptrdiff_t>(cache.starts[i]) + shift);
        }
    };
    // The run's insertions and removals first, with empty texts put in...
    for (const EntryDelta& delta : *deltas) {
        // A delta's position counts in the list as it stood at that step, so insertions and
        // removals are replayed in order. The entries can be read only in their present state,
        // which is why their texts wait for the second pass. A bare separator of length 1 holds
        // the place until then.
        if (delta.kind == EntryDelta::Kind::inserted) {
            replaceSegments(delta.position, 0, delta.count, std::string(delta.count, '\n'),
                            std::vector<std::size_t>(delta.count, 1));
        } else if (delta.kind == EntryDelta::Kind::removed) {
            replaceSegments(delta.position, delta.count, 0, {}, {});
        }
    }
    // ... then every entry it put in or changed, read as it is now.
    const EntryList& entries = parts_.document.db().entries;
    for (std::size_t position : touchedPositions(*deltas, true)) {
        std::string text;
        appendSearchText(entries[position], text);
        text.push_back('\n');
        replaceSegments(position, 1, 1, text, {text.size()});
    }
    return true;
}

const EntryLog::SearchTexts& EntryLog::searchTexts() const {
    SearchTexts& cache = searchTexts_;
    const Document& document = parts_.document;
    // The worker's texts serve only the first search. If none can be taken, built stays false and
    // the texts are folded below.
    if (!cache.built && warmer_) {
        cache.built = warmer_->take(cache.joined, cache.starts, cache.generation);
        warmer_.reset();
    }
    // The order of the tests matters: deltas are followed only from texts that exist and are
    // behind. Texts taken from the worker can be behind as well and catch up the same way.
    if (!cache.built || (cache.generation != document.entriesGeneration() && !followDeltas(cache))) {
        buildSearchTexts(cache);
        cache.built = true;
    }
    cache.generation = document.entriesGeneration();
    return cache;
}

EntryLog::EntryKey EntryLog::keyOf(const TimeEntry& entry) const {
    EntryKeys& cache = entryKeys_;
    EntryKey key;
    // Packs the first 16 bytes into two integers, with zero for bytes that are not there. Byte 0
    // is shifted by 56 and byte 7 by 0, then byte 8 by 56 in the second integer. A YYYY-MM-DD date
    // fills the first and puts its last two digits in the second.
    for (std::size_t b = 0; b < 16; ++b) {
        std::uint64_t byte = b < entry.date.size() ? static_cast<unsigned char>(entry.date[b]) : 0;
        (b < 8 ? key.dateHigh : key.dateLow) |= byte << (8 * (7 - b % 8));
    }
    key.dateLength = static_cast<std::uint32_t>(std::min<std::size_t>(entry.date.size(), UINT32_MAX));
    key.createdAt = entry.createdAt;
    // A new client's id is the next index into clientNames and clientCounts, so both must grow
    // together below. Counting the entry is left to the caller.
    auto [found, added] =
        cache.clientIds.try_emplace(entry.client, static_cast<std::uint32_t>(cache.clientNames.size()));
    if (added) {
        cache.clientNames.push_back(entry.client);
        cache.clientCounts.push_back(0);
    }
    key.client = found->second;
    key.invoiced = entry.invoiced;
    // A date that is no calendar day leaves the key undated: the entry then fails each filter by
    // days but still shows for all time.
    if (std::optional<std::chrono::sys_days> day = calendarDay(entry.date)) {
        key.day = static_cast<std::int32_t>(day->time_since_epoch().count());
        key.dated = true;
    }
    return key;
}

void EntryLog::countClient(std::uint32_t client, int step) const {
    EntryKeys& cache = entryKeys_;
    // A placeholder was never counted, so there is nothing to take back.
    if (client == kNoClient) {
        return;
    }
    std::size_t& count = cache.clientCounts[client];
    // Counting down needs a count above 0, which holds as long as each key in the list was counted
    // once. Going from 0 to 1 or from 1 to 0 marks the list stale; from 1 to 2 does not.
    count = step > 0 ? count + 1 : count - 1;
    // The sorted list changes only when a client comes or goes.
    if (count == (step > 0 ? 1u : 0u)) {
        cache.clientListStale = true;
    }
}

// Returns the keys brought up to the current entries. Helpers that read entryKeys_ directly rely
// on this having run since the last change.
const EntryLog::EntryKeys& EntryLog::entryKeys() const {
    EntryKeys& cache = entryKeys_;
    const Document& document = parts_.document;
    const EntryList& entries = document.db().entries;
    if (cache.built && cache.generation == document.entriesGeneration()) {
        return cache;
    }
    std::optional<EntryDeltas> deltas;
    if (cache.built) {
        deltas = document.entryDeltasSince(cache.generation);
    }
    const std::uint64_t generation = document.entriesGeneration();
    if (deltas && deltas->size() <= kMostDeltasFollowed) {
        BlockedVector<EntryKey>& keys = cache.keys;
        for (const EntryDelta& delta : *deltas) {
            if (delta.kind == EntryDelta::Kind::inserted) {
                // Standing for no client, the placeholder takes nothing from the counts when it is
                // replaced below or removed by a later delta of the same run.
                EntryKey placeholder;
                placeholder.client = kNoClient;
                keys.insert(delta.position, delta.count, placeholder);
                cache.ids.insert(delta.position, delta.count, Uuid());
            } else if (delta.kind == EntryDelta::Kind::removed) {
                // Uncounted before the erase, while the keys still tell which clients lose an
                // entry.
                for (std::size_t i = delta.position; i < delta.position + delta.count; ++i) {
                    countClient(keys[i].client, -1);
                }
                keys.erase(delta.position, delta.count);
                cache.ids.erase(delta.position, delta.count);
            }
        }
        // Set before the loop because placeId() stamps each place with it, and the touched
        // positions are those of the current entries.
        cache.generation = generation;
        // Invoice state is part of a key, so the touched positions are asked for without the flag
        // that followDeltas() passes for the texts.
        for (std::size_t position : touchedPositions(*deltas)) {
            // The old key is uncounted before it is overwritten, since the entry may have moved to
            // another client.
            countClient(keys[position].client, -1);
            keys[position] = keyOf(entries[position]);
            countClient(keys[position].client, +1);
            placeId(position, entries[position].id);
        }
    } else {
        // Starting over also drops clients that no longer have entries and deals out new ids. A
        // client id must therefore not be kept across a rebuild.
        cache.keys.clear();
        cache.ids.clear();
        cache.clientNames.clear();
        cache.clientIds.clear();
        cache.clientCounts.clear();
        for (const TimeEntry& entry : entries) {
            const EntryKey key = keyOf(entry);
            cache.keys.push_back(key);
            cache.ids.push_back(entry.id);
            ++cache.clientCounts[key.client];
        }
        cache.clientListStale = true;
        cache.generation = generation;
        // Needs both the ids and the generation in place, as it files each position under that
        // generation.
        rebuildPlaces();
    }
    cache.generation = generation;
    cache.built = true;
    return cache;
}

IdPlaces::Locate EntryLog::locateIds() const {
    // A place keeps the position and the generation it was noted at, and the document works out
    // where that entry stands now. Insertions and removals therefore need no rewriting of the
    // other places.
    return [this](const IdPlaces::Place& place) {
        return parts_.document.positionNow(place.position, place.generation);
    };
}

void EntryLog::rebuildPlaces() const {
    EntryKeys& cache = entryKeys_;
    // A rebuild that fails means an id occurs more than once, and one place per id would then hide
    // entries.
    cache.repeatedIds = !cache.places.rebuild(cache.ids, cache.generation);
    cache.placesFull = false;
}

void EntryLog::placeId(std::size_t position, const Uuid& id) const {
    EntryKeys& cache = entryKeys_;
    // Stored even when the places are out of use, because the search through the ids reads this
    // list.
    cache.ids[position] = id;
    if (cache.repeatedIds || cache.placesFull) {
        return;
    }
    switch (cache.places.place(id, position, cache.generation, locateIds(), cache.ids)) {
    case IdPlaces::Placed::placed:
        break;
    case IdPlaces::Placed::repeated:
        // A hand-edited file's repeated id came back: the ids are searched from now on.
        cache.repeatedIds = true;
        break;
    case IdPlaces::Placed::full:
        // Nothing more is placed until positionsOf() rebuilds the places, so a run of edits
        // without a lookup does not pay for it.
        cache.placesFull = true;
        break;
    }
}
std::vector<std::string> EntryLog::knownClients() const {
    // The cast only reaches the member cache that entryKeys() hands out as const; the document is
    // not touched.
    EntryKeys& cache = const_cast<EntryKeys&>(entryKeys());
    if (cache.clientListStale) {
        cache.clientList.clear();
        // Names stay in the table after their last entry is gone, so the count decides. Names made
        // of spaces alone are left out.
        for (std::size_t id = 0; id < cache.clientNames.size(); ++id) {
            if (cache.clientCounts[id] > 0 && !text::trimSpaces(cache.clientNames[id]).empty()) {
                cache.clientList.push_back(cache.clientNames[id]);
            }
        }
        // std::string compares bytes as unsigned, which for UTF-8 is code point order.
        std::sort(cache.clientList.begin(), cache.clientList.end());
        cache.clientListStale = false;
    }
    return cache.clientList;
}

// Tests one entry against filters already worked out. entryKeys() must have run for the current
// entries, and the position must be within them.
bool EntryLog::shows(std::size_t position, const std::string& needle, std::optional<std::uint32_t> client,
                     const std::optional<std::pair<std::int32_t, std::int32_t>>& days) const {
    const EntryKey& key = entryKeys_.keys[position];
    if ((filterUninvoicedOnly_ && key.invoiced) || (client && key.client != *client) ||
        (days && (!key.dated || key.day < days->first || key.day > days->second))) {
        return false;
    }
    // Comes before searchTexts(), so that without a search the log is not folded at all.
    if (needle.empty()) {
        return true;
    }
    const SearchTexts& cache = searchTexts();
    // The entry's own text, without the separator after it.
    const std::string_view text =
        std::string_view(cache.joined)
            .substr(cache.starts[position], cache.starts[position + 1] - cache.starts[position] - 1);
    return text.find(needle) != std::string_view::npos;
}

std::optional<EntryLog::Filters> EntryLog::currentFilters() const {
    Filters filters;
    if (filterRange_ != ReportRange::allTime) {
        const std::optional<ReportPeriod> period = filterPeriod();
        if (!period) {
            // Nothing means that the custom range gives no period, and then no entry is shown.
            // This differs from days left empty, which puts no limit on the date.
            return std::nullopt;
        }
        filters.days = std::pair{static_cast<std::int32_t>(period->from.time_since_epoch().count()),
                                 static_cast<std::int32_t>(period->to.time_since_epoch().count())};
    }
    // Lower-cased by the same function as the texts it is looked up in; otherwise capitals typed
    // in the search would not match.
    filters.needle = text::lowercased(text::trimWhiteSpace(filterSearch_));
    if (filterClient_ != kAllClients) {
        const EntryKeys& keyCache = entryKeys();
        auto found = keyCache.clientIds.find(filterClient_);
        // A client no entry has: an id that no key holds.
        filters.client = found != keyCache.clientIds.end() ? found->second : kNoClient;
    }
    return filters;
}

bool EntryLog::passesFilters(std::size_t position) const {
    const std::optional<Filters> filters = currentFilters();
    // Called for its effect: with all clients chosen, currentFilters() does not refresh the keys
    // that the next line reads.
    entryKeys();
    return filters && position < entryKeys_.keys.size() &&
           shows(position, filters->needle, filters->client, filters->days);
}

// Returns a copy, since the cached rows are rewritten by later queries.
std::vector<std::size_t> EntryLog::filteredEntryIndices() const {
    return shownPositions();
}

namespace {

bool among(const std::vector<std::size_t>& sorted, std::size_t position) {
    // A run names a handful of entries: looking at each beats a binary search.
    if (sorted.size() <= 8) {
        return std::find(sorted.begin(), sorted.end(), position) != sorted.end();
    }
    // Relies on the touched positions being in ascending order.
    return std::binary_search(sorted.begin(), sorted.end(), position);
}

} // namespace

// Gets the rows in the cheapest way that fits: as they are, moved along with the deltas, narrowed
// by a longer search, or filtered and sorted anew. The reference is to the cache, so a later query
// can change what it holds.
const std::vector<std::size_t>& EntryLog::shownPositions() const {
    const std::optional<Filters> filters = currentFilters();
    if (!filters) {
        // The cached rows are left alone, so they can serve again once the range gives a period.
        return noRows_;
    }
    const std::string& needle = filters->needle;
    const std::optional<std::uint32_t>& client = filters->client;
    const std::optional<std::pair<std::int32_t, std::int32_t>>& days = filters->days;
    const EntryKeys& keyCache = entryKeys();
    const BlockedVector<EntryKey>& keys = keyCache.keys;
    const std::size_t count = keys.size();
    const auto byKeys = [&](std::size_t a, std::size_t b) {
        return comesFirst(keys[a], a, keys[b], b);
    };

    Shown& shown = shown_;
    const Document& document = parts_.document;
    // The client is compared by name because its id can change when the keys are rebuilt.
    const bool sameFilters = shown.built && shown.client == filterClient_ &&
                             shown.uninvoicedOnly == filterUninvoicedOnly_ && shown.needle == needle &&
                             shown.days == days;
    if (sameFilters && shown.generation == document.entriesGeneration()) {
        return shown.order;
    }
    if (sameFilters) {
        const std::optional<EntryDeltas> deltas = document.entryDeltasSince(shown.generation);
        if (deltas && deltas->size() <= kMostDeltasFollowed) {
            // The rows move with the run's insertions and removals in one pass; the entries it put
            // in or changed leave, and are placed again where they pass the filters.
            const std::vector<std::size_t> touched = touchedPositions(*deltas);
            std::vector<std::size_t>& order = shown.order;
            // Afterwards each row holds its entry's current position, or kPositionGone where the
            // entry was removed.
            movePositions(order, *deltas);
            std::size_t kept = 0;
            if (touched.size() == 1) {
                // The usual edit: one entry to take out (it is placed again below).
                const std::size_t only = touched.front();
                // Writes every row but moves on only past those to keep, so a dropped one is
                // overwritten by the next. The write place never overtakes the reading.
                for (std::size_t position : order) {
                    order[kept] = position;
                    kept += position != kPositionGone && position != only;
                }
            } else {
                for (std::size_t position : order) {
                    if (position != kPositionGone && !among(touched, position)) {
                        order[kept++] = position;
                    }
                }
            }
            order.resize(kept);
            for (std::size_t position : touched) {
                // An entry may leave for good here: one just marked as invoiced fails the filter
                // for uninvoiced entries and is not put back.
                if (shows(position, needle, client, days)) {
                    // The search by halves is valid because the remaining rows are still in order:
                    // their keys did not change, and insertions and removals keep their stored
                    // order among themselves.
                    order.insert(std::lower_bound(order.begin(), order.end(), position, byKeys), position);
                }
            }
            shown.generation = document.entriesGeneration();
            return order;
        }
    }

    // A search grown from the last one, with the same other filters, keeps some of the rows
    // already in order: it takes rows out of them instead of sorting (the first keystroke after
    // start-up grows the empty search).
    const bool narrows = shown.built && shown.generation == document.entriesGeneration() &&
                         shown.client == filterClient_ && shown.uninvoicedOnly == filterUninvoicedOnly_ &&
                         shown.days == days && needle.find(shown.needle) != std::string::npos;

    // One pass over all search texts at once. Hits come in increasing position, so the entry
    // they fall in is found by walking forward; a hit that runs past the end of its entry's
    // text is no hit (a needle can hold the separator too).
    std::vector<bool> found;
    if (!needle.empty()) {
        const SearchTexts& cache = searchTexts();
        const std::string_view joined = cache.joined;
        found.assign(count, false);
        std::size_t index = 0;
        std::size_t at = joined.find(needle);
        while (at != std::string_view::npos) {
            // The closing start is the length of the joined text, beyond any hit, so the walk
            // stops inside the list.
            while (cache.starts[index + 1] <= at) {
                ++index;
            }
            std::size_t next = cache.starts[index + 1];
            // With starts 0, 6 and 10, a hit at 7 falls in entry 1, whose text ends before the
            // separator at 9. A needle of 2 bytes ends at 9 and counts; one of 3 would take in the
            // separator and does not.
            if (at + needle.size() < next) {
                found[index] = true;
                // One hit settles the entry, so the search goes on at the next one.
                at = joined.find(needle, next);
            } else {
                // Moves on by a single byte, as a proper hit may overlap the one just refused.
                at = joined.find(needle, at + 1);
            }
        }
    }

    // Whatever contains "acme" also contains "acm", so going from the shorter to the longer search
    // can only remove rows, and what stays is still sorted.
    if (narrows) {
        std::erase_if(shown.order, [&](std::size_t position) { return !needle.empty() && !found[position]; });
    } else {
        // Carries the key with the index, so that sorting compares rows lying side by side instead
        // of looking up each key in the list.
        struct Row {
            EntryKey key;
            std::size_t index;
        };
        std::vector<Row> rows;
        for (std::size_t i = 0; i < count; ++i) {
            const EntryKey& key = keys[i];
            // The same tests as in shows(), with the search result already known. The two must
            // agree, or rows placed by deltas would differ from rows built here.
            if ((!needle.empty() && !found[i]) || (filterUninvoicedOnly_ && key.invoiced) ||
                (client && key.client != *client) ||
                (days && (!key.dated || key.day < days->first || key.day > days->second))) {
                continue;
            }
            rows.push_back({key, i});
        }
        std::sort(rows.begin(), rows.end(),
                  [this](const Row& a, const Row& b) { return comesFirst(a.key, a.index, b.key, b.index); });
        shown.order.clear();
        shown.order.reserve(rows.size());
        for (const Row& row : rows) {
            shown.order.push_back(row.index);
        }
    }
    // The rows are noted together with the filters and generation they were made for; the
    // shortcuts above trust exactly these fields.
    shown.built = true;
    shown.client = filterClient_;
    shown.uninvoicedOnly = filterUninvoicedOnly_;
    shown.needle = needle;
    shown.days = days;
    shown.generation = document.entriesGeneration();
    return shown.order;
}

// Groups the stored positions by client id. Deltas are not followed here: any new generation of
// the keys groups everything again.
const EntryLog::ClientEntries& EntryLog::clientEntries() const {
    const EntryKeys& keys = entryKeys();
    ClientEntries& cache = clientEntries_;
    if (cache.built && cache.generation == keys.generation) {
        return cache;
    }
    // Has a list for every id, including clients without entries, so an id can be used as an index
    // directly.
    cache.stored.assign(keys.clientNames.size(), {});
    for (std::size_t id = 0; id < keys.clientNames.size(); ++id) {
        cache.stored[id].reserve(keys.clientCounts[id]);
    }
    // Walks in stored order, so each client's positions come out ascending.
    keys.keys.forEach([&](std::size_t position, const EntryKey& key) {
        if (key.client != kNoClient) {
            cache.stored[key.client].push_back(position);
        }
    });
    // The sorted lists are made when first asked for, client by client.
    cache.byDate.assign(keys.clientNames.size(), std::nullopt);
    cache.allByDate.reset();
    cache.generation = keys.generation;
    cache.built = true;
    return cache;
}

void EntryLog::sortByDate(std::vector<std::size_t>& positions) const {
    const EntryKeys& keys = entryKeys();
    const EntryList& entries = parts_.document.db().entries;
    // Unlike comesFirst(), the creation time plays no part: entries of the same date keep the
    // order they came in, which for the callers here is stored order. That is why the sort has to
    // be stable.
    std::stable_sort(positions.begin(), positions.end(), [&](std::size_t a, std::size_t b) {
        const EntryKey& x = keys.keys[a];
        const EntryKey& y = keys.keys[b];
        if (x.dateHigh != y.dateHigh) {
            return x.dateHigh > y.dateHigh;
        }
        if (x.dateLow != y.dateLow) {
            return x.dateLow > y.dateLow;
        }
        if (x.dateLength > 16 || y.dateLength > 16) {
            return entries[a].date > entries[b].date;
        }
        return x.dateLength > y.dateLength;
    });
}

// Sorts once per generation and keeps the result. The reference holds until the entries change and
// the lists are grouped again.
const std::vector<std::size_t>& EntryLog::entriesByDate() const {
    ClientEntries& cache = const_cast<ClientEntries&>(clientEntries());
    if (!cache.allByDate) {
        std::vector<std::size_t> sorted(entryKeys().keys.size());
        for (std::size_t i = 0; i < sorted.size(); ++i) {
            sorted[i] = i;
        }
        sortByDate(sorted);
        cache.allByDate = std::move(sorted);
    }
    return *cache.allByDate;
}

std::vector<std::size_t> EntryLog::entriesOfClient(const std::string& client, bool openOnly,
                                                   bool byDate) const {
    const EntryKeys& keys = entryKeys();
    std::vector<std::size_t> out;
    auto found = keys.clientIds.find(client);
    // A client whose last entry was removed is still in the table with a count of 0, so finding
    // the name is not enough.
    if (found == keys.clientIds.end() || keys.clientCounts[found->second] == 0) {
        return out;
    }
    const std::uint32_t id = found->second;
    ClientEntries& cache = const_cast<ClientEntries&>(clientEntries());
    if (byDate && !cache.byDate[id]) {
        std::vector<std::size_t> sorted = cache.stored[id];
        sortByDate(sorted);
        cache.byDate[id] = std::move(sorted);
    }
    const std::vector<std::size_t>& positions = byDate ? *cache.byDate[id] : cache.stored[id];
    // The cached list holds all of the client's entries; open ones are picked on each call, in the
    // same order.
    if (!openOnly) {
        return positions;
    }
    out.reserve(positions.size());
    for (std::size_t position : positions) {
        if (!keys.keys[position].invoiced) {
            out.push_back(position);
        }
    }
    return out;
}

// Gives the positions in ascending order, which deleteEntry() relies on. More than one comes back
// only when entries share an id.
std::vector<std::size_t> EntryLog::positionsOf(const Uuid& id) const {
    const EntryKeys& cache = entryKeys();
    const BlockedVector<Uuid>& ids = cache.ids;
    std::vector<std::size_t> out;
    if (cache.repeatedIds) {
        // Looks through all ids, since each entry with this id has to be found.
        for (std::size_t at = ids.find(id); at < ids.size(); at = ids.find(id, at + 1)) {
            out.push_back(at);
        }
        return out;
    }
    EntryKeys& places = entryKeys_;
    if (places.placesFull) {
        rebuildPlaces();
        // The rebuild may discover a repeated id. The second call then takes the branch above, so
        // it goes no deeper.
        if (places.repeatedIds) {
            return positionsOf(id);
        }
    }
    if (std::optional<std::size_t> at = places.places.find(id, cache.generation, locateIds(), ids)) {
        out.push_back(*at);
        return out;
    }
    // Its place could not be told (the changes since it was placed are too many to keep): the ids
    // tell, once.
    const std::size_t position = ids.find(id);
    if (position < ids.size()) {
        // Noted again at the current generation, so the next lookup of this id need not search.
        placeId(position, id);
        out.push_back(position);
    }
    return out;
}

std::optional<std::size_t> EntryLog::firstPositionOf(const Uuid& id) const {
    const std::vector<std::size_t> at = positionsOf(id);
    if (at.empty()) {
        return std::nullopt;
    }
    // With a repeated id this is the entry stored first, so edits and toggles change that one
    // alone.
    return at.front();
}

std::vector<TimeEntry> EntryLog::filteredEntries() const {
    const EntryList& entries = parts_.document.db().entries;
    std::vector<TimeEntry> rows;
    const std::vector<std::size_t>& order = shownPositions();
    rows.reserve(order.size());
    for (std::size_t index : order) {
        rows.push_back(entries[index]);
    }
    return rows;
}

std::vector<TimeEntry> EntryLog::todayEntries() const {
    const std::string today = Formatting::isoDate(parts_.platform.now());
    std::vector<const TimeEntry*> hits;
    for (const TimeEntry& entry : parts_.document.db().entries) {
        // Compares the text, so a date written in any other form than the ISO one does not count
        // as today.
        if (entry.date == today) {
            hits.push_back(&entry);
        }
    }
    // Newest first; entries created at the same moment stay in stored order.
    std::stable_sort(hits.begin(), hits.end(),
                     [](const TimeEntry* a, const TimeEntry* b) { return a->createdAt > b->createdAt; });
    return copied(hits);
}

// Flips the state of one entry, with the undo step labelled by the state before the flip.
void EntryLog::toggleInvoiced(const Uuid& id) {
    Document& document = parts_.document;
    const EntryList& entries = document.db().entries;
    const std::optional<std::size_t> at = firstPositionOf(id);
    if (!at) {
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    const std::size_t index = *at;
    const auto found = entries.begin() + static_cast<std::ptrdiff_t>(index);
    UndoStep step(UndoAction::toggleInvoiced, found->invoiced ? "Mark as Open" : "Mark as Invoiced");
    // The second copy only fills the place of the result, which is known after the change and put
    // in below.
    step.replaced.push_back({index, *found, *found});
    // Reported as an invoice state change alone, so entryTextsGeneration() stands and positions
    // held by views stay valid.
    document.change(
        [index](AppDatabase& db) {
            TimeEntry& entry = db.entries[index];
            entry.invoiced = !entry.invoiced;
            // Only an export assigns an invoice number; undoing the mark drops it.
            if (!entry.invoiced) {
                entry.invoiceNumber.reset();
            }
        },
        {}, Document::EntriesChange::invoiceStateOnly, EntryDeltas{EntryDelta::updated(index, false)});
    // Read back from the document, so that it includes the dropped invoice number.
    step.replaced.front().after = document.db().entries[index];
    document.save();
    parts_.history.record(std::move(step));
}

// Removes every entry with this id, which can be several when ids are repeated.
void EntryLog::deleteEntry(const Uuid& id) {
    ChangeHub::Batch batch(parts_.changes);
    Document& document = parts_.document;
    UndoStep step(UndoAction::deleteEntry, "Delete Entry");
    const std::vector<std::size_t> at = positionsOf(id);
    for (std::size_t position : at) {
        // Copied with their positions before the change, in ascending order, so the step records
        // where each one stood.
        step.removed.push_back({position, document.db().entries[position]});
    }
    // From the back, so that each position still names the entry it found.
    EntryDeltas removals;
    // The deltas must come in the order of the erasures below. With positions 2 and 5, removing 2
    // first would move the other to 4, and 5 would name a different entry.
    for (auto it = at.rbegin(); it != at.rend(); ++it) {
        removals.push_back(EntryDelta::removed(*it));
    }
    document.change(
        [&](AppDatabase& db) {
            for (auto it = at.rbegin(); it != at.rend(); ++it) {
                db.entries.erase(db.entries.begin() + static_cast<std::ptrdiff_t>(*it));
            }
        },
        {}, Document::EntriesChange::possible, std::move(removals));
    parts_.invoice.forgetEntry(id);
    document.save();
    // No entry had the id, so there is nothing to undo and nothing to tell.
    if (step.removed.empty()) {
        return;
    }
    // Refers into the step, so the message has to be put together before the step is moved into
    // the history.
    const TimeEntry& gone = step.removed.front().entry;
    std::string message = "Deleted entry for " + gone.client + " / " + gone.project + ".";
    parts_.history.record(std::move(step));
    // Offers to undo, so the step is recorded before the banner is asked for.
    parts_.banner.showAfterSave(document, std::move(message), false, BannerAction::undo);
}

} // namespace tallyloom
