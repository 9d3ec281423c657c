/*
 * Brings a picked picture into the data folder: the file is read once under a size cap, its kind
 * is told from those bytes, and they are written under a name chosen by kind; each failure returns
 * early with an empty first member and a sentence for the user.
 */
#include "database/logo_import.h"

#include "records/logo_file.h"

#include <system_error>

namespace tallyloom {

LogoImport importLogo(FileOperations& files, const std::filesystem::path& dataFolder,
                      const std::filesystem::path& picked) {
    const std::string shownName = picked.filename().string();
    const std::optional<std::string> bytes = readWholeFile(files, picked, kMaxLogoBytes);
    if (!bytes) {
        // The read refuses an oversized file too; the size tells the user which it was.
        std::error_code ignored;
        // The error_code overload does not throw, so a file that has vanished gets the general
        // message below.
        const std::uintmax_t size = std::filesystem::file_size(picked, ignored);
        if (!ignored && size > kMaxLogoBytes) {
            return {{}, "The logo “" + shownName + "” is larger than 5 MB."};
        }
        return {{}, "The file “" + shownName + "” couldn’t be read."};
    }
    const std::optional<LogoKind> kind = logoKind(*bytes);
    if (!kind) {
        return {{}, "The file “" + shownName + "” is not a PNG, JPEG or SVG picture."};
    }
    const std::string name = logoFileName(*kind);
    // Writes the bytes already checked instead of reading the picked file again, so a change to it
    // meanwhile cannot slip in.
    if (std::optional<SaveError> failure = replaceFile(files, dataFolder, dataFolder / name, *bytes)) {
        return {{}, "The logo couldn’t be copied into the data folder: " + failure->reason() + "."};
    }
    return {name, {}};
}

} // namespace tallyloom
