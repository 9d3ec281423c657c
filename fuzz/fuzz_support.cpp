/*
 * Gives fuzz targets their values, their failure report and their scratch files. A ByteReader
 * walks forward over bytes it does not own, so the order of calls decides which bytes a value
 * gets, and the bytes must outlive both the reader and the view from rest(). The folder of
 * processTempDir() is made on first use and shared by later calls. A file that cannot be opened
 * for writing ends in fail(), which aborts just as a broken property does.
 */
#include "fuzz_support.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>
#include <system_error>
#include <unistd.h>

namespace tallyloom::fuzz {

void fail(const char* file, int line, const char* what, std::string_view detail) {
    std::fprintf(stderr, "%s:%d: property broken: %s\n", file, line, what);
    if (!detail.empty()) {
        // A string_view need not end in a zero byte, so its length goes along as the precision; a
        // zero byte inside the detail still ends the printing.
        std::fprintf(stderr, "  %.*s\n", static_cast<int>(detail.size()), detail.data());
    }
    std::abort();
}

std::uint8_t ByteReader::byte() {
    return empty() ? 0 : data_[position_++];
}

std::uint64_t ByteReader::upTo(std::uint64_t bound) {
    std::uint64_t value = 0;
    // Takes as many bytes as the bound itself needs: none for 0, one for 12, three for 400'000.
    // With bound 12, a byte of 27 gives 27 % 13 = 1.
    for (std::uint64_t range = bound; range != 0 && !empty(); range >>= 8) {
        value = (value << 8) | byte();
    }
    // For the largest bound, bound + 1 would wrap to 0 and the remainder would divide by zero;
    // there the whole value is in range already.
    return bound == std::numeric_limits<std::uint64_t>::max() ? value : value % (bound + 1);
}

std::string ByteReader::text(std::size_t maxBytes) {
    std::size_t length = std::min<std::size_t>(upTo(maxBytes), size_ - std::min(position_, size_));
    std::string result(reinterpret_cast<const char*>(data_) + position_, length);
    position_ += length;
    return result;
}

double ByteReader::anyDouble() {
    std::uint64_t bits = 0;
    for (int i = 0; i < 8; ++i) {
        bits = (bits << 8) | byte();
    }
    double value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

double ByteReader::finiteDouble() {
    // An exhausted reader picks case 0 and gives 0.0.
    switch (byte() % 5) {
    case 0:
        return static_cast<double>(upTo(1'000'000)) / 100.0;
    case 1:
        return -static_cast<double>(upTo(100'000)) / 100.0;
    case 2:
        return static_cast<double>(upTo(std::numeric_limits<std::uint64_t>::max()));
    case 3:
        return static_cast<double>(upTo(1000)) * 1e-9;
    default: {
        double value = anyDouble();
        return std::isfinite(value) ? value : 0.0;
    }
    }
}

std::string_view ByteReader::rest() {
    std::string_view result(reinterpret_cast<const char*>(data_) + std::min(position_, size_),
                            size_ - std::min(position_, size_));
    position_ = size_;
    return result;
}

namespace {

std::filesystem::path makeProcessTempDir() {
    // /dev/shm where it exists: the store fsyncs every save, which a disk makes slow.
    std::error_code error;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", error)
                                     ? std::filesystem::path("/dev/shm")
                                     : std::filesystem::temp_directory_path();
    std::string pattern = (base / "tallyloom-fuzz-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    // The static is built before the handler is registered, so at exit the handler runs before the
    // path is destroyed.
    static std::filesystem::path created = pattern;
    std::atexit([] {
        std::error_code ignored;
        std::filesystem::remove_all(created, ignored);
    });
    return created;
}

} // namespace

const std::filesystem::path& processTempDir() {
    static const std::filesystem::path path = makeProcessTempDir();
    return path;
}

} // namespace tallyloom::fuzz

namespace tallyloom::fuzz {

std::string readBytes(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeBytes(const std::filesystem::path& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out) {
        fail(__FILE__, __LINE__, "cannot write a fuzz input", path.string());
    }
}

} // namespace tallyloom::fuzz
