/*
 * Drives the app state through its two e-invoice exports, a PDF with Factur-X data attached and an
 * XRechnung XML file, and checks the written files, the banner and the saved database. A test
 * takes a database from document(), adjusts the profile or the client, seeds and starts the app
 * with startFor(), queues a save-panel answer where a file is expected, and then exports.
 * Attachments are read back with the qpdf command line tool, which has to be installed for those
 * tests to pass.
 */
#include "app/state/state_fixture.h"

#include "records/client_record.h"

#include <gtest/gtest.h>

#include <cstdio>

namespace tallyloom::testing {
namespace {

// Runs a command and returns its output, with stderr folded in so that a failing assertion can
// print the tool's own complaint. The status is the raw value from pclose(), where 0 means
// success. If the pipe cannot be opened, the status is left untouched, so callers start it at a
// non-zero value.
std::string shell(const std::string& command, int* status = nullptr) {
    std::string out;
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    if (pipe == nullptr) {
        return out;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    int rc = pclose(pipe);
    if (status != nullptr) {
        *status = rc;
    }
    return out;
}

// A German freelancer's document with everything a Factur-X invoice to a French client needs.
class EInvoiceExportTest : public StateTest {
protected:
    AppDatabase document(bool attachFacturX) {
        AppDatabase db = AppDatabase::fresh();
        db.profile.businessName = "Lena Vogel";
        db.profile.email = "lena@vogel.example";
        db.profile.address = "Kastanienallee 12\n10435 Berlin\nDeutschland\nTel. +49 30 1234567";
        db.profile.vatId = "DE123456789";
        db.profile.payment.iban = "DE89 3704 0044 0532 0130 00";
        db.profile.invoiceOptions.attachFacturX = attachFacturX;
        ClientRecord acme;
        acme.name = "Acme";
        acme.vatId = "FR12345678901";
        db.clients.upsert(acme);
        db.entries = {makeEntry({.currency = "EUR"})};
        return db;
    }
    // The seed has to be in place before start(), so that the app opens with this database. The
    // invoice fields belong to the running state and are therefore set afterwards.
    TallyloomAppState& startFor(const AppDatabase& db) {
        seed(db);
        TallyloomAppState& s = start();
        s.selectInvoiceClient("Acme");
        s.setInvClientAddress("8 rue des Lilas\n69003 Lyon\nFrance");
        s.setInvCurrency("EUR");
        s.setInvTaxText("19");
        return s;
    }
    std::string attachment(const std::filesystem::path& pdf, int* status) {
        return shell("qpdf --show-attachment=factur-x.xml '" + pdf.string() + "'", status);
    }
};

TEST_F(EInvoiceExportTest, TheProfilesOrTheClientsChoiceAttachesTheFacturXData) {
    struct Case {
        const char* name;
        bool profile;
        // nullopt means the client has no choice of its own and the profile decides; a value
        // overrides the profile in either direction.
        std::optional<bool> client;
    };
    for (const Case& c :
         {Case{"profile says yes", true, std::nullopt}, Case{"client says yes", false, true}}) {
        SCOPED_TRACE(c.name);
        AppDatabase db = document(c.profile);
        ClientRecord acme = *db.clients.find("Acme");
        acme.invoiceOptions.attachFacturX = c.client;
        db.clients.upsert(acme);
        TallyloomAppState& s = startFor(db);
        // The answer must be queued before the export, because the fake panel reports a cancel
        // when its queue is empty.
        platform.saveAnswers.push_back(dir / "invoice.pdf");
        s.exportInvoicePDF();
        EXPECT_EQ(s.statusBanner(), "Saved invoice.pdf.");
        // Starts as a failure, so a pipe that never opened cannot pass for success.
        int status = -1;
        std::string xml = attachment(dir / "invoice.pdf", &status);
        ASSERT_EQ(status, 0) << xml;
        EXPECT_NE(xml.find("<ram:ID schemeID=\"VA\">FR12345678901</ram:ID>"), std::string::npos) << xml;
        // 100.00 net from the one seeded entry plus the 19 percent tax set in startFor() gives
        // 119.00.
        EXPECT_NE(xml.find("<ram:GrandTotalAmount>119.00</ram:GrandTotalAmount>"), std::string::npos) << xml;
        // One in both rounds, since each round seeds a newly built database.
        EXPECT_EQ(saved().exportedInvoices.size(), 1u);
    }
}

TEST_F(EInvoiceExportTest, TheDefaultAndAClientsOwnChoiceLeaveThePdfPlain) {
    struct Case {
        const char* name;
        bool profile;
        std::optional<bool> client;
    };
    // The second case is the reverse of the override above: the profile says yes, yet the client's
    // explicit false wins over it.
    for (const Case& c : {Case{"default", false, std::nullopt}, Case{"client says no", true, false}}) {
        SCOPED_TRACE(c.name);
        AppDatabase db = document(c.profile);
        ClientRecord acme = *db.clients.find("Acme");
        acme.invoiceOptions.attachFacturX = c.client;
        db.clients.upsert(acme);
        TallyloomAppState& s = startFor(db);
        platform.saveAnswers.push_back(dir / "plain.pdf");
        s.exportInvoicePDF();
        EXPECT_EQ(s.statusBanner(), "Saved plain.pdf.");
        EXPECT_NE(
            shell("qpdf --list-attachments '" + (dir / "plain.pdf").string() + "'").find("no embedded files"),
            std::string::npos);
    }
}

TEST_F(EInvoiceExportTest, AnInvoiceThatLacksWhatEN16931NeedsIsRefusedWithTheList) {
    AppDatabase db = document(true);
    // Without the VAT ID two separate requirements fail, the seller's identification and the tax
    // registration, so the banner lists two problems.
    db.profile.vatId = "";
    TallyloomAppState& s = startFor(db);
    EXPECT_EQ(savesDuring([&] { s.exportInvoicePDF(); }), 0);
    EXPECT_TRUE(s.isBannerError());
    EXPECT_EQ(
        s.statusBanner(),
        "Cannot attach the e-invoice data (Factur-X). Your VAT ID (or a company registration number) is "
        "missing: a tax number alone does not identify you in an e-invoice. Your VAT ID or tax number is "
        "missing.");
    // No panel was opened: the check comes before the user is asked for a file name.
    EXPECT_TRUE(platform.saveRequests.empty());
    EXPECT_TRUE(saved().exportedInvoices.empty());
}

TEST_F(EInvoiceExportTest, XRechnungXmlCarriesTheLeitwegIdAndRecordsNothing) {
    AppDatabase db = document(false);
    ClientRecord acme = *db.clients.find("Acme");
    acme.buyerReference = "991-12345-67";
    db.clients.upsert(acme);
    TallyloomAppState& s = startFor(db);
    // Replaces the French address from startFor() with a German one.
    s.setInvClientAddress("Breite Straße 24a-26\n13187 Berlin\nDeutschland");
    platform.saveAnswers.push_back(dir / "invoice.xml");
    // Zero is expected although invoice.xml does get written, so savesDuring() does not count the
    // exported file.
    EXPECT_EQ(savesDuring([&] { s.exportEInvoiceXML(); }), 0);
    EXPECT_EQ(s.statusBanner(), "Saved invoice.xml.");
    ASSERT_EQ(platform.saveRequests.size(), 1u);
    EXPECT_EQ(platform.saveRequests[0].allowedExtensions, std::vector<std::string>{"xml"});
    EXPECT_EQ(platform.saveRequests[0].proposedName, "INV-1001 - Acme.xml");
    std::string xml = readFile(dir / "invoice.xml");
    EXPECT_NE(xml.find("<ram:BuyerReference>991-12345-67</ram:BuyerReference>"), std::string::npos) << xml;
    EXPECT_NE(xml.find("urn:xeinkauf.de:kosit:xrechnung_3.0"), std::string::npos);
    // The file name used number 1001 and the next number is still 1001: this export does not use
    // the number up.
    EXPECT_EQ(saved().profile.nextInvoiceNumber, 1001);
}

TEST_F(EInvoiceExportTest, XRechnungWithoutALeitwegIdIsRefused) {
    TallyloomAppState& s = startFor(document(false));
    s.exportEInvoiceXML();
    EXPECT_TRUE(s.isBannerError());
    // Searches for the sentence instead of comparing the whole banner, which leaves room for other
    // problems in the list. value_or("") turns an absent banner into an ordinary test failure.
    EXPECT_NE(s.statusBanner().value_or("").find("The client's Leitweg-ID (buyer reference) is missing."),
              std::string::npos)
        << s.statusBanner().value_or("");
    EXPECT_TRUE(platform.saveRequests.empty());
}

} // namespace
} // namespace tallyloom::testing
