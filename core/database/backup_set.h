#pragma once

#include "database/file_operations.h"
#include "records/instant.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

enum class SnapshotKind { daily, beforeImport, beforeRestore, beforeSync };

// One file of the backups folder, known by its name.
struct Snapshot {
    std::string name;
    SnapshotKind kind = SnapshotKind::daily;
    // "YYYY-MM-DD" for a daily snapshot, "YYYY-MM-DDTHHMMSS" for the others: sorts by time.
    std::string stamp;
    bool operator==(const Snapshot&) const = default;
};

// The snapshots in the folder `backups` of the data folder:
//   database-YYYY-MM-DD.json                        the document before the first save of that local day
//   database-YYYY-MM-DDTHHMMSS-before-import.json   the document before a CSV import (local time)
//   database-YYYY-MM-DDTHHMMSS-before-restore.json  the document before a restore
//   database-YYYY-MM-DDTHHMMSS-before-sync.json     the document before syncing was turned on
// Each is written like database.json (temp file, fsync, rename, mode 0600). After each new
// snapshot the set is pruned to the daily snapshots of the last 14 days that have one, the
// first daily snapshot of each of the last 12 months that have one and the last 10 others.
// Names dated after the day of the write (a clock that was wrong) count as the oldest, and the
// snapshot just written is always kept. Only names of these forms, with days that exist on the
// calendar, are ever removed. Every file call goes through FileOperations.
class BackupSet {
public:
    static constexpr std::size_t kDailyKept = 14;
    static constexpr std::size_t kMonthsKept = 12;
    static constexpr std::size_t kBeforeKept = 10;

    BackupSet(std::filesystem::path folder, std::shared_ptr<FileOperations> files);

    const std::filesystem::path& folder() const { return folder_; }

    // The name's snapshot, or nothing when the name is not one of the three forms.
    static std::optional<Snapshot> parseName(std::string_view name);
    // "database-YYYY-MM-DD.json" for the local calendar day of `at`.
    static std::string dailyName(Instant at);
    // "database-YYYY-MM-DDTHHMMSS-before-import.json" (or -restore) for the local time of `at`.
    static std::string beforeName(Instant at, SnapshotKind kind);
    // The names of `snapshots` that pruning keeps on the local day `today` ("YYYY-MM-DD"; empty:
    // no name is in the future), `justWritten` among them whatever the rules say.
    static std::vector<std::string> keptNames(std::vector<Snapshot> snapshots, std::string_view today,
                                              std::string_view justWritten = {});

    // The snapshots in the folder, oldest first; other files are left out.
    std::vector<Snapshot> list() const;
    bool hasDailyFor(Instant at) const;
    // Writes the day's snapshot of `at` with `bytes`, then prunes.
    std::optional<SaveError> writeDaily(Instant at, std::string_view bytes);
    // Makes the complete, flushed, owner-only file at `source` (in the same file system) the
    // day's snapshot of `at` without copying it: a hard link under a temporary name, renamed
    // into place. Where links fail, its bytes are copied. Then prunes. The store never writes a
    // file in place, so the snapshot keeps its bytes when `source` is later replaced.
    std::optional<SaveError> keepDaily(Instant at, const std::filesystem::path& source,
                                       std::uintmax_t maxSize);
    // Writes a before-import or before-restore snapshot, then prunes. A second one within the
    // same second takes the next free second rather than replacing the first.
    std::optional<SaveError> writeBefore(Instant at, SnapshotKind kind, std::string_view bytes);

private:
    std::optional<SaveError> write(Instant at, const std::string& name, std::string_view bytes);
    std::optional<SaveError> createFolder();
    void syncFolder();
    void prune(Instant now, const std::string& justWritten);

    std::filesystem::path folder_;
    std::shared_ptr<FileOperations> files_;
};

} // namespace tallyloom
