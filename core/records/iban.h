#pragma once

#include <string>
#include <string_view>

// International Bank Account Numbers (ISO 13616): the compact and printed forms and the
// mod-97 check, with a hint the Business tab shows beside a refused number.
namespace tallyloom::iban {

enum class IbanProblem {
    none,
    empty,
    invalidCharacters, // something other than letters, digits and spaces
    badCountry,        // does not start with two letters and two check digits
    wrongLength,       // not the length the country's IBANs have (15 to 34 where unknown)
    badChecksum,       // the mod-97 check fails: a typo or two swapped characters
};

struct IbanCheck {
    IbanProblem problem = IbanProblem::none;
    std::string electronic; // spaces removed, upper-cased (also when refused)

    bool valid() const { return problem == IbanProblem::none; }
};

// The typed text without its spaces, upper-cased: "de89 3704..." gives "DE893704...".
std::string electronicForm(std::string_view typed);
// The compact form in groups of four: "DE89 3704 0044 0532 0130 00".
std::string printForm(std::string_view typed);
IbanCheck check(std::string_view typed);
// A sentence for the user; empty for a valid IBAN.
std::string hint(const IbanCheck& result);

} // namespace tallyloom::iban
