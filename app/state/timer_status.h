#pragma once

#include "database/app_database.h"
#include "records/instant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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

// The status rule, for the panel's Today line as for `status` and D-Bus: the running timer, and
// the hours of the entries dated today (the local day of `now`).
TimerStatus timerStatus(const AppDatabase& db, Instant now);
// Its two halves, for a caller that keeps the hours while the entries stand: the running timer
// (todayHours left at 0), and the hours of the entries dated `day` ("YYYY-MM-DD").
TimerStatus runningTimerStatus(const std::optional<ActiveTimer>& timer, Instant now);
double hoursDatedOn(const EntryList& entries, std::string_view day);
// Today's hours are counted in whole seconds, summed first, so that no order of the entries
// changes the total.
double hoursFromSeconds(std::int64_t seconds);
double totalHours(const std::vector<TimeEntry>& entries);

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

} // namespace tallyloom
