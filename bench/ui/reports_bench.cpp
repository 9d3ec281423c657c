// The Reports tab on the real widgets (offscreen) over generated logs of 100k and 1M entries:
// each choice a user makes there (a range, a grouping, a client, billable only), the switch to
// the tab after an edit elsewhere, and edits while it is shown, each timed from the call to idle.
// Every figure is printed with its ratio to the anchor of the same run: the one-shot report over
// the entries (report() in state/reports.h), which is what each choice cost before the tab kept
// its index.
#include "app/state/fake_platform.h"
#include "time_log_sample.h"

#include "database/local_database_store.h"
#include "state/reports.h"
#include "state/reports_index.h"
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

// Time and the one-second ticks come from the fake, while the rest stays QtPlatform's. The state
// and the window are both handed this object, so it has to outlive them; measure() declares it
// ahead of both, which makes it the last of the three destroyed.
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

// Alternates posted events with a non-waiting pass of the dispatcher until a pass handles nothing.
// The cap of 100 passes keeps work that keeps posting more work from hanging the run. Needs the
// QApplication to exist, since the dispatcher comes with it.
void untilIdle() {
    QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance();
    for (int i = 0; i < 100; ++i) {
        QCoreApplication::sendPostedEvents();
        if (!dispatcher->processEvents(QEventLoop::AllEvents)) {
            break;
        }
    }
}

// Takes its own copy, so sorting leaves the caller's samples in the order they were measured. An
// even count averages the middle two: 4, 1, 3, 2 gives (2 + 3) / 2 = 2.5. No samples gives 0.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n == 0 ? 0 : n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// max_element returns end() for an empty vector, which must not be dereferenced, hence the 0.
double maximum(const std::vector<double>& values) {
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// One row of the printed table, with one sample in ms for each repetition.
struct Interaction {
    std::string name;
    std::vector<double> ms;
};

// The vectors differ in length: each range adds one anchor sample but one indexed sample per
// grouping. The interactions are printed in the order they were pushed.
struct Figures {
    std::size_t entries = 0;
    std::vector<double> anchor;  // report() over the entries, per choice
    std::vector<double> indexed; // the same report from the tab's index, per choice
    double indexBuildMs = 0;     // the index read from every entry, once
    std::vector<Interaction> interactions;
};

// Times `act` to idle.
double timed(const std::function<void()>& act) {
    const auto start = Clock::now();
    act();
    // Work that act() only posts, such as a queued repaint, is part of the figure.
    untilIdle();
    return msSince(start);
}

// Writes a generated log to a temporary database, loads it into a real state and window, then
// times the choices before the edits. That order matters: the local index below is built once and
// is only compared with the entries while they are unchanged.
Figures measure(std::size_t count) {
    Figures f;
    f.entries = count;
    BenchPlatform platform;
    // The process id and size in the name keep runs at the same time, and the sizes within one
    // run, out of each other's files.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tallyloom-reports-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "database.json";
    {
        // The block frees the generated entries before the state loads its own from the file.
        AppDatabase db = AppDatabase::fresh();
        db.entries = bench::timeLogSample(count, platform.now(), {.mixed = true});
        LocalDatabaseStore(file).save(db);
    }
    auto state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(file), platform);
    {
        // Scoped so that the window is gone before the state it refers to is reset.
        WorkspaceWindow window(*state, platform);
        window.resize(1100, 720);
        window.show();
        // The window's own first showing is drained here, so it does not count towards the first
        // visit to Reports.
        untilIdle();
        // The first visit builds the tab's index once; it is timed on its own.
        f.interactions.push_back(
            {"first visit to Reports", {timed([&] { state->setSelectedTab(WorkspaceTab::reports); })}});

        Interaction ranges{"range chosen", {}};
        Interaction groupings{"grouping chosen", {}};
        Interaction clients{"client chosen", {}};
        Interaction billable{"billable only toggled", {}};
        const std::vector<std::string> known = state->knownClients();
        const auto built = Clock::now();
        // A second index, apart from the tab's, so that building and querying it can be timed
        // without any widgets.
        const ReportIndex index(state->db().entries);
        f.indexBuildMs = msSince(built);
        for (int round = 0; round < 2; ++round) {
            for (ReportRange range : allReportRanges()) {
                // No custom dates are set in this run. The period read below is dereferenced
                // unchecked, so a range let through here must have one.
                if (range == ReportRange::custom) {
                    continue;
                }
                ranges.ms.push_back(timed([&] { state->setReportRange(range); }));
                const std::optional<ReportPeriod> period = state->currentReportPeriod();
                // Only the computation is timed, with the choices the state holds now and the
                // result dropped. After the first range, the grouping is the last one set by the
                // loop below.
                const auto start = Clock::now();
                (void)report(state->db().entries, *period, state->reportGrouping(), state->reportClient(),
                             state->reportBillableOnly(), state->reportFirstDayOfWeek());
                f.anchor.push_back(msSince(start));
                for (ReportGrouping grouping : allReportGroupings()) {
                    const auto indexStart = Clock::now();
                    (void)index.report(*period, grouping, state->reportClient(), state->reportBillableOnly(),
                                       state->reportFirstDayOfWeek());
                    f.indexed.push_back(msSince(indexStart));
                }
                for (ReportGrouping grouping : allReportGroupings()) {
                    groupings.ms.push_back(timed([&] { state->setReportGrouping(grouping); }));
                }
            }
            // Clients, billable only and the later edits are then measured over the whole log, not
            // the last range tried.
            state->setReportRange(ReportRange::allTime);
            for (std::size_t i = 0; i < std::min<std::size_t>(known.size(), 8); ++i) {
                clients.ms.push_back(timed([&] { state->setReportClient(known[i]); }));
            }
            // Back to everyone, so the billable toggles and the next round's anchors cover all
            // clients.
            clients.ms.push_back(timed([&] { state->setReportClient(std::string(kAllClients)); }));
            // Ends on false, leaving the filter off for the next round and for the edits.
            for (bool on : {true, false}) {
                billable.ms.push_back(timed([&] { state->setReportBillableOnly(on); }));
            }
        }
        f.interactions.push_back(std::move(ranges));
        f.interactions.push_back(std::move(groupings));
        f.interactions.push_back(std::move(clients));
        f.interactions.push_back(std::move(billable));

        // Edits while the tab is shown, entries spread over the log: a mark flipped changes the
        // amounts; a note changes nothing the report reads.
        Interaction marks{"invoice mark flipped, Reports shown", {}};
        Interaction notes{"notes edited, Reports shown", {}};
        Interaction switched{"back to Reports after an edit", {}};
        const std::size_t n = state->db().entries.size();
        for (int i = 0; i < 8; ++i) {
            // Multiplying before dividing spreads eight picks from the first entry to the last:
            // with 100,000 entries, i = 1 gives 99,999 / 7 = 14,285 and i = 7 gives 99,999.
            const std::size_t at = (n - 1) * static_cast<std::size_t>(i) / 7;
            const Uuid id = state->db().entries[at].id;
            marks.ms.push_back(timed([&] { state->toggleInvoiced(id); }));
            // The form is filled outside the timing, so only the update and the redraw after it
            // count.
            EntryForm form = EntryForm::fromEntry(state->db().entries[at]);
            form.notes += " (checked)";
            notes.ms.push_back(timed([&] { state->updateEntry(id, form); }));
            state->setSelectedTab(WorkspaceTab::log);
            untilIdle();
            // Flips the mark back while the log tab is shown, untimed; the timed switch then has a
            // change to catch up with.
            state->toggleInvoiced(id);
            untilIdle();
            switched.ms.push_back(timed([&] { state->setSelectedTab(WorkspaceTab::reports); }));
        }
        f.interactions.push_back(std::move(marks));
        f.interactions.push_back(std::move(notes));
        f.interactions.push_back(std::move(switched));
        // Pending saves finish before the folder is removed, and outside every timing.
        state->finishSaving();
    }
    state.reset();
    // With an error code, remove_all reports a failed cleanup instead of throwing, so the figures
    // are not lost.
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    return f;
}

} // namespace

