/*
 * Builds a timer with a normalized currency and a rate that is never negative, and measures its
 * running time against an instant the caller passes in.
 */
#include "records/active_timer.h"

#include "records/time_entry.h"

#include <cmath>

namespace tallyloom {

// NaN needs its own test because NaN < 0 is false; it would also make a timer unequal to its own
// copy.
ActiveTimer::ActiveTimer(Instant startedAt, std::string client, std::string project, std::string task,
                         std::string notes, double hourlyRate, std::string currency, bool billable)
    : startedAt(startedAt)
    , client(std::move(client))
    , project(std::move(project))
    , task(std::move(task))
    , notes(std::move(notes))
    , hourlyRate((std::isnan(hourlyRate) || hourlyRate < 0) ? 0.0 : hourlyRate)
    , currency(normalizedCurrency(currency))
    , billable(billable) {}

std::int64_t ActiveTimer::elapsedSeconds(Instant now) const {
    if (now <= startedAt) {
        return 0;
    }
    return std::chrono::duration_cast<std::chrono::seconds>(now - startedAt).count();
}

} // namespace tallyloom
