#pragma once

#include "records/instant.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The exact texts that views, the PDF, the CSV import and stored entries share for days,
// money, hours and clock time. None depends on the process locale.
namespace tallyloom::Formatting {

// "yyyy-MM-dd" of the instant in the time zone in force at the call.
std::string isoDate(Instant instant);
// The calendar day `days` days away (months and years roll over); the instant itself when the
// calendar cannot produce such a date.
std::string isoDateAddingDays(std::int64_t days, Instant from);
// Symbol prefix, then the en_US grouped amount with exactly two decimals (ties to even).
std::string money(double amount, std::string_view currency);
// Two decimals of the exact value ("%.2f" in the C locale), no grouping, no unit.
std::string hoursString(double hours);
// h:mm:ss with every part at least two digits; hours grow past 24. Negative counts are 0.
std::string clockString(std::int64_t seconds);
std::string currencySymbol(std::string_view currency);
const std::vector<std::string>& supportedCurrencies();

} // namespace tallyloom::Formatting
