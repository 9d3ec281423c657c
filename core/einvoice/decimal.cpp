/*
 * Turns doubles, second counts and cent amounts into scaled integers, then compares, prints and
 * takes percentages of them without leaving integer arithmetic, except where a comparison would
 * overflow. Values enter through fromDouble, hoursOfSeconds or centsOf and leave as text through
 * text or moneyText. The power table ties the helpers together: a scale outside 0 to 9 would index
 * past its end. Steps that can fail on size or on a non-finite double return nothing, so callers
 * have to test the result.
 */
#include "einvoice/decimal.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

namespace tallyloom {
namespace {

constexpr std::int64_t kPowers[] = {1,      10,      100,      1000,      10000,
                                    100000, 1000000, 10000000, 100000000, 1000000000};

// a × 10^(scale difference), or nothing on overflow.
std::optional<std::int64_t> scaled(std::int64_t units, int from, int to) {
    // Needs from <= to, since the difference is the table index. Bringing 15 at scale 1 to scale 2
    // gives 150.
    std::int64_t result = 0;
    if (__builtin_mul_overflow(units, kPowers[to - from], &result)) {
        return std::nullopt;
    }
    return result;
}

int compare(const Decimal& a, const Decimal& b) {
    int scale = a.scale > b.scale ? a.scale : b.scale;
    std::optional<std::int64_t> x = scaled(a.units, a.scale, scale);
    std::optional<std::int64_t> y = scaled(b.units, b.scale, scale);
    if (!x || !y) {
        // Only values beyond 9.2e18 / 10^9 overflow; the sign and magnitude decide then.
        long double lx = static_cast<long double>(a.units) / kPowers[a.scale];
        long double ly = static_cast<long double>(b.units) / kPowers[b.scale];
        return lx < ly ? -1 : (lx > ly ? 1 : 0);
    }
    return *x < *y ? -1 : (*x > *y ? 1 : 0);
}

} // namespace

std::optional<Decimal> Decimal::fromDouble(double value, int maxScale) {
    if (!std::isfinite(value)) {
        return std::nullopt;
    }
    // Without a precision argument, to_chars writes the shortest digits that read back as the same
    // double. The buffer is large because fixed notation spells out every zero of a very large or
    // very small value.
    char buffer[400];
    auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    if (error != std::errc()) {
        return std::nullopt;
    }
    std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    bool negative = !text.empty() && text.front() == '-';
    if (negative) {
        text.remove_prefix(1);
    }
    std::size_t point = text.find('.');
    std::string_view whole = text.substr(0, point);
    std::string_view fraction = point == std::string_view::npos ? std::string_view{} : text.substr(point + 1);
    // Extra decimals are refused, not rounded away. The 18-digit limit keeps the loops below
    // inside int64, and a leading zero counts: 0.5 uses two digits.
    if (static_cast<int>(fraction.size()) > maxScale || whole.size() + fraction.size() > 18) {
        return std::nullopt;
    }
    std::int64_t units = 0;
    for (char c : whole) {
        units = units * 10 + (c - '0');
    }
    // The fraction continues the same integer, and its length becomes the scale: 95.5 gives 95,
    // then 955 with scale 1.
    for (char c : fraction) {
        units = units * 10 + (c - '0');
    }
    return Decimal{negative ? -units : units, static_cast<int>(fraction.size())};
}

Decimal Decimal::hoursOfSeconds(std::int64_t seconds) {
    // seconds / 3600 to four decimals is seconds × 10000 / 3600 = seconds × 25 / 9.
    std::int64_t magnitude = seconds < 0 ? -seconds : seconds;
    // Dividing by 9 before multiplying by 25 keeps the intermediate value small; the remainder is
    // rounded separately. For 1 s that is (1 × 50 + 9) / 18 = 3, so 0.0003. The sign is put back
    // afterwards, so negative durations round like positive ones.
    std::int64_t units = (magnitude / 9) * 25 + ((magnitude % 9) * 25 * 2 + 9) / 18;
    return Decimal{seconds < 0 ? -units : units, 4};
}

std::optional<Cents> Decimal::centsOf(double amount) {
    // The bound keeps amount × 100 at 9e17 or less, which llround can return as an int64.
    if (!std::isfinite(amount) || std::fabs(amount) > 9.0e15) {
        return std::nullopt;
    }
    // Rounding, not truncating, matters here: 1.15 × 100 is slightly below 115 in binary, and a
    // plain cast would give 114.
    return static_cast<Cents>(std::llround(amount * 100.0));
}

std::string Decimal::text() const {
    std::int64_t units = this->units;
    int scale = this->scale;
    while (scale > 0 && units % 10 == 0) {
        units /= 10;
        --scale;
    }
    bool negative = units < 0;
    // Digits of the magnitude; -INT64_MIN does not exist, so work on unsigned.
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(units) : static_cast<std::uint64_t>(units);
    std::string digits = std::to_string(magnitude);
    // Small values need leading zeros so that one digit stands before the point: 3 at scale 4
    // becomes "00003" and then "0.0003".
    if (static_cast<int>(digits.size()) <= scale) {
        digits.insert(0, static_cast<std::size_t>(scale) - digits.size() + 1, '0');
    }
    if (scale > 0) {
        digits.insert(digits.size() - static_cast<std::size_t>(scale), 1, '.');
    }
    return negative ? "-" + digits : digits;
}

std::string Decimal::moneyText(Cents cents) {
    bool negative = cents < 0;
    // The sign is split off first because -5 / 100 is 0 in integers and would lose it; -5 cents
    // comes out as "-0.05".
    std::uint64_t magnitude =
        negative ? 0 - static_cast<std::uint64_t>(cents) : static_cast<std::uint64_t>(cents);
    std::string digits = std::to_string(magnitude / 100);
    unsigned fraction = static_cast<unsigned>(magnitude % 100);
    digits += '.';
    digits += static_cast<char>('0' + fraction / 10);
    digits += static_cast<char>('0' + fraction % 10);
    return negative ? "-" + digits : digits;
}

bool operator==(const Decimal& a, const Decimal& b) {
    return compare(a, b) == 0;
}

bool operator<(const Decimal& a, const Decimal& b) {
    return compare(a, b) < 0;
}

std::optional<Cents> percentOf(Cents basis, const Decimal& percent) {
    // basis × units / (100 × 10^scale), rounded half away from zero, in integers.
    std::int64_t product = 0;
    if (__builtin_mul_overflow(basis, percent.units, &product)) {
        return std::nullopt;
    }
    std::int64_t divisor = 100 * kPowers[percent.scale];
    std::int64_t quotient = product / divisor;
    std::int64_t remainder = product % divisor;
    // Doubling the remainder tests for half a cent without fractions. For 1050 cents at 19%, 19950
    // / 100 leaves 199 and 50, and 100 >= 100 rounds up to 200. A negative basis moves down
    // instead, to -200.
    if (std::llabs(remainder) * 2 >= divisor) {
        quotient += product < 0 ? -1 : 1;
    }
    return quotient;
}

bool isExactHalfCent(Cents basis, const Decimal& percent) {
    std::int64_t product = 0;
    // An overflowing product answers false here, while percentOf returns nothing for the same
    // input.
    if (__builtin_mul_overflow(basis, percent.units, &product)) {
        return false;
    }
    return std::llabs(product % (100 * kPowers[percent.scale])) * 2 == 100 * kPowers[percent.scale];
}

} // namespace tallyloom
