#pragma once

#include "records/uuid.h"

#include <compare>
#include <cstdint>

namespace tallyloom::sync {

// When a record last changed and on which computer: a hybrid logical clock reading (wall-clock
// milliseconds, then a counter for changes within one millisecond or behind a faster clock)
// with the computer id as the last tie-breaker, so that every computer orders any two changes
// the same way.
struct Stamp {
    std::int64_t wall = 0;
    std::uint32_t counter = 0;
    Uuid computer;

    // A record that reached the log without a known time of change (it was there before
    // syncing began) carries wall and counter 0: older than any stamped change.
    bool isStamped() const { return wall != 0 || counter != 0; }

    auto operator<=>(const Stamp&) const = default;
    bool operator==(const Stamp&) const = default;
};

// A hybrid logical clock: each stamp it hands out is later than every stamp it handed out or
// observed before, and follows the wall clock when that is ahead. A computer whose clock runs
// a day behind therefore still stamps its edit of a record later than the edit it has seen.
class HybridClock {
public:
    explicit HybridClock(Uuid computer)
        : computer_(computer) {}

    Stamp tick(std::int64_t physicalMillis);
    void observe(const Stamp& seen);
    Stamp last() const { return {wall_, counter_, computer_}; }

private:
    Uuid computer_;
    std::int64_t wall_ = 0;
    std::uint32_t counter_ = 0;
};

std::int64_t millisSinceEpoch();

} // namespace tallyloom::sync
