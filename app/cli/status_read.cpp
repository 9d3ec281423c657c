/*
 * Works out the timer status straight from the data folder, without the app. The database file is
 * tried first and its backup only when the file is missing or cannot be decoded. Either summary
 * goes through statusOf, and the result holds either a status or an error text.
 */
#include "cli/status_read.h"

#include "database/local_database_store.h"
#include "database/summary_reader.h"
#include "records/formatting.h"

#include <sys/stat.h>

#include <cerrno>

namespace tallyloom {

namespace {

TimerStatus statusOf(const DocumentSummary& summary, Instant now) {
    TimerStatus status;
    if (summary.timer) {
        status.running = true;
        status.client = summary.timer->client;
        status.project = summary.timer->project;
        status.task = summary.timer->task;
        status.startedAt = summary.timer->startedAt;
        // A start time ahead of the clock gives 0 instead of a negative time. Fractions are cut:
        // 90.9 seconds count as 90.
        status.elapsedSeconds =
            now <= summary.timer->startedAt
                ? 0
                : std::chrono::duration_cast<std::chrono::seconds>(now - summary.timer->startedAt).count();
    }
    status.todayHours = hoursFromSeconds(summary.daySeconds);
    return status;
}

} // namespace

StatusRead readStatusFromFiles(const std::filesystem::path& dataFolder, Instant now) {
    const std::filesystem::path file = dataFolder / "database.json";
    const std::filesystem::path backup = dataFolder / "database.json.bak";
    PosixFileOperations files;
    struct stat named {};
    // A missing file is no error yet, as the backup may exist. The zeroed struct then keeps its
    // mode of 0, so the link test below is false.
    if (files.lstat(file, named) != 0 && errno != ENOENT) {
        return {std::nullopt, LocalDatabaseStore::cannotReadNow(file, errno).message};
    }
    if (S_ISLNK(named.st_mode)) {
        return {std::nullopt, LocalDatabaseStore::linkRefused(file).message};
    }
    const std::string today = Formatting::isoDate(now);
    const DocumentSummary fromFile =
        readDocumentSummary(files, file, today, LocalDatabaseStore::kMaxFileSize);
    using Outcome = DocumentSummary::Outcome;
    if (fromFile.outcome == Outcome::read) {
        return {statusOf(fromFile, now), {}};
    }
    // A failed read ends here without trying the backup, which could show older data as current.
    if (fromFile.outcome == Outcome::failed) {
        return {std::nullopt, LocalDatabaseStore::cannotReadNow(file, fromFile.errorNumber).message};
    }
    const DocumentSummary fromBackup =
        readDocumentSummary(files, backup, today, LocalDatabaseStore::kMaxFileSize);
    switch (fromBackup.outcome) {
    case Outcome::read:
        return {statusOf(fromBackup, now), {}};
    case Outcome::failed:
        return {std::nullopt, LocalDatabaseStore::cannotReadNow(backup, fromBackup.errorNumber).message};
    case Outcome::missing:
        // Only when both are missing is an idle status right. An undecodable file without a backup
        // is an error.
        if (fromFile.outcome == Outcome::missing) {
            return {statusOf(DocumentSummary(), now), {}}; // a first start: nothing saved yet
        }
        return {std::nullopt, "The database " + file.string() + " cannot be read."};
    case Outcome::undecodable:
        break;
    }
    return {std::nullopt, "The database " + file.string() + " and its backup cannot be read."};
}

} // namespace tallyloom
