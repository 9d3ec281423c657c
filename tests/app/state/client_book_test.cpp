/*
 * Covers the client directory and the invoice options that build on it. The first fixture seeds
 * one recorded client, Acme, with entries and an invoice under varied spellings, and its tests
 * read balances, edit the directory and undo removals. The second gives the profile and Acme
 * different invoice options and checks how a draft layers its own choices on top, and when it
 * forgets them. A last test follows an unusable logo through an export. Each test seeds the
 * database before the state starts, then checks the state in memory and, for directory edits, the
 * saved file too.
 */
#include "state_fixture.h"

#include <gtest/gtest.h>

namespace tallyloom::testing {
namespace {

class ClientBookTest : public StateTest {
protected:
    TallyloomAppState& startWithAcme() {
        AppDatabase db = AppDatabase::fresh();
        // Acme's open time is 3600 + 5400 = 9000 seconds, or 2.5 hours: "acme " counts despite its
        // case and trailing space, while the invoiced 7200 seconds do not. Zeta has entries but no
        // record, so it gets no balance.
        db.entries = {
            makeEntry({.client = "Acme", .seconds = 3600}), makeEntry({.client = "acme ", .seconds = 5400}),
            makeEntry({.client = "Acme", .seconds = 7200, .invoiced = true, .invoiceNumber = "A-1"}),
            makeEntry({.client = "Zeta"})};
        ExportedInvoiceRecord sent(Uuid::random(), "A-1", "2025-02-01", "ACME", 2, 200, "USD", 1,
                                   utc(2025, 2, 1));
        sent.dueDate = "2025-03-13"; // overdue by the fake clock's day
        db.exportedInvoices = {sent};
        ClientRecord acme;
        acme.name = "Acme";
        acme.email = "ap@acme.test";
        db.clients.upsert(acme);
        seed(db);
        return start();
    }
};

TEST_F(ClientBookTest, BalancesCountOpenHoursAndUnpaidInvoicesPerDirectoryClient) {
    TallyloomAppState& s = startWithAcme();
    const auto& balances = s.clients().balances();
    ASSERT_EQ(balances.size(), 1u);
    EXPECT_EQ(balances[0].name, "Acme");
    EXPECT_DOUBLE_EQ(balances[0].openHours, 2.5);
    ASSERT_EQ(balances[0].unpaid.size(), 1u);
    EXPECT_DOUBLE_EQ(balances[0].unpaid[0].outstanding, 200);
    EXPECT_DOUBLE_EQ(balances[0].unpaid[0].overdue, 200);

    // A new entry shows at once; the day turning makes an invoice overdue without any change.
    s.changeDatabase([](AppDatabase& db) { db.entries.push_back(makeEntry({.client = "ACME"})); });
    // The balance is asked for again instead of read through the earlier reference; the new
    // entry's default hour lifts 2.5 to 3.5, and "ACME" still matches.
    EXPECT_DOUBLE_EQ(s.clients().balances()[0].openHours, 3.5);
    // Due on the fake clock's own day, the invoice is not yet overdue. Fifteen hours later the
    // date has turned and the full 200 is, so the balances must depend on the day as well as on
    // the data.
    s.changeDatabase([](AppDatabase& db) { db.exportedInvoices[0].dueDate = "2025-03-14"; });
    EXPECT_DOUBLE_EQ(s.clients().balances()[0].unpaid[0].overdue, 0);
    platform.advance(std::chrono::hours(15));
    EXPECT_DOUBLE_EQ(s.clients().balances()[0].unpaid[0].overdue, 200);
}

TEST_F(ClientBookTest, AddingAndEditingKeepTheDirectorysSpelling) {
    TallyloomAppState& s = startWithAcme();
    EXPECT_EQ(s.clients().clientsWithoutRecord(), std::vector<std::string>{"Zeta"});

    // addClient returns the message to show, or nullopt when the client was added. Names are
    // trimmed first, so blanks alone count as no name, and " ACME " is found to be the existing
    // Acme.
    EXPECT_EQ(s.clients().addClient("  "), "Enter the client's name as the time log spells it.");
    EXPECT_EQ(s.clients().addClient(" ACME "), "Acme is already in Clients.");
    EXPECT_EQ(s.clients().addClient(" Zeta "), std::nullopt);
    ASSERT_NE(s.db().clients.find("zeta"), nullptr);
    EXPECT_EQ(s.db().clients.find("zeta")->name, "Zeta");
    EXPECT_TRUE(s.clients().clientsWithoutRecord().empty());

    ClientRecord edited = *s.db().clients.find("Acme");
    // Names match regardless of case, so this edit reaches Acme's record. The other fields are
    // taken over, but the directory keeps its own spelling, which is why the expected name is set
    // back before comparing.
    edited.name = "ACME";
    edited.address = "1 Quay\nHamburg";
    edited.vatId = "DE123456789";
    edited.defaultCurrency = "EUR";
    edited.defaultTaxRatePercent = 19;
    edited.buyerReference = "991-12345-67";
    edited.invoiceOptions.paper = PaperSize::a4;
    EXPECT_TRUE(s.clients().updateClient(edited));
    edited.name = "Acme";
    EXPECT_EQ(*s.db().clients.find("acme"), edited);
    EXPECT_EQ(saved().clients, s.db().clients);

    ClientRecord unknown;
    unknown.name = "Nobody";
    // An update never adds: a name without a record is refused and the directory stays as it was.
    EXPECT_FALSE(s.clients().updateClient(unknown));
    EXPECT_EQ(s.db().clients.find("Nobody"), nullptr);
}

TEST_F(ClientBookTest, RemovingCanBeUndoneAndRedone) {
    TallyloomAppState& s = startWithAcme();
    const ClientRecord acme = *s.db().clients.find("Acme");
    EXPECT_FALSE(s.clients().removeClient("Nobody"));
    // A removal that found nothing must not leave an undo step behind.
    EXPECT_FALSE(s.canUndo());

    // Found under another spelling, yet the banner names the client as the directory spells it.
    ASSERT_TRUE(s.clients().removeClient("ACME"));
    EXPECT_EQ(s.db().clients.find("Acme"), nullptr);
    EXPECT_TRUE(saved().clients.empty());
    EXPECT_EQ(s.statusBanner(), "Removed Acme from Clients.");
    EXPECT_EQ(s.bannerAction(), BannerAction::undo);
    EXPECT_EQ(s.undoActionName(), "Remove Client");

    s.undo();
    ASSERT_NE(s.db().clients.find("Acme"), nullptr);
    EXPECT_EQ(*s.db().clients.find("Acme"), acme);
    EXPECT_EQ(saved().clients, s.db().clients);
    s.redo();
    EXPECT_EQ(s.db().clients.find("Acme"), nullptr);

    // The directory learnt the client anew meanwhile: bringing the old record back would lose that.
    EXPECT_EQ(s.clients().addClient("Acme"), std::nullopt);
    s.undo();
    EXPECT_TRUE(s.isBannerError());
    EXPECT_EQ(s.statusBanner(), "Could not undo Remove Client: the client was changed since.");
    ASSERT_NE(s.db().clients.find("Acme"), nullptr);
    EXPECT_EQ(s.db().clients.find("Acme")->email, "");
}

// The profile sets the grouping and Acme's record the language and paper, so a test can tell which
// layer a value came from. Zeta has no record and falls back to the profile and the defaults.
class DraftOptionsTest : public StateTest {
protected:
    TallyloomAppState& startWithClientOptions() {
        AppDatabase db = AppDatabase::fresh();
        db.entries = {makeEntry({.date = "2025-03-03", .client = "Acme"}),
                      makeEntry({.date = "2025-03-10", .client = "Zeta"})};
        db.profile.invoiceOptions.grouping = LineGrouping::perDay;
        ClientRecord acme;
        acme.name = "Acme";
        acme.invoiceOptions.language = InvoiceLanguage::fr;
        acme.invoiceOptions.paper = PaperSize::a4;
        db.clients.upsert(acme);
        seed(db);
        TallyloomAppState& s = start();
        // Stands in for real PDF drawing, so an export succeeds with four fixed bytes.
        s.setInvoiceRenderer([](const InvoiceDraft&) {
            return std::optional<std::vector<std::uint8_t>>(std::vector<std::uint8_t>{'%', 'P', 'D', 'F'});
        });
        return s;
    }
};

TEST_F(DraftOptionsTest, DraftKeepsOnlyWhatDiffersFromTheClientAndProfile) {
    TallyloomAppState& s = startWithClientOptions();
    s.selectInvoiceClient("Acme");
    // What the draft would use without choices of its own: the client's options over the
    // profile's, here French from Acme and grouping per day from the profile.
    InvoiceOptions inherited = s.invoice().inheritedOptions();
    EXPECT_EQ(inherited.language, InvoiceLanguage::fr);
    EXPECT_EQ(inherited.grouping, LineGrouping::perDay);

    InvoiceOptions wanted = inherited;
    wanted.language = InvoiceLanguage::de;
    wanted.rounding = TimeRounding::upTo15;
    s.invoice().setDraftOptions(wanted);
    // Paper and grouping equal the inherited values and so must not appear here; only the language
    // and the rounding differ.
    InvoiceOptionOverrides expected;
    expected.language = InvoiceLanguage::de;
    expected.rounding = TimeRounding::upTo15;
    EXPECT_EQ(s.invoice().optionOverrides(), expected);
    EXPECT_EQ(s.currentInvoiceDraft().options, wanted);

    // Setting a choice back to the client's leaves it to the client again: another client's
    // paper then shows through, the draft's own language stays.
    wanted.language = InvoiceLanguage::fr;
    s.invoice().setDraftOptions(wanted);
    EXPECT_FALSE(s.invoice().optionOverrides().language.has_value());
    // The rounding chosen in the draft survives the change of client, whereas Acme's A4 paper and
    // French do not follow to Zeta.
    s.selectInvoiceClient("Zeta");
    const InvoiceOptions zeta = s.currentInvoiceDraft().options;
    EXPECT_EQ(zeta.paper, PaperSize::usLetter);
    EXPECT_EQ(zeta.language, InvoiceLanguage::en);
    EXPECT_EQ(zeta.rounding, TimeRounding::upTo15);
}

TEST_F(DraftOptionsTest, ServicePeriodAndOptionsLastUntilTheExportOrAnotherClient) {
    TallyloomAppState& s = startWithClientOptions();
    s.selectInvoiceClient("Acme");
    s.invoice().setEditedServicePeriod(ServicePeriod{"2025-03-01", "2025-03-31"});
    // Unlike the options, an edited service period belongs to the client it was entered for and is
    // dropped on the switch.
    s.selectInvoiceClient("Zeta");
    EXPECT_EQ(s.invoice().editedServicePeriod(), std::nullopt);

    s.invoice().setEditedServicePeriod(ServicePeriod{"2025-03-01", "2025-03-31"});
    InvoiceOptions wanted = s.invoice().inheritedOptions();
    wanted.reverseCharge = true;
    s.invoice().setDraftOptions(wanted);
    // The answer has to be queued before the export asks where to save.
    platform.saveAnswers.push_back(dir / "zeta.pdf");
    s.exportInvoicePDF();
    ASSERT_EQ(s.db().exportedInvoices.size(), 1u);
    // A finished export clears both the draft's options and its period, so the next draft starts
    // from the inherited values again.
    EXPECT_TRUE(s.invoice().optionOverrides().isEmpty());
    EXPECT_EQ(s.invoice().editedServicePeriod(), std::nullopt);
    EXPECT_FALSE(s.currentInvoiceDraft().options.reverseCharge);
}

TEST_F(StateTest, ALogoThatCannotBeDrawnIsNamedBeforeAndAfterTheExport) {
    AppDatabase db = AppDatabase::fresh();
    db.entries = {makeEntry({})};
    db.profile.logoFile = "logo.png";
    seed(db);
    // The file exists under the right extension, so only its content can give it away.
    writeFile(dir / "data" / "logo.png", "not a picture");
    TallyloomAppState& s = start();
    s.selectInvoiceClient("Acme");
    EXPECT_EQ(s.invoice().logoProblem(), "not a PNG, JPEG or SVG file");

    platform.saveAnswers.push_back(dir / "out.pdf");
    s.exportInvoicePDF();
    ASSERT_EQ(s.db().exportedInvoices.size(), 1u);
    EXPECT_EQ(readFile(dir / "out.pdf").substr(0, 5), "%PDF-");
    // The export itself succeeds and is recorded, but the banner is still marked as an error so
    // that the missing logo gets noticed.
    EXPECT_EQ(s.statusBanner(), "Saved out.pdf. The logo was left out: not a PNG, JPEG or SVG file.");
    EXPECT_TRUE(s.isBannerError());

    // The file is looked at again once it changes.
    std::filesystem::remove(dir / "data" / "logo.png");
    EXPECT_EQ(s.invoice().logoProblem(), "no file at " + (dir / "data" / "logo.png").string());
    s.changeDatabase([](AppDatabase& changed) { changed.profile.logoFile.clear(); });
    EXPECT_EQ(s.invoice().logoProblem(), "");
}

} // namespace
} // namespace tallyloom::testing
