// Peak memory of a CSV import on hostile files and on a million valid rows, against the file's size
// and against the anchor of the same run: copying the text once. Each case runs in a child process
// of its own; writing 5 to clear_refs sets the peak back to what the child holds before the work,
// so the figure is the growth the work causes.
//
//   tallyloom_import_memory_bench
#include "harvest/harvest_csv.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

using namespace tallyloom;

namespace {

long statusKiB(const char* key) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::string prefix = std::string(key) + ":";
    while (std::getline(status, line)) {
        if (line.rfind(prefix, 0) == 0) {
            return std::stol(line.substr(prefix.size()));
        }
    }
    return -1;
}

bool resetPeak() {
    std::ofstream clear("/proc/self/clear_refs");
    return static_cast<bool>(clear << "5" << std::flush);
}

// The KiB the peak rose above the resident size at the start of `work`; -1 when it cannot be told.
long growthKiB(const std::function<void()>& work) {
    if (!resetPeak()) {
        return -1;
    }
    const long start = statusKiB("VmRSS");
    work();
    const long high = statusKiB("VmHWM");
    return start < 0 || high < 0 ? -1 : high - start;
}

// What the entries made hold: the records and the heap blocks of their texts.
long entriesKiB(const std::vector<TimeEntry>& entries) {
    auto text = [](const std::string& s) {
        return s.capacity() > 15 ? s.capacity() + 1 : 0;
    };
    std::size_t bytes = entries.size() * sizeof(TimeEntry);
    for (const TimeEntry& e : entries) {
        bytes += text(e.date) + text(e.client) + text(e.project) + text(e.projectCode) + text(e.task) +
                 text(e.notes) + text(e.currency) + text(e.source) +
                 (e.invoiceNumber ? text(*e.invoiceNumber) : 0);
    }
    return static_cast<long>(bytes / 1024);
}

struct Figures {
    long fileKiB = 0;
    long anchorKiB = -1; // copying the text once
    long importKiB = -1;
    long entriesKiB = 0;
    long long entries = 0;
    long long warnings = 0;
    long long keptWarnings = 0;
};

Figures measure(const std::function<std::string()>& make) {
    int fds[2];
    if (pipe(fds) != 0) {
        return {};
    }
    const pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        Figures figures;
        const std::string text = make();
        figures.fileKiB = static_cast<long>(text.size() / 1024);
        figures.anchorKiB = growthKiB([&] {
            std::string copy = text;
            // Touched after the copy, so the compiler cannot leave it out.
            copy[copy.size() / 2] ^= 1;
            if (copy.empty()) {
                std::puts("");
            }
        });
        figures.importKiB = growthKiB([&] {
            const CSVImportResult result = HarvestCSV::importString(text, 100, "USD", {});
            figures.entriesKiB = entriesKiB(result.imported);
            figures.entries = static_cast<long long>(result.imported.size());
            figures.warnings = result.warningCount();
            figures.keptWarnings = static_cast<long long>(result.warnings.size());
        });
        const ssize_t written = write(fds[1], &figures, sizeof figures);
        _exit(written == sizeof figures ? 0 : 1);
    }
    close(fds[1]);
    Figures figures;
    if (child < 0 || read(fds[0], &figures, sizeof figures) != sizeof figures) {
        figures = {};
    }
    close(fds[0]);
    if (child > 0) {
        int status = 0;
        waitpid(child, &status, 0);
    }
    return figures;
}

std::string repeated(std::size_t size, std::string_view piece, std::string_view head) {
    std::string text(head);
    text.reserve(size + piece.size());
    while (text.size() < size) {
        text.append(piece);
    }
    return text;
}

} // namespace

int main() {
    struct Case {
        const char* name;
        std::function<std::string()> text;
    };
    const Case cases[] = {
        {"10 MB of lines 'a'",
         [] {
             return repeated(10'000'000, "a\n", "");
         }},
        {"1M junk lines under a header",
         [] {
             return repeated(2'000'000, "x\n", "Date,Client,Hours,Notes\n");
         }},
        {"one 50 MB field",
         [] {
             return "Date,Client,Hours,Notes\n2024-03-05,Acme,1," + std::string(50'000'000, 'x') + "\n";
         }},
        {"1M valid rows",
         [] {
             std::string text = "Date,Client,Project,Task,Hours,Notes\n";
             text.reserve(90'000'000);
             for (int i = 0; i < 1'000'000; ++i) {
                 text += "2024-0" + std::to_string(1 + i % 9) + "-1" + std::to_string(i % 10) + ",Client " +
                         std::to_string(i % 37) + ",Project " + std::to_string(i % 11) + ",Design,1.25,Row " +
                         std::to_string(i) + " of the generated report\n";
             }
             return text;
         }},
    };
    std::printf("%-30s %9s %10s %10s %9s %10s %10s %12s  %s\n", "case", "file MiB", "copy MiB", "peak MiB",
                "x file", "x copy", "entry MiB", "warnings", "goal: peak < 4x file + entries");
    int status = 0;
    for (const Case& c : cases) {
        const Figures f = measure(c.text);
        if (f.importKiB < 0 || f.anchorKiB <= 0) {
            std::printf("%-30s cannot be measured here (no clear_refs or VmHWM)\n", c.name);
            status = 1;
            continue;
        }
        const bool met = f.importKiB < 4 * f.fileKiB + f.entriesKiB;
        status |= met ? 0 : 1;
        std::printf("%-30s %9.1f %10.1f %10.1f %9.2f %10.2f %10.1f %5lld/%-6lld  %s\n", c.name,
                    f.fileKiB / 1024.0, f.anchorKiB / 1024.0, f.importKiB / 1024.0,
                    static_cast<double>(f.importKiB) / f.fileKiB,
                    static_cast<double>(f.importKiB) / f.anchorKiB, f.entriesKiB / 1024.0, f.keptWarnings,
                    f.warnings, met ? "met" : "NOT MET");
    }
    return status;
}
