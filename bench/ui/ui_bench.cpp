// Drives the real desktop widgets on the offscreen platform over generated logs of 1k, 10k and
// 100k entries: keystrokes in the Time Log search, ticks of a running timer, opening the
// workspace, and the heap the views add to the state's. Every figure is printed with its ratio
// to the same figure at 1k and to the core query alone (filteredEntryIndices) in the same run.
#include "app/state/fake_platform.h"
#include "time_log_sample.h"

#include "database/local_database_store.h"
#include "records/formatting.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/workspace/workspace_window.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTest>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <malloc.h>
#include <unistd.h>

namespace {

using namespace tallyloom;
using Clock = std::chrono::steady_clock;

// The views' platform: the state's clock and ticker come from the fake, so ticks fire by hand.
class BenchPlatform : public QtPlatform {
public:
    testing::FakePlatform fake;
    Instant now() override { return fake.now(); }
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override {
        return fake.everySecond(std::move(tick));
    }
};

double heapBytes() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd);
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

// Runs the event loop until nothing is left to do now: the queued redraws, layouts and paints a
// change scheduled. Timers that are not due (the cursor's blink) do not count.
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

struct Figures {
    std::size_t entries = 0;
    double loadMs = 0;       // the state reading the document (core), for the record
    double firstPaintMs = 0; // from creating the workspace window to its first painted list
    double startupMs = 0;    // load plus first paint
    double coldKeyMs = 0;    // the first keystroke after start-up, nothing warmed
    double keyMedianMs = 0, keyMaxMs = 0;
    double keyPaintMedianMs = 0, keyPaintMaxMs = 0;   // the painting within each keystroke
    double foldedKeyMedianMs = 0, foldedKeyMaxMs = 0; // typing "café": a query that needs Unicode folding
    double asciiKeyMedianMs = 0, asciiKeyMaxMs = 0;   // typing "design", the same way
    double invoiceClientMedianMs = 0, invoiceClientMaxMs = 0; // a client chosen on the Invoice tab
    double coreMedianMs = 0, coreMaxMs = 0;                   // filteredEntryIndices alone, per key
    double tickMedianMs = 0, tickMaxMs = 0;
    double invoiceTickMedianMs = 0;                         // the tick with the Invoice tab shown
    double panelTickMedianMs = 0;                           // the tick with the tray panel open too
    double invoiceKeyMedianMs = 0, invoiceKeyMaxMs = 0;     // typing the invoice's client name
    double reportChoiceMedianMs = 0, reportChoiceMaxMs = 0; // a range or grouping picked on Reports
    double reportCoreMedianMs = 0;                          // the report query alone, per choice
    double reportsTickMedianMs = 0;                         // the tick with the Reports tab shown
    double loadedHeapMiB = 0;                               // the state just loaded
    double stateHeapMiB = 0;                                // the state with its query caches warm
    double appHeapMiB = 0;                                  // state plus views, after typing
};

// The time spent in paint events of any widget, the outermost only, for the share of painting
// in a keystroke.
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

// A real window (xcb, on an X server such as Xvfb) instead of the offscreen platform, at the
// size of a laptop screen, so that the paint into a mapped window counts.
bool realWindow = false;

// Paints of the list's viewport, to tell when the workspace first showed its rows.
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

// Keystrokes of one word typed and erased again, each timed to idle.
std::vector<double> typeAndErase(QLineEdit* field, const QString& word) {
    std::vector<double> times;
    for (QChar c : word) {
        // Key events carrying the text, as an input method sends them: QTest types ASCII only.
        const auto start = Clock::now();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QApplication::sendEvent(field, &release);
        untilIdle();
        times.push_back(msSince(start));
    }
    for (qsizetype i = 0; i < word.size(); ++i) {
        const auto start = Clock::now();
        QTest::keyClick(field, Qt::Key_Backspace);
        untilIdle();
        times.push_back(msSince(start));
    }
    return times;
}

