#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tallyloom {

// Every file call the database store makes, with POSIX meaning: a call that fails returns -1
// (or an empty result where said) and sets errno. Tests put a failing implementation here to
// drive the store's error paths.
class FileOperations {
public:
    virtual ~FileOperations() = default;

    // Opens for reading; never waits for a writer when a FIFO sits at the path.
    virtual int openForReading(const std::filesystem::path& path) = 0;
    // O_CREAT | O_EXCL | O_WRONLY with `mode`; fails with EEXIST when anything is at the path.
    virtual int createExclusive(const std::filesystem::path& path, mode_t mode) = 0;
    virtual int openDirectory(const std::filesystem::path& path) = 0;
    virtual ssize_t read(int fd, void* buffer, std::size_t size) = 0;
    virtual ssize_t write(int fd, const void* buffer, std::size_t size) = 0;
    virtual int fstat(int fd, struct stat& out) = 0;
    virtual int fchmod(int fd, mode_t mode) = 0;
    virtual int fsync(int fd) = 0;
    virtual int close(int fd) = 0;
    virtual int lstat(const std::filesystem::path& path, struct stat& out) = 0;
    virtual int mkdir(const std::filesystem::path& path, mode_t mode) = 0;
    virtual int rename(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    // A hard link; never follows a symbolic link at `from`.
    virtual int link(const std::filesystem::path& from, const std::filesystem::path& to) = 0;
    virtual int unlink(const std::filesystem::path& path) = 0;
    // The names in a folder (without "." and ".."); empty with errno set when it cannot be read.
    virtual std::vector<std::string> listDirectory(const std::filesystem::path& path) = 0;
    // A read-only view of `length` bytes of an open file from `offset` (a multiple of the page
    // size), for readers that look at every byte once; nullptr where the file is read instead.
    // Only the POSIX implementation maps: a test that changes read() reads what it changed.
    virtual const char* mapForReading(int fd, off_t offset, std::size_t length);
    virtual void unmap(const char* view, std::size_t length);
};

// A descriptor opened through FileOperations that closes itself, so that no early return can
// leak it. Where the result of closing matters (a file about to be renamed into place), call
// close() and check it.
class FileHandle {
public:
    FileHandle() = default;
    FileHandle(FileOperations& files, int fd)
        : files_(&files)
        , fd_(fd) {}
    ~FileHandle() { static_cast<void>(close()); }
    FileHandle(FileHandle&& other) noexcept
        : files_(other.files_)
        , fd_(std::exchange(other.fd_, -1)) {}
    FileHandle& operator=(FileHandle&& other) noexcept {
        if (this != &other) {
            static_cast<void>(close());
            files_ = other.files_;
            fd_ = std::exchange(other.fd_, -1);
        }
        return *this;
    }
    FileHandle(const FileHandle&) = delete;
    FileHandle& operator=(const FileHandle&) = delete;

    int get() const { return fd_; }
    bool isOpen() const { return fd_ >= 0; }
    // Closes once; the descriptor is gone whatever the result (close is never retried: on
    // Linux it is released even when close reports EINTR). 0 when nothing was open.
    int close() {
        if (fd_ < 0) {
            return 0;
        }
        return files_->close(std::exchange(fd_, -1));
    }

private:
    FileOperations* files_ = nullptr;
    int fd_ = -1;
};

// The real calls of the operating system.
class PosixFileOperations : public FileOperations {
public:
    int openForReading(const std::filesystem::path& path) override;
    int createExclusive(const std::filesystem::path& path, mode_t mode) override;
    int openDirectory(const std::filesystem::path& path) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t write(int fd, const void* buffer, std::size_t size) override;
    const char* mapForReading(int fd, off_t offset, std::size_t length) override;
    void unmap(const char* view, std::size_t length) override;
    int fstat(int fd, struct stat& out) override;
    int fchmod(int fd, mode_t mode) override;
    int fsync(int fd) override;
    int close(int fd) override;
    int lstat(const std::filesystem::path& path, struct stat& out) override;
    int mkdir(const std::filesystem::path& path, mode_t mode) override;
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int link(const std::filesystem::path& from, const std::filesystem::path& to) override;
    int unlink(const std::filesystem::path& path) override;
    std::vector<std::string> listDirectory(const std::filesystem::path& path) override;

    static std::shared_ptr<FileOperations> shared();
};

// The part of a save (of the database or of a snapshot) that failed.
enum class SaveStep {
    encode,       // the document holds a value the file format cannot hold (a non-finite number)
    setAside,     // moving an unreadable database file out of the way
    createFolder, // creating the folder that holds the file
    read,         // reading a file to copy it
    createTemp,   // creating the temporary file next to the database
    write,        // writing the temporary file
    sync,         // flushing it to the disk
    close,        // closing it (some file systems report a failed write-back only here)
    rename,       // moving it over the database file
    memory,       // running out of memory
    notLoaded,    // the database could not be read at start, so it is never replaced
};

// Why a save failed: the step and the error number of the call that failed (0 where the
// step failed without a system call, as encoding does).
struct SaveError {
    SaveStep step = SaveStep::write;
    int errorNumber = 0;

    // What a person reads: the system's text for the error number ("No space left on device"),
    // else the step's own words.
    std::string reason() const;
    // The step and the reason: "could not write the new file: No space left on device".
    std::string describe() const;
    bool operator==(const SaveError&) const = default;
};

// Temporary files of a save start with this; the next successful save removes leftovers.
inline constexpr std::string_view kTempFilePrefix = ".tallyloom-save-";
inline constexpr mode_t kPrivateFileMode = 0600;

// Writes `bytes` into a new file in `folder` named kTempFilePrefix and a random suffix, mode
// 0600 whatever the umask, complete, flushed and closed; its path goes to `temp`. On failure
// nothing is left behind.
std::optional<SaveError> writeNewFile(FileOperations& files, const std::filesystem::path& folder,
                                      std::string_view bytes, std::filesystem::path& temp);
// writeNewFile, then renamed over `target` (in `folder`), so that a reader or a crash finds the
// old file or the new one, never a part.
std::optional<SaveError> replaceFile(FileOperations& files, const std::filesystem::path& folder,
                                     const std::filesystem::path& target, std::string_view bytes);
// The whole content of the regular file at `path` (following a link), at most `maxSize` bytes;
// nothing when it cannot be read whole.
std::optional<std::string> readWholeFile(FileOperations& files, const std::filesystem::path& path,
                                         std::uintmax_t maxSize);
// kTempFilePrefix and 32 random hex digits.
std::string randomTempName();

} // namespace tallyloom
