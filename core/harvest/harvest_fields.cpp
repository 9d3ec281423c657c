/*
 * Reads single cells of a report into values: header keys, whole seconds, flags, rates, currency
 * codes and days. Hours and rates share one test for a decimal comma, which has to run while the
 * commas are still in the text, and then hand a cleaned copy to the number reader. Hours and rates
 * that cannot be used come back as nothing, and an unknown flag as the caller's default, so the
 * caller decides what a bad cell means. The functions here keep no state between calls.
 */
#include "harvest/harvest_fields.h"

#include "records/number_text.h"
#include "records/text.h"

#include <array>
#include <cmath>
#include <unicode/uchar.h>
#include <vector>

namespace tallyloom::HarvestCSV {
namespace {

bool isAsciiLetter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The numeric type covers more than decimal digits: a character such as "½" is kept too.
bool keepsInHeaderKey(char32_t c) {
    return u_hasBinaryProperty(static_cast<UChar32>(c), UCHAR_ALPHABETIC) ||
           u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_NUMERIC_TYPE) != U_NT_NONE;
}

// Copies the stretches between matches in one pass. The needle must not be empty, or `from` would
// stop advancing and the loop would not end.
void removeAll(std::string& s, std::string_view needle) {
    std::string out;
    out.reserve(s.size());
    std::size_t from = 0;
    for (std::size_t at = s.find(needle); at != std::string::npos; at = s.find(needle, from)) {
        out.append(s, from, at - from);
        from = at + needle.size();
    }
    out.append(s, from, std::string::npos);
    s = std::move(out);
}

// European exports write "95,00" and "1.250,5". A comma before exactly one or two final digits
// cannot group thousands, so there it is the decimal mark and every dot before it groups. Gives
// the number in C form, or nothing when the text is not of that shape (then commas group).
std::optional<std::string> decimalCommaNumber(std::string_view text) {
    // "1.250,5" splits into "1.250" and "5" and gives "1250.5". "1,250" has three digits after the
    // comma and "1,250,00" has two commas, so both give nothing. Only the fraction is checked for
    // digits; the number reader judges the rest.
    std::size_t comma = text.rfind(',');
    if (comma == std::string_view::npos || text.substr(0, comma).find(',') != std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view fraction = text.substr(comma + 1);
    if (fraction.empty() || fraction.size() > 2) {
        return std::nullopt;
    }
    for (char c : fraction) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
    }
    std::string number;
    number.reserve(text.size());
    for (char c : text.substr(0, comma)) {
        if (c != '.') {
            number.push_back(c);
        }
    }
    number.push_back('.');
    number.append(fraction);
    return number;
}

// Seconds that a duration can hold: finite and inside the signed 64-bit range.
std::optional<std::int64_t> wholeSeconds(double seconds) {
    double rounded = std::round(seconds);
    // 2^63 is exact as a double; every double below it converts without overflow.
    constexpr double kLimit = 9223372036854775808.0;
    // The lower bound is allowed because -2^63 itself fits. Converting a value outside the range
    // would be undefined behaviour, so the test must come before the cast.
    if (!std::isfinite(rounded) || rounded >= kLimit || rounded < -kLimit) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(rounded);
}

// Two numbers are hours and minutes, three add seconds: "1:30" gives 3600 + 1800 = 5400 and
// "1:30:15" gives 5415. A fourth number, or fewer than two, gives nothing.
std::optional<std::int64_t> parseClockHours(std::string_view text) {
    std::array<double, 3> numbers{};
    std::size_t count = 0;
    std::size_t from = 0;
    // `<=` lets the piece after a final colon be looked at as well; it is empty, and substr
    // accepts a start equal to the size.
    while (from <= text.size()) {
        std::size_t colon = text.find(':', from);
        std::size_t end = colon == std::string_view::npos ? text.size() : colon;
        std::string_view piece = text::trimSpaces(text.substr(from, end - from));
        if (std::optional<double> value = numbers::readCDouble(piece)) {
            if (count == numbers.size()) {
                return std::nullopt;
            }
            numbers[count++] = *value;
        }
        if (colon == std::string_view::npos) {
            break;
        }
        from = colon + 1;
    }
    if (count == 2) {
        return wholeSeconds(numbers[0] * 3600 + numbers[1] * 60);
    }
    if (count == 3) {
        return wholeSeconds(numbers[2] + (numbers[0] * 3600 + numbers[1] * 60));
    }
    return std::nullopt;
}

} // namespace

std::string normalizeHeader(std::string_view header) {
    std::string lower = text::lowercased(header);
    std::string key;
    key.reserve(lower.size());
    bool ascii = true;
    for (char c : lower) {
        ascii = ascii && static_cast<unsigned char>(c) < 0x80;
    }
    // The text is lower case by now, so testing a-z is enough, and plain headers need no cluster
    // search.
    if (ascii) {
        for (char c : lower) {
            if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) {
                key.push_back(c);
            }
        }
        return key;
    }
    // A character is kept or dropped whole, by its first code point.
    for (std::string_view cluster : text::graphemeClusters(lower)) {
        // An "e" followed by a combining accent therefore keeps the accent, though the accent
        // alone would fail the test.
        std::size_t pos = 0;
        if (keepsInHeaderKey(text::decodeUtf8(cluster, pos))) {
            key.append(cluster);
        }
    }
    return key;
}

