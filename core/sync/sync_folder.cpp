/*
 * Does the file work of syncing: it writes this computer's own subfolder under the app folder and
 * reads the subfolders of the others. prepare makes the folders and has to succeed before anything
 * is written; then append adds change lines, compact replaces the snapshot and the log, and
 * scanOthers merges changed files into the caller's records. Scans share state kept per computer:
 * file marks that let unchanged files be skipped, the live entry ids of the last snapshot with the
 * log's difference from them, which together give the entry count, and the issues already
 * reported.
 */
#include "sync/sync_folder.h"

#include "database/database_codec.h"
#include "database/file_operations.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <unordered_map>
#include <unordered_set>

namespace tallyloom::sync {
namespace fs = std::filesystem;

namespace {

std::string systemError(const std::string& what, int error) {
    return what + ": " + std::strerror(error);
}

// write may take fewer bytes than asked, so the rest is sent again until nothing is left. On
// false, errno still holds the cause for the caller.
bool writeAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR) {
                continue;
            }
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

// A real folder at `path`, never a link to one; made (mode 0700) when `create` and missing.
std::optional<std::string> ensureFolder(const fs::path& path, bool create) {
    struct stat info {};
    if (::lstat(path.c_str(), &info) != 0) {
        if (errno != ENOENT) {
            return systemError("cannot open " + path.string(), errno);
        }
        if (!create) {
            return "the folder " + path.string() + " is not there";
        }
        // EEXIST is no failure: something may have appeared since the first look, and the second
        // lstat finds out what it is.
        if (::mkdir(path.c_str(), 0700) != 0 && errno != EEXIST) {
            return systemError("cannot make the folder " + path.string(), errno);
        }
        if (::lstat(path.c_str(), &info) != 0) {
            return systemError("cannot open " + path.string(), errno);
        }
    }
    if (S_ISLNK(info.st_mode)) {
        return path.string() + " is a link; Tallyloom writes only into a real folder";
    }
    if (!S_ISDIR(info.st_mode)) {
        return path.string() + " is a file, not a folder";
    }
    return std::nullopt;
}

std::optional<std::string> appendBytes(const fs::path& file, std::string_view bytes) {
    const int fd = ::open(file.c_str(), O_RDWR | O_APPEND | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (fd < 0) {
        return systemError("cannot open " + file.string(), errno);
    }
    std::string out;
    struct stat info {};
    // Stays a line end when the file is empty or cannot be read, so no blank line is added.
    char last = '\n';
    if (::fstat(fd, &info) == 0 && info.st_size > 0 && ::pread(fd, &last, 1, info.st_size - 1) == 1 &&
        last != '\n') {
        // The previous append was cut short: end that line, so this one stays whole.
        out += '\n';
    }
    out += bytes;
    const bool ok = writeAll(fd, out) && ::fsync(fd) == 0;
    const int error = errno;
    if (::close(fd) != 0 || !ok) {
        return systemError("cannot write " + file.string(), ok ? errno : error);
    }
    return std::nullopt;
}

// `padding` bytes (spaces) follow the file's bytes in the text, which is then st_size + padding long.
std::optional<std::pair<std::string, struct stat>> readRegular(const fs::path& path, std::uintmax_t maxSize,
                                                               std::size_t padding = 0) {
    // O_NONBLOCK keeps the open from waiting on a pipe that bears this name; the S_ISREG test then
    // turns it away.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        return std::nullopt;
    }
    struct stat info {};
    std::string bytes;
    bool ok = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
              static_cast<std::uintmax_t>(info.st_size) <= maxSize;
    if (ok) {
        const auto size = static_cast<std::size_t>(info.st_size);
        bytes.resize(size + padding, ' ');
        std::size_t done = 0;
        while (ok && done < size) {
            const ssize_t n = ::read(fd, bytes.data() + done, size - done);
            if (n < 0 && errno == EINTR) {
                continue;
            }
            // Zero bytes before the expected size means the file shrank meanwhile, so the read
            // fails instead of returning a text that ends in filler spaces.
            ok = n > 0;
            done += ok ? static_cast<std::size_t>(n) : 0;
        }
    }
    ::close(fd);
    if (!ok) {
        return std::nullopt;
    }
    // The stat comes from the open descriptor, so it describes the file whose bytes were read even
    // if the path now leads to another.
    return std::pair{std::move(bytes), info};
}

std::int64_t nanos(const struct stat& info) {
    return static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec;
}

// The newest stamp bearing this computer's id, removals included. Its snapshot also holds records
// that others changed last, and those must not count as its own activity; with none of its own,
// the result is the zero stamp.
Stamp latestOf(const Replica& r, const Uuid& computer) {
    Stamp latest{0, 0, computer};
    auto see = [&](const Stamp& s) {
        if (s.computer == computer && s > latest) {
            latest = s;
        }
    };
    for (const auto& [id, record] : r.entries.records()) {
        see(record.stamp);
    }
    for (const auto& [id, slot] : r.invoices) {
        see(slot.stamp);
    }
    for (const auto& [k, slot] : r.rates) {
        see(slot.stamp);
    }
    for (const auto& [k, slot] : r.clients) {
        see(slot.stamp);
    }
    for (const auto& [k, slot] : r.timers) {
        see(slot.stamp);
    }
    for (const auto& [name, s] : r.profileStamps) {
        see(s);
    }
    return latest;
}

} // namespace

