/*
 * Takes an address typed as free text apart by elimination: each step removes the line it
 * recognises, and what is left becomes the street. The text is split into trimmed, non-empty
 * lines, then the phone number, the country, the postcode with its city, and finally the street
 * lines are read in that order. The order matters, because the country is looked for only in the
 * last remaining line and the city fallback takes whatever line is last after that. Country names
 * are looked up in a table built from ICU on first use, and a separate function reads the country
 * from a VAT id's prefix.
 */
#include "einvoice/postal_address.h"

#include "einvoice/e_invoice_check.h"
#include "records/text.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <map>
#include <regex>
#include <vector>

namespace tallyloom {
namespace {

// Table keys from ICU and lookups both pass through here; they match only as long as both are
// normalised the same way.
std::string lowered(std::string_view text) {
    return text::lowercased(text::trimWhiteSpace(text));
}

// Lower-cased country names of the invoice languages, and a few everyday short forms.
const std::map<std::string, std::string>& countryNames() {
    // Built once, on the first call, and then shared. emplace keeps an existing entry, so when two
    // names coincide the first one entered wins, and the aliases added last cannot displace a name
    // from ICU.
    static const std::map<std::string, std::string> names = [] {
        std::map<std::string, std::string> all;
        const char* locales[] = {"en", "de", "fr", "es", "it", "nl"};
        for (const char* const* code = uloc_getISOCountries(); *code != nullptr; ++code) {
            icu::Locale region("", *code);
            for (const char* language : locales) {
                icu::UnicodeString name;
                region.getDisplayCountry(icu::Locale(language), name);
                std::string utf8;
                name.toUTF8String(utf8);
                // ICU falls back to the code itself when it has no name for a region; such an
                // entry would not be a name.
                if (!utf8.empty() && utf8 != *code) {
                    all.emplace(lowered(utf8), *code);
                }
            }
        }
        for (auto [alias, code] :
             {std::pair{"uk", "GB"}, std::pair{"great britain", "GB"}, std::pair{"england", "GB"},
              std::pair{"usa", "US"}, std::pair{"u.s.a.", "US"}, std::pair{"holland", "NL"},
              std::pair{"the netherlands", "NL"}}) {
            all.emplace(alias, code);
        }
        return all;
    }();
    return names;
}

// Codes are tried as typed, names without regard to case. "UK" is no ISO code but is found as the
// alias "uk" and gives GB; an unknown line gives an empty text.
std::string countryOfLine(std::string_view line) {
    std::string trimmed(text::trimWhiteSpace(line));
    if (isCountryCode(trimmed)) {
        return trimmed;
    }
    auto found = countryNames().find(lowered(trimmed));
    return found == countryNames().end() ? std::string() : found->second;
}

// The whole line must be a number, with or without a label, and span at least seven characters
// from first to last digit, so a five-digit postcode alone is not taken for one. number receives
// the part without the label and is untouched when there is no match.
bool isPhoneLine(const std::string& line, std::string& number) {
    static const std::regex pattern(
        R"(^(?:(?:tel|tél|phone|telefon|téléphone|teléfono|telefono|telefoon|fon|mobil|mobile|mob)\.?:?\s*)?(\+?\d[\d ()./-]{5,}\d)$)",
        std::regex::icase);
    std::smatch match;
    if (!std::regex_match(line, match, pattern)) {
        return false;
    }
    number = match[1].str();
    return true;
}

// "10435 Berlin", "D-10435 Berlin", "1012 AB Amsterdam", "28001 Madrid"; or "London SW1A 1AA".
bool postcodeAndCity(const std::string& line, EInvoiceAddress& address) {
    // An optional country prefix such as "D-" is matched but not captured. The postcode needs at
    // least three characters, so a line starting with a house number like "12" is not mistaken for
    // one.
    static const std::regex leading(R"(^(?:[A-Z]{1,2}-)?(\d{4} ?[A-Z]{2}|\d[\d-]{2,9})\s+(.+)$)");
    static const std::regex trailing(R"(^(.+?)\s+([A-Z]{1,2}\d[A-Z\d]? ?\d[A-Z]{2})$)");
    std::smatch match;
    if (std::regex_match(line, match, leading)) {
        address.postcode = match[1].str();
        address.city = match[2].str();
        return true;
    }
    if (std::regex_match(line, match, trailing)) {
        address.city = match[1].str();
        address.postcode = match[2].str();
        return true;
    }
    return false;
}

// Empty text gives no lines.
std::vector<std::string> linesOf(std::string_view text) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start <= text.size()) {
        std::size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        std::string trimmed(text::trimWhiteSpace(line));
        if (!trimmed.empty()) {
            lines.push_back(std::move(trimmed));
        }
        if (end == std::string_view::npos) {
            break;
        }
        start = end + 1;
    }
    // Commas separate parts only when the text is a single line: "Kastanienallee 12, 10435 Berlin"
    // becomes two lines, while a comma within a multi-line address stays where it is.
    if (lines.size() == 1 && lines[0].find(',') != std::string::npos) {
        std::string one = lines[0];
        lines.clear();
        std::size_t from = 0;
        while (from <= one.size()) {
            std::size_t comma = one.find(',', from);
            std::string part(text::trimWhiteSpace(std::string_view(one).substr(
                from, comma == std::string::npos ? std::string::npos : comma - from)));
            if (!part.empty()) {
                lines.push_back(std::move(part));
            }
            if (comma == std::string::npos) {
                break;
            }
            from = comma + 1;
        }
    }
    return lines;
}

} // namespace

ParsedPostalAddress parsePostalAddress(std::string_view text) {
    ParsedPostalAddress parsed;
    std::vector<std::string> lines;
    // Only the first phone line is taken out; a second one stays among the address lines.
    for (std::string& line : linesOf(text)) {
        std::string number;
        if (parsed.phone.empty() && isPhoneLine(line, number)) {
            parsed.phone = number;
        } else {
            lines.push_back(std::move(line));
        }
    }
    if (!lines.empty()) {
        std::string country = countryOfLine(lines.back());
        if (!country.empty()) {
            parsed.address.countryCode = country;
            lines.pop_back();
        }
    }
    // Searches from the bottom, as the city stands below the street. Lines after the match stay in
    // the list and later join the street lines.
    for (std::size_t i = lines.size(); i-- > 0;) {
        if (postcodeAndCity(lines[i], parsed.address)) {
            lines.erase(lines.begin() + static_cast<std::ptrdiff_t>(i));
            break;
        }
    }
    // Without a recognised postcode the last line counts as the city, but a lone line is kept as
    // the street.
    if (parsed.address.city.empty() && lines.size() >= 2) {
        parsed.address.city = lines.back();
        lines.pop_back();
    }
    std::string* streets[] = {&parsed.address.lineOne, &parsed.address.lineTwo, &parsed.address.lineThree};
    // The third field collects everything from the third line on: lines a, b, c, d give "a", "b"
    // and "c, d", so nothing typed is lost.
    for (std::size_t i = 0; i < lines.size(); ++i) {
        std::string& target = *streets[i < 2 ? i : 2];
        target += (target.empty() ? "" : ", ") + lines[i];
    }
    return parsed;
}

// Greek VAT ids start with EL, which is not the country's ISO code. The check is case-sensitive,
// so "de123" gives an empty text.
std::string countryOfVatId(std::string_view vatId) {
    std::string_view prefix = text::trimWhiteSpace(vatId).substr(0, 2);
    if (prefix == "EL") {
        return "GR";
    }
    return isCountryCode(prefix) ? std::string(prefix) : std::string();
}

} // namespace tallyloom
