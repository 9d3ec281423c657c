#include "records/date_reader.h"

#include "records/calendar_day.h"
#include "records/text.h"

#include <array>
#include <cstdlib>
#include <unicode/gregocal.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <vector>

namespace tallyloom {
namespace {

enum class YearAt { start, end };
enum class Zone { utc, local };

struct Pattern {
    const char* text;
    YearAt year;
    Zone zone;
};

// The patterns in the order they are tried; the first that reads the whole text wins. The
// first seven are the import's documented forms; "dd.MM.yyyy" is what European-locale accounts
// write (26.01.2015). The rest only read texts that every earlier one refuses: a local time
// without offset, digits without leading zeros ("2024-1-5", "13/1/2024", "5.3.2024") and month
// names ("Dec 5, 2024"), all of which older documents hold.
constexpr std::array<Pattern, 15> kPatterns{{
    {"yyyy-MM-dd", YearAt::start, Zone::utc},
    {"yyyy/MM/dd", YearAt::start, Zone::utc},
    {"MM/dd/yyyy", YearAt::end, Zone::utc},
    {"M/d/yyyy", YearAt::end, Zone::utc},
    {"dd-MM-yyyy", YearAt::end, Zone::utc},
    {"dd/MM/yyyy", YearAt::end, Zone::utc},
    // The instant's day in the local zone, which can differ from the day written.
    {"yyyy-MM-dd'T'HH:mm:ssZ", YearAt::start, Zone::local},
    {"dd.MM.yyyy", YearAt::end, Zone::utc},
    {"yyyy-MM-dd'T'HH:mm:ss", YearAt::start, Zone::local},
    {"yyyy-M-d", YearAt::start, Zone::utc},
    {"yyyy/M/d", YearAt::start, Zone::utc},
    {"d-M-yyyy", YearAt::end, Zone::utc},
    {"d/M/yyyy", YearAt::end, Zone::utc},
    {"d.M.yyyy", YearAt::end, Zone::utc},
    {"MMM d, yyyy", YearAt::end, Zone::utc},
}};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The text a pattern is asked to read, or nothing when its year is not written with four
// digits, or two at the end (then in this century). ICU would take "24" literally as year 24.
std::optional<std::string> withFullYear(std::string_view text, YearAt at) {
    if (at == YearAt::start) {
        std::size_t digits = 0;
        while (digits < text.size() && isDigit(text[digits])) {
            ++digits;
        }
        if (digits != 4) {
            return std::nullopt;
        }
        return std::string(text);
    }
    std::size_t digits = 0;
    while (digits < text.size() && isDigit(text[text.size() - 1 - digits])) {
        ++digits;
    }
    if (digits == 4) {
        return std::string(text);
    }
    if (digits != 2 || digits == text.size()) {
        return std::nullopt;
    }
    std::string full(text.substr(0, text.size() - 2));
    full += "20";
    full.append(text.substr(text.size() - 2));
    return full;
}

icu::UnicodeString unicode(std::string_view s) {
    return icu::UnicodeString::fromUTF8(icu::StringPiece(s.data(), static_cast<int32_t>(s.size())));
}

} // namespace

struct DateReader::Formats {
    std::vector<std::unique_ptr<icu::SimpleDateFormat>> readers;
    std::unique_ptr<icu::SimpleDateFormat> dayWriter;
    std::unique_ptr<icu::SimpleDateFormat> localDayWriter;

    static std::unique_ptr<icu::SimpleDateFormat> make(const char* pattern, const icu::TimeZone& zone) {
        UErrorCode status = U_ZERO_ERROR;
        icu::Locale posix("en_US_POSIX");
        auto format =
            std::make_unique<icu::SimpleDateFormat>(icu::UnicodeString(pattern, -1, US_INV), posix, status);
        auto* calendar = new icu::GregorianCalendar(zone.clone(), posix, status);
        format->adoptCalendar(calendar);
        // adoptCalendar brings a lenient calendar, which would read 2024-02-30 as 1 March.
        format->setLenient(false);
        if (U_FAILURE(status)) {
            return nullptr;
        }
        return format;
    }

    Formats() {
        // Day-only texts are read and written back in UTC: the day is the same in every zone,
        // and a zone whose clocks skip midnight on that day would otherwise reject the date.
        std::unique_ptr<icu::TimeZone> utc(icu::TimeZone::createTimeZone("Etc/UTC"));
        std::unique_ptr<icu::TimeZone> local(icu::TimeZone::detectHostTimeZone());
        for (const Pattern& pattern : kPatterns) {
            readers.push_back(make(pattern.text, pattern.zone == Zone::local ? *local : *utc));
        }
        dayWriter = make("yyyy-MM-dd", *utc);
        localDayWriter = make("yyyy-MM-dd", *local);
    }

    std::optional<std::string> read(std::string_view cell) const {
        for (std::size_t i = 0; i < readers.size(); ++i) {
            std::optional<std::string> full = withFullYear(cell, kPatterns[i].year);
            if (!readers[i] || !full) {
                continue;
            }
            icu::UnicodeString text = unicode(*full);
            icu::ParsePosition position(0);
            UDate date = readers[i]->parse(text, position);
            if (position.getErrorIndex() >= 0 || position.getIndex() != text.length()) {
                continue;
            }
            const auto& writer = kPatterns[i].zone == Zone::local ? localDayWriter : dayWriter;
            if (!writer) {
                return std::nullopt;
            }
            icu::UnicodeString day;
            writer->format(date, day);
            std::string out;
            day.toUTF8String(out);
            return out;
        }
        return std::nullopt;
    }
};

DateReader::DateReader()
    : formats_(std::make_unique<Formats>())
    , last_(seen_.end()) {}

DateReader::~DateReader() = default;

std::optional<std::string> DateReader::read(std::string_view cell) {
    std::string_view text = text::trimWhiteSpace(cell);
    if (text.empty()) {
        return std::nullopt;
    }
    // Reports list a day's rows together, so the previous text is the likeliest match.
    if (last_ != seen_.end() && last_->first == text) {
        return last_->second;
    }
    std::string key(text);
    last_ = seen_.find(key);
    if (last_ == seen_.end()) {
        std::optional<std::string> day = formats_->read(text);
        last_ = seen_.emplace(std::move(key), std::move(day)).first;
    }
    return last_->second;
}

std::string calendarDayKey(std::string_view date) {
    std::string_view trimmed = text::trimSpaces(date);
    if (CalendarDay::parse(trimmed)) {
        return std::string(trimmed);
    }
    // Older documents and imports before the sheet's mend hold other forms; they are few, so
    // one reader per thread serves them, built again when the time zone changes.
    struct Cached {
        std::string zone;
        std::unique_ptr<DateReader> reader;
    };
    thread_local Cached cached;
    const char* zone = std::getenv("TZ");
    const std::string zoneNow = zone != nullptr ? zone : "";
    if (!cached.reader || cached.zone != zoneNow) {
        cached.reader = std::make_unique<DateReader>();
        cached.zone = zoneNow;
    }
    std::optional<std::string> day = cached.reader->read(trimmed);
    return day ? *day : std::string(trimmed);
}

} // namespace tallyloom
