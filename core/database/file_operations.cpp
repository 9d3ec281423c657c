/*
 * Turns single system calls into whole-file jobs that run through the FileOperations a caller
 * passes in. To replace a file, replaceFile has writeNewFile fill, flush and close a temporary
 * file, then renames it; readWholeFile goes the other way and yields the full content or nothing.
 * Failures travel through errno, so a SaveError has to be built right after the failing call,
 * before any cleanup can overwrite the number. The PosixFileOperations methods mostly pass
 * straight to the system, while mapping and listing add rules of their own.
 */
#include "database/file_operations.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <unistd.h>

#include "records/uuid.h"

#include <cerrno>
#include <cstring>
#include <system_error>
#include <typeinfo>

namespace tallyloom {
namespace fs = std::filesystem;

namespace {

// There is no default case, so a compiler that checks switches can point out a step without words.
// The return after the switch serves only values outside the enumeration.
const char* stepWords(SaveStep step) {
    switch (step) {
    case SaveStep::encode:
        return "the document holds a number that cannot be written";
    case SaveStep::setAside:
        return "could not move the unreadable database file aside";
    case SaveStep::createFolder:
        return "could not create the folder for the file";
    case SaveStep::read:
        return "could not read the file to copy";
    case SaveStep::createTemp:
        return "could not create the new file";
    case SaveStep::write:
        return "could not write the new file";
    case SaveStep::sync:
        return "could not flush the new file to the disk";
    case SaveStep::close:
        return "could not close the new file";
    case SaveStep::rename:
        return "could not move the new file into place";
    case SaveStep::memory:
        return "not enough memory";
    case SaveStep::notLoaded:
        return "the database could not be read at start, so it is left as it is";
    }
    return "could not save";
}

SaveError failedAt(SaveStep step) {
    return SaveError{step, errno};
}

// Tries up to eight names and hands the open descriptor back through `file`. Only EEXIST is worth
// another name; a missing folder or a full disk would fail the same way each time. When it gives
// up, errno still tells why, because assigning a handle that holds -1 over another closed one
// makes no system call.
std::optional<fs::path> createTemp(FileOperations& files, const fs::path& folder, FileHandle& file) {
    for (int attempt = 0; attempt < 8; ++attempt) {
        fs::path temp = folder / randomTempName();
        file = FileHandle(files, files.createExclusive(temp, kPrivateFileMode));
        if (file.isOpen()) {
            return temp;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

// A write may take fewer bytes than asked, so the view shrinks by what was accepted: if 10 bytes
// are offered and 4 taken, the next call offers the last 6. Empty input succeeds without a call.
bool writeAll(FileOperations& files, int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = files.write(fd, bytes.data(), bytes.size());
        // A signal arrived before anything was written, so the same bytes are offered again.
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written == 0) {
            errno = EIO; // no progress and no error number: do not report a stale one
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

} // namespace

std::string SaveError::reason() const {
    if (errorNumber != 0) {
        return std::generic_category().message(errorNumber);
    }
    return stepWords(step);
}

std::string SaveError::describe() const {
    if (errorNumber == 0) {
        // Without an error number reason() returns these same words, and joining the two would say
        // them twice.
        return stepWords(step);
    }
    return std::string(stepWords(step)) + ": " + reason();
}

std::string randomTempName() {
    std::string name(kTempFilePrefix);
    const Uuid random = Uuid::random();
    for (std::uint8_t byte : random.bytes()) {
        // Each byte gives two digits, high half first: 0xA7 becomes "a7", and 0x05 keeps its zero
        // as "05".
        static constexpr char kHex[] = "0123456789abcdef";
        name.push_back(kHex[byte >> 4]);
        name.push_back(kHex[byte & 0xF]);
    }
    return name;
}

std::optional<SaveError> writeNewFile(FileOperations& files, const fs::path& folder, std::string_view bytes,
                                      fs::path& tempPath) {
    FileHandle file;
    std::optional<fs::path> temp = createTemp(files, folder, file);
    if (!temp) {
        return failedAt(SaveStep::createTemp);
    }
    // The umask may have taken bits off the requested mode; say exactly what is meant.
    files.fchmod(file.get(), kPrivateFileMode);
    std::optional<SaveError> error;
    // The flush comes only after every byte is written, and the first step to fail is the one
    // reported.
    if (!writeAll(files, file.get(), bytes)) {
        error = failedAt(SaveStep::write);
    } else if (files.fsync(file.get()) != 0) {
        error = failedAt(SaveStep::sync);
    }
    // close() can report a failed write-back on some file systems.
    if (file.close() != 0 && !error) {
        error = failedAt(SaveStep::close);
    }
    if (error) {
        files.unlink(*temp);
        return error;
    }
    // Set only on success; from here the caller has to rename the file or remove it.
    tempPath = std::move(*temp);
    return std::nullopt;
}

std::optional<SaveError> replaceFile(FileOperations& files, const fs::path& folder, const fs::path& target,
                                     std::string_view bytes) {
    fs::path temp;
    if (std::optional<SaveError> error = writeNewFile(files, folder, bytes, temp)) {
        return error;
    }
    // The temporary file sits in `folder`, as the target should, because rename cannot move a file
    // from one file system to another.
    if (files.rename(temp, target) != 0) {
        const SaveError error = failedAt(SaveStep::rename);
        files.unlink(temp);
        return error;
    }
    return std::nullopt;
}

std::optional<std::string> readWholeFile(FileOperations& files, const fs::path& path,
                                         std::uintmax_t maxSize) {
    FileHandle file(files, files.openForReading(path));
    if (!file.isOpen()) {
        return std::nullopt;
    }
    struct stat status {};
    // The check is made on the open descriptor, so it describes the very file that is read. A
    // negative size is refused before the cast, which would turn it into a huge unsigned number.
    if (files.fstat(file.get(), status) != 0 || !S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        return std::nullopt;
    }
    // An empty file skips the loop and gives an empty string, which differs from the nullopt of a
    // failure.
    std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
    std::size_t size = 0;
    while (size < bytes.size()) {
        const ssize_t got = files.read(file.get(), bytes.data() + size, bytes.size() - size);
        if (got < 0 && errno == EINTR) {
            continue;
        }
        // Zero means the file ended before the size fstat gave, for instance because it was cut
        // short meanwhile; a partial content is not returned.
        if (got <= 0) {
            return std::nullopt;
        }
        size += static_cast<std::size_t>(got);
    }
    return bytes;
}

int PosixFileOperations::openForReading(const std::filesystem::path& path) {
    // O_NONBLOCK keeps open() from waiting for a writer when a FIFO sits at the path.
    return ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
}

int PosixFileOperations::createExclusive(const std::filesystem::path& path, mode_t mode) {
    // O_EXCL makes the check and the creation one step, so two savers cannot both get the same
    // name.
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, mode);
}

int PosixFileOperations::openDirectory(const std::filesystem::path& path) {
    return ::open(path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

ssize_t PosixFileOperations::read(int fd, void* buffer, std::size_t size) {
    return ::read(fd, buffer, size);
}

// The default for implementations that do not map: nullptr sends the reader to read(), and unmap()
// then has nothing to release.
const char* FileOperations::mapForReading(int, off_t, std::size_t) {
    return nullptr;
}

void FileOperations::unmap(const char*, std::size_t) {}

const char* PosixFileOperations::mapForReading(int fd, off_t offset, std::size_t length) {
    // A subclass that reads differently (a test's short or failing reads) is read, not mapped.
    if (typeid(*this) != typeid(PosixFileOperations)) {
        return nullptr;
    }
    // Populated at once: one call maps the pages that faults would map one by one.
    void* view = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, offset);
    // mmap reports failure as MAP_FAILED, which is not a null pointer, so it is translated here. A
    // length of zero fails this way too.
    return view == MAP_FAILED ? nullptr : static_cast<const char*>(view);
}

void PosixFileOperations::unmap(const char* view, std::size_t length) {
    ::munmap(const_cast<char*>(view), length);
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
    // Flags of 0 make linkat link a symbolic link itself; POSIX leaves that choice open for plain
    // link().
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
        // readdir returns null both at the end and on an error, and only errno tells them apart.
        // It is cleared on each round because adding a name may have changed it.
        errno = 0;
        const dirent* item = ::readdir(dir);
        if (item == nullptr) {
            break;
        }
        if (std::strcmp(item->d_name, ".") != 0 && std::strcmp(item->d_name, "..") != 0) {
            names.emplace_back(item->d_name);
        }
    }
    // closedir may set errno, so the listing's own result is kept across it: 0 after a full pass,
    // even for an empty folder.
    const int savedErrno = errno;
    ::closedir(dir);
    errno = savedErrno;
    return names;
}

std::shared_ptr<FileOperations> PosixFileOperations::shared() {
    // Built on the first call, which C++ guarantees happens once even with several threads.
    static const std::shared_ptr<FileOperations> instance = std::make_shared<PosixFileOperations>();
    return instance;
}

} // namespace tallyloom
