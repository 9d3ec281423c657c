// Renders generated invoices of 10, 100, 1000 and 5000 entries (and the 1000 one on A4 in German
// with tax ids, payment code and logo), and one-entry invoices whose notes are a
// single word of 10k, 20k and 40k characters (its time should grow linearly: ratio_to_10k near 2 and 4). Run
// with --write-rows N JSON PDF to write the texts of the same N-entry invoice as JSON, so that another PDF
// writer can lay out the same rows, and our PDF of it.
#include "invoice_pdf/invoice_pdf_renderer.h"
#include "invoice_pdf/invoice_texts.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"

#include <benchmark/benchmark.h>
#include <rapidjson/ostreamwrapper.h>
#include <rapidjson/writer.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>

namespace tallyloom {
namespace {

InvoiceDraft generatedDraft(int count) {
    std::vector<TimeEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char date[16];
        std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + i / 28 % 12, 1 + i % 28);
        // Notes as people write them, some with an emoji (two distinct ones over the invoice).
        std::string notes =
            i % 4 == 0 ? "Reviewed the landing page copy and fixed the layout on small screens, "
                         "then met the client to agree the next steps."
            : i % 4 == 1
                ? (i % 8 == 1 ? "Shipped the release \U0001F389" : "Call with the client \u2705 agreed")
                : "";
        entries.emplace_back(Uuid::random(), date, "Acme Corp", i % 7 == 0 ? "Mobile app" : "Website", "",
                             i % 3 == 0 ? "" : "Design", notes, 1800 + 60 * (i % 240), i % 2 == 0 ? 80 : 95.5,
                             "USD", i % 5 != 3, false, std::nullopt, "manual", Instant{});
    }
    InvoiceProfile profile("Studio North", "hello@studionorth.example",
                           "12 Harbour Street\nBristol BS1 4QA\nUnited Kingdom", "", 80, "USD", 8.25, "INV-",
                           1042);
    return InvoiceDraft("INV-1042", "2025-03-31", "2025-04-30", "Acme Corp", "billing@acme.example",
                        "1 Market Square\nLondon", "USD", 8.25, "Please pay by bank transfer within 30 days.",
                        std::move(entries), std::move(profile));
}

