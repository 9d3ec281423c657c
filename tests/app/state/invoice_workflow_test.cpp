#include "state_fixture.h"

#include "records/invoice_history.h"

#include <gtest/gtest.h>

namespace tallyloom::testing {
namespace {

using std::chrono::hours;

// Takes pointers so the tests can name the fixture's entries without copying them. The result is a
// set, so the order in which they are listed does not matter.
std::unordered_set<Uuid> idsOf(std::initializer_list<const TimeEntry*> entries) {
    std::unordered_set<Uuid> ids;
    for (const TimeEntry* entry : entries) {
        ids.insert(entry->id);
    }
    return ids;
}

// Each client has both open and billed entries, so a test can see that billed ones are passed
// over. The clients use different currencies, GBP and CAD, which shows where the form takes its
// currency from.
class InvoiceTest : public StateTest {
protected:
    TimeEntry acmeOld = makeEntry({.date = "2025-03-01", .client = "Acme", .currency = "GBP"});
    TimeEntry acmeNew =
        makeEntry({.date = "2025-03-10", .client = "Acme", .seconds = 5400, .currency = "GBP"});
    TimeEntry acmeBilled =
        makeEntry({.date = "2025-03-05", .client = "Acme", .invoiced = true, .invoiceNumber = "INV-0999"});
    TimeEntry zeta =
        makeEntry({.date = "2025-03-12", .client = "Zeta", .currency = "CAD", .createdAt = utc(2025, 3, 12)});
    TimeEntry zetaBilled = makeEntry({.date = "2025-03-13", .client = "Zeta", .invoiced = true});
    std::vector<InvoiceDraft> rendered;

