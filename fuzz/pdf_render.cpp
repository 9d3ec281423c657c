// InvoicePDFRenderer::render of drafts made from the input, sizes bounded so one render stays
// quick: always a complete PDF, whatever the texts and numbers hold.
#include "fuzz_support.h"
#include "invoice_pdf/invoice_pdf_renderer.h"

#include <chrono>
#include <limits>

using namespace tallyloom;

namespace {

std::vector<TimeEntry> makeEntries(fuzz::ByteReader& in) {
    std::vector<TimeEntry> entries;
    std::size_t count = in.upTo(60);
    for (std::size_t i = 0; i < count && !in.empty(); ++i) {
        std::string date = in.text(12);
        std::string client = in.text(24);
        std::string project = in.text(40);
        std::string task = in.text(40);
        std::string notes = in.text(160);
        auto seconds = static_cast<std::int64_t>(in.upTo(std::numeric_limits<std::uint64_t>::max()));
        double rate = in.flag() ? in.anyDouble() : in.finiteDouble();
        std::string currency = in.text(6);
        bool billable = in.flag();
        entries.emplace_back(Uuid::random(), date, client, project, "", task, notes, seconds, rate, currency,
                             billable, false, std::nullopt, "manual", std::chrono::system_clock::now());
    }
    return entries;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    // One value per statement: the order of reading must not depend on the compiler.
    std::string businessName = in.text(80);
    std::string email = in.text(60);
    std::string address = in.text(300);
    std::string paymentNotes = in.text(300);
    double defaultRate = in.finiteDouble();
    std::string defaultCurrency = in.text(6);
    double defaultTax = in.anyDouble();
    std::string prefix = in.text(12);
    auto nextNumber = static_cast<std::int64_t>(in.upTo(1'000'000));
    InvoiceProfile profile(businessName, email, address, paymentNotes, defaultRate, defaultCurrency,
                           defaultTax, prefix, nextNumber);
    std::string number = in.text(40);
    std::string issue = in.text(16);
    std::string due = in.text(16);
    std::string client = in.text(80);
    std::string clientEmail = in.text(60);
    std::string clientAddress = in.text(300);
    std::string currency = in.text(6);
    double tax = in.anyDouble();
    std::string notes = in.text(1500);
    std::vector<TimeEntry> entries = makeEntries(in);
    InvoiceDraft draft(number, issue, due, client, clientEmail, clientAddress, currency, tax, notes,
                       std::move(entries), profile);

    auto pdf = InvoicePDFRenderer::render(draft);
    TALLYLOOM_FUZZ_CHECK(pdf.has_value(), "render gave nothing");
    std::string_view bytes(reinterpret_cast<const char*>(pdf->data()), pdf->size());
    TALLYLOOM_FUZZ_CHECK(bytes.starts_with("%PDF-"), bytes.substr(0, 16));
    std::string_view tail = bytes.substr(0, bytes.find_last_not_of("\r\n") + 1);
    TALLYLOOM_FUZZ_CHECK(tail.ends_with("%%EOF"),
                         bytes.substr(bytes.size() - std::min<std::size_t>(16, bytes.size())));
    return 0;
}
