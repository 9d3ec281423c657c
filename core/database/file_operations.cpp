#include "database/file_operations.h"

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tallyloom {

int PosixFileOperations::openForReading(const std::filesystem::path& path) {
    // O_NONBLOCK keeps open() from waiting for a writer when a FIFO sits at the path.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

int PosixFileOperations::createExclusive(const std::filesystem::path& path, mode_t mode) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

int PosixFileOperations::openDirectory(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

ssize_t PosixFileOperations::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

ssize_t PosixFileOperations::write(int fd, const void* buffer, std::size_t size) {
    return ::write(fd, buffer, size);
}

int PosixFileOperations::fstat(int fd, struct stat& out) {
    return ::fstat(fd, &out);
}

int PosixFileOperations::fchmod(int fd, mode_t mode) {
    return ::fchmod(fd, mode);
}

int PosixFileOperations::fsync(int fd) {
    return ::fsync(fd);
}

int PosixFileOperations::close(int fd) {
    return ::close(fd);
}

int PosixFileOperations::lstat(const std::filesystem::path& path, struct stat& out) {
    return ::lstat(path.c_str(), &out);
}

int PosixFileOperations::mkdir(const std::filesystem::path& path, mode_t mode) {
    return ::mkdir(path.c_str(), mode);
}

int PosixFileOperations::rename(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::rename(from.c_str(), to.c_str());
}

int PosixFileOperations::link(const std::filesystem::path& from, const std::filesystem::path& to) {
    return ::linkat(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), 0);
}

int PosixFileOperations::unlink(const std::filesystem::path& path) {
    return ::unlink(path.c_str());
}

std::vector<std::string> PosixFileOperations::listDirectory(const std::filesystem::path& path) {
    std::vector<std::string> names;
    DIR* dir = ::opendir(path.c_str());
    if (dir == nullptr) {
        return names;
    }
    while (true) {
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (item == nullptr) {
            break;
        }
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) {
            names.emplace_back(item->d_name);
        }
    }
    const int savedErrno = errno;
    ::closedir(dir);
    errno = savedErrno;
    return names;
}

std::shared_ptr<FileOperations> PosixFileOperations::shared() {
    static const std::shared_ptr<FileOperations> instance = std::make_shared<PosixFileOperations>();
    return instance;
}

} // namespace tallyloom