    // Entries stored in this order; the renderer is replaced by one that records its drafts.
    TallyloomAppState& startWithEntries() {
        // acmeNew stands before acmeOld although its date is later, so a result in date order
        // cannot come from the stored order by chance. One test relies on zeta being at position
        // 3.
        seedEntries({acmeNew, acmeOld, acmeBilled, zeta, zetaBilled});
        TallyloomAppState& s = start();
        s.setInvoiceRenderer([this](const InvoiceDraft& draft) {
            rendered.push_back(draft);
            return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
        });
        return s;
    }
};

// The fields set first show what a new client resets. The number, dates, tax and blank notes are
// filled again, while the email, for which there is no directory entry, and the choice not to mark
// entries stay.
TEST_F(InvoiceTest, SelectInvoiceClientResetsTheFormForThatClient) {
    TallyloomAppState& s = startWithEntries();
    s.setInvClientEmail("ap@acme.test");
    s.setInvNotes("");
    s.setInvMarkInvoiced(false);
    s.setInvNumber("X-1");
    s.changeDatabase([](AppDatabase& db) { db.profile.defaultTaxRatePercent = 20; });
    platform.clock = utc(2025, 3, 20, 9);

    s.selectInvoiceClient("Acme");
    EXPECT_EQ(s.invClient(), "Acme");
    EXPECT_EQ(s.invSelectedEntryIDs(), idsOf({&acmeNew, &acmeOld}));
    EXPECT_EQ(s.invCurrency(), "GBP");
    EXPECT_EQ(s.invNumber(), "INV-1001");
    EXPECT_EQ(s.invIssueDate(), "2025-03-20");
    EXPECT_EQ(s.invDueDate(), "2025-04-03");
    EXPECT_EQ(s.invTaxText(), "20.0");
    EXPECT_EQ(s.invNotes(), s.db().profile.paymentNotes);
    EXPECT_EQ(s.invClientEmail(), "ap@acme.test");
    EXPECT_FALSE(s.invMarkInvoiced());

    // Notes are filled from the profile only when they are blank, so typed ones survive the change
    // of client. A client without entries leaves the selection empty and the currency at USD.
    s.setInvNotes("Typed terms");
    s.selectInvoiceClient("Nobody");
    EXPECT_TRUE(s.invSelectedEntryIDs().empty());
    EXPECT_EQ(s.invCurrency(), "USD");
    EXPECT_EQ(s.invNotes(), "Typed terms");
}

// zetaBilled of March 13 is the newest entry, but it is billed, so zeta of the 12th decides the
// client. Unlike choosing a client in the form, this replaces typed notes with the profile's,
// while the typed tax stays.
TEST_F(InvoiceTest, CreateFromViewTakesTheNewestUninvoicedClientOfTheView) {
    TallyloomAppState& s = startWithEntries();
    s.setInvNotes("Typed terms");
    s.setInvTaxText("5");

    s.createInvoiceFromView();
    EXPECT_EQ(s.invClient(), "Zeta");
    EXPECT_EQ(s.invSelectedEntryIDs(), idsOf({&zeta}));
    EXPECT_EQ(s.invCurrency(), "CAD");
    EXPECT_EQ(s.invNotes(), s.db().profile.paymentNotes);
    EXPECT_EQ(s.invTaxText(), "5");
    EXPECT_EQ(s.selectedTab(), WorkspaceTab::invoice);
    EXPECT_EQ(s.statusBanner(), std::nullopt);
}

// The search for the date leaves acmeBilled as the only entry in view. With no open entry to
// prefer, the billed one is selected instead of nothing.
TEST_F(InvoiceTest, CreateFromViewOfOnlyInvoicedEntriesSelectsThose) {
    TallyloomAppState& s = startWithEntries();
    s.setFilterClient("Acme");
    s.setFilterSearch("2025-03-05");
    s.createInvoiceFromView();
    EXPECT_EQ(s.invClient(), "Acme");
    EXPECT_EQ(s.invSelectedEntryIDs(), idsOf({&acmeBilled}));
}

TEST_F(InvoiceTest, CreateFromAnEmptyViewOnlyRaisesTheBanner) {
    TallyloomAppState& s = startWithEntries();
    s.setFilterSearch("no such entry");
    s.setInvClient("Kept");
    s.createInvoiceFromView();
    EXPECT_EQ(s.statusBanner(), "No entries in current view to invoice.");
    EXPECT_TRUE(s.isBannerError());
    EXPECT_EQ(s.invClient(), "Kept");
    EXPECT_EQ(s.selectedTab(), WorkspaceTab::log);
}

TEST_F(InvoiceTest, SelectionCommands) {
    TallyloomAppState& s = startWithEntries();
    // No client is set yet, so the open entries of both clients are taken, whatever their
    // currency. Once a client is set, the same command is limited to that client.
    s.selectAllUninvoiced();
    EXPECT_EQ(s.invSelectedEntryIDs(), idsOf({&acmeNew, &acmeOld, &zeta}));
    s.setInvClient("Acme");
    s.selectAllUninvoiced();
    EXPECT_EQ(s.invSelectedEntryIDs(), idsOf({&acmeNew, &acmeOld}));

    // The second argument is the present state and not the wanted one: false adds the entry and
    // true removes it.
    s.toggleInvoiceSelection(acmeBilled.id, s.isEntrySelectedForInvoice(acmeBilled.id));
    EXPECT_TRUE(s.isEntrySelectedForInvoice(acmeBilled.id));
    s.toggleInvoiceSelection(acmeNew.id, true);
    EXPECT_FALSE(s.isEntrySelectedForInvoice(acmeNew.id));

    // The random id belongs to no entry and drops out. The others come back sorted by date, oldest
    // first, and a billed entry is kept if it was selected by hand.
    s.setInvSelectedEntryIDs({acmeNew.id, acmeOld.id, acmeBilled.id, Uuid::random()});
    std::vector<std::string> dates;
    for (const TimeEntry& entry : s.selectedInvoiceEntries()) {
        dates.push_back(entry.date);
    }
    EXPECT_EQ(dates, (std::vector<std::string>{"2025-03-01", "2025-03-05", "2025-03-10"}));
}

// The whole text must be a number once its commas are removed, or the tax is 0; even an outer
// space is refused. The result is then held between 0 and 100, so "1,000" becomes 1000 and ends at
// 100, while "8,5" becomes 85 and not 8.5.
TEST_F(InvoiceTest, DraftReadsTheTaxTextByTheCLocaleRule) {
    TallyloomAppState& s = startWithEntries();
    struct Case {
        const char* text;
        double tax;
    };
    for (Case c :
         {Case{"7.5", 7.5}, Case{"8.25", 8.25}, Case{"1,000", 100}, Case{"8,5", 85}, Case{"abc", 0},
          Case{"250", 100}, Case{" 8", 0}, Case{"8 ", 0}, Case{"8%", 0}, Case{"", 0},
          // Non-finite texts are numbers the draft clamps, like any other out-of-range tax.
          Case{"inf", 100}, Case{"1e999", 100}, Case{"nan", 100}, Case{"-inf", 0}, Case{"-1e999", 0}}) {
        s.setInvTaxText(c.text);
        EXPECT_EQ(s.currentInvoiceDraft().taxRatePercent, c.tax) << c.text;
    }
}

// A blank number falls back to the next one. An empty client falls back to that of the oldest
// selected entry, here acmeOld of March 1, and then to "Client". Unlike the number, a client made
// of spaces is kept as typed.
TEST_F(InvoiceTest, DraftNumberAndClientFallBacks) {
    TallyloomAppState& s = startWithEntries();
    s.setInvNumber(" \t");
    EXPECT_EQ(s.currentInvoiceDraft().invoiceNumber, "INV-1001");
    s.setInvNumber("Custom-7");
    EXPECT_EQ(s.currentInvoiceDraft().invoiceNumber, "Custom-7");

    EXPECT_EQ(s.currentInvoiceDraft().clientName, "Client");
    s.setInvSelectedEntryIDs({zeta.id, acmeOld.id});
    EXPECT_EQ(s.currentInvoiceDraft().clientName, "Acme");
    s.setInvClient("   ");
    EXPECT_EQ(s.currentInvoiceDraft().clientName, "   ");

    s.setInvClient("Zeta");
    s.setInvClientEmail("z@z.test");
    s.setInvClientAddress("1 Road\nTown");
    s.setInvCurrency("eur");
    s.setInvIssueDate("someday");
    s.setInvDueDate("later");
    s.setInvNotes("Thanks");
    // The draft passes odd dates through unchanged but puts the currency in capitals. Comparing
    // whole drafts also covers the date order of the entries, which were selected with zeta first.
    InvoiceDraft draft = s.currentInvoiceDraft();
    EXPECT_EQ(draft, InvoiceDraft("Custom-7", "someday", "later", "Zeta", "z@z.test", "1 Road\nTown", "EUR",
                                  0, "Thanks", {acmeOld, zeta}, s.db().profile));
}

// The view is filtered to open Acme entries before the export, so the marks it sets must also
// empty the view. Record, marks and next number all go into a single save.
TEST_F(InvoiceTest, ExportWritesRecordsNumbersMarksAndOpens) {
    TallyloomAppState& s = startWithEntries();
    s.setFilterClient("Acme");
    s.setFilterUninvoicedOnly(true);
    EXPECT_EQ(s.filteredEntries().size(), 2u);
    s.selectInvoiceClient("Acme");
    s.setInvTaxText("10");
    platform.saveAnswers.push_back(dir / "out.pdf");

    EXPECT_EQ(savesDuring([&] { s.exportInvoicePDF(); }), 1);

    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests[0].title, "Save PDF Invoice");
    EXPECT_EQ(platform.saveRequests[0].allowedExtensions, (std::vector<std::string>{"pdf"}));
    EXPECT_EQ(platform.saveRequests[0].proposedName, "INV-1001 - Acme.pdf");
    EXPECT_EQ(readFile(dir / "out.pdf"), "%PDF");
    EXPECT_EQ(platform.opened, (std::vector<std::filesystem::path>{dir / "out.pdf"}));
    EXPECT_EQ(s.statusBanner(), "Saved out.pdf.");
    EXPECT_FALSE(s.isBannerError());