std::optional<std::int64_t> parseHours(std::string_view cell) {
    std::string_view text = text::trimWhiteSpace(cell);
    if (text.empty()) {
        return std::nullopt;
    }
    if (text.find(':') != std::string_view::npos) {
        return parseClockHours(text);
    }
    std::string number(text);
    // Three cases: "7,5" is a decimal comma; "8,125" has no dot, so its comma still becomes the
    // decimal mark and gives 8.125 hours, or 29250 seconds; "1,234.5" has a dot, so its comma
    // groups and is removed. parseRate differs in the second case and reads "8,125" as 8125.
    if (std::optional<std::string> decimal = decimalCommaNumber(text)) {
        number = std::move(*decimal);
    } else if (number.find(',') != std::string::npos) {
        if (number.find('.') == std::string::npos) {
            for (char& c : number) {
                if (c == ',') {
                    c = '.';
                }
            }
        } else {
            removeAll(number, ",");
        }
    }
    std::optional<double> hours = numbers::readFiniteCDouble(number);
    if (!hours || *hours < 0) {
        return std::nullopt;
    }
    // The product can grow past the range or to infinity; wholeSeconds turns both into nothing.
    return wholeSeconds(*hours * 3600);
}

bool parseFlag(std::string_view cell, bool defaultValue) {
    std::string flag = text::lowercased(text::trimWhiteSpace(cell));
    if (flag == "yes" || flag == "y" || flag == "true" || flag == "1") {
        return true;
    }
    if (flag == "no" || flag == "n" || flag == "false" || flag == "0") {
        return false;
    }
    // An empty cell ends up here too.
    return defaultValue;
}

std::optional<double> parseRate(std::string_view cell) {
    std::string_view trimmed = text::trimWhiteSpace(cell);
    std::optional<double> value;
    // The search goes byte by byte, so other characters led by these two bytes also match. That
    // costs only a copy, since the branch below removes whole signs.
    if (trimmed.find_first_of("$,\xE2\xC2") == std::string_view::npos) {
        // Nothing to remove (the last two bytes lead the euro and pound signs).
        value = numbers::readFiniteCDouble(trimmed);
    } else {
        std::string rate(trimmed);
        removeAll(rate, "$");
        removeAll(rate, "\u20AC");
        removeAll(rate, "\u00A3");
        // Removing a sign can bare a space, as in "$ 95", so the text is trimmed again.
        std::string_view rest = text::trimSpaces(rate);
        // "1.250,00" is caught here as 1250.00, while "1,250.00" is not of that shape and loses
        // its comma below. Removing commas first would turn "95,00" into 9500.
        if (std::optional<std::string> decimal = decimalCommaNumber(rest)) {
            value = numbers::readFiniteCDouble(*decimal);
        } else {
            std::string grouped(rest);
            removeAll(grouped, ",");
            value = numbers::readFiniteCDouble(grouped);
        }
    }
    if (!value || *value < 0 || !numbers::isReadableRate(*value)) {
        return std::nullopt;
    }
    // "-0" would otherwise be stored and written back as "-0.00".
    return *value + 0.0;
}

// Text without the dash form is not checked against a list of codes, just upper-cased and cut to
// six characters: "dollars" gives "DOLLAR".
std::string parseCurrency(std::string_view cell) {
    std::string_view code = text::trimWhiteSpace(cell);
    // Detailed Time Reports write "Euro - EUR": the ISO code is the part after the dash.
    if (code.size() >= 6 && code.substr(code.size() - 6, 3) == " - " &&
        isAsciiLetter(code[code.size() - 3]) && isAsciiLetter(code[code.size() - 2]) &&
        isAsciiLetter(code[code.size() - 1])) {
        return text::uppercased(code.substr(code.size() - 3));
    }
    // Upper-casing can change a text's length, so the cut comes after it.
    std::string upper = text::uppercased(code);
    bool simple = true;
    for (char c : upper) {
        // CR LF is one character of two bytes, so text with a CR cannot be cut by counting bytes.
        simple = simple && static_cast<unsigned char>(c) < 0x80 && c != '\r';
    }
    if (simple) {
        return upper.substr(0, 6);
    }
    std::vector<std::size_t> boundaries = text::graphemeBoundaries(upper);
    // The boundaries include the start and the end, so more than seven mean more than six
    // characters, and entry 6 is where the sixth one ends.
    if (boundaries.size() > 7) {
        upper.resize(boundaries[6]);
    }
    return upper;
}

std::optional<std::string> parseImportDate(std::string_view cell) {
    // The result owns its text, so it outlives this local reader.
    ImportDateReader reader;
    return reader.read(cell);
}

} // namespace tallyloom::HarvestCSV
