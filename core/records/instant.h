#pragma once

#include <chrono>

namespace tallyloom {

// Instants are wall-clock time points; the stored form keeps whole seconds.
using Instant = std::chrono::system_clock::time_point;

// The instant without its fraction of a second, as the stored form keeps it. Records made with
// it compare and sort the same in memory as after they are loaded back.
inline Instant wholeSeconds(Instant instant) {
    return std::chrono::floor<std::chrono::seconds>(instant);
}

} // namespace tallyloom
