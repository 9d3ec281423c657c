/*
 * Advances a clock held as a wall and counter pair that never moves backwards, whether it ticks
 * for a local change or observes another stamp.
 */
#include "sync/stamp.h"

#include <chrono>
#include <limits>

namespace tallyloom::sync {

Stamp HybridClock::tick(std::int64_t physicalMillis) {
    if (physicalMillis > wall_) {
        wall_ = physicalMillis;
        counter_ = 0;
    } else if (counter_ == std::numeric_limits<std::uint32_t>::max()) {
        // A full counter carries into the wall part: (5, 4294967295) becomes (6, 0), which is
        // still later.
        ++wall_;
        counter_ = 0;
    } else {
        ++counter_;
    }
    return last();
}

void HybridClock::observe(const Stamp& seen) {
    if (seen.wall > wall_) {
        wall_ = seen.wall;
        counter_ = seen.counter;
    } else if (seen.wall == wall_ && seen.counter > counter_) {
        counter_ = seen.counter;
    }
}

std::int64_t millisSinceEpoch() {
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace tallyloom::sync
