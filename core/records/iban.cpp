/*
 * Brings typed account numbers into one compact form and tests that form. check runs from the
 * characters over the country prefix and the length to the checksum, and stops at the first
 * problem; the order matters, because each test relies on what the earlier ones have established.
 * The result carries the compact text along with the problem, and hint needs both to word its
 * sentence.
 */
#include "records/iban.h"

#include "records/text.h"

#include <array>
#include <cstdint>
#include <utility>

namespace tallyloom::iban {
namespace {

// Lengths from the IBAN registry; a country not listed here is checked by mod-97 alone, so a
// newly registered country is not refused.
constexpr auto kLengths = std::to_array<std::pair<std::string_view, std::size_t>>({
    {"AD", 24}, {"AE", 23}, {"AL", 28}, {"AT", 20}, {"AZ", 28}, {"BA", 20}, {"BE", 16}, {"BG", 22},
    {"BH", 22}, {"BR", 29}, {"BY", 28}, {"CH", 21}, {"CR", 22}, {"CY", 28}, {"CZ", 24}, {"DE", 22},
    {"DK", 18}, {"DO", 28}, {"EE", 20}, {"EG", 29}, {"ES", 24}, {"FI", 18}, {"FO", 18}, {"FR", 27},
    {"GB", 22}, {"GE", 22}, {"GI", 23}, {"GL", 18}, {"GR", 27}, {"GT", 28}, {"HR", 21}, {"HU", 28},
    {"IE", 22}, {"IL", 23}, {"IQ", 23}, {"IS", 26}, {"IT", 27}, {"JO", 30}, {"KW", 30}, {"KZ", 20},
    {"LB", 28}, {"LC", 32}, {"LI", 21}, {"LT", 20}, {"LU", 20}, {"LV", 21}, {"MC", 27}, {"MD", 24},
    {"ME", 22}, {"MK", 19}, {"MR", 27}, {"MT", 31}, {"MU", 30}, {"NL", 18}, {"NO", 15}, {"PK", 24},
    {"PL", 28}, {"PS", 29}, {"PT", 25}, {"QA", 29}, {"RO", 24}, {"RS", 22}, {"SA", 24}, {"SC", 31},
    {"SE", 24}, {"SI", 19}, {"SK", 24}, {"SM", 27}, {"ST", 25}, {"SV", 28}, {"TL", 23}, {"TN", 24},
    {"TR", 26}, {"UA", 29}, {"VA", 22}, {"VG", 24}, {"XK", 20}, {"SD", 18}, {"LY", 25},
});

bool isUpper(char c) {
    return c >= 'A' && c <= 'Z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Returns 0 for a country that is not in the table; check and hint both read that as "length
// unknown", not as a length.
std::size_t expectedLength(std::string_view country) {
    for (const auto& [code, length] : kLengths) {
        if (code == country) {
            return length;
        }
    }
    return 0;
}

// The number formed by moving the first four characters to the end and reading letters as
// 10..35, taken mod 97 digit by digit so that no integer overflows.
int mod97(std::string_view iban) {
    int remainder = 0;
    auto feed = [&](char c) {
        int value = isDigit(c) ? c - '0' : c - 'A' + 10;
        // A letter stands for two digits, so the remainder moves up by 100 instead of 10: with
        // remainder 5, 'D' (13) gives 513 % 97 = 28. The remainder stays below 97, so no step
        // exceeds 9635.
        remainder = value >= 10 ? (remainder * 100 + value) % 97 : (remainder * 10 + value) % 97;
    };
    // Needs at least four characters, or substr throws, and only digits and upper-case letters, or
    // the values are meaningless. check has made sure of both before it calls.
    for (char c : iban.substr(4)) {
        feed(c);
    }
    for (char c : iban.substr(0, 4)) {
        feed(c);
    }
    return remainder;
}

} // namespace

std::string electronicForm(std::string_view typed) {
    std::string compact;
    std::size_t pos = 0;
    while (pos < typed.size()) {
        const std::size_t start = pos;
        const char32_t c = text::decodeUtf8(typed, pos);
        // Spaces go wherever they stand; anything else stays in the text, so that check can refuse
        // it rather than accept a silently altered number.
        if (!text::isSpace(c)) {
            compact.append(typed.substr(start, pos - start));
        }
    }
    return text::uppercased(compact);
}

std::string printForm(std::string_view typed) {
    const std::string compact = electronicForm(typed);
    std::string out;
    for (std::size_t i = 0; i < compact.size(); ++i) {
        // The space goes before every fourth character except the first, so none leads or trails:
        // 22 characters give five groups of four and one of two.
        if (i > 0 && i % 4 == 0) {
            out.push_back(' ');
        }
        out.push_back(compact[i]);
    }
    return out;
}

IbanCheck check(std::string_view typed) {
    IbanCheck result;
    result.electronic = electronicForm(typed);
    const std::string& iban = result.electronic;
    if (iban.empty()) {
        result.problem = IbanProblem::empty;
        return result;
    }
    for (char c : iban) {
        if (!isUpper(c) && !isDigit(c)) {
            result.problem = IbanProblem::invalidCharacters;
            return result;
        }
    }
    // The size is tested first because the four index reads depend on it.
    if (iban.size() < 4 || !isUpper(iban[0]) || !isUpper(iban[1]) || !isDigit(iban[2]) || !isDigit(iban[3])) {
        result.problem = IbanProblem::badCountry;
        return result;
    }
    const std::size_t expected = expectedLength(std::string_view(iban).substr(0, 2));
    // A listed country must match its exact length. The table's lengths run from 15 to 32, so the
    // general bounds decide only for unlisted countries.
    if ((expected != 0 && iban.size() != expected) || iban.size() < 15 || iban.size() > 34) {
        result.problem = IbanProblem::wrongLength;
        return result;
    }
    if (mod97(iban) != 1) {
        result.problem = IbanProblem::badChecksum;
    }
    return result;
}

std::string hint(const IbanCheck& result) {
    // Fine for a shorter or empty text too: substr from position 0 then returns what there is.
    const std::string country = result.electronic.substr(0, 2);
    switch (result.problem) {
    case IbanProblem::none:
        return {};
    case IbanProblem::empty:
        return "Enter the IBAN of the account clients pay into.";
    case IbanProblem::invalidCharacters:
        return "An IBAN holds only letters and digits (spaces are fine).";
    case IbanProblem::badCountry:
        return "An IBAN starts with a two-letter country code and two check digits, for example DE89 3704 "
               "0044 0532 0130 00.";
    case IbanProblem::wrongLength: {
        // The result does not store the expected length, so it is looked up again. A DE number of
        // 21 characters gives "IBANs from DE have 22 characters; this one has 21."
        const std::size_t expected = expectedLength(country);
        if (expected != 0) {
            return "IBANs from " + country + " have " + std::to_string(expected) +
                   " characters; this one has " + std::to_string(result.electronic.size()) + ".";
        }
        return "An IBAN has between 15 and 34 characters; this one has " +
               std::to_string(result.electronic.size()) + ".";
    }
    case IbanProblem::badChecksum:
        return "The check digits do not match: a character may be mistyped or two may be swapped.";
    }
    return {};
}

} // namespace tallyloom::iban
