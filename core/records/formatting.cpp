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

std::time_t floorSeconds(Instant instant) {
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
    if (days > INT_MAX - 31 || days < INT_MIN + 31) {
        return isoDate(from);
    }
    tm.tm_mday += static_cast<int>(days);
    tm.tm_isdst = -1;
    std::tm probe = tm;
    std::time_t moved = mktime(&probe);
    if (moved == static_cast<std::time_t>(-1)) {
        // -1 is also a real instant (one second before 1970); check the fields it produced.
        std::tm check{};
        if (!localtime_r(&moved, &check) || check.tm_mday != probe.tm_mday || check.tm_sec != probe.tm_sec) {
            return isoDate(from);
        }
    }
    return dayText(probe);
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
    if (digits.empty()) {
        digits = numbers::fixed2(amount);
    }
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
    return code + " ";
}

const std::vector<std::string>& supportedCurrencies() {
    static const std::vector<std::string> codes{"USD", "EUR", "GBP", "CAD", "AUD"};
    return codes;
}

} // namespace tallyloom::Formatting
