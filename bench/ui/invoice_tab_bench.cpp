// The Invoice tab of the real workspace window, offscreen, over generated logs (1k, 100k and 1M
// entries unless sizes are named): choosing a client in the picker, ticking a row, and the time
// log changing under the shown tab (an entry's notes edited, marked invoiced, deleted, added),
// each timed from the call to idle. Every figure is printed with its ratio to the anchor of the
// same run and size: the log read once (every entry's hours summed), the least any step that
// looks at every entry costs. The client choice's goal is one frame (16 ms) at 100k.
#include "app/state/fake_platform.h"
#include "time_log_sample.h"

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"
#include "ui/invoice/invoice_entry_list.h"
#include "ui/invoice/invoice_tab.h"
#include "ui/workspace/workspace_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QSignalSpy>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace tallyloom;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 16;
constexpr std::size_t kGoalSize = 100000;

class BenchPlatform : public QtPlatform {
public:
    testing::FakePlatform fake;
    Instant now() override { return fake.now(); }
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override {
        return fake.everySecond(std::move(tick));
    }
};

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void untilIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) {
            break;
        }
    }
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

double maximum(const std::vector<double>& values) {
    return *std::max_element(values.begin(), values.end());
}

// The time spent in paint events, the outermost only.
class PaintTimer : public QObject {
public:
    double totalMs = 0;
    bool eventFilter(QObject* target, QEvent* event) override {
        if (event->type() != QEvent::Paint || painting_) {
            return false;
        }
        // The paint is delivered here, inside the timing, and not again after the filter.
        painting_ = true;
        const auto start = Clock::now();
        target->event(event);
        totalMs += msSince(start);
        painting_ = false;
        return true;
    }

private:
    bool painting_ = false;
};

struct Timing {
    double medianMs = 0;
    double maxMs = 0;
};

Timing timing(const std::vector<double>& values) {
    return {median(values), maximum(values)};
}

struct Figures {
    std::size_t entries = 0;
    double anchorMs = 0;      // the log read once
    Timing choose;            // a client chosen in the picker
    double chooseStateMs = 0; // the state's part of it, median
    double choosePaintMs = 0; // the painting within it, median
    double allClientsMs = 0;  // back to "Select client…": every entry a candidate
    Timing tick;              // a row's tick clicked
    Timing editNotes;         // an entry of the chosen client gets other notes
    Timing markInvoiced;      // one of them marked invoiced in the Time Log
    Timing removeAndAdd;      // one deleted, then one added for the client
    int resetsOnEdits = 0;    // candidate list resets over the edits above
};

// With --profile-choice only clients are chosen, many times over, for a profiler to watch.
bool profileChoice = false;

Figures measure(std::size_t count) {
    Figures f;
    f.entries = count;
    BenchPlatform platform;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tallyloom-invoice-tab-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "database.json";
    {
        AppDatabase db = AppDatabase::fresh();
        db.entries = bench::timeLogSample(count, platform.now(), {.mixed = true});
        LocalDatabaseStore(file).save(db);
    }
    auto state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(file), platform);
    {
        std::vector<double> reads;
        for (int i = 0; i < 5; ++i) {
            const auto start = Clock::now();
            double hours = 0;
            for (const TimeEntry& entry : state->db().entries) {
                hours += entry.hours();
            }
            reads.push_back(msSince(start));
            if (hours < 0) {
                std::printf("negative hours\n");
            }
        }
        f.anchorMs = median(reads);
    }

    {
        auto window = std::make_unique<WorkspaceWindow>(*state, platform);
        window->resize(1100, 720);
        window->show();
        state->setSelectedTab(WorkspaceTab::invoice);
        untilIdle();
        auto* tab = window->findChild<InvoiceTab*>();
        auto* model = tab->findChild<InvoiceEntryListModel*>();
        auto* list = tab->findChild<InvoiceEntryListView*>();

        const std::vector<std::string> clients = state->knownClients();
        std::vector<double> picks, states, paints;
        PaintTimer paintTimer;
        qApp->installEventFilter(&paintTimer);
        for (int round = 0; round < (profileChoice ? 40 : 2); ++round) {
            for (std::size_t i = 0; i < std::min<std::size_t>(clients.size(), 8); ++i) {
                const auto start = Clock::now();
                state->selectInvoiceClient(clients[i]);
                const double inState = msSince(start);
                const double painted = paintTimer.totalMs;
                untilIdle();
                picks.push_back(msSince(start));
                states.push_back(inState);
                paints.push_back(paintTimer.totalMs - painted);
            }
        }
        qApp->removeEventFilter(&paintTimer);
        f.choose = timing(picks);
        f.chooseStateMs = median(states);
        f.choosePaintMs = median(paints);
        if (profileChoice) {
            return f;
        }
        {
            const auto start = Clock::now();
            state->selectInvoiceClient("");
            untilIdle();
            f.allClientsMs = msSince(start);
        }
        state->selectInvoiceClient(clients.front());
        untilIdle();

        std::vector<double> ticks;
        for (int i = 0; i < 10; ++i) {
            const int row = i % 5;
            const auto start = Clock::now();
            emit list->rowToggled(row);
            untilIdle();
            ticks.push_back(msSince(start));
        }
        f.tick = timing(ticks);

        QSignalSpy resets(model, &QAbstractItemModel::modelReset);
        std::vector<double> edits, marks, removals;
        for (int i = 0; i < 6; ++i) {
            const TimeEntry entry = model->entryAt(3 * i + 1);
            EntryForm form = EntryForm::fromEntry(entry);
            form.notes = "Edited in the bench " + std::to_string(i);
            auto start = Clock::now();
            state->updateEntry(entry.id, form);
            untilIdle();
            edits.push_back(msSince(start));

            const Uuid marked = model->entryAt(3 * i + 2).id;
            start = Clock::now();
            state->toggleInvoiced(marked);
            untilIdle();
            marks.push_back(msSince(start));

            const Uuid gone = model->entryAt(3 * i).id;
            start = Clock::now();
            state->deleteEntry(gone);
            untilIdle();
            EntryForm added = form;
            added.notes = "Added in the bench";
            state->addEntry(added);
            untilIdle();
            removals.push_back(msSince(start));
        }
        f.editNotes = timing(edits);
        f.markInvoiced = timing(marks);
        f.removeAndAdd = timing(removals);
        f.resetsOnEdits = static_cast<int>(resets.size());
        state->finishSaving();
    }
    state.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return f;
}

