#include "records/number_text.h"

#include <clocale>
#include <cmath>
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

std::string printfC(const char* format, double value) {
    char buffer[512];
    locale_t previous = uselocale(cLocale());
    int length = std::snprintf(buffer, sizeof buffer, format, value);
    uselocale(previous);
    if (length < 0) {
        return {};
    }
    if (static_cast<std::size_t>(length) >= sizeof buffer) {
        std::string big(static_cast<std::size_t>(length) + 1, '\0');
        previous = uselocale(cLocale());
        std::snprintf(big.data(), big.size(), format, value);
        uselocale(previous);
        big.resize(static_cast<std::size_t>(length));
        return big;
    }
    return std::string(buffer, static_cast<std::size_t>(length));
}

} // namespace

std::optional<double> readCDouble(std::string_view text) {
    if (text.empty() || isCSpace(text.front())) {
        return std::nullopt;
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

std::string fixed2(double value) {
    return printfC("%.2f", value);
}

std::string fixed4(double value) {
    return printfC("%.4f", value);
}

double round2(double value) {
    return std::round(value * 100.0) / 100.0;
}

} // namespace tallyloom::numbers
