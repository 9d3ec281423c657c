#include "records/number_text.h"

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <locale.h>

namespace tallyloom::numbers {
namespace {

locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
    return locale;
}

bool isCSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// What printf("%.Nf") writes in the "C" locale: to_chars with a precision is defined that way,
// ignores the process locale and is several times faster than snprintf.
std::string fixedC(double value, int decimals) {
    // Fast path: when value * 10^decimals is small and clearly not near a half, the rounding of
    // the exact binary value cannot differ from rounding the computed product.
    static constexpr double kScale[] = {1, 10, 100, 1000, 10000};
    // Below 2^32 the product is within 5e-7 of the exact one, far inside the 1e-3 margin.
    if (decimals >= 0 && decimals <= 4 && std::fabs(value) * kScale[decimals] < 4294967296.0) {
        double scaled = std::fabs(value) * kScale[decimals];
        double fraction = scaled - std::floor(scaled);
        if (std::fabs(fraction - 0.5) > 1e-3) {
            auto units = static_cast<std::uint64_t>(std::floor(scaled) + (fraction > 0.5 ? 1 : 0));
            char digits[24];
            auto [digitsEnd, ignored] = std::to_chars(digits, digits + sizeof digits, units);
            (void)ignored;
            auto count = static_cast<int>(digitsEnd - digits);
            std::string out;
            out.reserve(static_cast<std::size_t>(count + decimals + 3));
            if (std::signbit(value)) {
                out.push_back('-'); // printf keeps the sign of -0.001 as "-0.00"
            }
            int integerDigits = count - decimals;
            if (integerDigits <= 0) {
                out.push_back('0');
            } else {
                out.append(digits, static_cast<std::size_t>(integerDigits));
            }
            if (decimals > 0) {
                out.push_back('.');
                out.append(static_cast<std::size_t>(integerDigits < 0 ? -integerDigits : 0), '0');
                out.append(digits + (integerDigits > 0 ? integerDigits : 0), digitsEnd);
            }
            return out;
        }
    }
    char buffer[400]; // the largest double has 309 integer digits
    auto [end, error] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
    if (error != std::errc()) {
        return {};
    }
    return std::string(buffer, end);
}

} // namespace

std::optional<double> readCDouble(std::string_view text) {
    if (text.empty() || isCSpace(text.front())) {
        return std::nullopt;
    }
    // Plain decimals, the common case, read without a copy: from_chars rounds exactly as strtod
    // does and ignores the locale. Hex, signs, words and out-of-range values go to strtod.
    char first = text.front() == '-' && text.size() > 1 ? text[1] : text.front();
    if ((first >= '0' && first <= '9') || first == '.') {
        double value = 0;
        auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size()) {
            return value;
        }
    }
    // strtod needs a terminated text; an inner NUL would end the read early and fail the check.
    std::string copy(text);
    char* end = nullptr;
    double value = strtod_l(copy.c_str(), &end, cLocale());
    if (end != copy.c_str() + copy.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> readFiniteCDouble(std::string_view text) {
    std::optional<double> value = readCDouble(text);
    if (value && !std::isfinite(*value)) {
        return std::nullopt;
    }
    return value;
}

bool isReadableRate(double rate) {
    return std::isfinite(rate) && rate <= kMaxHourlyRate;
}

std::string fixed2(double value) {
    return fixedC(value, 2);
}

std::string fixed4(double value) {
    return fixedC(value, 4);
}

double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace tallyloom::numbers
