#pragma once

#include "records/time_entry.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// What the add/edit entry sheet submits, as the user typed it. The state turns it into a
// TimeEntry by the sheet's rules:
// - date: as typed (neither trimmed nor checked); empty means today;
// - client, project: white space trimmed, "Unassigned Client" / "General" when nothing is left;
//   projectCode, task, notes: trimmed, may stay empty;
// - duration: durationSeconds when given (it must be above 0 and is kept as it is, so an edit
//   that leaves the hours alone keeps an entry's exact duration), else hoursText by
//   durationFromHoursText;
// - rate: rateText by TallyloomAppState::readRateText, the profile's default rate when it does
//   not read, 0 when negative;
// - currency: upper-cased, "USD" when empty (by TimeEntry's constructor).
struct EntryForm {
    std::string date;
    std::string client;
    std::string project;
    std::string projectCode;
    std::string task;
    std::string notes;
    std::string hoursText = "1.0";
    std::optional<std::int64_t> durationSeconds;
    std::string rateText;
    std::string currency;
    bool billable = true;

    // The fields that reproduce the entry: hours as the shortest decimal text that gives back its
    // duration (also kept in durationSeconds), the rate as the rate field shows it.
    static EntryForm fromEntry(const TimeEntry& entry);

    // Hours with "," read as ".", by strtod in the C locale with nothing before or after; valid
    // above 0. Seconds are rounded (halves away from zero), at least 60. Nothing when invalid or
    // too large for a 64-bit count.
    static std::optional<std::int64_t> durationFromHoursText(std::string_view hoursText);

    // The duration these fields give, or nothing when they give none (the sheet keeps its save
    // button disabled then).
    std::optional<std::int64_t> duration() const;

    bool operator==(const EntryForm&) const = default;
};

} // namespace tallyloom