    // The flag is checked on each entry in the database, so marking one that is not on the invoice
    // would fail as well.
    for (const TimeEntry& entry : s.db().entries) {
        bool onInvoice = entry.id == acmeNew.id || entry.id == acmeOld.id;
        EXPECT_EQ(entry.invoiced, onInvoice || entry.id == acmeBilled.id || entry.id == zetaBilled.id);
        if (onInvoice) {
            EXPECT_EQ(entry.invoiceNumber, "INV-1001");
        }
    }
    ASSERT_EQ(s.db().exportedInvoices.size(), 1u);
    const ExportedInvoiceRecord& record = s.db().exportedInvoices[0];
    const InvoiceDraft& draft = rendered.at(0);
    // The hours are 1 plus 1.5. The id is new with each export, so it is taken from the record
    // itself, and the clock has not moved since the export.
    ExportedInvoiceRecord expected(record.id, "INV-1001", "2025-03-14", "Acme", 2.5, draft.total(), "GBP", 2,
                                   platform.clock);
    expected.dueDate = "2025-03-28";
    expected.archivedFileName = "INV-1001.pdf";
    expected.details = InvoiceHistory::detailsOf(draft);
    EXPECT_EQ(record, expected);
    EXPECT_EQ(readFile(dir / "data" / "invoices" / "INV-1001.pdf"), "%PDF");
    // 2.5 hours at 100 give 250, and 10 % tax adds 25.
    EXPECT_EQ(draft.total(), 275);
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1002);
    EXPECT_EQ(s.invNumber(), "INV-1002");
    EXPECT_EQ(saved(), s.db());
    EXPECT_TRUE(s.filteredEntries().empty());
    // The form and the selection stay for the next export.
    EXPECT_EQ(s.invClient(), "Acme");
    EXPECT_EQ(s.invSelectedEntryIDs(), idsOf({&acmeNew, &acmeOld}));
}