void renderInvoice(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto pdf = InvoicePDFRenderer::render(draft);
        if (!pdf) {
            state.SkipWithError("render failed");
            return;
        }
        bytes = pdf->size();
        benchmark::DoNotOptimize(pdf->data());
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
    // The process's high-water mark so far, an upper bound for this size's peak.
    state.counters["peak_rss_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(renderInvoice)->Arg(10)->Arg(100)->Arg(1000)->Arg(5000)->Unit(benchmark::kMillisecond);

// The same invoices laid out and broken into pages without drawing: what the fuzz target checks
// most inputs with, against renderInvoice of the same size.
void layOutInvoice(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        const std::optional<InvoicePDFLayout> layout = InvoicePDFRenderer::layOut(draft);
        if (!layout) {
            state.SkipWithError("layout failed");
            return;
        }
        benchmark::DoNotOptimize(layout->pages);
    }
}
BENCHMARK(layOutInvoice)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The same invoice as a German freelancer sends it: A4, German texts and formats, tax ids, the
// service period, a reverse-charge note, the payment code and a logo.
void renderEuropeanInvoice(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    draft.currency = "EUR";
    draft.options.paper = PaperSize::a4;
    draft.options.language = InvoiceLanguage::de;
    draft.options.printServicePeriod = true;
    draft.options.reverseCharge = true;
    draft.profile.vatId = "DE123456789";
    draft.profile.payment = {"DE89 3704 0044 0532 0130 00", "COBADEFFXXX", "Studio North Ltd"};
    draft.clientVatId = "FR40303265045";
    std::filesystem::path logo = std::filesystem::temp_directory_path() / "tallyloom-bench-logo.svg";
    std::ofstream(logo) << "<svg xmlns='http://www.w3.org/2000/svg' width='240' height='64'>"
                           "<rect width='64' height='64' rx='12' fill='#0d9488'/>"
                           "<circle cx='32' cy='32' r='18' fill='#ffffff'/>"
                           "<rect x='80' y='20' width='150' height='24' fill='#0f172a'/></svg>";
    draft.logoPath = logo.string();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto result = InvoicePDFRenderer::renderReporting(draft, {});
        if (!result.bytes || !result.logoProblem.empty()) {
            state.SkipWithError("render failed or left the logo out");
            return;
        }
        bytes = result.bytes->size();
        benchmark::DoNotOptimize(result.bytes->data());
    }
    std::filesystem::remove(logo);
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(renderEuropeanInvoice)->Arg(1000)->Unit(benchmark::kMillisecond);

double cpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

void renderLongWord(benchmark::State& state) {
    // One word in the notes of a row: nothing to break at but characters.
    std::string word;
    const std::string_view letters = "abcdefghijklmnopqrstuvwxyz";
    for (std::int64_t i = 0; i < state.range(0); ++i) {
        word += letters[static_cast<std::size_t>(i * 7 % 26)];
    }
    InvoiceDraft base = generatedDraft(1);
    base.entries[0].notes = word;
    double seconds = 0;
    std::int64_t runs = 0;
    for (auto _ : state) {
        double start = cpuSeconds();
        auto pdf = InvoicePDFRenderer::render(base);
        seconds += cpuSeconds() - start;
        ++runs;
        if (!pdf) {
            state.SkipWithError("render failed");
            return;
        }
        benchmark::DoNotOptimize(pdf->data());
    }
    // Arguments run in order, so the 10k case is the anchor of the larger ones. The ratio is of CPU
    // time, which other work on a shared machine disturbs less than wall time.
    static double anchor = 0;
    double perRun = seconds / static_cast<double>(runs);
    if (state.range(0) == 10000) {
        anchor = perRun;
    }
    if (anchor > 0) {
        state.counters["ratio_to_10k"] = perRun / anchor;
    }
}
BENCHMARK(renderLongWord)->Arg(10000)->Arg(20000)->Arg(40000)->Unit(benchmark::kMillisecond);

bool writeRows(int count, const char* path, const char* pdfPath) {
    InvoiceDraft draft = generatedDraft(count);
    auto pdf = InvoicePDFRenderer::render(draft);
    if (!pdf) {
        return false;
    }
    std::ofstream(pdfPath, std::ios::binary)
        .write(reinterpret_cast<const char*>(pdf->data()), static_cast<std::streamsize>(pdf->size()));
    std::ofstream file(path);
    rapidjson::OStreamWrapper stream(file);
    rapidjson::Writer<rapidjson::OStreamWrapper> out(stream);
    auto field = [&](const char* key, const std::string& value) {
        out.Key(key);
        out.String(value.c_str(), static_cast<rapidjson::SizeType>(value.size()));
    };
    out.StartObject();
    field("number", draft.invoiceNumber);
    field("client", draft.clientName);
    field("business", draft.profile.businessName);
    field("total", Formatting::money(draft.total(), draft.currency));
    field("subtotal", Formatting::money(draft.subtotal(), draft.currency));
    field("tax", Formatting::money(draft.taxAmount(), draft.currency));
    field("notes", draft.notes);
    out.Key("rows");
    out.StartArray();
    for (const TimeEntry& entry : draft.entries) {
        out.StartObject();
        field("date", entry.date);
        field("description", invoice_pdf::descriptionText(entry));
        field("notes", std::string(text::trimWhiteSpace(entry.notes)));
        field("hours", numbers::fixed2(entry.hours()));
        field("rate", entry.billable ? Formatting::money(entry.hourlyRate, draft.currency) : "Non-bill");
        field("amount", Formatting::money(entry.billable ? entry.amount() : 0, draft.currency));
        out.EndObject();
    }
    out.EndArray();
    out.EndObject();
    file << '\n';
    return static_cast<bool>(file);
}

} // namespace
} // namespace tallyloom

int main(int argc, char** argv) {
    if (argc == 5 && std::strcmp(argv[1], "--write-rows") == 0) {
        return tallyloom::writeRows(std::atoi(argv[2]), argv[3], argv[4]) ? 0 : 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
