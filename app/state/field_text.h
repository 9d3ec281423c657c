#pragma once

#include <optional>
#include <string>
#include <string_view>

// The names the forms fall back to, and how the number fields of the forms read and show.
namespace tallyloom {

inline constexpr std::string_view kAllClients = "All Clients";
inline constexpr std::string_view kUnassignedClient = "Unassigned Client";
inline constexpr std::string_view kGeneralProject = "General";

namespace form {

// No decimals for a whole number, else exactly two ("%.0f" / "%.2f" in the C locale).
std::string rateFieldText(double rate);
// "0" for 0, else the shortest plain decimal (no exponent) that reads back as the same double,
// whole numbers with ".0".
std::string taxFieldText(double percent);
// The rate in a rate field: commas dropped, then the whole rest read as a C-locale number.
// Non-finite values count as unreadable (the store could never save them), and so do rates above
// numbers::kMaxHourlyRate (invoice sums would overflow).
std::optional<double> readRateText(std::string_view text);
// The tax percentage of the invoice form by the same rule, non-finite values included (the draft
// clamps them); unreadable text gives 0.
double readTaxText(std::string_view text);

} // namespace form
} // namespace tallyloom
