/*
 * Answers the state's desktop requests without a desktop: panel and ticker requests return empty
 * at once, and calls to open or reveal a path do nothing. Only the clock and the two file methods
 * do real work, and both file methods report failure as text in their result instead of throwing
 * it on.
 */
#include "state/headless_platform.h"

#include "database/file_operations.h"
#include "records/text.h"

#include <fstream>
#include <iterator>

namespace tallyloom {

Instant HeadlessPlatform::now() {
    return std::chrono::system_clock::now();
}

std::unique_ptr<Cancellable> HeadlessPlatform::everySecond(std::function<void(Instant)> tick) {
    // A tool's run is over before a ticking clock would show anything.
    static_cast<void>(tick);
    return nullptr;
}

std::optional<std::filesystem::path> HeadlessPlatform::chooseFileToOpen(const FilePanelRequest& request) {
    static_cast<void>(request);
    return std::nullopt;
}

std::optional<std::filesystem::path> HeadlessPlatform::chooseFileToSave(const FilePanelRequest& request) {
    static_cast<void>(request);
    return std::nullopt;
}

TextFileRead HeadlessPlatform::readTextFile(const std::filesystem::path& path) {
    const std::string name = path.filename().string();
    std::error_code error;
    // The error_code overload does not throw; a missing path gives false here and is reported by
    // the failed open below.
    if (std::filesystem::is_directory(path, error)) {
        return {std::nullopt, "“" + name + "” is a folder, not a file."};
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return {std::nullopt, "The file “" + name + "” could not be opened."};
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (in.bad()) {
        return {std::nullopt, "The file “" + name + "” could not be read."};
    }
    // Checked over the whole content, so one malformed sequence rejects the file and no partial
    // text is returned.
    if (!text::isValidUtf8(content)) {
        return {std::nullopt, "The file “" + name + "” is not UTF-8 text."};
    }
    return {std::move(content), {}};
}

std::optional<std::string> HeadlessPlatform::writeFileAtomically(const std::filesystem::path& path,
                                                                 std::string_view bytes) {
    PosixFileOperations files;
    // The result is inverted: a value is the failure's description, nullopt means the file was
    // replaced.
    if (std::optional<SaveError> error = replaceFile(files, path.parent_path(), path, bytes)) {
        return error->describe();
    }
    return std::nullopt;
}

void HeadlessPlatform::openWithDefaultApplication(const std::filesystem::path& path) {
    static_cast<void>(path);
}

void HeadlessPlatform::revealInFileManager(const std::filesystem::path& path) {
    static_cast<void>(path);
}

} // namespace tallyloom