void row(const char* label, double value, double atFirst, double anchor) {
    std::printf("  %-40s %10.2f ms %8.2fx %9.2fx\n", label, value, atFirst > 0 ? value / atFirst : 0.0,
                anchor > 0 ? value / anchor : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);

    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--profile-choice") == 0) {
            profileChoice = true;
            continue;
        }
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    }
    if (sizes.empty()) {
        sizes = {1000, 100000, 1000000};
    }
    std::vector<Figures> all;
    for (std::size_t count : sizes) {
        all.push_back(measure(count));
    }

    double load[3];
    if (std::FILE* avg = std::fopen("/proc/loadavg", "r")) {
        if (std::fscanf(avg, "%lf %lf %lf", &load[0], &load[1], &load[2]) == 3) {
            std::printf("load average %.2f %.2f %.2f, %ld cores\n", load[0], load[1], load[2],
                        sysconf(_SC_NPROCESSORS_ONLN));
        }
        std::fclose(avg);
    }
    const Figures& first = all.front();
    const std::string firstSize = std::to_string(first.entries);
    for (const Figures& f : all) {
        std::printf("%zu entries %35s %11s %10s\n", f.entries, "value", ("vs " + firstSize).c_str(),
                    "vs anchor");
        row("anchor: the log read once", f.anchorMs, first.anchorMs, f.anchorMs);
        row("client chosen, median", f.choose.medianMs, first.choose.medianMs, f.anchorMs);
        row("client chosen, max", f.choose.maxMs, first.choose.maxMs, f.anchorMs);
        row("  of it the state's call, median", f.chooseStateMs, first.chooseStateMs, f.anchorMs);
        row("  of it painting, median", f.choosePaintMs, first.choosePaintMs, f.anchorMs);
        row("no client chosen (every entry listed)", f.allClientsMs, first.allClientsMs, f.anchorMs);
        row("row ticked, median", f.tick.medianMs, first.tick.medianMs, f.anchorMs);
        row("row ticked, max", f.tick.maxMs, first.tick.maxMs, f.anchorMs);
        row("entry's notes edited, median", f.editNotes.medianMs, first.editNotes.medianMs, f.anchorMs);
        row("entry's notes edited, max", f.editNotes.maxMs, first.editNotes.maxMs, f.anchorMs);
        row("entry marked invoiced, median", f.markInvoiced.medianMs, first.markInvoiced.medianMs,
            f.anchorMs);
        row("entry marked invoiced, max", f.markInvoiced.maxMs, first.markInvoiced.maxMs, f.anchorMs);
        row("entry deleted and one added, median", f.removeAndAdd.medianMs, first.removeAndAdd.medianMs,
            f.anchorMs);
        row("entry deleted and one added, max", f.removeAndAdd.maxMs, first.removeAndAdd.maxMs, f.anchorMs);
        std::printf("  %-40s %10d\n", "candidate list resets over 24 edits", f.resetsOnEdits);
    }
    // Goals are read, not enforced: a shared machine's slow moment is no failure of the program.
    for (const Figures& f : all) {
        if (f.entries == kGoalSize) {
            std::printf("goal at %zu entries: client chosen, max %8.2f ms <= %4.1f  %s\n", f.entries,
                        f.choose.maxMs, kFrameMs, f.choose.maxMs <= kFrameMs ? "met" : "NOT MET");
            std::printf("goal at %zu entries: client chosen, median %5.2f ms <= %4.1f  %s\n", f.entries,
                        f.choose.medianMs, kFrameMs, f.choose.medianMs <= kFrameMs ? "met" : "NOT MET");
        }
    }
    return 0;
}
