/*
 * Produces the texts for days, money, hours and clock time. Days go from an instant to local
 * calendar fields, and from there to text; adding days takes a detour through a plain day count,
 * so that time zone changes play no part. Money takes its digits from an ICU formatter with a
 * fixed locale and puts the currency's symbol in front.
 */
#include "records/formatting.h"

#include "records/number_text.h"
#include "records/text.h"

#include <charconv>
#include <climits>
#include <cmath>
#include <ctime>
#include <memory>
#include <unicode/numberformatter.h>

namespace tallyloom::Formatting {
namespace {

// Pads to at least `width` digits and never cuts: 7 at width 2 gives "07", 123 gives "123". The
// value must not be negative, as the zeros would go before the minus sign; dayText and clockString
// see to that.
void appendPadded(std::string& out, std::int64_t value, int width) {
    char digits[24];
    auto [end, ec] = std::to_chars(digits, digits + sizeof digits, value);
    (void)ec;
    auto length = static_cast<int>(end - digits);
    for (int i = length; i < width; ++i) {
        out.push_back('0');
    }
    out.append(digits, end);
}

bool localDay(std::time_t seconds, std::tm& out) {
    // tzset() makes localtime_r follow a TZ change made since the last call.
    tzset();
    return localtime_r(&seconds, &out) != nullptr;
}

std::string dayText(const std::tm& tm) {
    std::string out;
    out.reserve(10);
    std::int64_t year = static_cast<std::int64_t>(tm.tm_year) + 1900;
    if (year < 0) {
        out.push_back('-');
        year = -year;
    }
    appendPadded(out, year, 4);
    out.push_back('-');
    appendPadded(out, tm.tm_mon + 1, 2);
    out.push_back('-');
    appendPadded(out, tm.tm_mday, 2);
    return out;
}

// Days since 1970-01-01 of a day in the proleptic Gregorian calendar, and back (the era-based
// algorithms of H. Hinnant's "chrono-Compatible Low-Level Date Algorithms").
std::int64_t daysFromCivil(std::int64_t year, int month, int day) {
    // Years run from March here, which makes the leap day the last day of its year: 2024-02-29
    // counts as day 365 (from 0) of year 2023.
    year -= month <= 2 ? 1 : 0;
    // Division truncates towards zero, so negative years are shifted first to round down: year -1
    // belongs to era -1, not 0.
    const std::int64_t era = (year >= 0 ? year : year - 399) / 400;
    const std::int64_t yearOfEra = year - era * 400;
    // The term with 153 gives the days before a month counted from March: 0 for March, 31 for
    // April, 61 for May.
    const std::int64_t dayOfYear = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const std::int64_t dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

std::tm civilFromDays(std::int64_t days) {
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const std::int64_t dayOfEra = days - era * 146097;
    // Leap days are taken out before dividing by 365. Day 1460 of an era is a 29 February: 1459 /
    // 365 keeps it in year 3, while 1460 / 365 would put it in year 4.
    const std::int64_t yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const std::int64_t dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const std::int64_t shiftedMonth = (5 * dayOfYear + 2) / 153;
    const std::int64_t month = shiftedMonth < 10 ? shiftedMonth + 3 : shiftedMonth - 9;
    std::tm out{};
    out.tm_year = static_cast<int>(yearOfEra + era * 400 + (month <= 2 ? 1 : 0) - 1900);
    out.tm_mon = static_cast<int>(month - 1);
    out.tm_mday = static_cast<int>(dayOfYear - (153 * shiftedMonth + 2) / 5 + 1);
    return out;
}

std::time_t floorSeconds(Instant instant) {
    // Floor, not truncation: half a second before 1970 must give -1, since 0 would already be the
    // next day in UTC.
    return static_cast<std::time_t>(
        std::chrono::floor<std::chrono::seconds>(instant.time_since_epoch()).count());
}

const icu::number::LocalizedNumberFormatter* moneyFormatter() {
    static const std::unique_ptr<icu::number::LocalizedNumberFormatter> formatter = [] {
        auto f = std::make_unique<icu::number::LocalizedNumberFormatter>(
            icu::number::NumberFormatter::withLocale(icu::Locale("en_US"))
                .precision(icu::number::Precision::fixedFraction(2))
                .roundingMode(UNUM_ROUND_HALFEVEN)
                .grouping(UNUM_GROUPING_AUTO));
        return f;
    }();
    return formatter.get();
}

} // namespace

std::string isoDate(Instant instant) {
    std::tm tm{};
    if (!localDay(floorSeconds(instant), tm)) {
        return {};
    }
    return dayText(tm);
}

std::string isoDateAddingDays(std::int64_t days, Instant from) {
    std::tm tm{};
    if (!localDay(floorSeconds(from), tm)) {
        return isoDate(from);
    }
    // A larger shift is ignored and the unshifted day returned. Within int the shift stays under
    // six million years, which tm_year can hold.
    if (days > INT_MAX || days < INT_MIN) {
        return isoDate(from);
    }
    // Pure calendar arithmetic on the local day: going through mktime would normalise a local
    // time that the zone skips with whatever offset it cached last, and could step backwards.
    const std::int64_t day =
        daysFromCivil(static_cast<std::int64_t>(tm.tm_year) + 1900, tm.tm_mon + 1, tm.tm_mday) + days;
    return dayText(civilFromDays(day));
}

std::string money(double amount, std::string_view currency) {
    std::string digits;
    UErrorCode status = U_ZERO_ERROR;
    icu::number::FormattedNumber formatted = moneyFormatter()->formatDouble(amount, status);
    if (U_SUCCESS(status)) {
        icu::UnicodeString text = formatted.toString(status);
        if (U_SUCCESS(status)) {
            text.toUTF8String(digits);
        }
    }
    // Still empty when ICU reported an error; the fallback has two decimals but no grouping.
    if (digits.empty()) {
        digits = numbers::fixed2(amount);
    }
    // The symbol goes before the sign: -5 dollars reads "$-5.00".
    return currencySymbol(currency) + digits;
}

std::string hoursString(double hours) {
    return numbers::fixed2(hours);
}

std::string clockString(std::int64_t seconds) {
    if (seconds < 0) {
        seconds = 0;
    }
    std::string out;
    // Hours are not reduced to days: 90061 seconds give "25:01:01".
    appendPadded(out, seconds / 3600, 2);
    out.push_back(':');
    appendPadded(out, (seconds % 3600) / 60, 2);
    out.push_back(':');
    appendPadded(out, seconds % 60, 2);
    return out;
}

std::string currencySymbol(std::string_view currency) {
    std::string code = text::uppercased(currency);
    if (code == "USD" || code == "CAD" || code == "AUD") {
        return "$";
    }
    if (code == "EUR") {
        return "\u20AC";
    }
    if (code == "GBP") {
        return "\u00A3";
    }
    // A code without a symbol here stands in front of the amount itself, upper-cased and with a
    // space: "chf" gives "CHF ".
    return code + " ";
}

const std::vector<std::string>& supportedCurrencies() {
    static const std::vector<std::string> codes{"USD", "EUR", "GBP", "CAD", "AUD"};
    return codes;
}

} // namespace tallyloom::Formatting