// Leaving the entries unmarked keeps them open for the second export. The form moves to INV-1002
// by itself after the first one, and the newest record is stored first, at position 0.
TEST_F(InvoiceTest, TwoExportsInARowMakeTwoInvoices) {
    TallyloomAppState& s = startWithEntries();
    s.selectInvoiceClient("Acme");
    s.setInvMarkInvoiced(false);
    platform.saveAnswers = {dir / "first.pdf", dir / "second.pdf"};
    s.exportInvoicePDF();
    platform.advance(hours{1});
    s.exportInvoicePDF();

    ASSERT_EQ(s.db().exportedInvoices.size(), 2u);
    EXPECT_EQ(s.db().exportedInvoices[0].invoiceNumber, "INV-1002");
    EXPECT_EQ(s.db().exportedInvoices[1].invoiceNumber, "INV-1001");
    EXPECT_NE(s.db().exportedInvoices[0].id, s.db().exportedInvoices[1].id);
    EXPECT_EQ(s.db().profile.nextInvoiceNumber, 1003);
    EXPECT_EQ(platform.saveRequests[1].proposedName, "INV-1002 - Acme.pdf");
    EXPECT_EQ(s.statusBanner(), "Saved second.pdf.");
    // Not marking leaves every entry as it was.
    EXPECT_EQ(s.db().entries, (std::vector<TimeEntry>{acmeNew, acmeOld, acmeBilled, zeta, zetaBilled}));
}

TEST_F(InvoiceTest, BlankNumberExportsAndMarksUnderTheNextNumber) {
    TallyloomAppState& s = startWithEntries();
    s.selectInvoiceClient("Zeta");
    s.setInvNumber("  ");
    platform.saveAnswers.push_back(dir / "z.pdf");
    s.exportInvoicePDF();
    EXPECT_EQ(platform.saveRequests[0].proposedName, "INV-1001 - Zeta.pdf");
    // Position 3 is zeta. Its mark must carry the number that was really used, not the blank text
    // of the form.
    EXPECT_EQ(s.db().entries[3].invoiceNumber, "INV-1001");
    EXPECT_EQ(s.db().exportedInvoices[0].invoiceNumber, "INV-1001");
}

// A "/" in the number ("2026/01") would make the save panel look for a folder that is not
// there, so the number is cleaned like the client.
TEST_F(InvoiceTest, ProposedFileNameCleansTheClientAndTheNumber) {
    TallyloomAppState& s = startWithEntries();
    s.setInvSelectedEntryIDs({acmeOld.id});
    s.setInvNumber("2026/07: A");
    // The slash and the colon each become a hyphen, so "2026/07: A" gives "2026-07- A". Outer
    // blanks of the client are cut, and a client with nothing left is replaced by "Invoice".
    for (auto [client, name] :
         {std::pair{"A/B: Ltd", "2026-07- A - A-B- Ltd.pdf"}, std::pair{"   ", "2026-07- A - Invoice.pdf"},
          std::pair{" Acme\n", "2026-07- A - Acme.pdf"}}) {
        s.setInvClient(client);
        EXPECT_EQ(TallyloomAppState::proposedInvoiceFileName(s.currentInvoiceDraft()), name) << client;
    }
}