// The first keystroke in the search box of a workspace just opened, as a user meets it: the
// state is loaded and the window painted, and nothing else has run.
double coldKeystroke(const std::filesystem::path& file, BenchPlatform& platform) {
    TallyloomAppState state{LocalDatabaseStore(file), platform};
    WorkspaceWindow window(state, platform);
    window.resize(realWindow ? QSize(1440, 900) : QSize(1100, 720));
    window.show();
    if (realWindow) {
        (void)QTest::qWaitForWindowExposed(&window);
    }
    untilIdle();
    auto* search = window.findChild<TimeLogTab*>()->findChild<QLineEdit*>(QStringLiteral("search"));
    search->setFocus();
    const auto start = Clock::now();
    QTest::keyClick(search, 'a');
    untilIdle();
    return msSince(start);
}

Figures measure(std::size_t count) {
    Figures f;
    f.entries = count;
    BenchPlatform platform;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tallyloom-ui-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "database.json";
    {
        AppDatabase db = AppDatabase::fresh();
        db.entries = bench::timeLogSample(count, platform.now(), {.mixed = true});
        LocalDatabaseStore(file).save(db);
    }

    f.coldKeyMs = coldKeystroke(file, platform);
    untilIdle();

    malloc_trim(0);
    const double heapBefore = heapBytes();
    auto start = Clock::now();
    auto state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(file), platform);
    f.loadMs = msSince(start);
    f.loadedHeapMiB = (heapBytes() - heapBefore) / (1024.0 * 1024.0);
    // The state's own caches are part of its memory: a search builds them once.
    state->setFilterSearch("x");
    (void)state->filteredEntryIndices();
    (void)state->knownClients();
    state->setFilterSearch("");
    (void)state->filteredEntryIndices();
    f.stateHeapMiB = (heapBytes() - heapBefore) / (1024.0 * 1024.0);
    untilIdle();

    start = Clock::now();
    {
        auto window = std::make_unique<WorkspaceWindow>(*state, platform);
        auto* tab = window->findChild<TimeLogTab*>();
        PaintSpy spy;
        tab->list()->viewport()->installEventFilter(&spy);
        if (realWindow) {
            window->resize(1440, 900);
        } else {
            window->resize(1100, 720);
        }
        window->show();
        if (realWindow && !QTest::qWaitForWindowExposed(window.get())) {
            std::fprintf(stderr, "the workspace window was not mapped\n");
        }
        while (!spy.painted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        untilIdle();
        f.firstPaintMs = msSince(start);
        f.startupMs = f.loadMs + f.firstPaintMs;
        tab->list()->viewport()->removeEventFilter(&spy);

        // Typing searches as people do: a client, a task, a word of the notes, each cleared again.
        auto* search = tab->findChild<QLineEdit*>(QStringLiteral("search"));
        search->setFocus();
        std::vector<double> keys, core, paints;
        PaintTimer paintTimer;
        qApp->installEventFilter(&paintTimer);
        // Twice over, so that one slow moment of a shared machine moves the median less.
        for (int round = 0; round < 2; ++round) {
            for (const char* word : {"acme", "design", "wirefr"}) {
                for (const char* c = word; *c; ++c) {
                    double painted = paintTimer.totalMs;
                    start = Clock::now();
                    QTest::keyClick(search, *c);
                    untilIdle();
                    keys.push_back(msSince(start));
                    paints.push_back(paintTimer.totalMs - painted);
                    start = Clock::now();
                    (void)state->filteredEntryIndices();
                    core.push_back(msSince(start));
                }
                for (const char* c = word; *c; ++c) {
                    double painted = paintTimer.totalMs;
                    start = Clock::now();
                    QTest::keyClick(search, Qt::Key_Backspace);
                    untilIdle();
                    keys.push_back(msSince(start));
                    paints.push_back(paintTimer.totalMs - painted);
                    start = Clock::now();
                    (void)state->filteredEntryIndices();
                    core.push_back(msSince(start));
                }
            }
        }
        qApp->removeEventFilter(&paintTimer);
        f.keyPaintMedianMs = median(paints);
        f.keyPaintMaxMs = maximum(paints);
        f.keyMedianMs = median(keys);
        f.keyMaxMs = maximum(keys);
        f.coreMedianMs = median(core);
        f.coreMaxMs = maximum(core);
        f.appHeapMiB = (heapBytes() - heapBefore) / (1024.0 * 1024.0);

        // A query that needs Unicode case folding beside an ASCII one of the same length class.
        std::vector<double> folded, ascii;
        for (int round = 0; round < 3; ++round) {
            for (double t : typeAndErase(search, QStringLiteral("Café"))) {
                folded.push_back(t);
            }
            for (double t : typeAndErase(search, QStringLiteral("design"))) {
                ascii.push_back(t);
            }
        }
        f.foldedKeyMedianMs = median(folded);
        f.foldedKeyMaxMs = maximum(folded);
        f.asciiKeyMedianMs = median(ascii);
        f.asciiKeyMaxMs = maximum(ascii);

        state->startTimer();
        untilIdle();
        std::vector<double> ticks;
        for (int i = 0; i < 20; ++i) {
            start = Clock::now();
            platform.fake.fireTick();
            untilIdle();
            ticks.push_back(msSince(start));
        }
        f.tickMedianMs = median(ticks);
        f.tickMaxMs = maximum(ticks);

        state->setSelectedTab(WorkspaceTab::invoice);
        untilIdle();
        ticks.clear();
        for (int i = 0; i < 10; ++i) {
            start = Clock::now();
            platform.fake.fireTick();
            untilIdle();
            ticks.push_back(msSince(start));
        }
        f.invoiceTickMedianMs = median(ticks);

        // The tray panel open beside the workspace: its tick is the clock alone.
        {
            MenuBarPopoverView panel(*state);
            panel.show();
            untilIdle();
            ticks.clear();
            for (int i = 0; i < 10; ++i) {
                start = Clock::now();
                platform.fake.fireTick();
                untilIdle();
                ticks.push_back(msSince(start));
            }
            f.panelTickMedianMs = median(ticks);
        }
        state->discardTimer();
        untilIdle();

        // Typing a client's name in the invoice form: each key picks other candidates.
        auto* clientName = window->findChild<QLineEdit*>(QStringLiteral("invoiceClientName"));
        clientName->setFocus();
        std::vector<double> invoiceKeys;
        for (const char* c = "Acme Corp"; *c; ++c) {
            start = Clock::now();
            QTest::keyClick(clientName, *c);
            untilIdle();
            invoiceKeys.push_back(msSince(start));
        }
        f.invoiceKeyMedianMs = median(invoiceKeys);
        f.invoiceKeyMaxMs = maximum(invoiceKeys);

        // Choosing clients from the Invoice tab's picker, each a new set of candidate rows.
        std::vector<double> picks;
        const std::vector<std::string> clients = state->knownClients();
        for (int round = 0; round < 2; ++round) {
            for (std::size_t i = 0; i < std::min<std::size_t>(clients.size(), 8); ++i) {
                start = Clock::now();
                state->selectInvoiceClient(clients[i]);
                untilIdle();
                picks.push_back(msSince(start));
            }
        }
        f.invoiceClientMedianMs = median(picks);
        f.invoiceClientMaxMs = maximum(picks);

        // Picking ranges and groupings on the Reports tab, each against the query alone.
        state->setSelectedTab(WorkspaceTab::reports);
        untilIdle();
        std::vector<double> choices, reportCore;
        for (int round = 0; round < 2; ++round) {
            for (ReportRange range : {ReportRange::allTime, ReportRange::thisYear, ReportRange::last12Months,
                                      ReportRange::thisMonth}) {
                for (ReportGrouping grouping : allReportGroupings()) {
                    start = Clock::now();
                    state->setReportRange(range);
                    state->setReportGrouping(grouping);
                    untilIdle();
                    choices.push_back(msSince(start));
                    const std::optional<ReportPeriod> period = state->currentReportPeriod();
                    start = Clock::now();
                    (void)report(state->db().entries, *period, grouping, state->reportClient(), false,
                                 state->reportFirstDayOfWeek());
                    reportCore.push_back(msSince(start));
                }
            }
        }
        f.reportChoiceMedianMs = median(choices);
        f.reportChoiceMaxMs = maximum(choices);
        f.reportCoreMedianMs = median(reportCore);
        state->startTimer();
        untilIdle();
        ticks.clear();
        for (int i = 0; i < 10; ++i) {
            start = Clock::now();
            platform.fake.fireTick();
            untilIdle();
            ticks.push_back(msSince(start));
        }
        f.reportsTickMedianMs = median(ticks);
        state->discardTimer();
        untilIdle();
    }
    state.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return f;
}

