/*
 * Pins what the invoice history helpers compute from records, log entries and a client directory
 * held in memory. Two builders supply the data, one making exported records and the other log
 * entries that may already carry an invoice number. Each helper that depends on the current day is
 * given "today" as text, so the expected results do not change with the date of the test run. The
 * last test closes the loop: a draft is turned into a record and then drawn again from that record
 * plus the log.
 */
#include "records/invoice_history.h"

#include <gtest/gtest.h>

#include <set>

using namespace tallyloom;
namespace history = tallyloom::InvoiceHistory;

namespace {

// exportedDay counts blocks of 24 hours from the Instant epoch, so a larger number means a more
// recent export. The issue date is the same for all records, which leaves the export time to
// decide the order in the filter test.
ExportedInvoiceRecord invoice(std::string number, std::string client, double total, std::string currency,
                              std::string due, PaymentState state = PaymentState::sent, int exportedDay = 1) {
    ExportedInvoiceRecord record(Uuid::random(), std::move(number), "2026-12-01", std::move(client), 1, total,
                                 std::move(currency), 1, Instant{} + std::chrono::hours(24 * exportedDay));
    record.dueDate = std::move(due);
    record.paymentState = state;
    return record;
}

// The invoiced flag follows from whether a number was given. A moved-from optional still reports
// has_value, so the flag is right in whichever order the arguments are evaluated.
TimeEntry carrying(std::optional<std::string> number, std::int64_t seconds, double rate) {
    return TimeEntry(Uuid::random(), "2026-11-20", "Acme", "Web", "", "", "", seconds, rate, "EUR", true,
                     number.has_value(), std::move(number), "manual", Instant{});
}

} // namespace

