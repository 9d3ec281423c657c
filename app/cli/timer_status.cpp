/*
 * Computes the timer status from a loaded document and renders it as a line, as JSON or for
 * waybar. The renderers take a finished TimerStatus, so the same code serves one that came from
 * the app or from the files. loadReadOnly gets a document through the normal store, over file
 * operations whose writing calls fail.
 */
#include "cli/timer_status.h"

#include "database/database_codec.h"
#include "database/file_operations.h"
#include "database/local_database_store.h"
#include "records/formatting.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <cerrno>
#include <cmath>
#include <cstdio>

#include <fcntl.h>
#include <unistd.h>

#include <sys/stat.h>

namespace tallyloom {

namespace {

// Every reading call of the system, none that writes: the store built over it can load but
// never create its folder, back up or save.
class ReadOnlyFileOperations : public PosixFileOperations {
public:
    int createExclusive(const std::filesystem::path&, mode_t) override { return refuse(); }
    ssize_t write(int, const void*, std::size_t) override { return refuse(); }
    int fchmod(int, mode_t) override { return refuse(); }
    int mkdir(const std::filesystem::path&, mode_t) override { return refuse(); }
    int rename(const std::filesystem::path&, const std::filesystem::path&) override { return refuse(); }
    int link(const std::filesystem::path&, const std::filesystem::path&) override { return refuse(); }
    int unlink(const std::filesystem::path&) override { return refuse(); }

private:
    // Fails as a read-only file system would, with -1 and errno set, so the store meets an
    // ordinary system error.
    static int refuse() {
        errno = EROFS;
        return -1;
    }
};

// Writes the key in either case, so that an absent value shows as null and the set of fields stays
// the same.
template <typename Writer>
void writeText(Writer& writer, const char* key, const std::string& value, bool present) {
    writer.Key(key);
    if (present)
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    else
        writer.Null();
}

} // namespace

// Elapsed time comes from the active timer alone, and today's hours from saved entries alone: a
// running timer adds nothing to them. Entry dates are compared as ISO text with the date of now.
TimerStatus timerStatus(const AppDatabase& db, Instant now) {
    TimerStatus status;
    if (db.activeTimer) {
        status.running = true;
        status.client = db.activeTimer->client;
        status.project = db.activeTimer->project;
        status.task = db.activeTimer->task;
        status.startedAt = db.activeTimer->startedAt;
        status.elapsedSeconds = db.activeTimer->elapsedSeconds(now);
    }
    const std::string today = Formatting::isoDate(now);
    for (const TimeEntry& entry : db.entries)
        if (entry.date == today)
            status.todayHours += entry.hours();
    return status;
}

// Negative input counts as 0. 3723 seconds give 3723 / 3600 = 1, 3723 % 3600 / 60 = 2 and 3723 %
// 60 = 3, so "1:02:03". Even the largest 64-bit value needs only 23 bytes of the buffer.
std::string compactClockString(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

std::string statusLine(const TimerStatus& status) {
    if (status.running)
        return status.client + " / " + status.project + " — " + compactClockString(status.elapsedSeconds);
    return "Idle · today " + Formatting::hoursString(status.todayHours) + " hrs";
}

// While idle, client, project and task are null, whereas startedAt depends on its own value. Hours
// are rounded, so 6.754 becomes 675 / 100 = 6.75.
std::string statusJson(const TimerStatus& status) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("running");
    writer.Bool(status.running);
    writeText(writer, "client", status.client, status.running);
    writeText(writer, "project", status.project, status.running);
    writeText(writer, "task", status.task, status.running);
    writeText(writer, "startedAt", status.startedAt ? DatabaseCodec::formatDateTime(*status.startedAt) : "",
              status.startedAt.has_value());
    writer.Key("elapsedSeconds");
    writer.Int64(status.elapsedSeconds);
    writer.Key("todayHours");
    // The hours as the texts show them: two decimals.
    writer.Double(std::round(status.todayHours * 100) / 100);
    writer.EndObject();
    return buffer.GetString();
}

// The text has just the clock, and the tooltip carries the full status line.
std::string waybarJson(const TimerStatus& status) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writeText(writer, "text", status.running ? compactClockString(status.elapsedSeconds) : "Idle", true);
    writeText(writer, "tooltip", statusLine(status), true);
    writeText(writer, "class", status.running ? "running" : "idle", true);
    writer.EndObject();
    return buffer.GetString();
}

ReadOnlyLoad loadReadOnly(const std::filesystem::path& dataFolder) {
    LocalDatabaseStore store(dataFolder / "database.json", std::make_shared<ReadOnlyFileOperations>());
    AppDatabase db = store.load();
    const LoadReport& report = store.lastLoad();
    // A failure goes first, because the document returned with it must not pass for the user's
    // data.
    if (report.failure) {
        return {std::nullopt, report.failure->message};
    }
    if (report.source != LoadReport::Source::fresh) {
        return {std::move(db), {}};
    }
    // The store gives a fresh document both when there is none and when nothing could be read;
    // only the second is an error.
    if (!report.fileUndecodable && !report.backupUndecodable) {
        // Both members stay empty, which tells the caller that there is no database yet.
        return {std::nullopt, {}};
    }
    return {std::nullopt, "The database " + store.fileURL().string() +
                              (report.backupUndecodable ? " and its backup" : "") + " cannot be read."};
}

} // namespace tallyloom
