#include "database/local_database_store.h"

#include "database/database_codec.h"
#include "records/time_entry.h"
#include "records/uuid.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <exception>
#include <memory>
#include <string>
#include <system_error>

namespace tallyloom {
namespace fs = std::filesystem;

namespace {

constexpr mode_t kFileMode = kPrivateFileMode;
constexpr mode_t kDirectoryMode = 0700;

fs::path homeDirectory() {
    if (const char* home = std::getenv("HOME"); home != nullptr && home[0] != '\0') {
        return home;
    }
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::string buffer(size > 0 ? static_cast<std::size_t>(size) : 16384, '\0');
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr) {
        return found->pw_dir;
    }
    std::error_code error;
    fs::path current = fs::current_path(error);
    return error ? fs::path("/") : current;
}

// "20250314T092653Z": sorts by time and holds no characters that file systems reject.
std::string compactUtcTimestamp(Instant instant) {
    const std::time_t now = std::chrono::system_clock::to_time_t(instant);
    std::tm parts{};
    gmtime_r(&now, &parts);
    char buffer[32];
    std::strftime(buffer, sizeof buffer, "%Y%m%dT%H%M%SZ", &parts);
    return buffer;
}

SaveError failedAt(SaveStep step) {
    return SaveError{step, errno};
}

SaveResult failure(SaveError error) {
    SaveResult result;
    result.error = error;
    return result;
}

} // namespace

LocalDatabaseStore::LocalDatabaseStore(std::optional<fs::path> fileURL)
    : LocalDatabaseStore(std::move(fileURL), PosixFileOperations::shared()) {}

LocalDatabaseStore::LocalDatabaseStore(std::optional<fs::path> fileURL, std::shared_ptr<FileOperations> files)
    : LocalDatabaseStore(std::move(fileURL), StoreOptions{std::move(files), nullptr}) {}

LocalDatabaseStore::LocalDatabaseStore(std::optional<fs::path> fileURL, StoreOptions options)
    : files_(options.files ? std::move(options.files) : PosixFileOperations::shared())
    , now_(options.now ? std::move(options.now) : [] { return std::chrono::system_clock::now(); })
    , backups_(fs::path(), files_) {
    if (fileURL) {
        fileURL_ = std::move(*fileURL);
        directoryURL_ = fileURL_.parent_path();
        if (directoryURL_.empty()) {
            directoryURL_ = ".";
        }
    } else {
        directoryURL_ = defaultDirectoryURL();
        fileURL_ = directoryURL_ / "database.json";
    }
    backupURL_ = directoryURL_ / "database.json.bak";
    backups_ = BackupSet(directoryURL_ / "backups", files_);
    createDirectory(directoryURL_);
}

fs::path LocalDatabaseStore::defaultDirectoryURL() {
#ifdef __APPLE__
    return homeDirectory() / "Library" / "Application Support" / "Tallyloom";
#else
    // A relative XDG_DATA_HOME is invalid and must be ignored.
    if (const char* data = std::getenv("XDG_DATA_HOME"); data != nullptr && data[0] == '/') {
        return fs::path(data) / "Tallyloom";
    }
    return homeDirectory() / ".local" / "share" / "Tallyloom";
#endif
}

