/*
 * Gathers the running timer and today's saved hours into a status and renders it as a plain line,
 * a general JSON object or the JSON that waybar reads. timerStatus takes the values once, and the
 * renderers work from that snapshot without going back to the database. The plain line and the
 * waybar tooltip both start from rawLine, which flattens the names to one line; each then adds the
 * escaping its own reader needs.
 */
#include "state/timer_status.h"

#include "database/database_codec.h"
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

// Writes null for an absent value and keeps the key, so readers find the same keys in either
// state. Passing the length lets a text with a zero byte through whole.
template <typename Writer>
void writeText(Writer& writer, const char* key, const std::string& value, bool present) {
    writer.Key(key);
    if (present) {
        writer.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
    } else {
        writer.Null();
    }
}

} // namespace

double hoursFromSeconds(std::int64_t seconds) {
    return static_cast<double>(seconds) / 3600.0;
}

// Sums whole seconds and divides once, so three entries of 1200 seconds make exactly 1 hour and no
// rounding errors add up.
double totalHours(const std::vector<TimeEntry>& entries) {
    std::int64_t seconds = 0;
    for (const TimeEntry& entry : entries) {
        seconds += entry.durationSeconds;
    }
    return hoursFromSeconds(seconds);
}

// Without a timer the status keeps its defaults. todayHours is left for timerStatus to fill.
TimerStatus runningTimerStatus(const std::optional<ActiveTimer>& timer, Instant now) {
    TimerStatus status;
    if (timer) {
        status.running = true;
        status.client = timer->client;
        status.project = timer->project;
        status.task = timer->task;
        status.startedAt = timer->startedAt;
        status.elapsedSeconds = timer->elapsedSeconds(now);
    }
    return status;
}

// Compares the date as text, so day has to be written the way the entries store it. An entry
// counts in full for its own date, even if the work ran past midnight.
double hoursDatedOn(const EntryList& entries, std::string_view day) {
    std::int64_t seconds = 0;
    for (const TimeEntry& entry : entries) {
        if (entry.date == day) {
            seconds += entry.durationSeconds;
        }
    }
    return hoursFromSeconds(seconds);
}

TimerStatus timerStatus(const AppDatabase& db, Instant now) {
    TimerStatus status = runningTimerStatus(db.activeTimer, now);
    // Counts saved entries alone; the time on a running timer is not in it.
    status.todayHours = hoursDatedOn(db.entries, Formatting::isoDate(now));
    return status;
}

// Hours are neither padded nor wrapped into days: 3725 gives 1:02:05 and 360000 gives 100:00:00. A
// negative count shows as 0:00:00.
std::string compactClockString(std::int64_t seconds) {
    seconds = std::max<std::int64_t>(seconds, 0);
    // The largest 64-bit count has 16 digits of hours, so the text takes at most 23 bytes with its
    // end.
    char text[32];
    std::snprintf(text, sizeof text, "%lld:%02lld:%02lld", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60), static_cast<long long>(seconds % 60));
    return text;
}

namespace {

// One line, whatever a name holds: C0 and C1 control characters, DEL and the Unicode line and
// paragraph separators become spaces.
std::string oneLine(std::string_view text) {
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Bytes past the end read as 0, which fits neither sequence below, so one cut short is
        // copied as it is.
        const auto next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        const auto third = i + 2 < text.size() ? static_cast<unsigned char>(text[i + 2]) : 0;
        if (c < 0x20 || c == 0x7F) {
            line.push_back(' ');
        } else if (c == 0xC2 && next >= 0x80 && next <= 0x9F) {
            line.push_back(' ');
            // Both bytes form one character, so the second is skipped and a single space comes
            // out.
            ++i;
        } else if (c == 0xE2 && next == 0x80 && (third == 0xA8 || third == 0xA9)) {
            line.push_back(' ');
            i += 2;
        } else {
            line.push_back(static_cast<char>(c));
        }
    }
    return line;
}

// Panels read the plain line as their own format: polybar runs "%{A1:command:}" tags, and has
// no escape for "%", so a zero-width no-break space after every "%" before "{" keeps a name
// from ever becoming one.
std::string withoutPanelTags(std::string text) {
    static constexpr std::string_view kBreak = "\xEF\xBB\xBF"; // U+FEFF
    // For a pair at 0 the break fills bytes 1 to 3 and the search goes on at 4, the brace, so the
    // inserted bytes are not searched again.
    for (std::size_t at = text.find("%{"); at != std::string::npos;
         at = text.find("%{", at + 1 + kBreak.size())) {
        text.insert(at + 1, kBreak);
    }
    return text;
}

// waybar reads "text" and "tooltip" as Pango markup.
std::string markupEscaped(std::string_view text) {
    std::string escaped;
    escaped.reserve(text.size());
    // Each input character is looked at once, so the ampersand of an added entity is not escaped
    // again. Quotes are left to the JSON writer.
    for (const char c : text) {
        switch (c) {
        case '&':
            escaped += "&amp;";
            break;
        case '<':
            escaped += "&lt;";
            break;
        case '>':
            escaped += "&gt;";
            break;
        default:
            escaped.push_back(c);
        }
    }
    return escaped;
}

// The result still holds whatever tags or markup the names contain: statusLine breaks up the tags,
// waybarJson escapes the markup.
std::string rawLine(const TimerStatus& status) {
    if (status.running) {
        return oneLine(status.client) + " / " + oneLine(status.project) + " — " +
               compactClockString(status.elapsedSeconds);
    }
    return "Idle · today " + Formatting::hoursString(status.todayHours) + " hrs";
}

} // namespace

std::string statusLine(const TimerStatus& status) {
    return withoutPanelTags(rawLine(status));
}

std::string statusJson(const TimerStatus& status) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    writer.Key("running");
    writer.Bool(status.running);
    // Names go out as stored, line breaks included, since the writer escapes quotes and control
    // characters.
    writeText(writer, "client", status.client, status.running);
    writeText(writer, "project", status.project, status.running);
    writeText(writer, "task", status.task, status.running);
    writeText(writer, "startedAt", status.startedAt ? DatabaseCodec::formatDateTime(*status.startedAt) : "",
              status.startedAt.has_value());
    writer.Key("elapsedSeconds");
    writer.Int64(status.elapsedSeconds);
    // 6000 seconds are 1.666... hours; times 100 and rounded that is 167, written as 1.67.
    writer.Key("todayHours");
    // The hours as the texts show them: two decimals.
    writer.Double(std::round(status.todayHours * 100) / 100);
    writer.EndObject();
    return buffer.GetString();
}

std::string waybarJson(const TimerStatus& status) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    writer.StartObject();
    // Only digits and colons or the word Idle, so it needs no markup escaping; the tooltip holds
    // names and does.
    writeText(writer, "text", status.running ? compactClockString(status.elapsedSeconds) : "Idle", true);
    writeText(writer, "tooltip", markupEscaped(rawLine(status)), true);
    writeText(writer, "class", status.running ? "running" : "idle", true);
    writer.EndObject();
    return buffer.GetString();
}

} // namespace tallyloom
