// The invoice history's list functions over 10,000 generated invoices, a 1,000-entry draft's lines
// per grouping, and the texts of 1,000 rows per language. Anchors of the same run: copying the
// records (what a list could never beat by much), the plain invoice's per-entry lines, and its
// English texts; compare each case with its anchor.
#include "records/invoice_draft.h"
#include "records/invoice_history.h"
#include "records/invoice_wording.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace tallyloom {
namespace {

// The same count gives the same records apart from their random ids: client, currency, amount and
// state all follow from the index, so every list benchmark works on like data.
std::vector<ExportedInvoiceRecord> generatedHistory(int count) {
    std::vector<ExportedInvoiceRecord> records;
    records.reserve(static_cast<std::size_t>(count));
    const char* clients[] = {"Acme Corp", "Beta GmbH", "Gamma SARL", "Delta BV", "Epsilon SpA"};
    for (int i = 0; i < count; ++i) {
        char day[16];
        // Days stop at 28 so that each month is valid, which makes a year 336 records long. For i
        // = 400 the year is 20 + 1, the month 1 + 14 % 12 = 3 and the day 1 + 8, giving
        // 2021-03-09. Dates repeat after 3,360 records.
        std::snprintf(day, sizeof day, "20%02d-%02d-%02d", 20 + i / 336 % 10, 1 + i / 28 % 12, 1 + i % 28);
        ExportedInvoiceRecord record(Uuid::random(), "INV-" + std::to_string(1000 + i), day, clients[i % 5],
                                     12.5, 1000 + i % 97, i % 3 == 0 ? "USD" : "EUR", 8,
                                     Instant{} + std::chrono::seconds(1'700'000'000 + 3600 * i));
        // Dates run from 2020 to 2029, so the fixed day 2026-12-20 passed by the benchmarks falls
        // in between, with due dates on both sides of it.
        record.dueDate = day;
        // The first test wins: i = 28 divides by both 4 and 7 and is sent. Of every 28 records 7
        // are sent, 3 voided and 18 paid.
        record.paymentState = i % 4 == 0   ? PaymentState::sent
                              : i % 7 == 0 ? PaymentState::voided
                                           : PaymentState::paid;
        records.push_back(std::move(record));
    }
    return records;
}

void copyRecords(benchmark::State& state) {
    const auto records = generatedHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto copy = records;
        benchmark::DoNotOptimize(copy.data());
    }
}

void filterByStatusAndClient(benchmark::State& state) {
    const auto records = generatedHistory(static_cast<int>(state.range(0)));
    // The records spell this client "Beta GmbH", so the lower-case text finds rows only if case is
    // ignored. Sent invoices of that client are those with i % 20 == 16, 500 of 10,000 before any
    // due date is looked at.
    const InvoiceHistory::InvoiceFilter filter{InvoiceStatus::overdue, "beta gmbh"};
    for (auto _ : state) {
        auto rows = InvoiceHistory::filtered(records, filter, "2026-12-20");
        benchmark::DoNotOptimize(rows.data());
    }
}

void listAll(benchmark::State& state) {
    const auto records = generatedHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto rows = InvoiceHistory::filtered(records, {}, "2026-12-20");
        benchmark::DoNotOptimize(rows.data());
    }
}

void outstandingTotals(benchmark::State& state) {
    const auto records = generatedHistory(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto totals = InvoiceHistory::outstandingTotals(records, "2026-12-20");
        benchmark::DoNotOptimize(totals.data());
    }
}

InvoiceDraft generatedDraft(int count, LineGrouping grouping) {
    std::vector<TimeEntry> entries;
    for (int i = 0; i < count; ++i) {
        char day[16];
        // All dates fall in 2026 and start over at i = 336, so 1,000 entries put two or three on
        // each day used and grouping per day has something to merge.
        std::snprintf(day, sizeof day, "2026-%02d-%02d", 1 + i / 28 % 12, 1 + i % 28);
        entries.emplace_back(Uuid::random(), day, "Acme", i % 7 == 0 ? "Mobile app" : "Website", "",
                             i % 3 == 0 ? "" : "Design", i % 4 == 0 ? "Reviewed the landing page" : "",
                             1800 + 60 * (i % 240), i % 2 == 0 ? 80 : 95.5, "EUR", i % 5 != 3, false,
                             std::nullopt, "manual", Instant{});
    }
    InvoiceDraft draft("INV-1", "2026-12-20", "2027-01-03", "Acme", "", "", "EUR", 19, "", std::move(entries),
                       InvoiceProfile::standard());
    draft.options.grouping = grouping;
    // The per-entry anchor goes unrounded; the grouped cases pay for rounding as well as merging,
    // so their distance from the anchor covers both.
    draft.options.rounding = grouping == LineGrouping::perEntry ? TimeRounding::none : TimeRounding::upTo15;
    return draft;
}

void draftLines(benchmark::State& state) {
    // The argument is cast straight to the enum, so the numbers registered below depend on the
    // order of its values.
    const InvoiceDraft draft = generatedDraft(1000, static_cast<LineGrouping>(state.range(0)));
    for (auto _ : state) {
        auto lines = draft.lines();
        benchmark::DoNotOptimize(lines.data());
        benchmark::DoNotOptimize(draft.total());
    }
}

// The texts of 1,000 table rows (date, hours, rate, amount) in a language: 0 English (the
// anchor), 1 German.
void rowTexts(benchmark::State& state) {
    // Looked up once before the loop, so only the formatting is timed.
    const InvoiceWording& wording = InvoiceWording::forLanguage(static_cast<InvoiceLanguage>(state.range(0)));
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (int i = 0; i < 1000; ++i) {
            // Adding up the sizes uses every text. The last amount is the hours times the 95.5
            // rate, as 0.25 * 95.5 = 23.875, and passes 1,000 from i = 42.
            bytes += wording.date("2026-12-20").size() + wording.hours(i * 0.25).size() +
                     wording.money(95.5, "EUR").size() + wording.money(i * 23.875, "EUR").size();
        }
        benchmark::DoNotOptimize(bytes);
    }
}

} // namespace
} // namespace tallyloom

BENCHMARK(tallyloom::copyRecords)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(tallyloom::listAll)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(tallyloom::filterByStatusAndClient)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(tallyloom::outstandingTotals)->Arg(10000)->Unit(benchmark::kMillisecond);
// 0 per entry (the anchor), 1 per project, 2 per project and task, 3 per day.
BENCHMARK(tallyloom::draftLines)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(tallyloom::rowTexts)->DenseRange(0, 1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
