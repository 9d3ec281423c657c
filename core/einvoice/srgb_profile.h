#pragma once

#include <string_view>

namespace tallyloom {

// The sRGB IEC61966-2.1 ICC profile of Debian's icc-profiles-free (zlib licence), built into the
// program so that every Factur-X PDF carries the same output intent on every computer.
std::string_view srgbProfile();

} // namespace tallyloom
