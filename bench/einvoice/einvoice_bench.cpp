// What the e-invoice adds to a PDF export, at 10, 100 and 1000 entries: the plain render (the
// anchor), the render with the Cross Industry Invoice XML written and checked, and the whole
// Factur-X export (render, XML, PDF/A-3 through qpdf), and the XML and the qpdf step each alone.
// bench/compare.d/einvoice prints the ratios.
#include "einvoice/e_invoice_from_draft.h"
#include "einvoice/facturx_pdf.h"
#include "invoice_pdf/invoice_pdf_renderer.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>

namespace tallyloom {
namespace {

// Builds the same draft for a given count except for the random entry ids, so all the benchmarks
// in a row size work on like input. The callers do this before their timed loop.
InvoiceDraft generatedDraft(int count) {
    std::vector<TimeEntry> entries;
    entries.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        char date[16];
        // Days stop at 28 so that the date exists in every month: entry 30 gives month 1 + 1 and
        // day 1 + 2, "2025-02-03". After 336 entries the dates start again at January.
        std::snprintf(date, sizeof date, "2025-%02d-%02d", 1 + i / 28 % 12, 1 + i % 28);
        // The remainders have different periods, so empty and filled texts, both projects and both
        // rates meet in many combinations instead of one repeated line.
        entries.emplace_back(Uuid::random(), date, "Atelier Lumière", i % 7 == 0 ? "App" : "Website", "",
                             i % 3 == 0 ? "" : "Design",
                             i % 4 == 0 ? "Reviewed the copy and the layout." : "", 1800 + 60 * (i % 240),
                             i % 2 == 0 ? 80 : 95.5, "EUR", i % 5 != 3, false, std::nullopt, "manual",
                             Instant{});
    }
    InvoiceProfile profile("Lena Vogel", "lena@vogel.example", "Kastanienallee 12\n10435 Berlin\nDeutschland",
                           "", 80, "EUR", 19, "RE-", 17);
    // The profile has to be complete here, because it is moved into the draft below.
    profile.vatId = "DE123456789";
    profile.payment.iban = "DE89 3704 0044 0532 0130 00";
    InvoiceDraft draft("RE-2025-017", "2025-03-31", "2025-04-30", "Atelier Lumière SARL", "",
                       "8 rue des Lilas\n69003 Lyon\nFrance", "EUR", 19, "Zahlbar in 30 Tagen.",
                       std::move(entries), std::move(profile));
    // EN 16931 asks for the VAT ids of both seller and buyer when the VAT is reverse charged, so
    // this id belongs with the option set next.
    draft.clientVatId = "FR12345678901";
    draft.options.reverseCharge = true;
    return draft;
}

// Midnight UTC on a set day, passed to the renderer and to the attach step in place of the clock.
Instant fixedInstant() {
    using namespace std::chrono;
    return sys_days{year{2025} / March / 31};
}

void plainPdf(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    InvoicePDFRenderOptions options{fixedInstant()};
    for (auto _ : state) {
        auto pdf = InvoicePDFRenderer::render(draft, options);
        benchmark::DoNotOptimize(pdf);
    }
}
// The five benchmarks share these three counts, so their times can be compared at equal size.
BENCHMARK(plainPdf)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void pdfAndXml(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    InvoicePDFRenderOptions options{fixedInstant()};
    for (auto _ : state) {
        auto pdf = InvoicePDFRenderer::render(draft, options);
        CrossIndustryInvoiceXML xml = eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX);
        // A draft that fails the check ends the run with an error, so no time is reported for a
        // rejected invoice.
        if (!xml.ok()) {
            state.SkipWithError("the draft breaks an EN 16931 rule");
            return;
        }
        benchmark::DoNotOptimize(pdf);
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(pdfAndXml)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void facturXPdf(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    InvoicePDFRenderOptions options{fixedInstant()};
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto pdf = InvoicePDFRenderer::render(draft, options);
        CrossIndustryInvoiceXML xml = eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX);
        FacturXPDFResult result = attachFacturX(pdf.value(), xml.xml, fixedInstant());
        // Empty bytes mean that attaching failed; the reason is in the result's error text.
        if (!result.bytes) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        bytes = result.bytes->size();
        benchmark::DoNotOptimize(result);
    }
    // Size from the last iteration, in units of 1024 bytes.
    state.counters["pdf_kB"] = static_cast<double>(bytes) / 1024;
}
BENCHMARK(facturXPdf)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

// The e-invoice's own work alone, without the render that every export does anyway: on a shared
// machine the difference of two whole exports is mostly the noise of the render.
void xmlAlone(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        CrossIndustryInvoiceXML xml = eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX);
        benchmark::DoNotOptimize(xml);
    }
}
BENCHMARK(xmlAlone)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

void attachAlone(benchmark::State& state) {
    InvoiceDraft draft = generatedDraft(static_cast<int>(state.range(0)));
    InvoicePDFRenderOptions options{fixedInstant()};
    // PDF and XML are made once, ahead of the loop, so that each iteration times the attach step
    // only.
    std::vector<std::uint8_t> pdf = InvoicePDFRenderer::render(draft, options).value();
    std::string xml = eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX).xml;
    for (auto _ : state) {
        FacturXPDFResult result = attachFacturX(pdf, xml, fixedInstant());
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(attachAlone)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tallyloom

// Stands outside the namespaces because it defines the program's main.
BENCHMARK_MAIN();
