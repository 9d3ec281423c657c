#pragma once

#include "database/app_database.h"
#include "database/backup_set.h"
#include "database/database_codec.h"
#include "database/file_operations.h"
#include "records/instant.h"

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

struct SaveResult {
    std::optional<SaveError> error; // set when the save failed; the previous files then stand
    // Set when the save succeeded but its daily snapshot could not be written.
    std::optional<SaveError> snapshotError;
    bool snapshotWritten = false; // this save wrote the day's snapshot
    explicit operator bool() const { return !error.has_value(); }
};

// What a file offered for restoring is.
enum class BackupKind { daily, beforeImport, beforeRestore, previousSave, setAside, beforeSync };

// A file that a restore could start from, as read through the store's loader.
struct RestoreCandidate {
    std::filesystem::path path;
    BackupKind kind = BackupKind::daily;
    Instant modifiedAt;      // when the file was last written
    std::uintmax_t size = 0; // bytes
    bool readable = false;   // false: listed, but it cannot be chosen
    std::size_t entryCount = 0;
    std::optional<std::string> latestEntryDate; // the latest "date" of its entries, none without entries
};

// Why load() could not start from the files on disk: a file that is there but cannot be read
// now (too many open files, no memory, an I/O error) or a database file that is a symbolic
// link. Unlike a file that was read whole and does not decode, it is never set aside or
// replaced: load() gives the fresh document and every save is refused.
struct LoadFailure {
    std::filesystem::path path;
    std::string message; // a sentence for a dialog and stderr, naming the path and the reason
};

// Where the document of the last load() came from, and what it found on the way.
struct LoadReport {
    enum class Source { file, backup, fresh } source = Source::fresh;
    bool fileUndecodable = false;   // database.json is there but was refused (bad JSON, too large)
    bool backupUndecodable = false; // the same for the backup
    std::optional<LoadFailure> failure;
};

// What a store works through; each empty member means the real thing.
struct StoreOptions {
    std::shared_ptr<FileOperations> files; // every file call; null: the operating system's
    std::function<Instant()> now;          // the clock for the names of kept files; null: the system clock
};

// Where the document lives on disk: loads it (falling back to the backup, then to a fresh
// document) and saves it durably, keeping the previous file as the backup.
class LocalDatabaseStore {
public:
    // Files larger than this are not read: it is the most that the codec reads, and encode
    // refuses to write more, so every acknowledged save loads back.
    static constexpr std::uintmax_t kMaxFileSize = DatabaseCodec::kMaxDocumentSize;
    // Temporary files of a save start with this; the next successful save removes leftovers.
    static constexpr std::string_view kTempPrefix = kTempFilePrefix;

    // Without a path the file is "database.json" in defaultDirectoryURL(). The folder is
    // created (mode 0700) when missing; a failure shows later as a failed save.
    explicit LocalDatabaseStore(std::optional<std::filesystem::path> fileURL = std::nullopt);
    LocalDatabaseStore(std::optional<std::filesystem::path> fileURL, std::shared_ptr<FileOperations> files);
    LocalDatabaseStore(std::optional<std::filesystem::path> fileURL, StoreOptions options);

    // The file's document, else the backup's, else AppDatabase::fresh(). Writes nothing. A file
    // that cannot be read now ends the search: see LoadFailure and lastLoad().
    AppDatabase load();
    // What the last load() found.
    const LoadReport& lastLoad() const { return lastLoad_; }
    // Encodes and writes the document; on failure the previous files stand and the result
    // says which step failed and why.
    SaveResult trySave(const AppDatabase& database);
    // trySave() for callers that need only the outcome.
    bool save(const AppDatabase& database) { return static_cast<bool>(trySave(database)); }

    // Writes the document as it is before an import or a restore as a snapshot in backups/.
    // A failure changes nothing else; the caller goes on and tells the user.
    std::optional<SaveError> writeSnapshotBefore(const AppDatabase& current, SnapshotKind kind);
    // Every snapshot, the backup and every set-aside unreadable file, newest first.
    std::vector<RestoreCandidate> restoreCandidates() const;
    // The document in any file, read and decoded as load() reads database.json.
    std::optional<AppDatabase> loadFile(const std::filesystem::path& path) const;
    const BackupSet& backups() const { return backups_; }

    const std::filesystem::path& fileURL() const { return fileURL_; }
    const std::filesystem::path& backupURL() const { return backupURL_; }
    const std::filesystem::path& directoryURL() const { return directoryURL_; }

    // The failures of load(), in the words every reader of the data folder uses.
    static LoadFailure cannotReadNow(const std::filesystem::path& path, int errorNumber);
    static LoadFailure linkRefused(const std::filesystem::path& path);

    // $XDG_DATA_HOME/Tallyloom, else ~/.local/share/Tallyloom (macOS: ~/Library/Application
    // Support/Tallyloom).
    static std::filesystem::path defaultDirectoryURL();

private:
    // Enough to tell that the file was replaced or edited since it was looked at.
    struct FileIdentity {
        dev_t device;
        ino_t inode;
        off_t size;
        std::int64_t modifiedNanoseconds;
        bool operator==(const FileIdentity&) const = default;
    };
    static FileIdentity identityOf(const struct stat& status);

    // A document read from a file: the document, or whether a file was there that does not
    // decode, or the error number of a read that failed.
    struct DocumentRead {
        std::optional<AppDatabase> db;
        bool undecodable = false;
        int readError = 0;
    };
    DocumentRead readDocument(const std::filesystem::path& path) const;
    DocumentRead readDocumentOrThrow(const std::filesystem::path& path) const;
    std::optional<SaveError> writeDailySnapshot(Instant now);
    SaveResult saveOrThrow(const AppDatabase& database);
    void createDirectory(const std::filesystem::path& path);
    std::optional<std::filesystem::path> keepPrevious(const struct stat& current);
    std::optional<SaveError> setAsideUnreadableFile();
    void restrictMode(const std::filesystem::path& path);
    std::optional<SaveError> writeAtomically(const std::filesystem::path& target, std::string_view bytes);
    std::optional<SaveError> writeTemp(std::string_view bytes, std::filesystem::path& temp);
    void syncDirectory();
    void removeLeftoverTemps();

    std::filesystem::path fileURL_;
    std::filesystem::path backupURL_;
    std::filesystem::path directoryURL_;
    std::shared_ptr<FileOperations> files_;
    std::function<Instant()> now_;
    BackupSet backups_;
    // The file that the last load() found at fileURL but could not read: the next save moves
    // it aside rather than rotating it into the backup, which the document came from.
    std::optional<FileIdentity> unreadableFile_;
    LoadReport lastLoad_;
};

} // namespace tallyloom
