#pragma once

#include "database/app_database.h"

#include <cstddef>
#include <filesystem>
#include <string_view>
#include <vector>

// For those who sync the data folder itself: the copies of database.json that a sync engine
// makes when two computers changed it while apart.
namespace tallyloom::sync::ConflictCopies {

// Whether `name` is such a copy of `database.json`, in the naming of Syncthing
// ("database.sync-conflict-20261220-161503-K3X2R2T.json"), Nextcloud
// ("database (conflicted copy 2026-12-20 161503).json") or Dropbox
// ("database (Laptop's conflicted copy 2026-12-20).json", also with " (1)" before the ")").
bool isConflictCopyName(std::string_view name);

// The conflict copies in `folder`, regular files only, in name order.
std::vector<std::filesystem::path> find(const std::filesystem::path& folder);

struct Merged {
    AppDatabase document;
    std::size_t addedEntries = 0;
    std::size_t addedInvoices = 0;
    bool changed() const { return addedEntries + addedInvoices > 0 || numberRaised || ratesAdded > 0; }
    bool numberRaised = false;
    std::size_t ratesAdded = 0;
};

// `local` with what only `other` holds: entries and invoice history records by id, remembered
// rates by key, and the larger next invoice number. Nothing of `local` changes or goes, so a
// merge never loses an entry; a deletion made only on the other side comes back.
Merged mergeByEntryId(const AppDatabase& local, const AppDatabase& other);

} // namespace tallyloom::sync::ConflictCopies
