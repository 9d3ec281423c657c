// The e-invoice of drafts made from the input, in both formats: whatever the texts hold, the XML
// is well-formed UTF-8 (text never turns into markup), and when it is written its totals are the
// draft's.
#include "einvoice/decimal.h"
#include "einvoice/e_invoice_from_draft.h"
#include "einvoice/xml_text.h"
#include "fuzz_support.h"
#include "records/text.h"

#include <string_view>
#include <vector>

using namespace tallyloom;

namespace {

bool entityAt(std::string_view xml, std::size_t at) {
    for (std::string_view entity : {"&amp;", "&lt;", "&gt;", "&quot;", "&apos;", "&#13;"}) {
        if (xml.substr(at, entity.size()) == entity) {
            return true;
        }
    }
    return false;
}

// Balanced elements, markup only in tags, every '&' an entity, no character XML 1.0 forbids.
void checkWellFormed(std::string_view xml) {
    TALLYLOOM_FUZZ_CHECK(text::isValidUtf8(xml), "not UTF-8");
    std::vector<std::string_view> open;
    std::size_t at = 0;
    while (at < xml.size()) {
        char c = xml[at];
        if (static_cast<unsigned char>(c) < 0x20 && c != '\n' && c != '\t') {
            fuzz::fail(__FILE__, __LINE__, "control character in the XML");
        }
        if (c == '&') {
            TALLYLOOM_FUZZ_CHECK(entityAt(xml, at), xml.substr(at, 8));
        }
        if (c == '>') {
            fuzz::fail(__FILE__, __LINE__, "'>' outside a tag", xml.substr(at > 40 ? at - 40 : 0, 80));
        }
        if (c != '<') {
            ++at;
            continue;
        }
        std::size_t end = xml.find('>', at);
        TALLYLOOM_FUZZ_CHECK(end != std::string_view::npos, "unclosed tag");
        std::string_view tag = xml.substr(at + 1, end - at - 1);
        // Inside a tag only attribute values hold user text; they carry no '<' or quote.
        TALLYLOOM_FUZZ_CHECK(tag.find('<') == std::string_view::npos, tag);
        if (tag.starts_with('?')) {
            // the declaration
        } else if (tag.starts_with('/')) {
            TALLYLOOM_FUZZ_CHECK(!open.empty() && open.back() == tag.substr(1), tag);
            open.pop_back();
        } else if (!tag.ends_with('/')) {
            open.push_back(tag.substr(0, tag.find(' ')));
        }
        at = end + 1;
    }
    TALLYLOOM_FUZZ_CHECK(open.empty(), "elements left open");
}

std::string field(fuzz::ByteReader& in, std::size_t maxBytes) {
    // Mostly readable names with the odd raw byte, so that the check passes often enough for the
    // writer to run.
    return in.flag() ? in.text(maxBytes) : std::string("Name ") + in.text(maxBytes / 4);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::ByteReader in(data, size);
    std::string businessName = field(in, 60);
    std::string address = field(in, 120);
    InvoiceProfile profile(businessName, "me@example.com", address + "\nDeutschland\nTel. +49 30 1234567", "",
                           80, "EUR", 19, "RE-", 1);
    profile.vatId = in.flag() ? "DE123456789" : in.text(16);
    profile.taxNumber = in.text(16);
    profile.payment.iban = in.flag() ? "DE89 3704 0044 0532 0130 00" : in.text(34);
    std::vector<TimeEntry> entries;
    std::size_t count = in.upTo(12);
    for (std::size_t i = 0; i < count && !in.empty(); ++i) {
        std::string project = field(in, 40);
        std::string task = in.text(30);
        std::string notes = in.text(120);
        auto seconds = static_cast<std::int64_t>(in.upTo(400'000));
        double rate = in.finiteDouble();
        bool billable = in.flag();
        entries.emplace_back(Uuid::random(), "2025-03-" + std::to_string(10 + i), "Client", project, "", task,
                             notes, seconds, rate, "EUR", billable, false, std::nullopt, "manual", Instant{});
    }
    std::string client = field(in, 60);
    std::string clientAddress = field(in, 120);
    std::string notes = in.text(200);
    double tax = in.anyDouble();
    InvoiceDraft draft(in.text(20) + "RE-1", "2025-03-31", in.flag() ? "2025-04-30" : in.text(12), client,
                       in.text(30), clientAddress + "\nFrance", "EUR", tax, notes, std::move(entries),
                       profile);
    draft.options.reverseCharge = in.flag();
    draft.options.taxNote = in.text(80);
    draft.clientVatId = in.flag() ? "FR12345678901" : in.text(16);
    draft.buyerReference = in.text(20);

    for (EInvoiceFormat format : {EInvoiceFormat::facturX, EInvoiceFormat::xRechnung}) {
        CrossIndustryInvoiceXML result = eInvoiceXMLFromDraft(draft, format);
        TALLYLOOM_FUZZ_CHECK(result.ok() != result.xml.empty(), "XML and issues together, or neither");
        if (!result.ok()) {
            continue;
        }
        checkWellFormed(result.xml);
        std::optional<Cents> total = Decimal::centsOf(draft.total());
        TALLYLOOM_FUZZ_CHECK(total.has_value(), "written with a total beyond cents");
        std::string due = "<ram:DuePayableAmount>" + Decimal::moneyText(*total) + "</ram:DuePayableAmount>";
        TALLYLOOM_FUZZ_CHECK(result.xml.find(due) != std::string::npos, due);
    }
    // Escaping alone, on the rest of the input as it is.
    checkWellFormed(xmlEscaped(in.rest()));
    return 0;
}
