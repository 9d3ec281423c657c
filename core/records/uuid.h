#pragma once

#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// A 128-bit identifier; the text form is canonical 8-4-4-4-12 hex in upper case.
class Uuid {
public:
    Uuid() = default; // the nil UUID
    explicit Uuid(const std::array<std::uint8_t, 16>& bytes)
        : bytes_(bytes) {}

    static Uuid random();
    // `count` random (version 4) identifiers from one read of the system's random source;
    // an import of many rows would otherwise spend most of its time asking for each one.
    static std::vector<Uuid> random(std::size_t count);
    // Accepts the canonical form in either case; nothing else.
    static std::optional<Uuid> parse(std::string_view text);

    std::string toString() const;
    const std::array<std::uint8_t, 16>& bytes() const { return bytes_; }

    auto operator<=>(const Uuid&) const = default;
    bool operator==(const Uuid&) const = default;

private:
    std::array<std::uint8_t, 16> bytes_{};
};

} // namespace tallyloom

template <> struct std::hash<tallyloom::Uuid> {
    std::size_t operator()(const tallyloom::Uuid& id) const noexcept;
};