TEST_F(InvoiceTest, AnInvoiceHoldsOneCurrency) {
    const TimeEntry eur = makeEntry({.date = "2025-03-02", .client = "Mixed", .rate = 90, .currency = "EUR"});
    const TimeEntry usd = makeEntry({.date = "2025-03-03", .client = "Mixed", .currency = "USD"});
    const TimeEntry gbp1 = makeEntry({.date = "2025-03-04", .client = "Other", .currency = "GBP"});
    const TimeEntry eur2 = makeEntry({.date = "2025-03-05", .client = "Other", .currency = "EUR"});
    const TimeEntry gbp2 = makeEntry({.date = "2025-03-06", .client = "Other", .currency = "GBP"});
    seedEntries({eur, usd, gbp1, eur2, gbp2});
    TallyloomAppState& s = start();
    s.setInvoiceRenderer([](const InvoiceDraft&) { return std::vector<std::uint8_t>{'%'}; });

    // The profile's currency when the client has open entries in it...
    s.selectInvoiceClient("Mixed");
    EXPECT_EQ(s.invCurrency(), "USD");
    EXPECT_EQ(s.invSelectedEntryIDs(), (std::unordered_set<Uuid>{usd.id}));
    EXPECT_EQ(s.invoiceOtherCurrenciesText(), "1 entry in EUR is not on this invoice.");
    // ...picking another currency takes the entries in it instead.
    s.selectInvoiceCurrency("EUR");
    EXPECT_EQ(s.invSelectedEntryIDs(), (std::unordered_set<Uuid>{eur.id}));
    // Only the EUR entry counts: one hour at 90.
    EXPECT_EQ(s.currentInvoiceDraft().total(), 90);
    EXPECT_EQ(s.invoiceOtherCurrenciesText(), "1 entry in USD is not on this invoice.");

    // ...else the one most of them use.
    s.selectInvoiceClient("Other");
    EXPECT_EQ(s.invCurrency(), "GBP");
    EXPECT_EQ(s.invSelectedEntryIDs(), (std::unordered_set<Uuid>{gbp1.id, gbp2.id}));
    EXPECT_EQ(s.invoiceOtherCurrenciesText(), "1 entry in EUR is not on this invoice.");

    // A draft that mixes currencies is never exported.
    s.setInvSelectedEntryIDs({gbp1.id, eur2.id, gbp2.id});
    // The answer is there in case the panel is asked; that no request was made shows the export
    // was refused before it.
    platform.saveAnswers.push_back(dir / "mixed.pdf");
    EXPECT_EQ(savesDuring([&] { s.exportInvoicePDF(); }), 0);
    EXPECT_EQ(s.statusBanner(),
              "Cannot export this invoice: 1 selected entry is not in GBP. An invoice holds one currency.");
    EXPECT_TRUE(s.isBannerError());
    EXPECT_TRUE(platform.saveRequests.empty());
}

// The cases build on each other: the selection and currency set for the second hold for the rest,
// and the renderer set for the third also serves the fourth. They must stay in this order.
TEST_F(InvoiceTest, ExportFailuresChangeNothing) {
    TallyloomAppState& s = startWithEntries();
    const AppDatabase before = s.db();
    struct Case {
        const char* name;
        std::function<void()> arrange;
        std::optional<std::string> banner;
    };
    const std::vector<Case> cases{
        {"no entries", [&] { s.setInvSelectedEntryIDs({}); },
         "Select at least one time entry before exporting an invoice."},
        {"render fails",
         [&] {
             s.setInvSelectedEntryIDs({zeta.id});
             // zeta is in CAD, and a currency that differs is refused with a banner of its own,
             // which would hide the failed rendering.
             s.setInvCurrency("CAD");
             s.setInvoiceRenderer([](const InvoiceDraft&) { return std::nullopt; });
         },
         "Failed to render PDF invoice."},
        {"cancelled",
         [&] {
             s.setInvoiceRenderer([](const InvoiceDraft&) { return std::vector<std::uint8_t>{1, 2, 3}; });
             // An empty answer stands for a save panel that was cancelled. That is no error, so no
             // banner is expected.
             platform.saveAnswers.push_back(std::nullopt);
         },
         std::nullopt},
        {"write fails",
         [&] {
             platform.saveAnswers.push_back(dir / "x.pdf");
             platform.writeFailure = "The disk is full.";
         },
         "Could not save PDF: The disk is full."},
    };
    for (const Case& c : cases) {
        c.arrange();
        s.dismissBanner();
        EXPECT_EQ(savesDuring([&] { s.exportInvoicePDF(); }), 0) << c.name;
        EXPECT_EQ(s.statusBanner(), c.banner) << c.name;
        EXPECT_TRUE(!c.banner || s.isBannerError()) << c.name;
        EXPECT_EQ(s.db(), before) << c.name;
        EXPECT_EQ(s.invNumber(), "INV-1001") << c.name;
        EXPECT_TRUE(platform.opened.empty()) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(dir / "x.pdf"));
}

