// How long a change keeps the window from the event loop, on the real widgets offscreen: mark
// invoiced, edit, delete, stop & save and undo over logs of 1k, 10k, 100k and 1M entries, each
// measured with the document saved on the worker thread and, in the same run, with the old
// synchronous save on the main thread. The clock runs from the operation's call until the event
// loop is idle again (the views' redraws included); the background save itself is waited for
// before the next operation, as a user's pause between clicks would.
#include "app/state/fake_platform.h"
#include "time_log_sample.h"

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"
#include "ui/workspace/workspace_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace tallyloom;
using Clock = std::chrono::steady_clock;

class BenchPlatform : public QtPlatform {
public:
    testing::FakePlatform fake;
    Instant now() override { return fake.now(); }
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override {
        return fake.everySecond(std::move(tick));
    }
};

void untilIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) {
            break;
        }
    }
}

struct Latency {
    double p50 = 0;
    double max = 0;
};

Latency summary(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return {n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2, values.back()};
}

struct Operation {
    const char* name;
    std::function<void(TallyloomAppState&)> prepare; // not timed
    std::function<void(TallyloomAppState&)> run;     // timed
};

std::vector<Operation> operations() {
    const auto middle = [](TallyloomAppState& s) {
        return s.db().entries[s.db().entries.size() / 2].id;
    };
    return {
        {"mark invoiced", [](TallyloomAppState&) {},
         [=](TallyloomAppState& s) {
             s.toggleInvoiced(middle(s));
         }},
        {"edit entry", [](TallyloomAppState&) {},
         [=](TallyloomAppState& s) {
             const Uuid id = middle(s);
             EntryForm form = EntryForm::fromEntry(s.db().entries[s.db().entries.size() / 2]);
             form.notes += " (edited)";
             s.updateEntry(id, form);
         }},
        {"delete entry", [](TallyloomAppState&) {},
         [=](TallyloomAppState& s) {
             s.deleteEntry(middle(s));
         }},
        {"undo (the delete)", [](TallyloomAppState& s) { s.deleteEntry(s.db().entries.front().id); },
         [](TallyloomAppState& s) {
             s.undo();
         }},
        {"stop & save", [](TallyloomAppState& s) { s.startTimer(); },
         [](TallyloomAppState& s) {
             s.stopAndSaveTimer();
         }},
    };
}

// Each operation's latencies with the given way of saving.
std::vector<Latency> measure(std::size_t count, bool background, int repeats) {
    BenchPlatform platform;
    platform.setSavesInBackground(background);
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("tallyloom-edit-bench-" + std::to_string(::getpid()) + "-" +
                                                  std::to_string(count) + (background ? "-bg" : "-sync"));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "database.json";
    {
        AppDatabase db = AppDatabase::fresh();
        db.entries = bench::timeLogSample(count, platform.now(), {.mixed = true});
        LocalDatabaseStore(file).save(db);
    }
    std::vector<Latency> out;
    {
        TallyloomAppState state{LocalDatabaseStore(file), platform};
        WorkspaceWindow window(state, platform);
        window.resize(1100, 720);
        window.show();
        untilIdle();
        // The first save of the day also writes the day's snapshot; keep it out of the figures.
        state.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Bench"; });
        state.finishSaving();
        untilIdle();
        for (const Operation& op : operations()) {
            std::vector<double> times;
            for (int i = 0; i < repeats; ++i) {
                op.prepare(state);
                state.finishSaving();
                untilIdle();
                const auto start = Clock::now();
                op.run(state);
                untilIdle();
                times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
                state.finishSaving();
                untilIdle();
            }
            out.push_back(summary(times));
        }
    }
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return out;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);

    // SIZES... [--background-only] [--repeats=N]: the first two for profiling one way of saving.
    std::vector<std::size_t> sizes;
    bool withSynchronous = true;
    int repeatsAsked = 0;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--background-only") {
            withSynchronous = false;
        } else if (arg.rfind("--repeats=", 0) == 0) {
            repeatsAsked = std::atoi(arg.c_str() + 10);
        } else {
            sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
        }
    }
    if (sizes.empty()) {
        sizes = {1000, 10000, 100000, 1000000};
    }

    const std::vector<Operation> ops = operations();
    std::printf("%-10s %-20s %22s %22s %10s\n", "entries", "operation", "background p50/max ms",
                "synchronous p50/max ms", "sync/bg");
    bool met = true;
    for (std::size_t count : sizes) {
        const int repeats = repeatsAsked > 0 ? repeatsAsked : count >= 1000000 ? 3 : count >= 100000 ? 5 : 9;
        const std::vector<Latency> bg = measure(count, true, repeats);
        const std::vector<Latency> sync =
            withSynchronous ? measure(count, false, repeats) : std::vector<Latency>(bg.size());
        for (std::size_t i = 0; i < ops.size(); ++i) {
            std::printf("%-10zu %-20s %10.2f / %9.2f %10.2f / %9.2f %9.1fx\n", count, ops[i].name, bg[i].p50,
                        bg[i].max, sync[i].p50, sync[i].max, bg[i].p50 > 0 ? sync[i].p50 / bg[i].p50 : 0.0);
            if (count == 100000) {
                met &= bg[i].p50 <= 5 && bg[i].max <= 16;
            }
            if (count == 1000000) {
                met &= bg[i].max <= 50;
            }
        }
    }
    // Goals are read, not enforced: a shared machine's slow moment is no failure of the program.
    std::printf("goals (100k: p50 <= 5 ms, max <= 16 ms; 1M: max <= 50 ms): %s\n",
                met ? "met" : "NOT all met");
    return 0;
}