TEST(InvoiceHistory, ArchiveNamesAreCleanedAndNeverCollide) {
    struct Case {
        const char* name;
        std::string number;
        std::set<std::string> taken;
        std::string expected;
    } cases[] = {
        {"plain", "INV-1001", {}, "INV-1001.pdf"},
        {"separators become dashes", "2026/12:7", {}, "2026-12-7.pdf"},
        {"control characters too",
         std::string("R\0"
                     "1\n",
                     4),
         {},
         "R-1.pdf"},
        {"trimmed", "  R 7 ", {}, "R 7.pdf"},
        {"nothing left", " \t", {}, "Invoice.pdf"},
        {"a taken name gets a suffix", "2026/1", {"2026-1.pdf"}, "2026-1-2.pdf"},
        {"the next free suffix", "2026:1", {"2026-1.pdf", "2026-1-2.pdf"}, "2026-1-3.pdf"},
        {"long numbers are cut on a character",
         std::string(199, 'a') + "\u00E9\u00E9",
         {},
         std::string(199, 'a') + ".pdf"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The callback is asked about full file names, extension included. With 2026-1.pdf and
        // 2026-1-2.pdf taken, the suffix counts on from 2 and settles on 2026-1-3.pdf.
        EXPECT_EQ(
            history::archiveFileName(c.number, [&](const std::string& n) { return c.taken.contains(n); }),
            c.expected);
    }
}

TEST(InvoiceHistory, OutstandingAndOverduePerCurrency) {
    std::vector<ExportedInvoiceRecord> records{
        invoice("1", "Acme", 1000.10, "EUR", "2026-12-10"),
        invoice("2", "Acme", 840.005, "EUR", "2026-12-19"),
        invoice("3", "Beta", 500, "EUR", "2026-12-20"),
        invoice("4", "Beta", 300, "USD", "2026-12-01"),
        invoice("5", "Beta", 999, "EUR", "2026-12-01", PaymentState::paid),
        invoice("6", "Beta", 999, "USD", "2026-12-01", PaymentState::voided),
        invoice("7", "Gamma", 77, "GBP", "2026-12-01", PaymentState::paid),
    };
    // The open EUR invoices add up to 1000.10 + 840.005 + 500 = 2340.105, shown as 2340.11. Number
    // 3 is due today, so it counts as outstanding but not as overdue, which leaves 1840.105 and a
    // count of 2.
    std::vector<history::CurrencyTotals> totals = history::outstandingTotals(records, "2026-12-20");
    // GBP has nothing but a paid invoice and therefore gets no row. The size is asserted first
    // because the next lines index into the result.
    ASSERT_EQ(totals.size(), 2u);
    EXPECT_EQ(totals[0], (history::CurrencyTotals{"EUR", 2340.11, 3, 1840.11, 2}));
    EXPECT_EQ(totals[1], (history::CurrencyTotals{"USD", 300, 1, 300, 1}));
    // This day lies before every due date, so the EUR row is still there but nothing in it is
    // overdue.
    EXPECT_TRUE(history::outstandingTotals(records, "2026-11-30")[0].overdueCount == 0);

    // The count runs across currencies, 2 + 1 = 3, while the amounts stay apart because different
    // currencies cannot be added.
    EXPECT_EQ(history::overdueSummary(totals), "3 invoices are overdue: \u20AC1,840.11, $300.00");
    EXPECT_EQ(history::overdueSummary({{"EUR", 10, 1, 10, 1}}), "1 invoice is overdue: \u20AC10.00");
    EXPECT_EQ(history::overdueSummary(history::outstandingTotals(records, "2026-11-30")), "");
}

TEST(InvoiceHistory, FilterByStateAndClientMostRecentFirst) {
    std::vector<ExportedInvoiceRecord> records{
        invoice("A", "Acme", 1, "EUR", "2026-12-01", PaymentState::sent, 3),
        invoice("B", " acme ", 1, "EUR", "2026-12-30", PaymentState::sent, 5),
        invoice("C", "Beta", 1, "EUR", "2026-12-01", PaymentState::paid, 4),
        invoice("D", "Acme", 1, "EUR", "2026-12-01", PaymentState::voided, 1),
    };
    // The filter returns indices into records, not copies. Joining the invoice numbers lets one
    // string check both the selection and its order.
    auto numbers = [&](const history::InvoiceFilter& filter) {
        std::string out;
        for (std::size_t i : history::filtered(records, filter, "2026-12-20")) {
            out += records[i].invoiceNumber;
        }
        return out;
    };
    // Export days 5, 4, 3 and 1 belong to B, C, A and D. An empty filter keeps paid and void
    // invoices too.
    EXPECT_EQ(numbers({}), "BCAD");
    EXPECT_EQ(numbers({std::nullopt, "ACME"}), "BAD");
    // A and B are both stored as sent. Due on 2026-12-01, A has become overdue and no longer
    // matches the sent filter; B is due on the 30th and does.
    EXPECT_EQ(numbers({InvoiceStatus::overdue, ""}), "A");
    EXPECT_EQ(numbers({InvoiceStatus::sent, "Acme"}), "B");
    EXPECT_EQ(numbers({InvoiceStatus::paid, "Acme"}), "");
}

TEST(InvoiceHistory, ExportTeachesTheDirectoryKeepingItsDefaults) {
    ClientRecord stored;
    stored.name = "acme";
    stored.email = "old@acme.example";
    stored.defaultCurrency = "EUR";
    stored.invoiceOptions.language = InvoiceLanguage::de;
    InvoiceDraft draft("R-1", "2026-12-01", "2026-12-15", "Acme", "ap@acme.example", "Hauptstr. 1", "EUR", 19,
                       "", {}, InvoiceProfile::standard());
    draft.clientVatId = "DE987654321";
    // Contact details and the spelling of the name come from the draft, while the German language
    // choice survives from the stored record because the draft carries no such choice. The null
    // pointer further down stands for a client that is not stored yet.
    ClientRecord learned = history::learnedClient(&stored, draft);
    EXPECT_EQ(learned.name, "Acme");
    EXPECT_EQ(learned.email, "ap@acme.example");
    EXPECT_EQ(learned.address, "Hauptstr. 1");
    EXPECT_EQ(learned.vatId, "DE987654321");
    EXPECT_EQ(learned.defaultCurrency, "EUR");
    EXPECT_EQ(learned.invoiceOptions.language, InvoiceLanguage::de);
    EXPECT_EQ(history::learnedClient(nullptr, draft).email, "ap@acme.example");
}

TEST(InvoiceHistory, ClientBalancesSumOpenHoursAndUnpaidInvoices) {
    ClientDirectory clients;
    ClientRecord acme;
    acme.name = "Acme";
    clients.upsert(acme);
    ClientRecord quiet;
    quiet.name = "Quiet Ltd";
    clients.upsert(quiet);
    std::vector<TimeEntry> log{carrying(std::nullopt, 3600, 1), carrying("R-1", 7200, 1),
                               carrying(std::nullopt, 1800, 1)};
    log[2].client = " ACME ";
    TimeEntry other = carrying(std::nullopt, 3600, 1);
    other.client = "Elsewhere";
    log.push_back(other);
    std::vector<ExportedInvoiceRecord> invoices{
        invoice("R-1", "acme", 200, "EUR", "2026-12-01"), invoice("R-2", "Acme", 50, "EUR", "2026-12-30"),
        invoice("R-3", "Acme", 75, "EUR", "2026-12-01", PaymentState::paid)};
    // Acme's open time is 3600 + 1800 seconds, or 1.5 hours: the entry carrying R-1 is already
    // invoiced, and " ACME " matches despite its case and spaces. Elsewhere is not in the
    // directory, so it gets no balance.
    std::vector<history::ClientBalance> balances =
        history::clientBalances(clients, log, invoices, "2026-12-20");
    ASSERT_EQ(balances.size(), 2u);
    EXPECT_EQ(balances[0].name, "Acme");
    EXPECT_DOUBLE_EQ(balances[0].openHours, 1.5);
    // R-1 and R-2 make 250 unpaid, of which the 200 due on 2026-12-01 are overdue. R-3 is paid and
    // drops out.
    EXPECT_EQ(balances[0].unpaid, (std::vector<history::CurrencyTotals>{{"EUR", 250, 2, 200, 1}}));
    // A client with no open work and no invoices still gets a row, with zero hours and no totals.
    EXPECT_EQ(balances[1], (history::ClientBalance{"Quiet Ltd", 0, {}}));
}

TEST(InvoiceHistory, RecordDrawsItsInvoiceAgain) {
    std::vector<TimeEntry> log{carrying("R-1", 3600, 100), carrying("R-2", 3600, 50),
                               carrying(std::nullopt, 60, 1), carrying("R-1", 1800, 100)};
    InvoiceDraft original("R-1", "2026-12-01", "2026-12-15", "Acme", "ap@acme.example", "Hauptstr. 1", "EUR",
                          19, "Net 14", {log[0], log[3]}, InvoiceProfile::standard());
    original.options.language = InvoiceLanguage::de;
    original.options.rounding = TimeRounding::upTo15;
    original.editedServicePeriod = ServicePeriod{"2026-11-01", "2026-11-30"};
    original.clientVatId = "DE987654321";
    ExportedInvoiceRecord record(Uuid::random(), "R-1", "2026-12-01", "Acme", original.totalHours(),
                                 original.total(), "EUR", 2, Instant{});
    record.dueDate = "2026-12-15";
    record.details = history::detailsOf(original);

    EXPECT_EQ(history::entriesOf(record, log), (std::vector<std::size_t>{0, 3}));
    // Captures by reference and looks the entries up again on each call, so it also serves the
    // second half of the test, after the details are gone.
    auto invoiceEntries = [&] {
        std::vector<TimeEntry> out;
        for (std::size_t i : history::entriesOf(record, log)) {
            out.push_back(log[i]);
        }
        return out;
    };
    InvoiceDraft again = history::draftForRecord(record, invoiceEntries(), InvoiceProfile::standard());
    EXPECT_EQ(again, original);
    // 1.5 hours at 100 give 150.00, and 19 % tax adds 28.50. Both durations are whole quarter
    // hours, so rounding up to 15 minutes changes nothing.
    EXPECT_DOUBLE_EQ(again.total(), 178.50);

    // A record from before details were kept: the tax rate comes back from its total.
    record.details.reset();
    // Here 178.50 against a subtotal of 150.00 yields the 19 % again. The client email has no
    // other source and comes back empty.
    InvoiceDraft older = history::draftForRecord(record, invoiceEntries(), InvoiceProfile::standard());
    EXPECT_EQ(older.entries.size(), 2u);
    EXPECT_EQ(older.clientEmail, "");
    EXPECT_DOUBLE_EQ(older.taxRatePercent, 19);
    EXPECT_DOUBLE_EQ(older.total(), record.totalAmount);
}
