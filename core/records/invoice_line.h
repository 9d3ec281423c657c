#pragma once

#include "records/time_entry.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace tallyloom {

// One row of an invoice's table: a single entry, or a group of entries that share the group's
// key and rate (see LineGrouping).
struct InvoiceLine {
    // The day of a per-entry or per-day line; the group's first and last day otherwise.
    std::string firstDate;
    std::string lastDate;
    // "Project — Task" per entry and per project and task, the project per project, and the
    // distinct descriptions of the day's entries joined by ", " per day.
    std::string description;
    // The entries' notes trimmed of white space, empty and repeated ones dropped, in entry order,
    // at most kMaxListedNotes of them; moreNotes counts the ones left out ("…and N more").
    std::vector<std::string> notes;
    std::size_t moreNotes = 0;
    // The billed time: the sum of the entries' durations, each rounded up as the invoice says.
    std::int64_t billedSeconds = 0;
    double hourlyRate = 0; // 0 on a non-billable line
    bool billable = true;
    // round2(hours x rate) of the billed time, 0 when not billable.
    double amount = 0;
    std::size_t entryCount = 0;

    static constexpr std::size_t kMaxListedNotes = 5;

    double hours() const { return static_cast<double>(billedSeconds) / 3600.0; }

    bool operator==(const InvoiceLine&) const = default;
};

} // namespace tallyloom
