#include "state/field_text.h"

#include "records/number_text.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace tallyloom::form {
namespace {

std::string withoutCommas(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c != ',') {
            out.push_back(c);
        }
    }
    return out;
}

// to_chars is locale-independent and rounds like printf in the C locale.
std::string fixedText(double value, int decimals) {
    std::string out(64, '\0');
    for (;;) {
        auto result =
            std::to_chars(out.data(), out.data() + out.size(), value, std::chars_format::fixed, decimals);
        if (result.ec == std::errc{}) {
            out.resize(static_cast<std::size_t>(result.ptr - out.data()));
            return out;
        }
        out.resize(out.size() * 4);
    }
}

} // namespace

std::string rateFieldText(double rate) {
    bool whole = std::isfinite(rate) && std::trunc(rate) == rate;
    return fixedText(rate, whole ? 0 : 2);
}

std::string taxFieldText(double percent) {
    if (percent == 0) {
        return "0";
    }
    // Fixed notation: the field shows 0.0001 and 100000.0, never 1e-04 or 1e+05. The longest
    // shortest-round-trip text of a double in this form is about 330 characters.
    char buffer[400];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed);
    std::string text(buffer, result.ptr);
    if (text.find_first_not_of("-0123456789") == std::string::npos) {
        text += ".0";
    }
    return text;
}

std::optional<double> readRateText(std::string_view text) {
    std::optional<double> rate = numbers::readCDouble(withoutCommas(text));
    if (!rate || !numbers::isReadableRate(*rate)) {
        return std::nullopt;
    }
    return rate;
}

double readTaxText(std::string_view text) {
    // "inf", "nan" and "1e999" are numbers, which the draft clamps to 0...100 like any other.
    return numbers::readCDouble(withoutCommas(text)).value_or(0.0);
}

} // namespace tallyloom::form
