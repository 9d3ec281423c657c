#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

// The entry point every target defines; libFuzzer or the replay driver calls it.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace tallyloom::fuzz {

// A broken property: print it and abort, which libFuzzer records as a crash with its input.
[[noreturn]] void fail(const char* file, int line, const char* what, std::string_view detail = {});

#define TALLYLOOM_FUZZ_CHECK(condition, detail)                                                              \
    do {                                                                                                     \
        if (!(condition))                                                                                    \
            ::tallyloom::fuzz::fail(__FILE__, __LINE__, #condition, (detail));                               \
    } while (0)

// Carves typed values out of the fuzzer's bytes; once they run out every value is empty or 0,
// so any input builds a value and small mutations change few fields.
class ByteReader {
public:
    ByteReader(const std::uint8_t* data, std::size_t size)
        : data_(data)
        , size_(size) {}

    bool empty() const { return position_ >= size_; }
    std::uint8_t byte();
    bool flag() { return (byte() & 1) != 0; }
    // A uniform-ish integer in [0, bound].
    std::uint64_t upTo(std::uint64_t bound);
    // Text up to maxBytes long: a length byte, then that many raw bytes (not necessarily UTF-8).
    std::string text(std::size_t maxBytes);
    // Eight raw bytes as a double: NaN, infinities and subnormals included.
    double anyDouble();
    // A finite double from a few representative shapes (cents, large, tiny, negative).
    double finiteDouble();
    // Whatever is left.
    std::string_view rest();

private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t position_ = 0;
};

// A private folder for this process, removed at exit.
const std::filesystem::path& processTempDir();

} // namespace tallyloom::fuzz

namespace tallyloom::fuzz {

std::string readBytes(const std::filesystem::path& path);
void writeBytes(const std::filesystem::path& path, std::string_view bytes);

} // namespace tallyloom::fuzz
