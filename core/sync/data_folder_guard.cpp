/*
 * Notices that the database file was replaced by comparing its device, inode, size and
 * modification time with those noted by the last remember(), and merges other versions into the
 * caller's document. The file is loaded only when that identity differs. The merged documents are
 * returned, not saved here, so the caller saves them and then calls remember().
 */
#include "sync/data_folder_guard.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace tallyloom::sync {
namespace fs = std::filesystem;

std::optional<DataFolderGuard::Identity> DataFolderGuard::current() const {
    struct stat info {};
    if (::lstat(store_.fileURL().c_str(), &info) != 0 || !S_ISREG(info.st_mode)) {
        return std::nullopt;
    }
    return Identity{info.st_dev, info.st_ino, info.st_size,
                    static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1'000'000'000 + info.st_mtim.tv_nsec};
}

void DataFolderGuard::remember() {
    // With no regular file there, this clears the identity, so a file that appears later counts as
    // replaced.
    known_ = current();
}

std::optional<DataFolderGuard::Replaced> DataFolderGuard::readReplacedFile(const AppDatabase& ours) const {
    const auto now = current();
    if (!now || now == known_) {
        return std::nullopt;
    }
    auto theirs = store_.loadFile(store_.fileURL());
    if (!theirs) {
        return std::nullopt;
    }
    auto merged = ConflictCopies::mergeByEntryId(ours, *theirs);
    // The same merge the other way round, run only for its changed(). It must come before `theirs`
    // is moved from below.
    const bool lacks = ConflictCopies::mergeByEntryId(*theirs, ours).changed();
    return Replaced{std::move(*theirs), std::move(merged), lacks};
}

DataFolderGuard::CopiesMerged DataFolderGuard::mergeConflictCopies(const AppDatabase& ours) const {
    CopiesMerged out;
    AppDatabase merged = ours;
    const fs::path backups = store_.backups().folder();
    for (const auto& copy : ConflictCopies::find(store_.directoryURL())) {
        const auto theirs = store_.loadFile(copy);
        if (!theirs) {
            out.problems.push_back(copy.filename().string() + " cannot be read");
            continue;
        }
        // Builds on the result of the copies before it, so an entry found in two copies is added
        // once.
        auto result = ConflictCopies::mergeByEntryId(merged, *theirs);
        std::error_code error;
        fs::create_directories(backups, error);
        fs::path target = backups / copy.filename();
        // rename would overwrite an existing target, so a free name is sought: after "a.json" come
        // "a 2.json" and "a 3.json". symlink_status makes a dangling link count as taken too.
        for (int n = 2; fs::exists(fs::symlink_status(target, error)); ++n) {
            target = backups / (copy.stem().string() + " " + std::to_string(n) + copy.extension().string());
        }
        // Kept before anything merged from it is saved: a copy is never lost.
        if (std::rename(copy.c_str(), target.c_str()) != 0) {
            out.problems.push_back(copy.filename().string() +
                                   " cannot be moved into backups: " + std::strerror(errno));
            // `result` is dropped and `merged` stays as it was, so a copy still in the folder has
            // added nothing.
            continue;
        }
        out.kept.push_back(target);
        if (result.changed()) {
            // A copy that adds just an invoice or a rate sets the document while this count stays
            // put.
            out.addedEntries += result.addedEntries;
            merged = std::move(result.document);
            out.document = merged;
        }
    }
    return out;
}

} // namespace tallyloom::sync
