#pragma once

#include "database/file_operations.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tallyloom {

// The copies of every exported invoice, kept in the data folder's invoices/ (0700, files 0600):
// the user's legal copy, which the daily snapshots and restores leave alone. Files are only ever
// added; none is replaced.
class InvoiceArchive {
public:
    explicit InvoiceArchive(std::filesystem::path dataFolder,
                            std::shared_ptr<FileOperations> files = PosixFileOperations::shared());

    const std::filesystem::path& folder() const { return folder_; }
    // The file's path in the archive; nothing for a name that is not a plain file name (a
    // document edited by hand could hold "../x"), so no name reaches outside the folder.
    std::optional<std::filesystem::path> pathOf(const std::string& fileName) const;
    // Whether a regular file of that name is in the archive.
    bool contains(const std::string& fileName) const;

    // Writes the bytes, complete and flushed, under a name made from the invoice number
    // (InvoiceHistory::archiveFileName) that neither a file in the folder nor `reserved` holds.
    // The name, or why nothing was written.
    std::variant<std::string, SaveError> add(std::string_view invoiceNumber, std::string_view bytes,
                                             const std::function<bool(const std::string&)>& reserved = {});
    // The bytes under the name the record keeps, for a copy drawn again after its file was lost;
    // fails rather than replace a file that is there.
    std::optional<SaveError> restore(const std::string& fileName, std::string_view bytes);

private:
    std::optional<SaveError> createFolders();
    void syncFolder();

    std::filesystem::path dataFolder_;
    std::filesystem::path folder_;
    std::shared_ptr<FileOperations> files_;
};

} // namespace tallyloom
