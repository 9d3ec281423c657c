/*
 * Makes a new computer identity from a random id and the host name cut at its first dot.
 */
#include "sync/computer_identity.h"

#include <unistd.h>

#include <array>
#include <cstring>

namespace tallyloom::sync {

ComputerIdentity ComputerIdentity::makeNew() {
    return {Uuid::random(), hostName()};
}

std::string hostName() {
    std::array<char, 256> buffer{};
    // The last byte is held back, so a truncated name still ends in a zero.
    if (gethostname(buffer.data(), buffer.size() - 1) != 0 || buffer[0] == '\0') {
        return "This computer";
    }
    std::string name(buffer.data(), strnlen(buffer.data(), buffer.size()));
    // "laptop.example.org" reads as "laptop".
    if (const auto dot = name.find('.'); dot != std::string::npos && dot > 0) {
        name.resize(dot);
    }
    return name;
}

} // namespace tallyloom::sync