std::optional<std::string> readRegularFile(const fs::path& path, std::uintmax_t maxSize) {
    if (auto read = readRegular(path, maxSize)) {
        return std::move(read->first);
    }
    return std::nullopt;
}

SyncFolder::SyncFolder(fs::path chosenFolder, Uuid self)
    : chosen_(std::move(chosenFolder))
    , self_(self) {}

fs::path SyncFolder::root() const {
    return chosen_ / kAppFolder;
}

fs::path SyncFolder::ownFolder() const {
    return root() / self_.toString();
}

std::optional<std::string> SyncFolder::prepare() const {
    // The chosen folder is never made: a missing one may be a drive that is not mounted.
    if (auto problem = ensureFolder(chosen_, false)) {
        return problem;
    }
    if (auto problem = ensureFolder(root(), true)) {
        return problem;
    }
    return ensureFolder(ownFolder(), true);
}

// Rebuilds the state from disk: the snapshot, then the log on top. A snapshot that cannot be
// decoded counts as missing, but the log is still applied. The log's name comes last and wins,
// because a rename appends only a header line.
SyncFolder::Own SyncFolder::readOwn() const {
    Own own;
    if (auto text = readRegularFile(ownFolder() / kSnapshotFile, DatabaseCodec::kMaxDocumentSize)) {
        if (auto read = Snapshot::read(*text, self_); read.contents) {
            own.records = std::move(read.contents->records);
            own.generation = read.contents->generation;
            own.name = std::move(read.contents->name);
            own.hasSnapshot = true;
        }
    }
    if (auto text = readRegularFile(ownFolder() / kChangesFile, kMaxLogSize)) {
        ChangeLog::Contents log = ChangeLog::read(*text, self_);
        own.records.applyAll(log.changes);
        if (log.name) {
            own.name = *log.name;
        }
    }
    return own;
}

// Encodes all lines before opening the file, so one number that is not finite rejects the whole
// batch with nothing written. An empty batch succeeds without touching the folder.
std::optional<std::string> SyncFolder::append(const std::vector<Change>& changes) const {
    std::string lines;
    for (const auto& change : changes) {
        auto line = ChangeLog::encodeLine(change);
        if (!line) {
            return "a change holds a number that is not finite";
        }
        lines += *line;
    }
    if (lines.empty()) {
        return std::nullopt;
    }
    // Not made again when missing: the drive may have gone since prepare.
    if (auto problem = ensureFolder(ownFolder(), false)) {
        return problem;
    }
    return appendBytes(ownFolder() / kChangesFile, lines);
}

std::optional<std::string> SyncFolder::appendHeader(std::string_view name, std::int64_t generation) const {
    if (auto problem = ensureFolder(ownFolder(), false)) {
        return problem;
    }
    return appendBytes(ownFolder() / kChangesFile, ChangeLog::encodeHeaderLine(self_, name, generation));
}

