/*
 * Converts between instants and the document's fixed-width date-time text by character position,
 * without locale or streams. Writing gives UTC in whole seconds with a closing Z; reading also
 * accepts a numeric offset and subtracts it to reach UTC. Input that breaks the form, the calendar
 * or the range of an Instant is refused, not adjusted.
 */
#include "database/codec_dates.h"

#include "database/database_codec.h"

#include <chrono>
#include <cstdint>
#include <string_view>

namespace tallyloom::DatabaseCodec {
namespace {

// Reads `count` ASCII digits at `pos`.
bool digits(std::string_view s, std::size_t pos, std::size_t count, unsigned& out) {
    if (pos + count > s.size()) {
        return false;
    }
    unsigned value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(s[i] - '0');
    }
    out = value;
    return true;
}

// Fills from the right with leading zeros, so 7 in two places becomes 07. Digits beyond `count`
// are dropped.
void putDigits(char* out, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// The offset of "Z", "+01:00" or "-05:30" in seconds east of UTC.
std::optional<std::int64_t> offsetSeconds(std::string_view zone) {
    if (zone == "Z") {
        return 0;
    }
    unsigned hours, minutes;
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !digits(zone, 1, 2, hours) ||
        zone[3] != ':' || !digits(zone, 4, 2, minutes) || hours > 23 || minutes > 59) {
        return std::nullopt;
    }
    // The cast comes before the sign, since -1 times an unsigned value would wrap. "-05:30" gives
    // -(18000 + 1800) = -19800.
    return (zone[0] == '-' ? -1 : 1) * static_cast<std::int64_t>(hours * 3600 + minutes * 60);
}

} // namespace

// Every Instant lies within the years 1677 to 2262, so four year digits always suffice.
void writeDateTime(Instant instant, char* out) {
    using namespace std::chrono;
    // floor, unlike a plain cast, rounds down before 1970 too: half a second before the epoch is
    // written as 1969-12-31T23:59:59Z, and the time of day never turns negative.
    const auto second = floor<seconds>(instant);
    const auto day = floor<days>(second);
    const year_month_day date(day);
    const hh_mm_ss time(second - day);
    putDigits(out, static_cast<unsigned>(static_cast<int>(date.year())), 4);
    out[4] = '-';
    putDigits(out + 5, static_cast<unsigned>(date.month()), 2);
    out[7] = '-';
    putDigits(out + 8, static_cast<unsigned>(date.day()), 2);
    out[10] = 'T';
    putDigits(out + 11, static_cast<unsigned>(time.hours().count()), 2);
    out[13] = ':';
    putDigits(out + 14, static_cast<unsigned>(time.minutes().count()), 2);
    out[16] = ':';
    putDigits(out + 17, static_cast<unsigned>(time.seconds().count()), 2);
    out[19] = 'Z';
}

std::string formatDateTime(Instant instant) {
    // There is no terminating null, hence the explicit length below.
    char buffer[kDateTimeLength];
    writeDateTime(instant, buffer);
    return std::string(buffer, kDateTimeLength);
}

std::optional<Instant> parseDateTime(std::string_view s) {
    using namespace std::chrono;
    unsigned y, m, d, hour, minute, second;
    // 20 characters are the 19 of date and time plus at least one for the zone, so the fixed
    // positions and substr(19) stay in bounds.
    if (s.size() < 20 || !digits(s, 0, 4, y) || s[4] != '-' || !digits(s, 5, 2, m) || s[7] != '-' ||
        !digits(s, 8, 2, d) || s[10] != 'T' || !digits(s, 11, 2, hour) || s[13] != ':' ||
        !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second)) {
        return std::nullopt;
    }
    const year_month_day date{year(static_cast<int>(y)), month(m), day(d)};
    const std::optional<std::int64_t> offset = offsetSeconds(s.substr(19));
    if (!date.ok() || hour > 23 || minute > 59 || second > 59 || !offset) {
        return std::nullopt;
    }
    // Local time minus its offset is UTC: 1970-01-01T01:00:00+01:00 gives 3600 - 3600 = 0.
    const std::int64_t total = duration_cast<seconds>(sys_days(date).time_since_epoch()).count() +
                               hour * 3600 + minute * 60 + second - *offset;
    // Instants count nanoseconds in 64 bits, which reach only the years 1678 to 2262.
    constexpr std::int64_t kLimit = duration_cast<seconds>(Instant::duration::max()).count() - 1;
    // Tested in seconds, because the conversion to nanoseconds below would overflow outside this
    // range.
    if (total > kLimit || total < -kLimit) {
        return std::nullopt;
    }
    return Instant(seconds(total));
}

} // namespace tallyloom::DatabaseCodec
