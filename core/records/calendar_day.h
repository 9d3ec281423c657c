#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// A day of the proleptic Gregorian calendar, read from and written as "YYYY-MM-DD".
struct CalendarDay {
    int year = 1970;
    int month = 1;
    int day = 1;

    // Exactly four digits, "-", two, "-", two, naming a day that exists; nothing otherwise.
    static std::optional<CalendarDay> parse(std::string_view text);
    std::string toString() const;

    auto operator<=>(const CalendarDay&) const = default;
};

} // namespace tallyloom
