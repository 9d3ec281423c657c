/*
 * Checks how sent invoices are listed, paid, voided, opened, regenerated and duplicated, driving
 * the ledger through a started app state. Each test calls startLedger, which seeds a database and
 * one archived PDF, starts the app on them and installs a renderer that records what it is asked
 * to draw. Actions then go through the ledger, and their effects are read back from the saved
 * database, the status banner, the undo steps and the paths the test platform collects. The
 * platform clock decides what today is: 2025-03-14 until a test moves it.
 */
#include "state_fixture.h"

#include "database/invoice_archive.h"
#include "records/invoice_history.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>

namespace tallyloom::testing {
namespace {

// Runs a shell command and returns its standard output. A command that cannot be started gives an
// empty string and the exit status is dropped, so callers look for text they expect instead of
// taking an empty result as success.
std::string commandOutput(const std::string& command) {
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    if (!pipe) {
        return out;
    }
    std::array<char, 4096> buffer{};
    while (std::size_t n = fread(buffer.data(), 1, buffer.size(), pipe.get())) {
        out.append(buffer.data(), n);
    }
    return out;
}

ExportedInvoiceRecord invoiceRecord(std::string number, std::string client, double total,
                                    std::string currency, std::int64_t entries, Instant exportedAt,
                                    std::string dueDate) {
    ExportedInvoiceRecord record(Uuid::random(), std::move(number), "2025-03-01", std::move(client), 0, total,
                                 std::move(currency), entries, exportedAt);
    record.dueDate = std::move(dueDate);
    return record;
}

// Two invoices sent: INV-1001 to Acme (two entries, USD, due tomorrow, archived) and INV-1002 to
// Beta (one entry, EUR, overdue since the 12th); one Acme entry still open.
class LedgerTest : public StateTest {
protected:
    TimeEntry acme1 = makeEntry({.date = "2025-03-03", .invoiced = true, .invoiceNumber = "INV-1001"});
    // 5400 seconds are 1.5 hours, which at a rate of 100 gives 150. With the one hour of acme1
    // that makes the 250 recorded on INV-1001, and regenerating compares those two sums.
    TimeEntry acme2 =
        makeEntry({.date = "2025-03-04", .seconds = 5400, .invoiced = true, .invoiceNumber = "INV-1001"});
    TimeEntry beta = makeEntry({.date = "2025-03-05",
                                .client = "Beta",
                                .currency = "EUR",
                                .invoiced = true,
                                .invoiceNumber = "INV-1002"});
    TimeEntry acmeOpen = makeEntry({.date = "2025-03-13"});
    ExportedInvoiceRecord acmeInvoice =
        invoiceRecord("INV-1001", "Acme", 250, "USD", 2, utc(2025, 3, 6), "2025-03-15");
    ExportedInvoiceRecord betaInvoice =
        invoiceRecord("INV-1002", "Beta", 100, "EUR", 1, utc(2025, 3, 8), "2025-03-12");
    // Both lists grow by one element per call of the renderer in startLedger, so equal indexes
    // belong to the same drawing.
    std::vector<InvoiceDraft> rendered;
    std::vector<InvoicePDFRenderOptions> renderOptions;

