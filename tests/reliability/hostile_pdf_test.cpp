// Drafts whose texts and numbers no form would produce still render to a complete PDF.
#include "invoice_pdf/invoice_pdf_renderer.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <string>

using namespace tallyloom;
using namespace std::string_literals;

namespace {

// Starts from an ordinary draft and lets the case spoil it, so a failure points to the changed
// fields. The draft has exactly one entry, which is why the cases may use entries[0].
InvoiceDraft draftWith(const std::function<void(InvoiceDraft&)>& change) {
    TimeEntry entry(Uuid::random(), "2024-03-05", "Acme", "Web", "", "Build", "notes", 5400, 95, "USD", true,
                    false, std::nullopt, "manual", std::chrono::system_clock::now());
    InvoiceDraft draft("INV-7", "2024-03-05", "2024-03-19", "Acme", "", "", "USD", 0, "", {entry},
                       InvoiceProfile::standard());
    change(draft);
    return draft;
}

} // namespace

TEST(HostilePdf, EveryDraftRendersACompleteDocument) {
    struct Case {
        const char* name;
        std::function<void(InvoiceDraft&)> change;
    };
    const std::vector<Case> cases = {
        {"invalid UTF-8 in the invoice number (the document title)",
         [](InvoiceDraft& d) {
             // Neither FF nor C0 can occur anywhere in well-formed UTF-8.
             d.invoiceNumber = "INV-\xFF\xC0";
         }},
        {"a NUL byte in the invoice number",
         [](InvoiceDraft& d) {
             // Without the s suffix the assignment would stop at the NUL and test plain "INV".
             d.invoiceNumber = "INV\0-7"s;
         }},
        {"invalid UTF-8 in drawn texts",
         [](InvoiceDraft& d) {
             // Three kinds of damage: a lead byte with nothing after it, a four-byte sequence cut
             // after two, and an encoded surrogate (U+D800).
             d.profile.businessName = "Caf\xE9";
             d.clientName = "\xF0\x9F";
             d.entries[0].notes = "\xED\xA0\x80";
         }},
        {"noncharacters in drawn texts",
         [](InvoiceDraft& d) {
             // Well-formed UTF-8 this time, so a validity check lets it through: U+FFFF, then
             // U+FDD0 and U+10FFFE.
             d.profile.businessName = "Acme \xEF\xBF\xBF";
             d.entries[0].notes = "\xEF\xB7\x90 \xF4\x8F\xBF\xBE";
         }},
        {"non-finite rate and tax",
         [](InvoiceDraft& d) {
             d.entries[0].hourlyRate = INFINITY;
             // NaN makes every ordered comparison false, so a range test on the tax can take an
             // unexpected branch.
             d.taxRatePercent = NAN;
         }},
        {"a 10k-character word in every text",
         [](InvoiceDraft& d) {
             std::string word(10000, 'w');
             // Covers dates and currency too, which normally have a short fixed form. The word
             // offers no space to break a line at.
             for (std::string* field :
                  {&d.invoiceNumber, &d.issueDate, &d.dueDate, &d.clientName, &d.clientEmail,
                   &d.clientAddress, &d.currency, &d.notes, &d.profile.businessName, &d.profile.email,
                   &d.profile.address, &d.entries[0].date, &d.entries[0].project, &d.entries[0].task,
                   &d.entries[0].notes}) {
                 *field = word;
             }
         }},
        {"emoji, combining marks and right-to-left text mixed in one long line",
         [](InvoiceDraft& d) {
             std::string mixed;
             for (int i = 0; i < 300; ++i) {
                 // Each round adds 13 code points, so the line has 3,900 and no line feed.
                 mixed += "a\u0301\u0302 \U0001F600\u200D\U0001F4BB \u05E9\u05DC\u05D5\u05DD ";
             }
             d.notes = mixed;
             d.entries[0].notes = mixed;
             d.invoiceNumber = mixed;
         }},
        {"line feeds only",
         [](InvoiceDraft& d) {
             d.notes = std::string(30000, '\n') + "end";
             d.entries[0].notes = std::string(3000, '\n') + "end";
             d.entries[0].project = "\n\n\n";
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto pdf = InvoicePDFRenderer::render(draftWith(c.change));
        // Must stop the test here, as the lines below dereference the result.
        ASSERT_TRUE(pdf.has_value());
        std::string text(pdf->begin(), pdf->end());
        EXPECT_TRUE(text.starts_with("%PDF-"));
        // The end marker is written last in a PDF, so its presence shows that the output was not
        // cut short.
        EXPECT_NE(text.rfind("%%EOF"), std::string::npos);
    }
}