// Replaces the log with a single header line, so the records passed in must already include every
// change logged so far. Encoding comes first: if it fails, both files stay as they were.
std::optional<std::string> SyncFolder::compact(const Replica& records, const ComputerIdentity& self,
                                               std::int64_t generation) const {
    if (auto problem = ensureFolder(ownFolder(), false)) {
        return problem;
    }
    const auto text = Snapshot::encode(records, self, generation);
    if (!text) {
        return "a record holds a number that is not finite";
    }
    PosixFileOperations files;
    const fs::path folder = ownFolder();
    // The snapshot first: a reader that finds the new log beside the old snapshot still has
    // everything, as what it has merged before stays merged.
    if (auto error = replaceFile(files, folder, folder / kSnapshotFile, *text)) {
        return "cannot write the snapshot: " + error->describe();
    }
    if (auto error = replaceFile(files, folder, folder / kChangesFile,
                                 ChangeLog::encodeHeaderLine(self_, self.name, generation))) {
        return "cannot start the change log again: " + error->describe();
    }
    return std::nullopt;
}

// Due once the log outgrows both the snapshot and the minimum. With a snapshot of 300 bytes and a
// minimum of 100, a log of 300 waits and one of 301 is due. A missing log is never due; a missing
// snapshot counts as 0 bytes.
bool SyncFolder::compactionDue() const {
    struct stat log {
    }, snapshot{};
    if (::lstat((ownFolder() / kChangesFile).c_str(), &log) != 0) {
        return false;
    }
    const off_t snapshotSize =
        ::lstat((ownFolder() / kSnapshotFile).c_str(), &snapshot) == 0 ? snapshot.st_size : 0;
    return static_cast<std::uintmax_t>(log.st_size) >
           std::max<std::uintmax_t>(static_cast<std::uintmax_t>(snapshotSize), minimumLog_);
}

// Adds an issue both to the lasting list and to the caller's list of fresh ones. The generation is
// part of the key, so the same line number in a log started again counts as a new issue.
void SyncFolder::report(const Uuid& computer, std::string_view file, std::int64_t generation,
                        const ChangeLog::ReadIssue& issue, std::vector<FolderIssue>& fresh) {
    // Once per line: a line cut short that later arrives spoilt is the same line.
    if (reported_.emplace(computer, std::string(file), generation, issue.line).second) {
        FolderIssue folderIssue{computer, std::string(file), issue};
        issues_.push_back(folderIssue);
        fresh.push_back(std::move(folderIssue));
    }
}