    // Seeds the database and the archive before the app starts, so both are in place by then. The
    // details and the file name are set on the member acmeInvoice before it is copied into the
    // database, which lets a test compare the whole stored record with the member.
    TallyloomAppState& startLedger() {
        InvoiceRecordDetails details;
        details.clientEmail = "ap@acme.test";
        details.clientAddress = "1 Quay";
        details.taxRatePercent = 0;
        details.notes = "Thanks";
        acmeInvoice.details = details;
        acmeInvoice.archivedFileName = "INV-1001.pdf";
        AppDatabase db = AppDatabase::fresh();
        db.profile.nextInvoiceNumber = 1003;
        db.entries = std::vector<TimeEntry>{acmeOpen, acme1, beta, acme2};
        // Some tests reach into this list by position: 0 is INV-1002 and 1 is INV-1001. Another
        // order here would make them edit the wrong invoice.
        db.exportedInvoices = {betaInvoice, acmeInvoice};
        seed(db);
        std::filesystem::create_directories(dir / "data" / "invoices");
        // The text differs from the four bytes the renderer returns, so a test can tell the sent
        // copy from a regenerated one.
        writeFile(dir / "data" / "invoices" / "INV-1001.pdf", "%PDF-sent");
        TallyloomAppState& s = start();
        s.invoices().setRenderer([this](const InvoiceDraft& draft, const InvoicePDFRenderOptions& options) {
            rendered.push_back(draft);
            renderOptions.push_back(options);
            return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
        });
        return s;
    }
    // Returns a reference into db, so a caller that passes a temporary must finish with the result
    // in the same expression. An unknown id is reported as a failure and the first invoice is
    // returned to let the test go on, which needs a list that is not empty.
    const ExportedInvoiceRecord& stored(const AppDatabase& db, const Uuid& id) {
        for (const ExportedInvoiceRecord& record : db.exportedInvoices) {
            if (record.id == id) {
                return record;
            }
        }
        ADD_FAILURE() << "no invoice " << id.toString();
        return db.exportedInvoices.front();
    }
    const TimeEntry& entry(const AppDatabase& db, const Uuid& id) {
        for (const TimeEntry& e : db.entries) {
            if (e.id == id) {
                return e;
            }
        }
        ADD_FAILURE() << "no entry " << id.toString();
        return db.entries[0];
    }
};

TEST_F(LedgerTest, MarkPaidAndUnpaidAreSavedAndUndone) {
    TallyloomAppState& s = startLedger();
    InvoiceLedger& ledger = s.invoices();
    const Uuid id = acmeInvoice.id;

    EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(ledger.markPaid(id, "2025-03-13")); }), 1);
    EXPECT_EQ(stored(saved(), id).paymentState, PaymentState::paid);
    EXPECT_EQ(stored(saved(), id).datePaid, "2025-03-13");
    EXPECT_EQ(s.statusBanner(), "Marked INV-1001 as paid on 2025-03-13.");
    EXPECT_EQ(s.bannerAction(), BannerAction::undo);
    EXPECT_EQ(s.undoActionName(), "Mark as Paid");

    s.undo();
    EXPECT_EQ(stored(saved(), id).paymentState, PaymentState::sent);
    EXPECT_EQ(stored(saved(), id).datePaid, "");
    s.redo();
    EXPECT_EQ(stored(s.db(), id).datePaid, "2025-03-13");

    EXPECT_TRUE(ledger.markUnpaid(id));
    EXPECT_EQ(stored(saved(), id).paymentState, PaymentState::sent);
    EXPECT_EQ(stored(saved(), id).datePaid, "");
    EXPECT_EQ(s.undoActionName(), "Mark as Unpaid");
    s.undo();
    EXPECT_EQ(stored(saved(), id).paymentState, PaymentState::paid);
    EXPECT_EQ(stored(saved(), id).datePaid, "2025-03-13");
    // Nothing but the payment fields moved.
    ExportedInvoiceRecord expected = acmeInvoice;
    expected.paymentState = PaymentState::paid;
    expected.datePaid = "2025-03-13";
    EXPECT_EQ(stored(saved(), id), expected);
}

// A refusal returns false, saves nothing and leaves no undo step. The banner gives the reason,
// except for an id that no invoice has, where none is shown.
TEST_F(LedgerTest, PaymentChangesThatDoNotFitAreRefusedWithoutSaving) {
    TallyloomAppState& s = startLedger();
    InvoiceLedger& ledger = s.invoices();
    struct Case {
        const char* name;
        std::function<bool()> action;
        std::string banner;
    };
    const Case cases[] = {
        {"unpaid while sent", [&] { return ledger.markUnpaid(acmeInvoice.id); },
         "Could not change INV-1001: it is not paid."},
        {"paid on no day", [&] { return ledger.markPaid(acmeInvoice.id, "14.03.2025"); },
         "Could not mark the invoice as paid: Enter the payment date as YYYY-MM-DD."},
        {"paid tomorrow", [&] { return ledger.markPaid(acmeInvoice.id, "2025-03-15"); },
         "Could not mark the invoice as paid: The payment date is after today."},
        {"unknown invoice", [&] { return ledger.markPaid(Uuid::random(), "2025-03-14"); }, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Otherwise the banner of the case before would still stand when the last case expects
        // none.
        s.dismissBanner();
        EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(c.action()); }), 0);
        EXPECT_EQ(s.statusBanner().value_or(""), c.banner);
        EXPECT_FALSE(s.canUndo());
    }
    // Voiding is kept out of the table because it succeeds the first time and can be undone, which
    // would break the check on canUndo.
    ASSERT_TRUE(ledger.voidInvoice(betaInvoice.id));
    s.dismissBanner();
    EXPECT_FALSE(ledger.markPaid(betaInvoice.id, "2025-03-14"));
    EXPECT_EQ(s.statusBanner(), "Could not change INV-1002: it is void.");
    EXPECT_FALSE(ledger.voidInvoice(betaInvoice.id));
}

