#pragma once

#include "database/app_database.h"
#include "records/instant.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace tallyloom {

// What the status command, panel scripts and the D-Bus Status() call tell about the timer.
struct TimerStatus {
    bool running = false;
    std::string client; // empty while idle
    std::string project;
    std::string task;
    std::optional<Instant> startedAt;
    std::int64_t elapsedSeconds = 0;
    double todayHours = 0; // the entries dated today, as the panel's "Today" line counts them
};

TimerStatus timerStatus(const AppDatabase& db, Instant now);

// "1:02:03": hours without a leading zero, for a panel's narrow text.
std::string compactClockString(std::int64_t seconds);
// "Acme Corp / Website — 1:02:03" or "Idle · today 6.75 hrs": always one line, and never a
// panel's command (control characters become spaces, "%{" is broken by U+FEFF after the "%").
std::string statusLine(const TimerStatus& status);
// {"running":…,"client":…,"project":…,"task":…,"startedAt":…,"elapsedSeconds":…,"todayHours":…}
std::string statusJson(const TimerStatus& status);
// A waybar custom module's line: text, tooltip (Pango markup, so "&", "<" and ">" are escaped)
// and class ("running" or "idle").
std::string waybarJson(const TimerStatus& status);

// The document as the app would load it (the file, else the backup), read without writing
// anything: no folder is created and no file is touched. Nothing when neither file exists.
struct ReadOnlyLoad {
    std::optional<AppDatabase> db;
    std::string error; // set when a file is there but neither can be read
};
ReadOnlyLoad loadReadOnly(const std::filesystem::path& dataFolder);

} // namespace tallyloom
