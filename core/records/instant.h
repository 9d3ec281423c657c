#pragma once

#include <chrono>

namespace tallyloom {

// Instants are wall-clock time points; the stored form keeps whole seconds.
using Instant = std::chrono::system_clock::time_point;

} // namespace tallyloom