// The invoice is paid before it is voided, so undo has to bring back the payment and its date and
// not just the sent state.
TEST_F(LedgerTest, VoidOpensItsEntriesKeepsTheRecordAndUndoMarksThemAgain) {
    TallyloomAppState& s = startLedger();
    ASSERT_TRUE(s.invoices().markPaid(acmeInvoice.id, "2025-03-10"));
    EXPECT_EQ(s.invoices().entryCount(acmeInvoice.id), 2u);

    ASSERT_TRUE(s.invoices().voidInvoice(acmeInvoice.id));
    const AppDatabase after = saved();
    EXPECT_EQ(stored(after, acmeInvoice.id).paymentState, PaymentState::voided);
    EXPECT_EQ(stored(after, acmeInvoice.id).datePaid, "");
    EXPECT_EQ(after.exportedInvoices.size(), 2u);
    for (const Uuid& id : {acme1.id, acme2.id}) {
        EXPECT_FALSE(entry(after, id).invoiced);
        EXPECT_EQ(entry(after, id).invoiceNumber, std::nullopt);
    }
    EXPECT_TRUE(entry(after, beta.id).invoiced);
    // The number stays used.
    EXPECT_EQ(after.profile.nextInvoiceNumber, 1003);
    EXPECT_EQ(s.statusBanner(), "Voided INV-1001. 2 entries are open again.");
    // The reopened entries can go on a new invoice.
    s.selectInvoiceClient("Acme");
    // These are acme1 and acme2, just reopened, and acmeOpen, which was not on an invoice.
    EXPECT_EQ(s.invSelectedEntryIDs().size(), 3u);

    s.undo();
    const AppDatabase undone = saved();
    EXPECT_EQ(stored(undone, acmeInvoice.id).paymentState, PaymentState::paid);
    EXPECT_EQ(stored(undone, acmeInvoice.id).datePaid, "2025-03-10");
    for (const Uuid& id : {acme1.id, acme2.id}) {
        EXPECT_TRUE(entry(undone, id).invoiced);
        EXPECT_EQ(entry(undone, id).invoiceNumber, "INV-1001");
    }
    s.redo();
    EXPECT_FALSE(entry(saved(), acme1.id).invoiced);
    EXPECT_EQ(stored(saved(), acmeInvoice.id).paymentState, PaymentState::voided);
}

// The record is deleted while its payment can still be undone. The deletion adds no undo step of
// its own, so undo reaches the payment, refuses it with an error and drops the step.
TEST_F(LedgerTest, UndoOfAPaymentWhoseInvoiceIsGoneIsRefused) {
    TallyloomAppState& s = startLedger();
    ASSERT_TRUE(s.invoices().markPaid(betaInvoice.id, "2025-03-14"));
    s.changeDatabase([&](AppDatabase& db) {
        std::erase_if(db.exportedInvoices,
                      [&](const ExportedInvoiceRecord& r) { return r.id == betaInvoice.id; });
    });
    s.undo();
    EXPECT_EQ(s.statusBanner(), "Could not undo Mark as Paid: the invoice it changed is gone.");
    EXPECT_TRUE(s.isBannerError());
    EXPECT_FALSE(s.canUndo());
}

