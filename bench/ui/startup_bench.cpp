// Start-up of the desktop app over generated logs, as main() starts it: from creating the
// application object to the window's first paint (it shows while the document is decoded on a
// worker), then to the first paint of the Time Log's rows once the document is in place, and the
// process's peak memory against its steady memory once the rows show. Each start runs in a
// process of its own, so that peak memory is that start's alone; the anchor is reading the file
// in the same run.
//
//   tallyloom_startup_bench [sizes...]     default: 100000 1000000
//   tallyloom_startup_bench --alone FILE   one start, printing
//                                          "first-paint-ms rows-ms peak-KiB steady-KiB"
//   tallyloom_startup_bench --alone-loaded-first FILE
//                                          the same with the document read before the window
//                                          is made, as the app started before (the reference)
#include "time_log_sample.h"

#include "database/local_database_store.h"
#include "ui/desktop/qt_platform.h"
#include "ui/tallyloom_app.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/workspace/workspace_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

using namespace tallyloom;
namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double statusKiB(const char* field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    const std::size_t length = std::strlen(field);
    while (std::getline(status, line)) {
        if (line.compare(0, length, field) == 0) {
            return std::strtod(line.c_str() + length, nullptr);
        }
    }
    return -1;
}

class PaintSpy : public QObject {
public:
    bool painted = false;
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint) {
            painted = true;
        }
        return false;
    }
};

// Paints of any widget of one window.
class WindowPaintSpy : public QObject {
public:
    explicit WindowPaintSpy(QWidget* window)
        : window_(window) {}
    bool painted = false;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() == QEvent::Paint && target->isWidgetType() &&
            static_cast<QWidget*>(target)->window() == window_) {
            painted = true;
        }
        return false;
    }

private:
    QWidget* window_;
};

int startOnce(int argc, char** argv, const fs::path& file, TallyloomApp::Load load) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    QtPlatform platform;
    const auto start = Clock::now();
    TallyloomApp tallyloom(LocalDatabaseStore(file), platform, TallyloomApp::Presence::windowOnly, nullptr,
                           load);
    WindowPaintSpy window(&tallyloom.workspace());
    qApp->installEventFilter(&window);
    PaintSpy rows;
    tallyloom.workspace().findChild<TimeLogTab*>()->list()->viewport()->installEventFilter(&rows);
    tallyloom.start();
    tallyloom.loadInBackground();
    while (!window.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const double firstPaint = msSince(start);
    qApp->removeEventFilter(&window);
    while (!rows.painted) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    const double rowsShown = msSince(start);
    // Steady: what the running app keeps once the window shows and the work of starting is done.
    for (int i = 0; i < 50; ++i) {
        QCoreApplication::sendPostedEvents();
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::AllEvents);
    }
    malloc_trim(0);
    std::printf("%.1f %.1f %.0f %.0f\n", firstPaint, rowsShown, statusKiB("VmHWM:"), statusKiB("VmRSS:"));
    return 0;
}

double readFileMs(const fs::path& path) {
    std::vector<double> times;
    std::vector<char> piece(256 * 1024);
    for (int i = 0; i < 5; ++i) {
        const auto start = Clock::now();
        std::FILE* f = std::fopen(path.c_str(), "rb");
        while (f != nullptr && std::fread(piece.data(), 1, piece.size(), f) == piece.size()) {
        }
        if (f != nullptr) {
            std::fclose(f);
        }
        times.push_back(msSince(start));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char** argv) {
    if (argc == 3 &&
        (std::strcmp(argv[1], "--alone") == 0 || std::strcmp(argv[1], "--alone-loaded-first") == 0)) {
        const fs::path file = argv[2];
        int one = 1;
        return startOnce(one, argv, file,
                         std::strcmp(argv[1], "--alone") == 0 ? TallyloomApp::Load::inBackground
                                                              : TallyloomApp::Load::now);
    }
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    }
    if (sizes.empty()) {
        sizes = {100000, 1000000};
    }
    const fs::path home =
        fs::temp_directory_path() / ("tallyloom-startup-bench-" + std::to_string(::getpid()));
    std::printf("%9s %9s %9s %18s %18s %12s %12s %14s %24s\n", "entries", "file MiB", "read ms",
                "first paint ms", "rows shown ms", "peak MiB", "steady MiB", "peak / steady",
                "loaded first: paint ms");
    struct Verdict {
        std::size_t size;
        double readMs;
        double firstPaintMs;
        double rowsMs;
        double peakPerSteady;
    };
    std::vector<Verdict> verdicts;
    for (const std::size_t size : sizes) {
        // The app's own data folder under a home of its own, as a user's would be.
        const fs::path folder = home / "data" / "Tallyloom";
        fs::create_directories(folder);
        const fs::path file = folder / "database.json";
        {
            AppDatabase db = AppDatabase::fresh();
            db.entries = bench::timeLogSample(size, std::chrono::system_clock::now(), {.mixed = true});
            LocalDatabaseStore(file).save(db);
        }
        const double read = readFileMs(file);
        // Three starts of each kind; the median start's figures.
        const auto medianStart = [&](const char* mode) {
            std::vector<std::vector<double>> runs;
            for (int i = 0; i < 3; ++i) {
                const std::string command = "XDG_DATA_HOME='" + (home / "data").string() + "' HOME='" +
                                            home.string() + "' '" +
                                            fs::read_symlink("/proc/self/exe").string() + "' " + mode + " '" +
                                            file.string() + "' 2>/dev/null";
                FILE* child = ::popen(command.c_str(), "r");
                double paint = -1, shown = -1, peak = -1, steady = -1;
                if (child == nullptr ||
                    std::fscanf(child, "%lf %lf %lf %lf", &paint, &shown, &peak, &steady) != 4) {
                    std::fprintf(stderr, "a start at %zu entries gave no figures\n", size);
                }
                if (child != nullptr) {
                    ::pclose(child);
                }
                runs.push_back({paint, shown, peak, steady});
            }
            std::sort(runs.begin(), runs.end());
            return runs[1];
        };
        const std::vector<double> mid = medianStart("--alone");
        const std::vector<double> before = medianStart("--alone-loaded-first");
        const double fileMiB = static_cast<double>(fs::file_size(file)) / (1024.0 * 1024.0);
        std::printf("%9zu %9.1f %9.2f %9.1f (%5.1fx) %9.1f (%5.1fx) %12.1f %12.1f %13.2fx %14.1f (%5.1fx)\n",
                    size, fileMiB, read, mid[0], mid[0] / read, mid[1], mid[1] / read, mid[2] / 1024,
                    mid[3] / 1024, mid[2] / mid[3], before[0], before[0] / read);
        verdicts.push_back({size, read, mid[0], mid[1], mid[2] / mid[3]});
        fs::remove_all(home);
    }
    for (const Verdict& v : verdicts) {
        std::printf(
            "%zu entries: first paint %.0f ms = %.1fx the file read (target <= 1500 ms: %s); rows shown "
            "%.0f ms = %.1fx the file read; peak %.2f x steady memory (target <= 2.00: %s)\n",
            v.size, v.firstPaintMs, v.firstPaintMs / v.readMs, v.firstPaintMs <= 1500 ? "met" : "NOT MET",
            v.rowsMs, v.rowsMs / v.readMs, v.peakPerSteady, v.peakPerSteady <= 2 ? "met" : "NOT MET");
    }
    return 0;
}
