#pragma once

#include "records/instant.h"
#include "records/time_entry.h"

#include <cstddef>
#include <vector>

namespace tallyloom::bench {

struct TimeLogSampleOptions {
    // Stored in random order, the worst case for sorting, instead of newest first.
    bool shuffled = false;
    // Also what imports bring: notes over two lines, a tenth in euros, an eighth unbillable.
    bool mixed = false;
};

// A time log as a busy freelancer keeps it: twenty clients, three years of days up to `today`,
// short task names, notes of a few words, a few names with accents, a quarter invoiced. Stored
// newest first, as the timer and the add-entry sheet insert at the front, with blocks in file
// order where CSV imports put them. The same arguments give the same log.
std::vector<TimeEntry> timeLogSample(std::size_t count, Instant today, TimeLogSampleOptions options = {});

} // namespace tallyloom::bench
