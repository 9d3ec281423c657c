#pragma once

#include "database/file_operations.h"

#include <cerrno>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tallyloom::testing {

// The real file calls, except that the N-th call (counting from 1) and, when persistent, every
// later one fails with `error` instead of reaching the system. Counts and names every call so
// that a test can first measure a clean run and then fail each of its calls in turn.
class FailingFileOperations : public FileOperations {
public:
    enum class Mode { never, once, persistent };

    FailingFileOperations() = default;
    FailingFileOperations(Mode mode, std::uint64_t failAt, int error = EIO)
        : mode_(mode)
        , failAt_(failAt)
        , error_(error) {}

    std::uint64_t calls() const { return calls_; }
    std::uint64_t failures() const { return failures_; }
    // Call names in order, with a '!' after the ones that were made to fail.
    const std::vector<std::string>& log() const { return log_; }
    std::string describe() const;

    // Writes at most this many bytes a call, and every other write is interrupted (EINTR) before
    // it writes anything; 0 leaves writes whole.
    void setChoppyWrites(std::size_t maxBytes) { choppy_ = maxBytes; }

    int openForReading(const std::filesystem::path& path) override;
    int createExclusive(const std::filesystem::path& path, mode_t mode) override;
    int openDirectory(const std::filesystem::path& path) override;
    ssize_t read(int fd, void* buffer, std::size_t size) override;
    ssize_t write(int fd, const void* buffer, std::size_t size) override;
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

private:
    // Counts the call; true (with errno set) when this one must fail.
    bool fails(const char* name);

    PosixFileOperations real_;
    Mode mode_ = Mode::never;
    std::uint64_t failAt_ = 0;
    int error_ = EIO;
    std::uint64_t calls_ = 0;
    std::uint64_t failures_ = 0;
    std::size_t choppy_ = 0;
    bool interruptNext_ = true;
    std::vector<std::string> log_;
};

} // namespace tallyloom::testing
