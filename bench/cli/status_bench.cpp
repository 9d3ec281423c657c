// What `tallyloom status` costs when the app does not run: reading the timer and today's entries
// from the database file, against reading the file (the anchor: read() of every byte in 256 KiB
// pieces into one buffer, the file in the page cache as a panel that asks every second finds
// it) and against the full load that status made before, at several sizes. Beside them, mapping
// the file and loading each word once: the part of the summary's time that is not its scan.
// Time is the median of several runs; peak memory is each read alone in a process of its own.
//
//   tallyloom_status_bench [sizes...]     default: 1000 100000 1000000
//   tallyloom_status_bench --write N FILE  writes the sample of N entries, to profile a mode with
//   tallyloom_status_bench --alone read|summary|full FILE
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "database/summary_reader.h"
#include "records/formatting.h"
#include "state/timer_status.h"
#include "time_log_sample.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace tallyloom;
namespace fs = std::filesystem;

namespace {

// The anchor: every byte of the file through read(), in the pieces the summary uses.
std::size_t readFile(const fs::path& path) {
    PosixFileOperations files;
    FileHandle file(files, files.openForReading(path));
    std::vector<char> piece(256 * 1024);
    std::size_t total = 0;
    ssize_t got;
    while ((got = files.read(file.get(), piece.data(), piece.size())) > 0) {
        total += static_cast<std::size_t>(got);
    }
    return total;
}

// What any reader of the mapped file pays before it looks at a byte: the file mapped window by
// window as the summary maps it, and every word of it loaded once. Beside the anchor, it tells
// how much of the summary's time is the mapping and the memory, and how much its own scan.
std::size_t mapAndLoad(const fs::path& path) {
    PosixFileOperations files;
    FileHandle file(files, files.openForReading(path));
    const std::size_t size = fs::file_size(path);
    const std::size_t window = std::size_t{8} << 20;
    std::uint64_t folded = 0;
    for (std::size_t from = 0; from < size; from += window) {
        const std::size_t length = std::min(window, size - from);
        const char* view = files.mapForReading(file.get(), static_cast<off_t>(from), length);
        if (view == nullptr) {
            return 0;
        }
        for (std::size_t at = 0; at + 8 <= length; at += 8) {
            std::uint64_t word;
            std::memcpy(&word, view + at, 8);
            folded |= word;
        }
        files.unmap(view, length);
    }
    return static_cast<std::size_t>(folded != 0);
}

std::int64_t summaryRead(const fs::path& path) {
    PosixFileOperations files;
    const DocumentSummary summary = readDocumentSummary(
        files, path, Formatting::isoDate(std::chrono::system_clock::now()), LocalDatabaseStore::kMaxFileSize);
    return summary.outcome == DocumentSummary::Outcome::read ? summary.daySeconds : -1;
}

std::int64_t fullLoad(const fs::path& path) {
    LocalDatabaseStore store(path);
    const TimerStatus status = timerStatus(store.load(), std::chrono::system_clock::now());
    return static_cast<std::int64_t>(status.todayHours * 3600 + 0.5);
}

double medianMs(int runs, const std::function<void()>& work) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        times.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

// The peak resident memory, in MiB, of this program doing `mode` on `path` in a process of its
// own: the child's own VmHWM, since the rusage of a spawned child also counts its parent's pages.
double peakMiB(const char* mode, const fs::path& path) {
    const std::string command =
        fs::read_symlink("/proc/self/exe").string() + " --alone " + mode + " '" + path.string() + "'";
    FILE* child = ::popen(command.c_str(), "r");
    if (child == nullptr) {
        return -1;
    }
    double kib = -1;
    if (std::fscanf(child, "%lf", &kib) != 1) {
        kib = -1;
    }
    return ::pclose(child) == 0 && kib >= 0 ? kib / 1024.0 : -1;
}

double highWaterKiB() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) == 0) {
            return std::strtod(line.c_str() + 6, nullptr);
        }
    }
    return -1;
}

} // namespace