TEST_F(LedgerTest, ListFiltersAndTotalsFollowStateClientAndDay) {
    TallyloomAppState& s = startLedger();
    InvoiceLedger& ledger = s.invoices();
    // The ledger gives positions in exportedInvoices and not records, so they are looked up in the
    // current database on each call.
    const auto numbers = [&] {
        std::vector<std::string> out;
        for (std::size_t at : ledger.rows()) {
            out.push_back(s.db().exportedInvoices[at].invoiceNumber);
        }
        return out;
    };
    EXPECT_EQ(numbers(), (std::vector<std::string>{"INV-1002", "INV-1001"}));
    // On the 14th INV-1002, due on the 12th, is overdue, while INV-1001, due on the 15th, is not.
    // The sent filter leaves overdue invoices out, so the two filters do not overlap.
    ledger.setStatusFilter(InvoiceStatus::overdue);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"INV-1002"}));
    ledger.setStatusFilter(InvoiceStatus::sent);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"INV-1001"}));
    ledger.setStatusFilter(std::nullopt);
    ledger.setClientFilter(" acme ");
    EXPECT_EQ(numbers(), (std::vector<std::string>{"INV-1001"}));
    ledger.setClientFilter("");

    using Totals = InvoiceLedger::Totals;
    // After the currency come three pairs of amount and count: unpaid, overdue and paid. An
    // overdue invoice counts in the first two, which is why EUR shows 100 twice for the single
    // INV-1002.
    EXPECT_EQ(ledger.totals(),
              (std::vector<Totals>{{"EUR", 100, 1, 100, 1, 0, 0}, {"USD", 250, 1, 0, 0, 0, 0}}));
    EXPECT_EQ(ledger.overdueSummary(), "1 invoice is overdue: €100.00");

    // Two days on INV-1001 is overdue too; the list sees it without any change of the document.
    platform.clock = utc(2025, 3, 16, 9);
    EXPECT_EQ(ledger.overdueSummary(), "2 invoices are overdue: €100.00, $250.00");
    ASSERT_TRUE(ledger.markPaid(acmeInvoice.id, "2025-03-16"));
    ASSERT_TRUE(ledger.voidInvoice(betaInvoice.id));
    // The payment moves the 250 from the first pair to the last. The voided invoice counts
    // nowhere, so the EUR row is gone.
    EXPECT_EQ(ledger.totals(), (std::vector<Totals>{{"USD", 0, 0, 0, 0, 250, 1}}));
    EXPECT_EQ(ledger.overdueSummary(), "");
    ledger.setStatusFilter(InvoiceStatus::voided);
    EXPECT_EQ(numbers(), (std::vector<std::string>{"INV-1002"}));
    EXPECT_EQ(ledger.clients(), (std::vector<std::string>{"Acme", "Beta"}));
}

// The limit is the end of the due day in the local zone, and that day can last 23 or 25 hours. In
// Berlin 2025-03-30 runs from 23:00 UTC on the 29th to 22:00 UTC on the 30th; adding 24 hours to
// its start would put the limit an hour late and fail the second case.
TEST_F(LedgerTest, OverdueStartsAtLocalMidnightAcrossDaylightSavingChanges) {
    // The clock is an instant in UTC, the due date a calendar day in the zone. In New York
    // 03:59:59 UTC on March 10 is still 23:59:59 on March 9, so that invoice is not overdue yet.
    struct Case {
        const char* name;
        const char* zone;
        std::string dueDate;
        Instant clock;
        bool overdue;
    };
    // Berlin: summer time starts 2025-03-30 and ends 2025-10-26; Sydney ends 2025-04-06.
    const Case cases[] = {
        {"last second of the due day (CEST)", "Europe/Berlin", "2025-03-30", utc(2025, 3, 30, 21, 59, 59),
         false},
        {"local midnight after a short day", "Europe/Berlin", "2025-03-30", utc(2025, 3, 30, 22), true},
        {"last second of a long day (CET)", "Europe/Berlin", "2025-10-26", utc(2025, 10, 26, 22, 59, 59),
         false},
        {"local midnight after a long day", "Europe/Berlin", "2025-10-26", utc(2025, 10, 26, 23), true},
        {"UTC already the next day", "America/New_York", "2025-03-09", utc(2025, 3, 10, 3, 59, 59), false},
        {"ahead of UTC", "Australia/Sydney", "2025-04-06", utc(2025, 4, 6, 14), true},
    };
    TallyloomAppState& s = startLedger();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScopedTimeZone zone(c.zone);
        s.changeDatabase([&](AppDatabase& db) {
            db.exportedInvoices[0].dueDate = c.dueDate;
            // The other invoice is due far beyond each clock, so only the one under test can fill
            // the summary.
            db.exportedInvoices[1].dueDate = "9999-12-31";
        });
        platform.clock = c.clock;
        EXPECT_EQ(!s.invoices().overdueSummary().empty(), c.overdue);
        EXPECT_EQ(s.db().exportedInvoices[0].status(s.invoices().today()),
                  c.overdue ? InvoiceStatus::overdue : InvoiceStatus::sent);
    }
}

