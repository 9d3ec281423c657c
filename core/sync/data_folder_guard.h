#pragma once

#include "database/local_database_store.h"
#include "sync/conflict_copies.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom::sync {

// Safety nets for a data folder that a sync engine replicates itself (not the supported way,
// but done): a database.json that another computer's copy replaced is merged, never
// overwritten, and the engines' conflict copies are merged and kept in backups/.
class DataFolderGuard {
public:
    explicit DataFolderGuard(LocalDatabaseStore& store)
        : store_(store) {}

    // After a load or a successful save: database.json as this program knows it.
    void remember();

    // When database.json is no longer the file loaded or last saved (same file, same size,
    // same time): what it holds, and `ours` with what only it holds. Nothing when the file is
    // ours, gone, or cannot be read. Called before every save, so that a save never
    // overwrites another computer's copy.
    struct Replaced {
        AppDatabase theirs;
        ConflictCopies::Merged merged;
        bool lacksSomeOfOurs = false; // the file lacks entries we have: it needs ours written
    };
    std::optional<Replaced> readReplacedFile(const AppDatabase& ours) const;

    struct CopiesMerged {
        std::optional<AppDatabase> document; // set when a copy added something
        std::size_t addedEntries = 0;
        std::vector<std::filesystem::path> kept; // where each merged copy now lies in backups/
        std::vector<std::string> problems;       // copies that could not be read or moved
    };
    // Merges every conflict copy of database.json in the data folder into `ours`, then moves it
    // into backups/ under its own name (a number added where that is taken).
    CopiesMerged mergeConflictCopies(const AppDatabase& ours) const;

private:
    struct Identity {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedNanos = 0;
        bool operator==(const Identity&) const = default;
    };
    std::optional<Identity> current() const;

    LocalDatabaseStore& store_;
    std::optional<Identity> known_;
};

} // namespace tallyloom::sync
