#pragma once

#include <optional>
#include <string>
#include <string_view>

// Number texts read and written the same way under every process locale: a German user's
// setlocale() must not turn "1.5" into 1 or 12.5 into "12,50".
namespace tallyloom::numbers {

// The value when the C library's strtod, in the "C" locale, reads the whole text and the text
// does not start with white space (so "inf", "nan", "0x1p3" and "1e999" are read too).
std::optional<double> readCDouble(std::string_view text);

// Like readCDouble, but a value that is not finite counts as unreadable.
std::optional<double> readFiniteCDouble(std::string_view text);

// The largest hourly rate a rate field or import cell may give. Beyond it amounts are no longer
// counted in cents (a double holds about 16 digits), and at 1e308 an invoice's sums overflow to
// infinity and NaN, which no document can store.
inline constexpr double kMaxHourlyRate = 1e12;

// Whether a rate read from text counts as readable: finite and no more than kMaxHourlyRate.
// Negative rates are readable; each reader decides what they mean.
bool isReadableRate(double rate);

// printf("%.2f") in the "C" locale: the exact binary value rounded to two decimals.
std::string fixed2(double value);
// printf("%.4f") in the "C" locale.
std::string fixed4(double value);

// Rounds to cents: x * 100 rounded to the nearest integer, halves away from zero, then / 100.
double round2(double value);

} // namespace tallyloom::numbers
