#include "state/entry_log.h"

#include "state/state_parts.h"

#include "records/formatting.h"
#include "records/text.h"

#include <algorithm>
#include <cstdint>
#include <unordered_set>

namespace tallyloom {
namespace {

// An entry's searchable text: its text fields joined by single spaces, lower-cased. ASCII needs
// no Unicode case mapping.
void appendSearchText(const TimeEntry& entry, std::string& out) {
    std::size_t start = out.size();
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
        std::string lowered = text::lowercased(joined);
        out.resize(start);
        out += lowered;
    }
}

// Date descending by code point, then creation descending, then stored order. Packed date
// bytes settle most comparisons without touching the text; longer dates compare as texts.
template <typename Key> bool comesFirst(const Key& a, const Key& b) {
    if (a.dateHigh != b.dateHigh) {
        return a.dateHigh > b.dateHigh;
    }
    if (a.dateLow != b.dateLow) {
        return a.dateLow > b.dateLow;
    }
    if (a.dateLength > 16 || b.dateLength > 16) {
        int order = a.date->compare(*b.date);
        if (order != 0) {
            return order > 0;
        }
    } else if (a.dateLength != b.dateLength) {
        return a.dateLength > b.dateLength;
    }
    if (a.createdAt != b.createdAt) {
        return a.createdAt > b.createdAt;
    }
    return a.index < b.index;
}

std::vector<TimeEntry> copied(const std::vector<const TimeEntry*>& entries) {
    std::vector<TimeEntry> out;
    out.reserve(entries.size());
    for (const TimeEntry* entry : entries) {
        out.push_back(*entry);
    }
    return out;
}

} // namespace

EntryLog::EntryLog(StateParts& parts)
    : parts_(parts) {
    filterTo_ = Formatting::isoDate(parts_.platform.now());
    filterFrom_ = filterTo_.substr(0, 8) + "01";
}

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
    if (!calendarDay(filterFrom_) || !calendarDay(filterTo_)) {
        return "Enter both dates as YYYY-MM-DD.";
    }
    return "The start date is after the end date.";
}

void EntryLog::showReportRow(const ReportRow& row, ReportGrouping grouping) {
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

const EntryLog::SearchTexts& EntryLog::searchTexts() const {
    SearchTexts& cache = searchTexts_;
    const Document& document = parts_.document;
    const EntryList& entries = document.db().entries;
    if (!cache.built || cache.generation != document.entryTextsGeneration()) {
        cache.joined.clear();
        cache.starts.clear();
        cache.starts.reserve(entries.size() + 1);
        for (const TimeEntry& entry : entries) {
            cache.starts.push_back(cache.joined.size());
            appendSearchText(entry, cache.joined);
            cache.joined.push_back('\n');
        }
        cache.starts.push_back(cache.joined.size());
        cache.generation = document.entryTextsGeneration();
        cache.built = true;
    }
    return cache;
}

const EntryLog::EntryKeys& EntryLog::entryKeys() const {
    EntryKeys& cache = entryKeys_;
    const Document& document = parts_.document;
    const EntryList& entries = document.db().entries;
    if (!cache.built || cache.generation != document.entriesGeneration()) {
        cache.keys.clear();
        cache.keys.reserve(entries.size());
        std::size_t i = 0;
        for (const TimeEntry& entry : entries) {
            EntryKey key;
            for (std::size_t b = 0; b < 16; ++b) {
                std::uint64_t byte = b < entry.date.size() ? static_cast<unsigned char>(entry.date[b]) : 0;
                (b < 8 ? key.dateHigh : key.dateLow) |= byte << (8 * (7 - b % 8));
            }
            key.dateLength = entry.date.size();
            key.date = &entry.date;
            key.createdAt = entry.createdAt;
            key.client = &entry.client;
            key.index = i++;
            key.invoiced = entry.invoiced;
            if (std::optional<std::chrono::sys_days> day = calendarDay(entry.date)) {
                key.day = static_cast<std::int32_t>(day->time_since_epoch().count());
                key.dated = true;
            }
            cache.keys.push_back(key);
        }
        cache.generation = document.entriesGeneration();
        cache.built = true;
    }
    return cache;
}

std::vector<std::string> EntryLog::knownClients() const {
    ClientList& cache = clientList_;
    const Document& document = parts_.document;
    if (!cache.built || cache.generation != document.entryTextsGeneration()) {
        std::unordered_set<std::string_view> seen;
        cache.clients.clear();
        for (const TimeEntry& entry : document.db().entries) {
            if (seen.insert(entry.client).second && !text::trimSpaces(entry.client).empty()) {
                cache.clients.push_back(entry.client);
            }
        }
        // std::string compares bytes as unsigned, which for UTF-8 is code point order.
        std::sort(cache.clients.begin(), cache.clients.end());
        cache.generation = document.entryTextsGeneration();
        cache.built = true;
    }
    return cache.clients;
}

std::vector<std::size_t> EntryLog::filteredEntryIndices() const {
    const bool anyDay = filterRange_ == ReportRange::allTime;
    const std::optional<ReportPeriod> period = filterPeriod();
    if (!anyDay && !period) {
        return {};
    }
    const std::string needle = text::lowercased(text::trimWhiteSpace(filterSearch_));
    const std::vector<EntryKey>& keys = entryKeys().keys;
    const EntryList& entries = parts_.document.db().entries;
    const std::size_t count = entries.size();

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
            while (cache.starts[index + 1] <= at) {
                ++index;
            }
            std::size_t next = cache.starts[index + 1];
            if (at + needle.size() < next) {
                found[index] = true;
                at = joined.find(needle, next);
            } else {
                at = joined.find(needle, at + 1);
            }
        }
    }

    const bool anyClient = filterClient_ == kAllClients;
    const std::int32_t from = period ? static_cast<std::int32_t>(period->from.time_since_epoch().count()) : 0;
    const std::int32_t to = period ? static_cast<std::int32_t>(period->to.time_since_epoch().count()) : 0;
    std::vector<EntryKey> shown;
    for (std::size_t i = 0; i < count; ++i) {
        const EntryKey& key = keys[i];
        if ((!needle.empty() && !found[i]) || (filterUninvoicedOnly_ && key.invoiced) ||
            (!anyClient && *key.client != filterClient_) ||
            (!anyDay && (!key.dated || key.day < from || key.day > to))) {
            continue;
        }
        shown.push_back(key);
    }
    std::sort(shown.begin(), shown.end(), comesFirst<EntryKey>);
    std::vector<std::size_t> order;
    order.reserve(shown.size());
    for (const EntryKey& key : shown) {
        order.push_back(key.index);
    }
    return order;
}