int main(int argc, char** argv) {
    // Set before QApplication is constructed, which is when the platform plugin is chosen. A
    // platform named in the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("QT_LOGGING_RULES", "qt.qpa.*=false");
    QApplication app(argc, argv);
    std::vector<std::size_t> sizes;
    for (int i = 1; i < argc; ++i) {
        sizes.push_back(static_cast<std::size_t>(std::strtoull(argv[i], nullptr, 10)));
    }
    if (sizes.empty()) {
        sizes = {100000, 1000000};
    }
    // Only the 100,000-entry run can lower this.
    bool met = true;
    for (std::size_t count : sizes) {
        const Figures f = measure(count);
        // Every ratio below divides by this median: a 5 ms choice against a 20 ms anchor prints
        // 0.25x. An anchor of 0 prints 0.
        const double anchor = median(f.anchor);
        std::printf("%zu entries %41s %10s %10s %9s\n", f.entries, "median", "max", "median/a", "max/a");
        std::printf("  %-44s %7.2f ms %7.2f ms %9.2fx %8.2fx\n", "anchor: one-shot report() per choice",
                    anchor, maximum(f.anchor), 1.0, anchor > 0 ? maximum(f.anchor) / anchor : 0.0);
        std::printf("  %-44s %7.2f ms %7.2f ms %9.2fx %8.2fx\n", "the same from the index (state alone)",
                    median(f.indexed), maximum(f.indexed), anchor > 0 ? median(f.indexed) / anchor : 0.0,
                    anchor > 0 ? maximum(f.indexed) / anchor : 0.0);
        std::printf("  %-44s %7.2f ms %10s %9.2fx\n", "the index built from the entries, once",
                    f.indexBuildMs, "", anchor > 0 ? f.indexBuildMs / anchor : 0.0);
        for (const Interaction& i : f.interactions) {
            const double mid = median(i.ms);
            const double worst = maximum(i.ms);
            std::printf("  %-44s %7.2f ms %7.2f ms %9.2fx %8.2fx\n", i.name.c_str(), mid, worst,
                        anchor > 0 ? mid / anchor : 0.0, anchor > 0 ? worst / anchor : 0.0);
        }
        // The choices and the edits are held to a frame; the first visit builds the index and
        // is shown for the record.
        if (count == 100000) {
            for (const Interaction& i : f.interactions) {
                // Matched by the text given in measure(), so the two must be changed together.
                if (i.name == "first visit to Reports") {
                    continue;
                }
                // The slowest sample decides, not the median: 3, 4 and 17 ms miss the goal
                // although their median is 4.
                const double worst = maximum(i.ms);
                std::printf("goal at %zu entries: %-44s max %7.2f ms <= 16.0  %s\n", f.entries,
                            i.name.c_str(), worst, worst <= 16 ? "met" : "NOT MET");
                met &= worst <= 16;
            }
        }
    }
    std::printf("reports goals: %s\n", met ? "all met" : "NOT all met");
    // A missed goal shows only in the output; the exit status stays 0.
    return 0;
}