LocalDatabaseStore::FileIdentity LocalDatabaseStore::identityOf(const struct stat& status) {
    return {status.st_dev, status.st_ino, status.st_size,
            static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

AppDatabase LocalDatabaseStore::load() {
    unreadableFile_.reset();
    lastLoad_ = LoadReport();
    const auto fail = [this](LoadFailure failure) {
        lastLoad_.failure = std::move(failure);
        return AppDatabase::fresh();
    };
    struct stat status {};
    if (files_->lstat(fileURL_, status) != 0 && errno != ENOENT) {
        return fail(cannotReadNow(fileURL_, errno));
    }
    // A save replaces the name, so through a link it would silently stop updating the link's
    // target; the user decides where the file lives.
    if (S_ISLNK(status.st_mode)) {
        return fail(linkRefused(fileURL_));
    }
    DocumentRead file = readDocument(fileURL_);
    if (file.db) {
        lastLoad_.source = LoadReport::Source::file;
        return std::move(*file.db);
    }
    if (file.readError != 0) {
        return fail(cannotReadNow(fileURL_, file.readError));
    }
    lastLoad_.fileUndecodable = file.undecodable;
    if (file.undecodable && S_ISREG(status.st_mode)) {
        unreadableFile_ = identityOf(status);
    }
    DocumentRead backup = readDocument(backupURL_);
    if (backup.db) {
        lastLoad_.source = LoadReport::Source::backup;
        return std::move(*backup.db);
    }
    // Starting fresh now would let the next saves push the backup out of rotation.
    if (backup.readError != 0) {
        unreadableFile_.reset();
        return fail(cannotReadNow(backupURL_, backup.readError));
    }
    lastLoad_.backupUndecodable = backup.undecodable;
    return AppDatabase::fresh();
}

LoadFailure LocalDatabaseStore::linkRefused(const fs::path& path) {
    return LoadFailure{path, "The database " + path.string() +
                                 " is a symbolic link. Tallyloom does not save through links; put the file "
                                 "itself (or a copy) in its place."};
}

LoadFailure LocalDatabaseStore::cannotReadNow(const fs::path& path, int errorNumber) {
    return LoadFailure{path, "The database " + path.string() + " cannot be read now (" +
                                 std::generic_category().message(errorNumber) +
                                 "). It is left untouched; Tallyloom starts once it can be read."};
}

LocalDatabaseStore::DocumentRead LocalDatabaseStore::readDocument(const fs::path& path) const {
    // Running out of memory on a huge document is a read that failed now, never an exception.
    try {
        return readDocumentOrThrow(path);
    } catch (const std::exception&) {
        DocumentRead failed;
        failed.readError = ENOMEM;
        return failed;
    }
}

LocalDatabaseStore::DocumentRead LocalDatabaseStore::readDocumentOrThrow(const fs::path& path) const {
    DocumentRead result;
    FileHandle file(*files_, files_->openForReading(path));
    if (!file.isOpen()) {
        result.readError = errno == ENOENT ? 0 : errno;
        return result;
    }
    struct stat status {};
    if (files_->fstat(file.get(), status) != 0) {
        result.readError = errno;
        return result;
    }
    // Too large is refused from the size alone: reading it would never make it a document.
    if (!S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uintmax_t>(status.st_size) > kMaxFileSize) {
        result.undecodable = true;
        return result;
    }
    const auto capacity = static_cast<std::size_t>(status.st_size);
    // Left uninitialised: the parser needs padding after the text, not zeroes.
    std::unique_ptr<char[]> buffer(new char[capacity + DatabaseCodec::kDecodePadding]);
    std::size_t size = 0;
    while (size < capacity) {
        const ssize_t got = files_->read(file.get(), buffer.get() + size, capacity - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got < 0) {
            result.readError = errno;
            return result;
        }
        if (got == 0) {
            break; // the file shrank since fstat; take what is there
        }
        size += static_cast<std::size_t>(got);
    }
    file.close();
    result.db =
        DatabaseCodec::decodePadded(std::string_view(buffer.get(), size), [&buffer] { buffer.reset(); });
    result.undecodable = !result.db;
    return result;
}

void LocalDatabaseStore::createDirectory(const fs::path& path) {
    struct stat status {};
    if (path.empty() || files_->lstat(path, status) == 0) {
        return;
    }
    if (path.has_parent_path() && path.parent_path() != path) {
        createDirectory(path.parent_path());
    }
    files_->mkdir(path, kDirectoryMode);
}

SaveResult LocalDatabaseStore::trySave(const AppDatabase& database) {
    // Only memory can run out here; a temp file left by that goes with the next save.
    try {
        return saveOrThrow(database);
    } catch (const std::exception&) {
        return failure(SaveError{SaveStep::memory, ENOMEM});
    }
}

SaveResult LocalDatabaseStore::saveOrThrow(const AppDatabase& database) {
    if (lastLoad_.failure) {
        return failure(SaveError{SaveStep::notLoaded, 0});
    }
    std::optional<std::string> bytes = DatabaseCodec::encode(database);
    if (!bytes) {
        return failure(SaveError{SaveStep::encode, 0});
    }
    createDirectory(directoryURL_);
    struct stat current {};
    // The previous file under a temporary name, renamed over the backup only once the new
    // file is in place: a failed save then leaves the backup as it was, and the two names
    // never share an inode (which would make every later backup rename a no-op).
    std::optional<fs::path> previous;
    if (files_->lstat(fileURL_, current) == 0) {
        if (unreadableFile_ && *unreadableFile_ == identityOf(current)) {
            if (std::optional<SaveError> error = setAsideUnreadableFile()) {
                return failure(*error);
            }
            // The backup was not rotated; whatever mode it was given by hand, it holds data.
            restrictMode(backupURL_);
        } else {
            previous = keepPrevious(current);
        }
    }
    unreadableFile_.reset();
    if (std::optional<SaveError> error = writeAtomically(fileURL_, *bytes)) {
        if (previous) {
            files_->unlink(*previous);
        }
        return failure(*error);
    }
    // Without the rename the backup stays one generation older; the save has succeeded.
    bool rotated = false;
    if (previous) {
        rotated = files_->rename(*previous, backupURL_) == 0;
        if (!rotated) {
            files_->unlink(*previous);
            restrictMode(backupURL_);
        }
    }
    syncDirectory();
    SaveResult result;
    // The day's first save keeps the document as it was before it: the backup just rotated.
    // Without a rotation there is nothing to keep yet; a later save of the day tries again.
    if (rotated) {
        const Instant now = now_();
        if (!backups_.hasDailyFor(now)) {
            result.snapshotError = writeDailySnapshot(now);
            result.snapshotWritten = !result.snapshotError;
        }
    }
    removeLeftoverTemps();
    return result;
}

std::optional<SaveError> LocalDatabaseStore::writeDailySnapshot(Instant now) {
    // The save itself has succeeded: nothing here may turn it into a failure.
    try {
        return backups_.keepDaily(now, backupURL_, kMaxFileSize);
    } catch (const std::exception&) {
        return SaveError{SaveStep::memory, ENOMEM};
    }
}

std::optional<SaveError> LocalDatabaseStore::writeSnapshotBefore(const AppDatabase& current,
                                                                 SnapshotKind kind) {
    try {
        std::optional<std::string> bytes = DatabaseCodec::encode(current);
        if (!bytes) {
            return SaveError{SaveStep::encode, 0};
        }
        createDirectory(directoryURL_);
        return backups_.writeBefore(now_(), kind, *bytes);
    } catch (const std::exception&) {
        return SaveError{SaveStep::memory, ENOMEM};
    }
}

std::optional<AppDatabase> LocalDatabaseStore::loadFile(const fs::path& path) const {
    return readDocument(path).db;
}

std::vector<RestoreCandidate> LocalDatabaseStore::restoreCandidates() const {
    std::vector<std::pair<fs::path, BackupKind>> found;
    for (const Snapshot& snapshot : backups_.list()) {
        const BackupKind kind = snapshot.kind == SnapshotKind::daily          ? BackupKind::daily
                                : snapshot.kind == SnapshotKind::beforeImport ? BackupKind::beforeImport
                                : snapshot.kind == SnapshotKind::beforeSync   ? BackupKind::beforeSync
                                                                              : BackupKind::beforeRestore;
        found.emplace_back(backups_.folder() / snapshot.name, kind);
    }
    found.emplace_back(backupURL_, BackupKind::previousSave);
    const std::string asidePrefix = fileURL_.filename().string() + ".unreadable-";
    for (const std::string& name : files_->listDirectory(directoryURL_)) {
        if (name.starts_with(asidePrefix)) {
            found.emplace_back(directoryURL_ / name, BackupKind::setAside);
        }
    }
    std::vector<RestoreCandidate> candidates;
    for (const auto& [path, kind] : found) {
        struct stat status {};
        if (files_->lstat(path, status) != 0 || !S_ISREG(status.st_mode)) {
            continue;
        }
        RestoreCandidate candidate;
        candidate.path = path;
        candidate.kind = kind;
        candidate.modifiedAt = Instant(std::chrono::duration_cast<Instant::duration>(
            std::chrono::seconds(status.st_mtim.tv_sec) + std::chrono::nanoseconds(status.st_mtim.tv_nsec)));
        candidate.size = static_cast<std::uintmax_t>(status.st_size);
        if (std::optional<AppDatabase> db = readDocument(path).db) {
            candidate.readable = true;
            candidate.entryCount = db->entries.size();
            for (const TimeEntry& entry : db->entries) {
                if (!candidate.latestEntryDate || entry.date > *candidate.latestEntryDate) {
                    candidate.latestEntryDate = entry.date;
                }
            }
        }
        candidates.push_back(std::move(candidate));
    }
    std::stable_sort(
        candidates.begin(), candidates.end(),
        [](const RestoreCandidate& a, const RestoreCandidate& b) { return a.modifiedAt > b.modifiedAt; });
    return candidates;
}

// The previous file, kept under a temporary name without ever writing through whatever sits
// at backupURL: a hard link to it, or, for a symbolic link at fileURL or a file system
// without hard links, a copy of its bytes. Failures are ignored: only the write of the new
// document decides the save.
std::optional<fs::path> LocalDatabaseStore::keepPrevious(const struct stat& current) {
    if (S_ISREG(current.st_mode)) {
        for (int attempt = 0; attempt < 8; ++attempt) {
            const fs::path temp = directoryURL_ / randomTempName();
            if (files_->link(fileURL_, temp) != 0) {
                if (errno == EEXIST) {
                    continue;
                }
                break;
            }
            if (FileHandle linked(*files_, files_->openForReading(temp)); linked.isOpen()) {
                files_->fchmod(linked.get(), kFileMode);
            }
            return temp;
        }
    } else if (!S_ISLNK(current.st_mode)) {
        return std::nullopt; // a folder or device at fileURL has no bytes worth keeping
    }
    std::optional<std::string> bytes = readWholeFile(*files_, fileURL_, kMaxFileSize);
    fs::path copy;
    if (!bytes || writeTemp(*bytes, copy)) {
        return std::nullopt;
    }
    return copy;
}

// The document came from the backup (or is fresh) because this file could not be read; keep
// the file under a dated name instead of letting it replace that backup.
std::optional<SaveError> LocalDatabaseStore::setAsideUnreadableFile() {
    const std::string base = fileURL_.filename().string() + ".unreadable-" + compactUtcTimestamp(now_());
    for (int n = 1; n < 100; ++n) {
        const fs::path aside = directoryURL_ / (n == 1 ? base : base + "-" + std::to_string(n));
        struct stat status {};
        if (files_->lstat(aside, status) == 0) {
            continue;
        }
        if (files_->rename(fileURL_, aside) != 0) {
            return failedAt(SaveStep::setAside);
        }
        restrictMode(aside);
        return std::nullopt;
    }
    return SaveError{SaveStep::setAside, EEXIST};
}

// Owner-only read and write for a regular file; a link at the path is left alone rather than
// followed. Failures are ignored.
void LocalDatabaseStore::restrictMode(const fs::path& path) {
    struct stat named {};
    if (files_->lstat(path, named) != 0 || !S_ISREG(named.st_mode) || (named.st_mode & 07777) == kFileMode) {
        return;
    }
    FileHandle file(*files_, files_->openForReading(path));
    struct stat opened {};
    if (file.isOpen() && files_->fstat(file.get(), opened) == 0 && opened.st_ino == named.st_ino &&
        opened.st_dev == named.st_dev) {
        files_->fchmod(file.get(), kFileMode);
    }
}

std::optional<SaveError> LocalDatabaseStore::writeAtomically(const fs::path& target, std::string_view bytes) {
    return replaceFile(*files_, directoryURL_, target, bytes);
}

std::optional<SaveError> LocalDatabaseStore::writeTemp(std::string_view bytes, fs::path& temp) {
    return writeNewFile(*files_, directoryURL_, bytes, temp);
}

// Makes the renames durable. Some file systems refuse fsync on a folder; the file is in place
// by then, so that does not fail the save.
void LocalDatabaseStore::syncDirectory() {
    if (FileHandle folder(*files_, files_->openDirectory(directoryURL_)); folder.isOpen()) {
        files_->fsync(folder.get());
    }
}

// Temporary files of a save that was killed before its rename.
void LocalDatabaseStore::removeLeftoverTemps() {
    for (const std::string& name : files_->listDirectory(directoryURL_)) {
        if (name.starts_with(kTempPrefix)) {
            files_->unlink(directoryURL_ / name);
        }
    }
}

} // namespace tallyloom
