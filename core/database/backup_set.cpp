/*
 * Keeps dated copies of the document in one folder, where a file's name is the only record of its
 * kind and time. The names are built from local time and read back by parseName, so both sides
 * must change together. A write makes the folder, puts the file in place under its final name,
 * syncs the folder and only then prunes; a failed write returns before pruning, so it costs no
 * older copy. Pruning parses the names again, lets keptNames choose and unlinks the remaining
 * snapshots.
 */
#include "database/backup_set.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <ctime>
#include <map>
#include <set>
#include <tuple>
#include <utility>

namespace tallyloom {
namespace fs = std::filesystem;

namespace {

constexpr mode_t kFolderMode = 0700;
constexpr std::string_view kPrefix = "database-";
constexpr std::string_view kDailySuffix = ".json";
constexpr std::string_view kBeforeImportSuffix = "-before-import.json";
constexpr std::string_view kBeforeRestoreSuffix = "-before-restore.json";
constexpr std::string_view kBeforeSyncSuffix = "-before-sync.json";

std::tm localParts(Instant at) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(at);
    std::tm parts{};
    tzset(); // localtime_r need not notice a changed TZ by itself
    localtime_r(&seconds, &parts);
    return parts;
}

std::string formatted(Instant at, const char* format) {
    const std::tm parts = localParts(at);
    // The longest format used here gives 17 characters, as in 2025-03-09T140507. strftime leaves
    // the buffer undefined when the text does not fit, so a longer format may need more room.
    char buffer[32];
    std::strftime(buffer, sizeof buffer, format, &parts);
    return buffer;
}

bool digits(std::string_view text, std::size_t from, std::size_t count) {
    if (text.size() < from + count) {
        return false;
    }
    return std::all_of(text.begin() + static_cast<std::ptrdiff_t>(from),
                       text.begin() + static_cast<std::ptrdiff_t>(from + count),
                       [](char c) { return c >= '0' && c <= '9'; });
}

// Checks nothing itself: digits must have accepted the same range first.
int number(std::string_view text, std::size_t from, std::size_t count) {
    int value = 0;
    for (std::size_t i = from; i < from + count; ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

// "YYYY-MM-DD" of a real day of the calendar: "2025-02-31" is no snapshot's name.
bool isDay(std::string_view text) {
    if (text.size() != 10 || !digits(text, 0, 4) || text[4] != '-' || !digits(text, 5, 2) || text[7] != '-' ||
        !digits(text, 8, 2)) {
        return false;
    }
    const std::chrono::year_month_day day{std::chrono::year(number(text, 0, 4)),
                                          std::chrono::month(static_cast<unsigned>(number(text, 5, 2))),
                                          std::chrono::day(static_cast<unsigned>(number(text, 8, 2)))};
    return day.ok();
}

// "HHMMSS" of a real clock time (a leap second allowed).
bool isTime(std::string_view text) {
    return text.size() == 6 && digits(text, 0, 6) && number(text, 0, 2) < 24 && number(text, 2, 2) < 60 &&
           number(text, 4, 2) <= 60;
}

} // namespace

// A null `files` selects the shared POSIX operations.
BackupSet::BackupSet(fs::path folder, std::shared_ptr<FileOperations> files)
    : folder_(std::move(folder))
    , files_(files ? std::move(files) : PosixFileOperations::shared()) {}

std::optional<Snapshot> BackupSet::parseName(std::string_view name) {
    if (!name.starts_with(kPrefix)) {
        return std::nullopt;
    }
    std::string_view rest = name.substr(kPrefix.size());
    // The exact length keeps the forms apart, since the other suffixes end in ".json" too: a daily
    // name leaves 10 + 5 = 15 characters here, a before-import name 17 + 19 = 36.
    if (rest.size() == 10 + kDailySuffix.size() && rest.ends_with(kDailySuffix) &&
        isDay(rest.substr(0, 10))) {
        return Snapshot{std::string(name), SnapshotKind::daily, std::string(rest.substr(0, 10))};
    }
    for (auto [suffix, kind] : {std::pair{kBeforeImportSuffix, SnapshotKind::beforeImport},
                                std::pair{kBeforeRestoreSuffix, SnapshotKind::beforeRestore},
                                std::pair{kBeforeSyncSuffix, SnapshotKind::beforeSync}}) {
        // 17 is the day (10), the 'T' and the time (6). The length is tested first, which keeps
        // the fixed positions after it in bounds.
        if (rest.size() == 17 + suffix.size() && rest.ends_with(suffix) && isDay(rest.substr(0, 10)) &&
            rest[10] == 'T' && isTime(rest.substr(11, 6))) {
            return Snapshot{std::string(name), kind, std::string(rest.substr(0, 17))};
        }
    }
    return std::nullopt;
}

std::string BackupSet::dailyName(Instant at) {
    return std::string(kPrefix) + formatted(at, "%Y-%m-%d") + std::string(kDailySuffix);
}

std::string BackupSet::beforeName(Instant at, SnapshotKind kind) {
    const std::string_view suffix = kind == SnapshotKind::beforeRestore ? kBeforeRestoreSuffix
                                    : kind == SnapshotKind::beforeSync  ? kBeforeSyncSuffix
                                                                        : kBeforeImportSuffix;
    return std::string(kPrefix) + formatted(at, "%Y-%m-%dT%H%M%S") + std::string(suffix);
}

// The result is the union of separate rules, so one daily file may count both among the newest and
// as its month's first. Fewer files than a rule allows means that rule keeps them all.
std::vector<std::string> BackupSet::keptNames(std::vector<Snapshot> snapshots, std::string_view today,
                                              std::string_view justWritten) {
    // Names dated after today come from a clock that was wrong: they count as the oldest, so
    // they never push out the copies of the days that really passed.
    const auto present = [today](const Snapshot& snapshot) {
        // Dates in this form compare as text in calendar order. The stamp is cut to its day
        // because "2025-03-09T140507" would otherwise compare greater than the day "2025-03-09"
        // and look like the future.
        return today.empty() || std::string_view(snapshot.stamp).substr(0, 10) <= today;
    };
    std::sort(snapshots.begin(), snapshots.end(), [&present](const Snapshot& a, const Snapshot& b) {
        // false sorts before true, which puts the names from the future at the old end.
        return std::tuple(present(a), a.stamp, a.name) < std::tuple(present(b), b.stamp, b.name);
    });
    std::set<std::string> kept;
    if (!justWritten.empty()) {
        kept.insert(std::string(justWritten));
    }
    // These pointers, and those in firstOfMonth, point into `snapshots`, which must not be sorted
    // or resized from here on.
    std::vector<const Snapshot*> daily;
    std::vector<const Snapshot*> before;
    // (present, "YYYY-MM") -> the month's earliest daily snapshot, the wrong clock's months first.
    std::map<std::pair<bool, std::string>, const Snapshot*> firstOfMonth;
    for (const Snapshot& snapshot : snapshots) {
        if (snapshot.kind == SnapshotKind::daily) {
            daily.push_back(&snapshot);
            // try_emplace leaves an existing key alone and the loop runs oldest first, so of
            // 2025-03-02 and 2025-03-09 the former stays as the first of 2025-03.
            firstOfMonth.try_emplace(std::pair(present(snapshot), snapshot.stamp.substr(0, 7)), &snapshot);
        } else {
            before.push_back(&snapshot);
        }
    }
    const auto keepNewest = [&kept](const std::vector<const Snapshot*>& oldestFirst, std::size_t count) {
        for (auto it = oldestFirst.rbegin(); it != oldestFirst.rend() && count > 0; ++it, --count) {
            kept.insert((*it)->name);
        }
    };
    keepNewest(daily, kDailyKept);
    keepNewest(before, kBeforeKept);
    std::size_t months = kMonthsKept;
    // Walking backwards meets the real months first, newest to oldest; months from a wrong clock
    // only get the places left over.
    for (auto it = firstOfMonth.rbegin(); it != firstOfMonth.rend() && months > 0; ++it, --months) {
        kept.insert(it->second->name);
    }
    // The set hands the names out in ascending order, which the binary search in prune depends on.
    return {kept.begin(), kept.end()};
}

std::vector<Snapshot> BackupSet::list() const {
    std::vector<Snapshot> snapshots;
    for (const std::string& name : files_->listDirectory(folder_)) {
        if (std::optional<Snapshot> snapshot = parseName(name)) {
            snapshots.push_back(std::move(*snapshot));
        }
    }
    // A daily stamp is a prefix of the longer stamps of its day, so the daily snapshot comes
    // before that day's others. The name settles equal stamps.
    std::sort(snapshots.begin(), snapshots.end(), [](const Snapshot& a, const Snapshot& b) {
        return a.stamp != b.stamp ? a.stamp < b.stamp : a.name < b.name;
    });
    return snapshots;
}

// Any lstat failure, not just a missing file, counts as having no snapshot.
bool BackupSet::hasDailyFor(Instant at) const {
    struct stat status {};
    return files_->lstat(folder_ / dailyName(at), status) == 0;
}

std::optional<SaveError> BackupSet::writeDaily(Instant at, std::string_view bytes) {
    return write(at, dailyName(at), bytes);
}

std::optional<SaveError> BackupSet::keepDaily(Instant at, const fs::path& source, std::uintmax_t maxSize) {
    if (std::optional<SaveError> error = createFolder()) {
        return error;
    }
    const fs::path temp = folder_ / randomTempName();
    // link refuses a name that already exists, so the link is made under a temporary name and
    // rename then replaces an earlier snapshot of the day in one step.
    if (files_->link(source, temp) == 0) {
        if (files_->rename(temp, folder_ / dailyName(at)) != 0) {
            // errno is saved before unlink, which may overwrite it.
            const SaveError error{SaveStep::rename, errno};
            files_->unlink(temp);
            return error;
        }
        syncFolder();
        prune(at, dailyName(at));
        return std::nullopt;
    }
    // Any link failure leads here, whatever its cause. writeDaily then does its own syncing and
    // pruning.
    std::optional<std::string> bytes = readWholeFile(*files_, source, maxSize);
    if (!bytes) {
        return SaveError{SaveStep::read, errno};
    }
    return writeDaily(at, *bytes);
}

// Tries up to 60 names, one second apart: if 140507 is taken, the next is 140508. Only ENOENT
// proves a name free; another lstat failure counts as taken, so a folder that cannot be examined
// ends in EEXIST.
std::optional<SaveError> BackupSet::writeBefore(Instant at, SnapshotKind kind, std::string_view bytes) {
    for (int second = 0; second < 60; ++second) {
        const std::string name = beforeName(at + std::chrono::seconds(second), kind);
        struct stat status {};
        if (files_->lstat(folder_ / name, status) != 0 && errno == ENOENT) {
            // The unshifted `at` goes along as the day to prune by. A name moved past midnight,
            // from 235959 to 000000, is then dated tomorrow and survives this prune only as the
            // one just written.
            return write(at, name, bytes);
        }
    }
    return SaveError{SaveStep::createTemp, EEXIST};
}

std::optional<SaveError> BackupSet::createFolder() {
    struct stat status {};
    if (files_->lstat(folder_, status) == 0) {
        // lstat does not follow links, so a symbolic link in the folder's place is refused with
        // ENOTDIR, even one that leads to a folder.
        return S_ISDIR(status.st_mode) ? std::nullopt
                                       : std::optional<SaveError>(SaveError{SaveStep::createFolder, ENOTDIR});
    }
    // EEXIST is no error, as another process may have made the folder since the lstat.
    if (files_->mkdir(folder_, kFolderMode) != 0 && errno != EEXIST) {
        return SaveError{SaveStep::createFolder, errno};
    }
    return std::nullopt;
}

std::optional<SaveError> BackupSet::write(Instant at, const std::string& name, std::string_view bytes) {
    if (std::optional<SaveError> error = createFolder()) {
        return error;
    }
    if (std::optional<SaveError> error = replaceFile(*files_, folder_, folder_ / name, bytes)) {
        return error;
    }
    syncFolder();
    prune(at, name);
    return std::nullopt;
}

// Makes the rename durable; a file system that refuses fsync on a folder does not fail it.
void BackupSet::syncFolder() {
    if (FileHandle folder(*files_, files_->openDirectory(folder_)); folder.isOpen()) {
        files_->fsync(folder.get());
    }
}

// Failures are ignored: a snapshot left over is removed by the next prune.
void BackupSet::prune(Instant now, const std::string& justWritten) {
    std::vector<Snapshot> snapshots;
    for (const std::string& name : files_->listDirectory(folder_)) {
        if (std::optional<Snapshot> snapshot = parseName(name)) {
            // This deletes by prefix alone, so prune must run after the caller's own rename, never
            // while its temporary file is still needed.
            snapshots.push_back(std::move(*snapshot));
        } else if (name.starts_with(kTempFilePrefix)) {
            files_->unlink(folder_ / name); // a snapshot write that was killed before its rename
        }
    }
    // keptNames sorts a copy of its own; the list here stays intact for the loop below.
    const std::vector<std::string> kept = keptNames(snapshots, formatted(now, "%Y-%m-%d"), justWritten);
    for (const Snapshot& snapshot : snapshots) {
        if (!std::binary_search(kept.begin(), kept.end(), snapshot.name)) {
            files_->unlink(folder_ / snapshot.name);
        }
    }
}

} // namespace tallyloom