// A new day can change an invoice's status without any change of the database, so listeners need
// this notice. A minute before midnight followDay still stays quiet; one second into the 15th it
// returns true and announces the invoices.
TEST_F(LedgerTest, FollowingTheDayAnnouncesTheInvoicesOnceADayPasses) {
    TallyloomAppState& s = startLedger();
    Changes heard;
    s.subscribe([&](Changes kinds) { heard |= kinds; });
    EXPECT_FALSE(s.invoices().followDay());
    platform.clock = utc(2025, 3, 14, 23, 59);
    EXPECT_FALSE(s.invoices().followDay());
    EXPECT_TRUE(heard.empty());
    platform.clock = utc(2025, 3, 15, 0, 0, 1);
    EXPECT_TRUE(s.invoices().followDay());
    EXPECT_TRUE(heard.has(Change::invoices));
}

// The outcome missing means the invoice is known but has no usable copy, and unknown means no
// invoice has the id. In both cases nothing is handed to the platform.
TEST_F(LedgerTest, OpenAndShowUseTheArchivedCopyAndTellWhenItIsMissing) {
    TallyloomAppState& s = startLedger();
    InvoiceLedger& ledger = s.invoices();
    const auto archived = dir / "data" / "invoices" / "INV-1001.pdf";
    EXPECT_EQ(ledger.openPDF(acmeInvoice.id), InvoiceLedger::CopyOutcome::done);
    EXPECT_EQ(ledger.showInFolder(acmeInvoice.id), InvoiceLedger::CopyOutcome::done);
    EXPECT_EQ(platform.opened, std::vector<std::filesystem::path>{archived});
    EXPECT_EQ(platform.revealed, std::vector<std::filesystem::path>{archived});
    // Beta's invoice predates the archive; a name reaching outside it is no copy either.
    EXPECT_EQ(ledger.openPDF(betaInvoice.id), InvoiceLedger::CopyOutcome::missing);
    s.changeDatabase([](AppDatabase& db) { db.exportedInvoices[0].archivedFileName = "../database.json"; });
    EXPECT_EQ(ledger.showInFolder(betaInvoice.id), InvoiceLedger::CopyOutcome::missing);
    EXPECT_EQ(ledger.openPDF(Uuid::random()), InvoiceLedger::CopyOutcome::unknown);
    std::filesystem::remove(archived);
    EXPECT_EQ(ledger.openPDF(acmeInvoice.id), InvoiceLedger::CopyOutcome::missing);
    EXPECT_EQ(platform.opened.size(), 1u);
}

// The draft is put together from two sources: its lines are the entries that carry the invoice's
// number, while the due date and the client's details come from the record.
TEST_F(LedgerTest, RegenerateDrawsTheLostCopyFromItsEntriesAndRecord) {
    TallyloomAppState& s = startLedger();
    InvoiceLedger& ledger = s.invoices();
    const auto archived = dir / "data" / "invoices" / "INV-1001.pdf";

    // A copy that is there is never replaced.
    EXPECT_EQ(savesDuring([&] { EXPECT_FALSE(ledger.regenerate(acmeInvoice.id)); }), 0);
    EXPECT_EQ(readFile(archived), "%PDF-sent");

    std::filesystem::remove(archived);
    EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(ledger.regenerate(acmeInvoice.id)); }), 0);
    EXPECT_EQ(readFile(archived), "%PDF");
    ASSERT_EQ(rendered.size(), 1u);
    const InvoiceDraft& draft = rendered[0];
    EXPECT_EQ(draft.invoiceNumber, "INV-1001");
    EXPECT_EQ(draft.dueDate, "2025-03-15");
    EXPECT_EQ(draft.clientEmail, "ap@acme.test");
    ASSERT_EQ(draft.entries.size(), 2u);
    EXPECT_EQ(draft.entries[0].id, acme1.id);
    EXPECT_EQ(draft.entries[1].id, acme2.id);
    EXPECT_EQ(renderOptions[0].regeneratedOn, "2025-03-14");
    EXPECT_EQ(s.statusBanner(), "Regenerated INV-1001 as INV-1001.pdf.");
    EXPECT_FALSE(s.isBannerError());

    // A record from before the archive gets its copy a name, saved with the record.
    EXPECT_EQ(savesDuring([&] { EXPECT_TRUE(ledger.regenerate(betaInvoice.id)); }), 1);
    EXPECT_EQ(stored(saved(), betaInvoice.id).archivedFileName, "INV-1002.pdf");
    EXPECT_EQ(ledger.openPDF(betaInvoice.id), InvoiceLedger::CopyOutcome::done);
    // Its total was kept alone: 1 h at 100 against 100 recorded, so the copy matches.
    EXPECT_FALSE(s.isBannerError());

    // An invoice whose entries went back to open has nothing to draw.
    ASSERT_TRUE(ledger.voidInvoice(acmeInvoice.id));
    // Regenerating is also refused while a copy exists, so the file has to go for the missing
    // entries to be the reason.
    std::filesystem::remove(archived);
    EXPECT_FALSE(ledger.regenerate(acmeInvoice.id));
    EXPECT_EQ(s.statusBanner(), "Cannot regenerate INV-1001: no time entry carries its number any more.");
}

