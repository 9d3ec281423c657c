#pragma once

#include "records/instant.h"

#include <cstdint>
#include <string>

namespace tallyloom {

// The running timer; it lives in the document so it survives a restart.
struct ActiveTimer {
    Instant startedAt;
    std::string client;
    std::string project;
    std::string task;
    std::string notes;
    double hourlyRate = 0;
    std::string currency;
    bool billable = false;

    ActiveTimer() = default;
    ActiveTimer(Instant startedAt, std::string client, std::string project, std::string task,
                std::string notes, double hourlyRate, std::string currency, bool billable);

    // Whole seconds since the start, truncated; 0 when `now` lies before the start.
    std::int64_t elapsedSeconds(Instant now) const;

    bool operator==(const ActiveTimer&) const = default;
};

} // namespace tallyloom