TEST_F(InvoiceTest, ExportWhoseSumsAreNotFiniteIsRefusedAndChangesNothing) {
    // Stored before rates were bounded: 1e308 an hour overflows the line amount, and a tax of
    // 0 % of an infinite subtotal is NaN.
    TimeEntry huge = makeEntry({.client = "Huge", .rate = 1e308});
    seedEntries({huge, zeta});
    TallyloomAppState& s = start();
    s.setInvoiceRenderer([this](const InvoiceDraft& draft) {
        rendered.push_back(draft);
        return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
    });
    struct Case {
        const char* name;
        std::unordered_set<Uuid> selected;
        const char* tax;
    };
    // 10 % of an infinite subtotal is infinite too, so the two cases cover both kinds of sum that
    // are not finite. The second also adds an entry in CAD, yet the banner is still the one about
    // the total.
    const Case cases[] = {
        {"infinite subtotal, NaN tax and total", {huge.id}, "0"},
        {"infinite subtotal, tax and total", {huge.id, zeta.id}, "10"},
    };
    const AppDatabase before = s.db();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        s.setInvSelectedEntryIDs(c.selected);
        s.setInvTaxText(c.tax);
        platform.saveAnswers.push_back(dir / "huge.pdf");
        s.dismissBanner();
        EXPECT_EQ(savesDuring([&] { s.exportInvoicePDF(); }), 0);
        EXPECT_EQ(s.statusBanner(),
                  "Cannot export this invoice: its total is too large to compute. Check the "
                  "rates and hours of the selected entries.");
        EXPECT_TRUE(s.isBannerError());
        EXPECT_EQ(s.db(), before);
        EXPECT_EQ(s.invNumber(), "INV-1001");
        // A refused export does not ask the panel, so its answer would stay in the queue for the
        // next case.
        platform.saveAnswers.clear();
    }
    // The refusal comes before anything is drawn or the user is asked for a file.
    EXPECT_TRUE(rendered.empty());
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_TRUE(platform.opened.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "huge.pdf"));
}

// The directory fills fields the user has not typed in, and an export writes the details it used
// back to the directory. The record is named ACME and the entries say Acme, so a match that minds
// case would fill nothing.
TEST_F(InvoiceTest, DirectoryFillsUntypedFieldsAndLearnsFromTheExport) {
    AppDatabase db = AppDatabase::fresh();
    db.entries = {acmeNew, acmeOld, zeta};
    ClientRecord acme;
    acme.name = "ACME";
    acme.email = "ap@acme.test";
    acme.address = "1 Quay";
    acme.vatId = "DE987654321";
    acme.defaultTaxRatePercent = 19;
    acme.invoiceOptions.language = InvoiceLanguage::de;
    db.clients.upsert(acme);
    seed(db);
    TallyloomAppState& s = start();
    s.setInvoiceRenderer([this](const InvoiceDraft& draft) {
        rendered.push_back(draft);
        return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
    });

    // Matched trimmed and case-insensitively; the typed address stays, an echo of the same text
    // does not count as typing.
    s.setInvClientAddress("Typed street");
    s.setInvClientEmail("");
    s.selectInvoiceClient("Acme");
    EXPECT_EQ(s.invClientEmail(), "ap@acme.test");
    EXPECT_EQ(s.invClientAddress(), "Typed street");
    EXPECT_EQ(s.invoice().clientVatId(), "DE987654321");
    EXPECT_EQ(s.invTaxText(), "19.0");
    InvoiceDraft draft = s.currentInvoiceDraft();
    EXPECT_EQ(draft.options.language, InvoiceLanguage::de);
    EXPECT_EQ(draft.clientVatId, "DE987654321");

    // A client the directory does not know leaves the fields as they are.
    s.selectInvoiceClient("Zeta");
    EXPECT_EQ(s.invClientEmail(), "ap@acme.test");
    // The contact fields stay, but the language does not carry over from the client before.
    EXPECT_EQ(s.currentInvoiceDraft().options.language, InvoiceLanguage::en);

    // The export saves the details used back under the log's spelling; Zeta is learnt anew.
    s.setInvClientEmail("billing@zeta.test");
    platform.saveAnswers.push_back(dir / "zeta.pdf");
    s.exportInvoicePDF();
    // Stops the test here if the client was not learnt, since the lines below use the pointer.
    ASSERT_NE(s.db().clients.find("zeta"), nullptr);
    EXPECT_EQ(s.db().clients.find("zeta")->name, "Zeta");
    EXPECT_EQ(s.db().clients.find("zeta")->email, "billing@zeta.test");
    EXPECT_EQ(saved().clients, s.db().clients);

    // After the export the next draft's fields may be filled again.
    s.selectInvoiceClient("Acme");
    // Before the export "Typed street" held its place against the directory. Now it gives way to
    // the stored address, so the export has ended its standing as typed text.
    EXPECT_EQ(s.invClientEmail(), "ap@acme.test");
    EXPECT_EQ(s.invClientAddress(), "1 Quay");
}

