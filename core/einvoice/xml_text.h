#pragma once

#include <string>
#include <string_view>

namespace tallyloom {

// User text made safe as XML 1.0 character data or attribute value: markup characters become
// references (so a name like "<b>" or "A & B" stays text and can never add elements), characters
// XML 1.0 forbids (C0 controls other than tab and line feed, U+FFFE, U+FFFF) are dropped, a
// carriage return is kept as a reference, and bytes that are not UTF-8 become U+FFFD.
std::string xmlEscaped(std::string_view text);

} // namespace tallyloom
