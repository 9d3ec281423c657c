#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace tallyloom {

// Money in minor units: every sum an e-invoice states is added in integers, so the totals a
// validator recomputes from the lines come out to the cent.
using Cents = std::int64_t;

// An exact decimal number, units × 10^-scale, written without exponent as the XML schema's
// xs:decimal wants it.
struct Decimal {
    std::int64_t units = 0;
    int scale = 0; // 0 to 9

    static Decimal ofCents(Cents cents) { return Decimal{cents, 2}; }
    // The shortest decimal that reads back as the double (so 95.5 stays 95.5 and 0.1 stays 0.1),
    // or nothing when the value is not finite or needs more than maxScale decimals or 18 digits.
    static std::optional<Decimal> fromDouble(double value, int maxScale = 9);
    // Hours of a duration rounded half up to four decimals: 5400 s is 1.5, 1 s is 0.0003.
    static Decimal hoursOfSeconds(std::int64_t seconds);
    // Cents of a double that already holds a cent amount (the draft's round2 results).
    static std::optional<Cents> centsOf(double amount);

    // "-12.5", "19", "0.0003": the scale's digits with trailing zeros removed.
    std::string text() const;
    // Always exactly two decimals: "120.00", "-0.05".
    static std::string moneyText(Cents cents);

    bool isZero() const { return units == 0; }
    bool isNegative() const { return units < 0; }
    // Numeric comparison, whatever the scales.
    friend bool operator==(const Decimal& a, const Decimal& b);
    friend bool operator<(const Decimal& a, const Decimal& b);
};

// round(basis × percent / 100) to the cent, halves away from zero; nothing on overflow.
std::optional<Cents> percentOf(Cents basis, const Decimal& percent);
// Whether basis × percent / 100 lies exactly half way between two cents.
bool isExactHalfCent(Cents basis, const Decimal& percent);

} // namespace tallyloom