void row(const char* label, double value, double atOneK, double core, const char* unit) {
    std::printf("  %-38s %10.2f %-4s %8.2fx %9.2fx\n", label, value, unit, atOneK > 0 ? value / atOneK : 0.0,
                core > 0 ? value / core : 0.0);
}

} // namespace

int main(int argc, char** argv) {
    std::vector<char*> args(argv, argv + argc);
    if (argc > 1 && std::strcmp(argv[1], "--real-window") == 0) {
        realWindow = true;
        args.erase(args.begin() + 1);
        if (qEnvironmentVariableIsEmpty("DISPLAY")) {
            std::fprintf(stderr, "--real-window needs an X server (DISPLAY), for example under xvfb-run\n");
            return 2;
        }
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    argc = static_cast<int>(args.size());
    argv = args.data();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);

    // Sizes may be named on the command line (for profiling one); the 1k run is the reference.
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    }
    if (sizes.empty()) {
        sizes = {1000, 10000, 100000};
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
    const Figures& one = all.front();
    for (const Figures& f : all) {
        std::printf("%zu entries %33s %8s %10s\n", f.entries, "value", "vs 1k", "vs core");
        row("core filteredEntryIndices, median", f.coreMedianMs, one.coreMedianMs, f.coreMedianMs, "ms");
        row("first search keystroke, cold", f.coldKeyMs, one.coldKeyMs, f.coreMedianMs, "ms");
        row("search keystroke, median", f.keyMedianMs, one.keyMedianMs, f.coreMedianMs, "ms");
        row("search keystroke, max", f.keyMaxMs, one.keyMaxMs, f.coreMaxMs, "ms");
        row("painting per keystroke, median", f.keyPaintMedianMs, one.keyPaintMedianMs, f.coreMedianMs, "ms");
        row("painting per keystroke, max", f.keyPaintMaxMs, one.keyPaintMaxMs, f.coreMaxMs, "ms");
        row("timer tick (Time Log shown), median", f.tickMedianMs, one.tickMedianMs, f.coreMedianMs, "ms");
        row("timer tick (Time Log shown), max", f.tickMaxMs, one.tickMaxMs, f.coreMedianMs, "ms");
        row("timer tick (Invoice tab shown), median", f.invoiceTickMedianMs, one.invoiceTickMedianMs,
            f.coreMedianMs, "ms");
        row("timer tick (Invoice + panel), median", f.panelTickMedianMs, one.panelTickMedianMs,
            f.coreMedianMs, "ms");
        row("search \"café\" keystroke, median", f.foldedKeyMedianMs, one.foldedKeyMedianMs, f.coreMedianMs,
            "ms");
        row("search \"café\" keystroke, max", f.foldedKeyMaxMs, one.foldedKeyMaxMs, f.coreMedianMs, "ms");
        row("search \"design\" keystroke, median", f.asciiKeyMedianMs, one.asciiKeyMedianMs, f.coreMedianMs,
            "ms");
        row("search \"design\" keystroke, max", f.asciiKeyMaxMs, one.asciiKeyMaxMs, f.coreMedianMs, "ms");
        row("invoice client chosen, median", f.invoiceClientMedianMs, one.invoiceClientMedianMs,
            f.coreMedianMs, "ms");
        row("invoice client chosen, max", f.invoiceClientMaxMs, one.invoiceClientMaxMs, f.coreMedianMs, "ms");
        row("invoice client keystroke, median", f.invoiceKeyMedianMs, one.invoiceKeyMedianMs, f.coreMedianMs,
            "ms");
        row("invoice client keystroke, max", f.invoiceKeyMaxMs, one.invoiceKeyMaxMs, f.coreMaxMs, "ms");
        row("core report query, median", f.reportCoreMedianMs, one.reportCoreMedianMs, f.reportCoreMedianMs,
            "ms");
        row("report choice (Reports shown), median", f.reportChoiceMedianMs, one.reportChoiceMedianMs,
            f.reportCoreMedianMs, "ms");
        row("report choice (Reports shown), max", f.reportChoiceMaxMs, one.reportChoiceMaxMs,
            f.reportCoreMedianMs, "ms");
        row("timer tick (Reports shown), median", f.reportsTickMedianMs, one.reportsTickMedianMs,
            f.coreMedianMs, "ms");
        row("state load (core)", f.loadMs, one.loadMs, f.coreMedianMs, "ms");
        row("workspace first paint", f.firstPaintMs, one.firstPaintMs, f.coreMedianMs, "ms");
        row("start-up to first paint", f.startupMs, one.startupMs, f.coreMedianMs, "ms");
        row("heap: state just loaded", f.loadedHeapMiB, one.loadedHeapMiB, 0, "MiB");
        row("heap: state (caches warm)", f.stateHeapMiB, one.stateHeapMiB, 0, "MiB");
        row("heap: state + views after typing", f.appHeapMiB, one.appHeapMiB, 0, "MiB");
        std::printf("  %-38s %10.2fx\n", "heap: app / state", f.appHeapMiB / f.stateHeapMiB);
    }

    const Figures& big = all.back();
    // Labelled with the size they were measured at, whichever sizes were asked for.
    const auto goal = [&big](const char* what, double value, double limit, const char* unit) {
        std::printf("goal at %zu entries: %-34s %8.2f %-3s <= %6.1f  %s\n", big.entries, what, value, unit,
                    limit, value <= limit ? "met" : "NOT MET");
        return value <= limit;
    };
    bool met = true;
    std::printf("%s\n", realWindow ? "a real window (xcb), 1440x900" : "offscreen, 1100x720");
    met &= goal("first search keystroke, cold", big.coldKeyMs, 16, "ms");
    met &= goal("search \"café\" keystroke, median", big.foldedKeyMedianMs, 16, "ms");
    met &= goal("search \"design\" keystroke, median", big.asciiKeyMedianMs, 16, "ms");
    met &= goal("invoice client chosen, max", big.invoiceClientMaxMs, 16, "ms");
    met &= goal("report choice, max", big.reportChoiceMaxMs, 16, "ms");
    met &= goal("keystroke median", big.keyMedianMs, 16, "ms");
    if (realWindow) {
        met &= goal("keystroke max (real window)", big.keyMaxMs, 33, "ms");
        met &= goal("painting per keystroke, median", big.keyPaintMedianMs, 5, "ms");
    }
    met &= goal("keystroke max", big.keyMaxMs, 50, "ms");
    met &= goal("tick median", big.tickMedianMs, 2, "ms");
    met &= goal("workspace first paint", big.firstPaintMs, 400, "ms");
    met &= goal("heap app / state", big.appHeapMiB / big.stateHeapMiB, 1.5, "x");
    // Goals are read, not enforced: a shared machine's slow moment is no failure of the program.
    std::printf("goals at %zu entries: %s\n", big.entries, met ? "all met" : "NOT all met");
    return 0;
}