std::vector<TimeEntry> EntryLog::filteredEntries() const {
    const EntryList& entries = parts_.document.db().entries;
    std::vector<TimeEntry> rows;
    std::vector<std::size_t> order = filteredEntryIndices();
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
        if (entry.date == today) {
            hits.push_back(&entry);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const TimeEntry* a, const TimeEntry* b) { return a->createdAt > b->createdAt; });
    return copied(hits);
}

void EntryLog::toggleInvoiced(const Uuid& id) {
    Document& document = parts_.document;
    const EntryList& entries = document.db().entries;
    auto found = std::find_if(entries.begin(), entries.end(), [&](const TimeEntry& e) { return e.id == id; });
    if (found == entries.end()) {
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    std::size_t index = static_cast<std::size_t>(found - entries.begin());
    UndoStep step(UndoAction::toggleInvoiced, found->invoiced ? "Mark as Open" : "Mark as Invoiced");
    step.replaced.push_back({index, *found, *found});
    document.change(
        [index](AppDatabase& db) {
            TimeEntry& entry = db.entries[index];
            entry.invoiced = !entry.invoiced;
            // Only an export assigns an invoice number; undoing the mark drops it.
            if (!entry.invoiced) {
                entry.invoiceNumber.reset();
            }
        },
        {}, Document::EntriesChange::invoiceStateOnly);
    step.replaced.front().after = document.db().entries[index];
    document.save();
    parts_.history.record(std::move(step));
}

void EntryLog::deleteEntry(const Uuid& id) {
    ChangeHub::Batch batch(parts_.changes);
    Document& document = parts_.document;
    UndoStep step(UndoAction::deleteEntry, "Delete Entry");
    std::size_t i = 0;
    for (const TimeEntry& entry : document.db().entries) {
        if (entry.id == id) {
            step.removed.push_back({i, entry});
        }
        ++i;
    }
    document.change(
        [&](AppDatabase& db) { erase_if(db.entries, [&](const TimeEntry& e) { return e.id == id; }); }, {},
        Document::EntriesChange::possible);
    parts_.invoice.forgetEntry(id);
    document.save();
    if (step.removed.empty()) {
        return;
    }
    const TimeEntry& gone = step.removed.front().entry;
    std::string message = "Deleted entry for " + gone.client + " / " + gone.project + ".";
    parts_.history.record(std::move(step));
    parts_.banner.showAfterSave(document, std::move(message), false, BannerAction::undo);
}

} // namespace tallyloom