// The user's PDF is written before the archived copy. When the copy fails, that PDF stays on disk,
// but no record is made, no entry is marked, the number is not used up and the file is not opened.
TEST_F(InvoiceTest, ArchiveFailureFailsTheExportAndChangesNothing) {
    TallyloomAppState& s = startWithEntries();
    // A file where the archive folder should be.
    writeFile(dir / "data" / "invoices", "x");
    s.selectInvoiceClient("Acme");
    const AppDatabase before = s.db();
    platform.saveAnswers.push_back(dir / "out.pdf");
    EXPECT_EQ(savesDuring([&] { s.exportInvoicePDF(); }), 0);
    EXPECT_TRUE(s.isBannerError());
    // The reason between is the system's, in the user's language.
    const std::string prefix =
        "Could not keep a copy of the invoice in " + (dir / "data" / "invoices").string() + ": ";
    const std::string banner = s.statusBanner().value_or("");
    EXPECT_EQ(banner.rfind(prefix, 0), 0u) << banner;
    EXPECT_TRUE(banner.ends_with(". The PDF was saved as out.pdf, but the invoice was not recorded."))
        << banner;
    EXPECT_EQ(s.db(), before);
    EXPECT_EQ(s.invNumber(), "INV-1001");
    EXPECT_EQ(readFile(dir / "out.pdf"), "%PDF");
    EXPECT_TRUE(platform.opened.empty());

    // Two numbers that clean to the same name keep two copies.
    std::filesystem::remove(dir / "data" / "invoices");
    s.setInvNumber("2025/1");
    platform.saveAnswers.push_back(dir / "a.pdf");
    s.exportInvoicePDF();
    s.setInvNumber("2025:1");
    platform.saveAnswers.push_back(dir / "b.pdf");
    s.exportInvoicePDF();
    ASSERT_EQ(s.db().exportedInvoices.size(), 2u);
    // Position 1 is the first of the two exports. Both numbers clean to 2025-1, so the later copy
    // gets "-2" added instead of replacing the earlier one.
    EXPECT_EQ(s.db().exportedInvoices[1].archivedFileName, "2025-1.pdf");
    EXPECT_EQ(s.db().exportedInvoices[0].archivedFileName, "2025-1-2.pdf");
}

// Built on StateTest and sets no renderer, so the app draws with its own. The header check
// includes the hyphen after "%PDF", which the four bytes of the recording renderer would not pass.
TEST_F(StateTest, ExportRendersARealPdf) {
    TimeEntry entry = makeEntry({});
    seedEntries({entry});
    TallyloomAppState& s = start();
    s.selectInvoiceClient("Acme");
    platform.saveAnswers.push_back(dir / "real.pdf");
    s.exportInvoicePDF();
    EXPECT_EQ(s.statusBanner(), "Saved real.pdf.");
    EXPECT_EQ(readFile(dir / "real.pdf").substr(0, 5), "%PDF-");
}

} // namespace
} // namespace tallyloom::testing
