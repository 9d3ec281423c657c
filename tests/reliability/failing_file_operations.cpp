/*
 * Injects failures into file calls by their position in the sequence. An operation first hands its
 * own name to fails(), which counts the call, logs it and decides its fate, and goes on to the
 * real object only when that answers false. The counter is shared by all operations, so a position
 * means the N-th call of whatever kind. close() is the exception that reaches the system even when
 * it fails.
 */
#include "failing_file_operations.h"

#include <algorithm>

namespace tallyloom::testing {

std::string FailingFileOperations::describe() const {
    std::string text;
    for (const auto& name : log_) {
        text += (text.empty() ? "" : " ") + name;
    }
    return text;
}

bool FailingFileOperations::fails(const char* name) {
    ++calls_;
    // The count is raised first, so positions start at 1. With failAt_ 3, once fails call 3 alone,
    // while persistent fails 3, 4, 5 and so on.
    bool failing =
        (mode_ == Mode::once && calls_ == failAt_) || (mode_ == Mode::persistent && calls_ >= failAt_);
    log_.push_back(failing ? std::string(name) + "!" : std::string(name));
    if (failing) {
        ++failures_;
        // Set after the log has grown, since an allocation there could change errno.
        errno = error_;
    }
    return failing;
}

int FailingFileOperations::openForReading(const std::filesystem::path& path) {
    return fails("openForReading") ? -1 : real_.openForReading(path);
}

int FailingFileOperations::createExclusive(const std::filesystem::path& path, mode_t mode) {
    return fails("createExclusive") ? -1 : real_.createExclusive(path, mode);
}

int FailingFileOperations::openDirectory(const std::filesystem::path& path) {
    return fails("openDirectory") ? -1 : real_.openDirectory(path);
}

ssize_t FailingFileOperations::read(int fd, void* buffer, std::size_t size) {
    return fails("read") ? -1 : real_.read(fd, buffer, size);
}

ssize_t FailingFileOperations::write(int fd, const void* buffer, std::size_t size) {
    if (fails("write")) {
        return -1;
    }
    if (choppy_ > 0) {
        // The flag starts true, so the first write is interrupted. With a limit of 7, 20 bytes go
        // as EINTR, 7, EINTR, 7, EINTR, 6. These interruptions are logged without '!' and are not
        // counted as failures.
        interruptNext_ = !interruptNext_;
        if (!interruptNext_) {
            errno = EINTR;
            return -1;
        }
        size = std::min(size, choppy_);
    }
    return real_.write(fd, buffer, size);
}

int FailingFileOperations::fstat(int fd, struct stat& out) {
    return fails("fstat") ? -1 : real_.fstat(fd, out);
}

int FailingFileOperations::fchmod(int fd, mode_t mode) {
    return fails("fchmod") ? -1 : real_.fchmod(fd, mode);
}

int FailingFileOperations::fsync(int fd) {
    return fails("fsync") ? -1 : real_.fsync(fd);
}

int FailingFileOperations::close(int fd) {
    // A failing close still releases the descriptor, as close(2) does on Linux.
    if (fails("close")) {
        real_.close(fd);
        // The real close may have changed errno, so the injected error is set again.
        errno = error_;
        return -1;
    }
    return real_.close(fd);
}

int FailingFileOperations::lstat(const std::filesystem::path& path, struct stat& out) {
    return fails("lstat") ? -1 : real_.lstat(path, out);
}

int FailingFileOperations::mkdir(const std::filesystem::path& path, mode_t mode) {
    return fails("mkdir") ? -1 : real_.mkdir(path, mode);
}

int FailingFileOperations::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return fails("rename") ? -1 : real_.rename(from, to);
}

int FailingFileOperations::link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return fails("link") ? -1 : real_.link(from, to);
}

int FailingFileOperations::unlink(const std::filesystem::path& path) {
    return fails("unlink") ? -1 : real_.unlink(path);
}

std::vector<std::string> FailingFileOperations::listDirectory(const std::filesystem::path& path) {
    // An empty list is also what an empty folder gives; only errno tells the two apart.
    if (fails("listDirectory")) {
        return {};
    }
    return real_.listDirectory(path);
}

} // namespace tallyloom::testing
