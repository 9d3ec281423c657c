// The Invoices tab offscreen over generated histories of 1,000 and 10,000 invoices: opening it
// (from creating the tab to its first painted rows), picking a status or a client in the filters,
// and marking an invoice paid and undoing it. Each figure is printed with its ratio to the same
// figure at 1,000 and to the core filter (InvoiceHistory::filtered) alone, in the same run, and
// against the goal of one frame (16 ms) at 10,000.
#include "app/state/fake_platform.h"

#include "database/local_database_store.h"
#include "records/formatting.h"
#include "records/invoice_history.h"
#include "state/tallyloom_app_state.h"
#include "ui/desktop/qt_platform.h"
#include "ui/invoices/invoices_tab.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QTableView>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

using namespace tallyloom;
using Clock = std::chrono::steady_clock;

constexpr double kFrameMs = 16;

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

// A freelancer's years of invoices: 60 clients, two currencies, most paid, some overdue, a few
// void; newest first as the export keeps them.
std::vector<ExportedInvoiceRecord> history(std::size_t count, Instant now) {
    std::mt19937 random(42);
    std::vector<ExportedInvoiceRecord> out;
    out.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const Instant exported = now - std::chrono::hours(24 * 3 * static_cast<long>(i) / 10 + 1);
        ExportedInvoiceRecord record(Uuid::random(), "INV-" + std::to_string(100000 - i),
                                     Formatting::isoDate(exported), "Client " + std::to_string(random() % 60),
                                     8, 100.0 + static_cast<double>(random() % 500000) / 100.0,
                                     random() % 4 == 0 ? "EUR" : "USD", 3, exported);
        record.dueDate = Formatting::isoDateAddingDays(14, exported);
        const unsigned roll = random() % 20;
        if (i > 40 && roll < 17) {
            record.paymentState = PaymentState::paid;
            record.datePaid = Formatting::isoDateAddingDays(10, exported);
        } else if (roll == 19) {
            record.paymentState = PaymentState::voided;
        }
        out.push_back(std::move(record));
    }
    return out;
}

struct Figures {
    std::size_t invoices = 0;
    double openMs = 0;
    double reshowMs = 0; // shown again after a change made while it was hidden, as a tab switch does
    double statusMs = 0;
    double clientMs = 0;
    double markPaidMs = 0;
    double coreMs = 0;    // InvoiceHistory::filtered alone, per filter change
    double repaintMs = 0; // redrawing the tab with nothing changed
};

Figures measure(std::size_t count) {
    Figures f;
    f.invoices = count;
    BenchPlatform platform;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("tallyloom-invoice-bench-" + std::to_string(::getpid()) + "-" + std::to_string(count));
    std::filesystem::create_directories(folder);
    const std::filesystem::path file = folder / "database.json";
    {
        AppDatabase db = AppDatabase::fresh();
        db.exportedInvoices = history(count, platform.now());
        LocalDatabaseStore(file).save(db);
    }
    auto state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(file), platform);
    // Saves run on the worker, as in the app: the store's cost has its own bench.

    auto start = Clock::now();
    {
        auto tab = std::make_unique<InvoicesTab>(*state);
        PaintSpy spy;
        tab->table()->viewport()->installEventFilter(&spy);
        tab->resize(1280, 760);
        tab->show();
        while (!spy.painted) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        }
        untilIdle();
        f.openMs = msSince(start);
        tab->table()->viewport()->removeEventFilter(&spy);

        std::vector<double> status, clients, core, paid, repaints;
        const std::string today = state->invoices().today();
        for (int round = 0; round < 10; ++round) {
            for (std::optional<InvoiceStatus> choice :
                 {std::optional<InvoiceStatus>(InvoiceStatus::overdue),
                  std::optional<InvoiceStatus>(InvoiceStatus::paid), std::optional<InvoiceStatus>()}) {
                start = Clock::now();
                state->invoices().setStatusFilter(choice);
                untilIdle();
                tab->repaint();
                status.push_back(msSince(start));
                start = Clock::now();
                (void)InvoiceHistory::filtered(state->db().exportedInvoices, {choice, {}}, today);
                core.push_back(msSince(start));
            }
            for (const char* client : {"Client 7", "client 42", ""}) {
                start = Clock::now();
                state->invoices().setClientFilter(client);
                untilIdle();
                tab->repaint();
                clients.push_back(msSince(start));
            }
            start = Clock::now();
            tab->repaint();
            repaints.push_back(msSince(start));
            const Uuid id = state->db().exportedInvoices[static_cast<std::size_t>(round)].id;
            start = Clock::now();
            if (state->invoices().find(id)->paymentState == PaymentState::sent) {
                state->invoices().markPaid(id, today);
            } else {
                state->invoices().markUnpaid(id);
            }
            untilIdle();
            tab->repaint();
            state->undo();
            untilIdle();
            tab->repaint();
            paid.push_back(msSince(start) / 2);
        }
        // Switching to the tab: it was built with the window, and a change while hidden left it
        // to catch up when shown.
        std::vector<double> reshows;
        for (int round = 0; round < 10; ++round) {
            tab->hide();
            untilIdle();
            state->invoices().setStatusFilter(round % 2 ? std::optional<InvoiceStatus>(InvoiceStatus::sent)
                                                        : std::nullopt);
            untilIdle();
            PaintSpy again;
            tab->table()->viewport()->installEventFilter(&again);
            start = Clock::now();
            tab->show();
            while (!again.painted) {
                QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
            }
            untilIdle();
            reshows.push_back(msSince(start));
            tab->table()->viewport()->removeEventFilter(&again);
        }
        f.reshowMs = median(reshows);
        f.statusMs = median(status);
        f.clientMs = median(clients);
        f.coreMs = median(core);
        f.markPaidMs = median(paid);
        f.repaintMs = median(repaints);
    }
    state->finishSaving();
    state.reset();
    std::filesystem::remove_all(folder);
    return f;
}

void line(const char* what, double at1k, double at10k, double repaint) {
    std::printf("  %-32s %7.2f ms at 1k %7.2f ms at 10k  x%.2f of 1k  x%.2f of a bare repaint  %s\n", what,
                at1k, at10k, at1k > 0 ? at10k / at1k : 0.0, repaint > 0 ? at10k / repaint : 0.0,
                at10k <= kFrameMs ? "within 16 ms" : "OVER 16 ms");
}

} // namespace

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // Fonts, styles and icons load once per process; a first small run keeps that out of both.
    (void)measure(200);
    const Figures small = measure(1'000);
    const Figures large = measure(10'000);
    std::printf("Invoices tab, offscreen (medians; the goal is one 16 ms frame at 10,000 invoices)\n");
    std::printf("  anchors: core filter (InvoiceHistory::filtered) %.3f ms at 1k, %.3f ms at 10k (x%.1f);"
                " bare repaint of the tab %.2f ms at 1k, %.2f ms at 10k\n",
                small.coreMs, large.coreMs, small.coreMs > 0 ? large.coreMs / small.coreMs : 0.0,
                small.repaintMs, large.repaintMs);
    line("built and first painted", small.openMs, large.openMs, large.repaintMs);
    line("switched to (shown again, stale)", small.reshowMs, large.reshowMs, large.repaintMs);
    line("status filter picked", small.statusMs, large.statusMs, large.repaintMs);
    line("client filter picked", small.clientMs, large.clientMs, large.repaintMs);
    line("mark paid (and undo), redrawn", small.markPaidMs, large.markPaidMs, large.repaintMs);
    return 0;
}