// Merges into the records what changed in the other computers' folders since the last scan. A root
// that cannot be listed yields an empty scan, not an error.
SyncFolder::Scan SyncFolder::scanOthers(Replica& records) {
    Scan scan;
    std::error_code error;
    fs::directory_iterator it(root(), error);
    if (error) {
        return scan;
    }
    std::vector<Uuid> computers;
    for (const auto& item : it) {
        const std::string name = item.path().filename().string();
        const auto id = Uuid::parse(name);
        std::error_code statError;
        // Only folders named by an id in the canonical form, and never through a link.
        if (!id || *id == self_ || name != id->toString() || !item.is_directory(statError) ||
            item.is_symlink(statError)) {
            continue;
        }
        computers.push_back(*id);
    }
    for (const Uuid& id : computers) {
        const fs::path folder = root() / id.toString();
        ComputerSeen& seen = seen_.try_emplace(id, ComputerSeen{id, "", Stamp{0, 0, id}, 0}).first->second;
        Replica::MergeCount count;
        // The snapshot goes first, because the log's entry count is worked out against the live
        // ids taken from it.
        for (const std::string_view file : {kSnapshotFile, kChangesFile}) {
            struct stat info {};
            if (::lstat((folder / file).c_str(), &info) != 0) {
                continue;
            }
            const FileMark mark{info.st_dev, info.st_ino, info.st_size, nanos(info)};
            auto& known = marks_[{id, std::string(file)}];
            if (known == mark) {
                continue;
            }
            const bool isSnapshot = file == kSnapshotFile;
            // A snapshot is decoded in place, after the padding the parser reads beyond the text.
            auto read = isSnapshot ? readRegular(folder / file, DatabaseCodec::kMaxDocumentSize,
                                                 DatabaseCodec::kDecodePadding)
                                   : readRegular(folder / file, kMaxLogSize);
            if (!read) {
                continue; // gone or replaced while being read: the next scan sees it
            }
            // Marks the file actually read, which may be newer than the one lstat saw. Set before
            // decoding, so a snapshot that cannot be decoded is not tried again until it changes.
            known =
                FileMark{read->second.st_dev, read->second.st_ino, read->second.st_size, nanos(read->second)};
            if (isSnapshot) {
                Snapshot::Read snapshot = Snapshot::readPadded(
                    std::string_view(read->first.data(), static_cast<std::size_t>(read->second.st_size)), id);
                if (!snapshot.contents) {
                    // A fixed generation and line make this one issue per computer, however often
                    // its snapshot fails to decode.
                    report(id, file, -1, {*snapshot.issue, 0}, scan.newIssues);
                    continue;
                }
                seen.name = snapshot.contents->name;
                seen.lastChange = std::max(seen.lastChange, latestOf(snapshot.contents->records, id));
                auto& live = snapshotLive_[id];
                live.ids.clear();
                live.ids.reserve(snapshot.contents->records.entries.live().size());
                for (const auto& [entryId, record] : snapshot.contents->records.entries.records()) {
                    if (record.live) {
                        live.ids.push_back(entryId);
                    }
                }
                live.sorted = false;
                const auto merged = records.merge(std::move(snapshot.contents->records));
                count.entries += merged.entries;
                count.others += merged.others;
                // Uses the delta from the last log read until the log's turn comes: 10 live ids
                // and a delta of -2 give 8.
                seen.entryCount = static_cast<std::size_t>(std::max<std::ptrdiff_t>(
                    static_cast<std::ptrdiff_t>(live.ids.size()) + logEntryDelta_[id], 0));
                continue;
            }
            // A changed log is read whole, not from where the last scan ended, so its delta below
            // is assigned and not added up.
            ChangeLog::Contents log = ChangeLog::read(read->first, id);
            for (const auto& issue : log.issues) {
                report(id, file, log.generation.value_or(0), issue, scan.newIssues);
            }
            if (log.name) {
                seen.name = *log.name;
            }
            // Whether each entry the log touches is live at its end.
            std::unordered_map<Uuid, bool> liveInLog;
            const Replica::MergeCount applied = records.applyAll(log.changes);
            count.entries += applied.entries;
            count.others += applied.others;
            for (const auto& change : log.changes) {
                if (change.kind == RecordKind::entry) {
                    if (const auto entryId = Uuid::parse(change.key)) {
                        liveInLog[*entryId] = !change.removed;
                    }
                }
                seen.lastChange = std::max(seen.lastChange, change.stamp);
            }
            auto& live = snapshotLive_[id];
            // Sorting is put off until a log needs the binary search, and done once per snapshot
            // read.
            if (!liveInLog.empty() && !live.sorted) {
                std::sort(live.ids.begin(), live.ids.end());
                live.sorted = true;
            }
            std::ptrdiff_t delta = 0;
            for (const auto& [entryId, isLive] : liveInLog) {
                // Counts an entry only where log and snapshot disagree. With A and B in the
                // snapshot, a log that removes A, edits B and adds C gives -1 + 0 + 1 = 0, so the
                // count stays 2.
                delta += (isLive ? 1 : 0) -
                         (std::binary_search(live.ids.begin(), live.ids.end(), entryId) ? 1 : 0);
            }
            logEntryDelta_[id] = delta;
            seen.entryCount = static_cast<std::size_t>(
                std::max<std::ptrdiff_t>(static_cast<std::ptrdiff_t>(live.ids.size()) + delta, 0));
        }
        if (count.any()) {
            scan.changedBy[id] = count;
        }
        if (seen.lastChange > scan.latestSeen) {
            scan.latestSeen = seen.lastChange;
        }
    }
    return scan;
}

} // namespace tallyloom::sync
