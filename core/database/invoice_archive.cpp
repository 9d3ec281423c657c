/*
 * Keeps invoice copies as files in one folder, with every disk call going through the shared
 * FileOperations. Both add and restore first make sure the folders exist, then settle on a name
 * nothing occupies, then write through replaceFile and flush the folder. The name check has to
 * come before the write, since replaceFile would rename over a file already there.
 */
#include "database/invoice_archive.h"

#include "records/invoice_history.h"

#include <cerrno>

namespace tallyloom {
namespace {

constexpr mode_t kFolderMode = 0700;

// A name with a zero byte is refused because system calls stop at it: "a\0b" would reach the file
// "a".
bool isPlainName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." && name.find('/') == std::string::npos &&
           name.find('\0') == std::string::npos;
}

} // namespace

// `folder_` is built from the member `dataFolder_`, so that one must stay declared first. A null
// `files` falls back to the shared POSIX calls.
InvoiceArchive::InvoiceArchive(std::filesystem::path dataFolder, std::shared_ptr<FileOperations> files)
    : dataFolder_(std::move(dataFolder))
    , folder_(dataFolder_ / "invoices")
    , files_(files ? std::move(files) : PosixFileOperations::shared()) {}

std::optional<std::filesystem::path> InvoiceArchive::pathOf(const std::string& fileName) const {
    if (!isPlainName(fileName)) {
        return std::nullopt;
    }
    return folder_ / fileName;
}

bool InvoiceArchive::contains(const std::string& fileName) const {
    struct stat status {};
    // lstat does not follow links, so a symbolic link does not count as an archived file.
    return isPlainName(fileName) && files_->lstat(folder_ / fileName, status) == 0 && S_ISREG(status.st_mode);
}

std::optional<SaveError> InvoiceArchive::createFolders() {
    // The parent comes first, since mkdir creates only the last part of a path.
    for (const std::filesystem::path& folder : {dataFolder_, folder_}) {
        struct stat status {};
        if (files_->lstat(folder, status) == 0) {
            if (!S_ISDIR(status.st_mode)) {
                return SaveError{SaveStep::createFolder, ENOTDIR};
            }
            continue;
        }
        // EEXIST is accepted because something else may create the folder between lstat and mkdir.
        if (files_->mkdir(folder, kFolderMode) != 0 && errno != EEXIST) {
            return SaveError{SaveStep::createFolder, errno};
        }
    }
    return std::nullopt;
}

// Makes the new name durable; a file system that refuses fsync on a folder does not fail it.
void InvoiceArchive::syncFolder() {
    if (FileHandle folder(*files_, files_->openDirectory(folder_)); folder.isOpen()) {
        files_->fsync(folder.get());
    }
}

std::variant<std::string, SaveError>
InvoiceArchive::add(std::string_view invoiceNumber, std::string_view bytes,
                    const std::function<bool(const std::string&)>& reserved) {
    if (std::optional<SaveError> error = createFolders()) {
        return *error;
    }
    const std::string name =
        InvoiceHistory::archiveFileName(invoiceNumber, [&](const std::string& candidate) {
            struct stat status {};
            // Only ENOENT proves a name free; any other lstat error counts as taken. errno is read
            // only when lstat has failed.
            const bool present = files_->lstat(folder_ / candidate, status) == 0 || errno != ENOENT;
            return present || (reserved && reserved(candidate));
        });
    if (std::optional<SaveError> error = replaceFile(*files_, folder_, folder_ / name, bytes)) {
        return *error;
    }
    // Flushing the file does not cover its entry in the folder, so this follows the rename.
    syncFolder();
    return name;
}

std::optional<SaveError> InvoiceArchive::restore(const std::string& fileName, std::string_view bytes) {
    if (!isPlainName(fileName)) {
        return SaveError{SaveStep::createTemp, EINVAL};
    }
    if (std::optional<SaveError> error = createFolders()) {
        return error;
    }
    struct stat status {};
    if (files_->lstat(folder_ / fileName, status) == 0 || errno != ENOENT) {
        // Also the answer when lstat fails for a reason other than ENOENT, as the name is then not
        // known to be free.
        return SaveError{SaveStep::rename, EEXIST};
    }
    if (std::optional<SaveError> error = replaceFile(*files_, folder_, folder_ / fileName, bytes)) {
        return error;
    }
    syncFolder();
    return std::nullopt;
}

} // namespace tallyloom
