#pragma once

#include <algorithm>
#include <cstdint>

namespace tallyloom {

// The user's choices about the running timer, stored in the document as "preferences".
struct Preferences {
    static constexpr std::int64_t kDefaultIdleMinutes = 10;
    static constexpr std::int64_t kMaxIdleMinutes = 1440; // a day
    static constexpr std::int64_t kDefaultLongTimerHours = 10;
    static constexpr std::int64_t kMaxLongTimerHours = 168; // a week

    // Minutes without input after which a running timer asks about the time away; 0 never asks.
    std::int64_t idleMinutes = kDefaultIdleMinutes;
    // Hours after which a running timer reminds once; 0 never reminds.
    std::int64_t longTimerHours = kDefaultLongTimerHours;

    Preferences() = default;
    // Clamps each value into its range.
    Preferences(std::int64_t idleMinutes, std::int64_t longTimerHours)
        : idleMinutes(clampedIdleMinutes(idleMinutes))
        , longTimerHours(clampedLongTimerHours(longTimerHours)) {}

    static constexpr std::int64_t clampedIdleMinutes(std::int64_t value) {
        return std::clamp<std::int64_t>(value, 0, kMaxIdleMinutes);
    }
    static constexpr std::int64_t clampedLongTimerHours(std::int64_t value) {
        return std::clamp<std::int64_t>(value, 0, kMaxLongTimerHours);
    }

    bool operator==(const Preferences&) const = default;
};

} // namespace tallyloom
