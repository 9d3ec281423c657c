#pragma once

#include "sync/change_log.h"
#include "sync/computer_identity.h"
#include "sync/replica.h"
#include "sync/snapshot.h"

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <tuple>
#include <unordered_set>
#include <vector>

namespace tallyloom::sync {

// Something in another computer's files that was skipped.
struct FolderIssue {
    Uuid computer;
    std::string file; // "changes.jsonl" or "snapshot.json"
    ChangeLog::ReadIssue issue;
    bool operator==(const FolderIssue&) const = default;
};

// What the files of one computer hold, as last read.
struct ComputerSeen {
    Uuid id;
    std::string name;
    Stamp lastChange;           // the latest stamp among its own changes
    std::size_t entryCount = 0; // live entries in its latest snapshot and log
    bool operator==(const ComputerSeen&) const = default;
};

// The files inside `<chosen folder>/Tallyloom/`: one folder per computer, named by its id, of
// which this computer writes only its own. Everything else in there is outside input: only
// folders named by an id are read, links are never followed, and nothing is ever written
// outside this computer's own folder.
class SyncFolder {
public:
    static constexpr std::string_view kAppFolder = "Tallyloom";
    static constexpr std::string_view kChangesFile = "changes.jsonl";
    static constexpr std::string_view kSnapshotFile = "snapshot.json";
    // A log may grow to the size of the snapshot (or this much while the snapshot is small)
    // before it is compacted, so a computer's files hold about twice the document at most.
    static constexpr std::uintmax_t kMinimumLogBeforeCompaction = 256 * 1024;
    // Far beyond any real log between two compactions; guards memory against a stray file.
    static constexpr std::uintmax_t kMaxLogSize = 1ULL << 32;

    SyncFolder(std::filesystem::path chosenFolder, Uuid self);

    const std::filesystem::path& chosenFolder() const { return chosen_; }
    std::filesystem::path ownFolder() const;

    // Makes `Tallyloom/<id>/` inside the chosen folder, which must exist; an error in words
    // when it cannot be had (the chosen folder is missing or a link, or a file is in the way).
    std::optional<std::string> prepare() const;

    // This computer's own files, as written before (the snapshot's generation is 0 without one).
    struct Own {
        Replica records;
        std::int64_t generation = 0;
        std::string name;
        bool hasSnapshot = false;
    };
    Own readOwn() const;

    // Appends the lines in one write, after a line feed if the last write was cut short.
    std::optional<std::string> append(const std::vector<Change>& changes) const;
    // The header line of a log that continues snapshot `generation`, appended; once per log and
    // again on a rename.
    std::optional<std::string> appendHeader(std::string_view name, std::int64_t generation) const;
    // Writes the snapshot of `records` atomically, then starts the log again.
    std::optional<std::string> compact(const Replica& records, const ComputerIdentity& self,
                                       std::int64_t generation) const;
    bool compactionDue() const;
    // Tests compact small logs to see many generations.
    void setMinimumLogBeforeCompaction(std::uintmax_t bytes) { minimumLog_ = bytes; }

    // Reads the files of every other computer that changed since the last call and merges them
    // into `records`. Issues come back once each.
    struct Scan {
        std::map<Uuid, Replica::MergeCount> changedBy; // computers whose files changed something
        std::vector<FolderIssue> newIssues;
        Stamp latestSeen; // for the clock
    };
    Scan scanOthers(Replica& records);

    const std::map<Uuid, ComputerSeen>& computersSeen() const { return seen_; }
    const std::vector<FolderIssue>& allIssues() const { return issues_; }

private:
    struct FileMark {
        dev_t device = 0;
        ino_t inode = 0;
        off_t size = 0;
        std::int64_t modifiedNanos = 0;
        bool operator==(const FileMark&) const = default;
    };
    std::filesystem::path root() const;
    void report(const Uuid& computer, std::string_view file, std::int64_t generation,
                const ChangeLog::ReadIssue& issue, std::vector<FolderIssue>& fresh);

    std::filesystem::path chosen_;
    Uuid self_;
    std::uintmax_t minimumLog_ = kMinimumLogBeforeCompaction;
    std::map<std::pair<Uuid, std::string>, FileMark> marks_;
    std::map<Uuid, ComputerSeen> seen_;
    // The live entries of each latest snapshot, sorted once a log needs them.
    struct LiveEntries {
        std::vector<Uuid> ids;
        bool sorted = false;
    };
    std::map<Uuid, LiveEntries> snapshotLive_;
    std::map<Uuid, std::ptrdiff_t> logEntryDelta_; // and what each log adds or takes away
    std::set<std::tuple<Uuid, std::string, std::int64_t, std::size_t>> reported_;
    std::vector<FolderIssue> issues_;
};

// A regular file's mark, never following a link: nothing when it is not a regular file.
std::optional<std::string> readRegularFile(const std::filesystem::path& path, std::uintmax_t maxSize);

} // namespace tallyloom::sync
