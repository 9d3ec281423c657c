#pragma once

#include "einvoice/e_invoice.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tallyloom::testing {

// A German freelancer billing a French company: reverse charge, no VAT, both VAT ids.
inline EInvoice germanReverseChargeInvoice() {
    EInvoice in;
    in.number = "RE-2025-017";
    in.issueDate = "2025-03-31";
    in.dueDate = "2025-04-30";
    in.currency = "EUR";
    in.servicePeriod = EInvoicePeriod{"2025-03-03", "2025-03-28"};
    in.seller.name = "Lena Vogel Softwareentwicklung";
    in.seller.address = {"Kastanienallee 12", "", "", "10435", "Berlin", "DE"};
    in.seller.vatId = "DE123456789";
    in.seller.taxNumber = "30/123/45678";
    in.seller.contactName = "Lena Vogel";
    in.seller.phone = "+49 30 1234567";
    in.seller.email = "lena@vogel.example";
    in.seller.electronicAddress = "lena@vogel.example";
    in.seller.electronicAddressScheme = "EM";
    in.buyer.name = "Atelier Lumière SARL";
    in.buyer.address = {"8 rue des Lilas", "", "", "69003", "Lyon", "FR"};
    in.buyer.vatId = "FR12345678901";
    EInvoiceLine design{"Website — Design",
                        "Wireframes and style guide",
                        Decimal::hoursOfSeconds(5400),
                        Decimal{95, 0},
                        14250,
                        VatCategory::reverseCharge,
                        Decimal{},
                        EInvoicePeriod{"2025-03-03", "2025-03-03"}};
    EInvoiceLine build{"Website — Build",
                       "",
                       Decimal::hoursOfSeconds(27000),
                       Decimal{95, 0},
                       71250,
                       VatCategory::reverseCharge,
                       Decimal{},
                       EInvoicePeriod{"2025-03-28", "2025-03-28"}};
    in.lines = {design, build};
    in.vatBreakdown = {{VatCategory::reverseCharge, Decimal{}, 85500, 0,
                        "Steuerschuldnerschaft des Leistungsempfängers (Reverse Charge)"}};
    in.lineTotal = 85500;
    in.taxTotal = 0;
    in.grandTotal = 85500;
    in.amountDue = 85500;
    in.payment = {"DE89 3704 0044 0532 0130 00", "COBADEFFXXX", "Lena Vogel", "Payable within 30 days."};
    return in;
}

// A French consultant billing a French client at the 20% standard rate.
inline EInvoice frenchStandardRatedInvoice() {
    EInvoice in;
    in.number = "F-2025-0042";
    in.issueDate = "2025-02-28";
    in.dueDate = "2025-03-30";
    in.currency = "EUR";
    in.seller.name = "Camille Durand Conseil";
    in.seller.address = {"14 boulevard Voltaire", "", "", "75011", "Paris", "FR"};
    in.seller.vatId = "FR40123456824";
    in.seller.legalRegistrationId = "123456824";
    in.seller.email = "camille@durand.example";
    in.buyer.name = "Boulangeries Martin SA";
    in.buyer.address = {"2 place Bellecour", "", "", "69002", "Lyon", "FR"};
    // 2 h 20 min at 87.50 is 204.1666…, printed as 204.17; 1 s at 87.50 is 0.02.
    in.lines = {{"Audit — Interviews", "", Decimal::hoursOfSeconds(8400), Decimal{8750, 2}, 20417,
                 VatCategory::standard, Decimal{20, 0}, std::nullopt},
                {"Audit — Report", "Final report", Decimal::hoursOfSeconds(1), Decimal{8750, 2}, 2,
                 VatCategory::standard, Decimal{20, 0}, std::nullopt}};
    in.vatBreakdown = {{VatCategory::standard, Decimal{20, 0}, 20419, 4084, ""}};
    in.lineTotal = 20419;
    in.taxTotal = 4084;
    in.grandTotal = 24503;
    in.amountDue = 24503;
    in.payment = {"FR76 3000 6000 0112 3456 7890 189", "", "", "Paiement à 30 jours."};
    return in;
}

// The German invoice as a public-sector XRechnung: Leitweg-ID and the buyer's address for it.
inline EInvoice germanPublicSectorInvoice() {
    EInvoice in = germanReverseChargeInvoice();
    in.buyer = {};
    in.buyer.name = "Bezirksamt Pankow von Berlin";
    in.buyer.address = {"Breite Straße 24a-26", "", "", "13187", "Berlin", "DE"};
    in.buyerReference = "991-12345-67";
    in.buyer.electronicAddress = "991-12345-67";
    in.buyer.electronicAddressScheme = "0204";
    for (EInvoiceLine& line : in.lines) {
        line.category = VatCategory::standard;
        line.vatRatePercent = Decimal{19, 0};
    }
    in.vatBreakdown = {{VatCategory::standard, Decimal{19, 0}, 85500, 16245, ""}};
    in.taxTotal = 16245;
    in.grandTotal = 101745;
    in.amountDue = 101745;
    return in;
}

struct ShellResult {
    int status = -1;    // as pclose gives it; 0 is success
    std::string output; // standard output and standard error
};
ShellResult runShell(const std::string& command);

// The official Factur-X 1.07.3 EN 16931 schema, when scripts/install-deps has fetched it.
std::optional<std::filesystem::path> facturXSchema();

// xmllint --schema on the text: empty when valid, otherwise xmllint's complaint.
std::string schemaErrors(const std::string& xml, const std::filesystem::path& schema);

// xmllint --xpath string(...) over the text, with the CII prefixes rsm, ram and udt bound.
std::string xpathString(const std::string& xml, const std::string& path);
// xmllint --xpath of an expression as written ("count(//*[local-name()='X'])").
std::string xpathValue(const std::string& xml, const std::string& expression);

} // namespace tallyloom::testing

#define TALLYLOOM_REQUIRE_FACTURX_SCHEMA(variable)                                                           \
    std::optional<std::filesystem::path> variable = ::tallyloom::testing::facturXSchema();                   \
    if (!variable)                                                                                           \
    GTEST_SKIP() << "Factur-X schema not installed; run scripts/install-deps"