// Position 1 is INV-1001. Its entries still give 2.5 hours at 100, so 250, against the 300 now
// recorded. The difference does not stop the copy: regenerate returns true, and the banner is
// marked as an error.
TEST_F(LedgerTest, RegenerateWarnsWhenTheEntriesNoLongerGiveTheRecordedTotal) {
    TallyloomAppState& s = startLedger();
    std::filesystem::remove(dir / "data" / "invoices" / "INV-1001.pdf");
    s.changeDatabase([&](AppDatabase& db) { db.exportedInvoices[1].totalAmount = 300; });
    ASSERT_TRUE(s.invoices().regenerate(acmeInvoice.id));
    EXPECT_TRUE(s.isBannerError());
    EXPECT_EQ(s.statusBanner(),
              "Regenerated INV-1001 as INV-1001.pdf. Its entries changed since it was sent: "
              "it totals $250.00 instead of $300.00.");
}

// Draws with the real renderer and reads the file with pdfinfo and pdftotext, so both tools must
// be installed. Without them the output is empty and the searches for expected text fail.
TEST_F(LedgerTest, ARegeneratedPdfSaysSoInItsMetadataOnly) {
    TallyloomAppState& s = startLedger();
    s.invoices().setRenderer([](const InvoiceDraft& draft, const InvoicePDFRenderOptions& options) {
        return InvoicePDFRenderer::render(draft, options);
    });
    const auto archived = dir / "data" / "invoices" / "INV-1001.pdf";
    std::filesystem::remove(archived);
    ASSERT_TRUE(s.invoices().regenerate(acmeInvoice.id));
    const std::string info = commandOutput("pdfinfo '" + archived.string() + "'");
    EXPECT_NE(info.find("Subject:         Regenerated on 2025-03-14\n"), std::string::npos) << info;
    const std::string page = commandOutput("pdftotext '" + archived.string() + "' -");
    EXPECT_NE(page.find("INV-1001"), std::string::npos) << page;
    // This proves something only because the check before it found the number; an empty page text
    // would pass here too.
    EXPECT_EQ(page.find("Regenerated"), std::string::npos) << page;
}

// Duplicating only fills the form. The next number, INV-1003, is shown there but not used up, and
// the last check compares the database with a copy taken before.
TEST_F(LedgerTest, DuplicateStartsANewDraftWithTheInvoicesDetailsAndTodaysDates) {
    TallyloomAppState& s = startLedger();
    platform.clock = utc(2025, 3, 20, 9);
    const AppDatabase before = s.db();
    ASSERT_TRUE(s.invoices().duplicateAsDraft(acmeInvoice.id));
    EXPECT_EQ(s.selectedTab(), WorkspaceTab::invoice);
    EXPECT_EQ(s.invClient(), "Acme");
    EXPECT_EQ(s.invClientEmail(), "ap@acme.test");
    EXPECT_EQ(s.invClientAddress(), "1 Quay");
    EXPECT_EQ(s.invNotes(), "Thanks");
    EXPECT_EQ(s.invCurrency(), "USD");
    EXPECT_EQ(s.invNumber(), "INV-1003");
    EXPECT_EQ(s.invIssueDate(), "2025-03-20");
    // The due date is 14 days after the issue date: 11 days remain in March after the 20th, and 3
    // more reach April 3.
    EXPECT_EQ(s.invDueDate(), "2025-04-03");
    EXPECT_EQ(s.invSelectedEntryIDs(), (std::unordered_set<Uuid>{acmeOpen.id}));
    EXPECT_EQ(s.statusBanner(), "New draft like INV-1001: 1 open entry selected.");
    EXPECT_EQ(s.db(), before);
}

} // namespace
} // namespace tallyloom::testing
