/*
 * Creates, reads, writes and hashes 16-byte identifiers, with libuuid doing the text conversion.
 * Bulk creation fills one buffer from the kernel and stamps the version bits itself, falling back
 * to single creation when the kernel read fails.
 */
#include "records/uuid.h"

#include <cerrno>
#include <cstring>
#include <sys/random.h>
#include <uuid/uuid.h>

namespace tallyloom {

Uuid Uuid::random() {
    std::array<std::uint8_t, 16> bytes;
    uuid_generate_random(bytes.data());
    return Uuid(bytes);
}

std::vector<Uuid> Uuid::random(std::size_t count) {
    std::vector<std::array<std::uint8_t, 16>> bytes(count);
    // The arrays lie side by side in the vector, so the buffer can be filled as one run of count *
    // 16 bytes.
    auto* out = reinterpret_cast<unsigned char*>(bytes.data());
    std::size_t size = count * 16;
    std::size_t filled = 0;
    while (filled < size) {
        ssize_t got = getrandom(out + filled, size - filled, 0);
        // A signal interrupted the call before any byte arrived; asking again is enough.
        if (got < 0 && errno == EINTR) {
            continue;
        }
        if (got <= 0) {
            break;
        }
        // A large request may be answered in part, so the loop continues after the bytes already
        // received.
        filled += static_cast<std::size_t>(got);
    }
    std::vector<Uuid> ids;
    ids.reserve(count);
    if (filled < size) {
        // No getrandom (old kernel, seccomp): libuuid finds another source.
        for (std::size_t i = 0; i < count; ++i) {
            ids.push_back(random());
        }
        return ids;
    }
    for (auto& id : bytes) {
        // Only the marker bits are overwritten: a byte 0xFF becomes 0x4F here and 0xBF in the
        // variant byte below.
        id[6] = static_cast<std::uint8_t>((id[6] & 0x0F) | 0x40); // version 4
        id[8] = static_cast<std::uint8_t>((id[8] & 0x3F) | 0x80); // RFC 4122 variant
        ids.emplace_back(id);
    }
    return ids;
}

std::optional<Uuid> Uuid::parse(std::string_view text) {
    // uuid_parse needs a NUL-terminated 36-character text; it checks hyphens and hex digits itself.
    if (text.size() != 36) {
        return std::nullopt;
    }
    char buffer[37];
    std::memcpy(buffer, text.data(), 36);
    buffer[36] = '\0';
    std::array<std::uint8_t, 16> bytes;
    if (uuid_parse(buffer, bytes.data()) != 0) {
        return std::nullopt;
    }
    return Uuid(bytes);
}

std::string Uuid::toString() const {
    char buffer[37];
    uuid_unparse_upper(bytes_.data(), buffer);
    return std::string(buffer, 36);
}

} // namespace tallyloom

std::size_t std::hash<tallyloom::Uuid>::operator()(const tallyloom::Uuid& id) const noexcept {
    std::uint64_t high;
    std::uint64_t low;
    std::memcpy(&high, id.bytes().data(), 8);
    std::memcpy(&low, id.bytes().data() + 8, 8);
    // Multiplying one half first keeps identifiers with equal halves from all hashing to zero, as
    // a plain XOR would make them.
    return static_cast<std::size_t>(high ^ (low * 0x9E3779B97F4A7C15ULL));
}