// The sample of `size` entries with a running timer, as the app writes it.
void writeSample(const fs::path& path, std::size_t size) {
    AppDatabase db = AppDatabase::fresh();
    const Instant now = std::chrono::system_clock::now();
    db.entries = bench::timeLogSample(size, now);
    db.activeTimer = ActiveTimer(now - std::chrono::minutes(42), "Acme Corporation", "Website relaunch",
                                 "Development", "", 95, "USD", true);
    std::ofstream(path, std::ios::binary) << *DatabaseCodec::encode(db);
}

int main(int argc, char* argv[]) {
    if (argc == 4 && std::strcmp(argv[1], "--write") == 0) {
        writeSample(argv[3], static_cast<std::size_t>(std::strtoull(argv[2], nullptr, 10)));
        return 0;
    }
    if (argc == 4 && std::strcmp(argv[1], "--alone") == 0) {
        const fs::path path = argv[3];
        const std::string mode = argv[2];
        const std::int64_t result = mode == "read"      ? static_cast<std::int64_t>(readFile(path))
                                    : mode == "summary" ? summaryRead(path)
                                                        : fullLoad(path);
        std::printf("%.0f\n", highWaterKiB());
        return result < 0 ? 1 : 0;
    }
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    }
    if (sizes.empty()) {
        sizes = {1000, 100000, 1000000};
    }
    const fs::path folder =
        fs::temp_directory_path() / ("tallyloom-status-bench-" + std::to_string(::getpid()));
    fs::create_directories(folder);
    std::printf("%9s %9s %9s %20s %20s %20s %13s %13s %13s\n", "entries", "file MiB", "read ms",
                "map+load ms (x read)", "summary ms (x read)", "full load ms (x read)", "read peak",
                "summary peak", "full peak");
    struct Verdict {
        std::size_t size;
        double ratio;
        double peakMiB;
    };
    std::vector<Verdict> verdicts;
    for (const std::size_t size : sizes) {
        const fs::path path = folder / "database.json";
        writeSample(path, size);
        if (summaryRead(path) != fullLoad(path)) {
            std::fprintf(stderr, "the summary and the full load disagree at %zu entries\n", size);
            return 1;
        }
        const double fileMiB = static_cast<double>(fs::file_size(path)) / (1024.0 * 1024.0);
        readFile(path); // into the page cache, as a panel that asks every second finds it
        const double read = medianMs(9, [&] { readFile(path); });
        volatile std::size_t loaded = 0; // kept, so that the loads are made
        const double mapped = medianMs(9, [&] { loaded = loaded + mapAndLoad(path); });
        const double summary = medianMs(9, [&] { summaryRead(path); });
        const double full = medianMs(size >= 1000000 ? 3 : 5, [&] { fullLoad(path); });
        const double summaryPeak = peakMiB("summary", path);
        std::printf("%9zu %9.1f %9.2f %12.2f (%5.2fx) %12.2f (%5.2fx) %12.2f (%5.1fx) %10.1f MiB %10.1f MiB "
                    "%10.1f MiB\n",
                    size, fileMiB, read, mapped, mapped / read, summary, summary / read, full, full / read,
                    peakMiB("read", path), summaryPeak, peakMiB("full", path));
        verdicts.push_back({size, summary / read, summaryPeak});
    }
    for (const Verdict& v : verdicts) {
        std::printf("%zu entries: status without the app %.2f x reading the file (target <= 1.50: %s), "
                    "peak %.1f MiB (target <= 32: %s)\n",
                    v.size, v.ratio, v.ratio <= 1.5 ? "met" : "NOT MET", v.peakMiB,
                    v.peakMiB >= 0 && v.peakMiB <= 32 ? "met" : "NOT MET");
    }
    fs::remove_all(folder);
    return 0;
}
