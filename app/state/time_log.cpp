#include "state/tallyloom_app_state.h"

#include "records/formatting.h"
#include "records/text.h"

#include <algorithm>
#include <unordered_set>

namespace tallyloom {
namespace {

bool isAscii(std::string_view s) {
    return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

// The searchable text of an entry: its text fields joined by single spaces, lower-cased.
// ASCII needs no Unicode case mapping, which keeps a keystroke over a large log cheap.
void buildSearchText(const TimeEntry& entry, std::string& out) {
    out.clear();
    const std::string* fields[] = {&entry.date,        &entry.client, &entry.project,
                                   &entry.projectCode, &entry.task,   &entry.notes};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        if (i > 0) {
            out.push_back(' ');
        }
        out += *fields[i];
    }
    if (isAscii(out)) {
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c - 'A' + 'a');
            }
        }
    } else {
        out = text::lowercased(out);
    }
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

std::vector<std::string> TallyloomAppState::knownClients() const {
    std::unordered_set<std::string_view> seen;
    std::vector<std::string> clients;
    for (const TimeEntry& entry : db_.entries) {
        if (seen.insert(entry.client).second && !text::trimSpaces(entry.client).empty()) {
            clients.push_back(entry.client);
        }
    }
    // std::string compares bytes as unsigned, which for UTF-8 is code point order.
    std::sort(clients.begin(), clients.end());
    return clients;
}

std::vector<TimeEntry> TallyloomAppState::filteredEntries() const {
    const std::string needle = text::lowercased(text::trimWhiteSpace(filterSearch_));
    const bool anyClient = filterClient_ == kAllClients;
    std::vector<const TimeEntry*> hits;
    std::string searchText;
    for (const TimeEntry& entry : db_.entries) {
        if (!anyClient && entry.client != filterClient_) {
            continue;
        }
        if (filterUninvoicedOnly_ && entry.invoiced) {
            continue;
        }
        if (!needle.empty()) {
            buildSearchText(entry, searchText);
            if (searchText.find(needle) == std::string::npos) {
                continue;
            }
        }
        hits.push_back(&entry);
    }
    std::stable_sort(hits.begin(), hits.end(), [](const TimeEntry* a, const TimeEntry* b) {
        if (a->date != b->date) {
            return a->date > b->date;
        }
        return a->createdAt > b->createdAt;
    });
    return copied(hits);
}

std::vector<TimeEntry> TallyloomAppState::todayEntries() const {
    const std::string today = Formatting::isoDate(platform_.now());
    std::vector<const TimeEntry*> hits;
    for (const TimeEntry& entry : db_.entries) {
        if (entry.date == today) {
            hits.push_back(&entry);
        }
    }
    std::stable_sort(hits.begin(), hits.end(),
                     [](const TimeEntry* a, const TimeEntry* b) { return a->createdAt > b->createdAt; });
    return copied(hits);
}

void TallyloomAppState::toggleInvoiced(const Uuid& id) {
    auto found =
        std::find_if(db_.entries.begin(), db_.entries.end(), [&](const TimeEntry& e) { return e.id == id; });
    if (found == db_.entries.end()) {
        return;
    }
    std::size_t index = static_cast<std::size_t>(found - db_.entries.begin());
    mutateDatabase([index](AppDatabase& db) {
        TimeEntry& entry = db.entries[index];
        entry.invoiced = !entry.invoiced;
        // Only an export assigns an invoice number; undoing the mark drops it.
        if (!entry.invoiced) {
            entry.invoiceNumber.reset();
        }
    });
    saveDatabase();
}

void TallyloomAppState::deleteEntry(const Uuid& id) {
    mutateDatabase(
        [&](AppDatabase& db) { std::erase_if(db.entries, [&](const TimeEntry& e) { return e.id == id; }); });
    announce();
    invSelectedEntryIDs_.erase(id);
    saveDatabase();
}

} // namespace tallyloom
