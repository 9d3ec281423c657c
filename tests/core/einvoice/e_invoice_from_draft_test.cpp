/*
 * Tests how an invoice draft becomes Cross Industry Invoice XML, and how that XML is carried
 * inside a Factur-X PDF and comes back out of it unchanged. Two sample drafts, one German with
 * reverse charge and one French at 20 %, are built fresh for a test, which then edits the fields
 * it cares about. Drafts go through eInvoiceXMLFromDraft or facturXPDFFromDraft, and the outcome
 * is read back with xmllint or compared as a list of rule ids. Tests that validate against the
 * schema ask for it first and are skipped when it is not installed; the others run without it.
 */
#include "einvoice/e_invoice_from_draft.h"

#include "einvoice/e_invoice_check.h"
#include "einvoice/facturx_pdf.h"
#include "einvoice_fixtures.h"
#include "invoice_pdf/invoice_pdf_renderer.h"
#include "records/invoice_wording.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <limits>

namespace tallyloom {
namespace {

using testing::xpathString;

// These paths are bare element names without prefixes, which xpathString splits at each slash. The
// trailing slash matters, because tests append the next element name directly.
const std::string kSettlement =
    "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/";
const std::string kSums = kSettlement + "SpecifiedTradeSettlementHeaderMonetarySummation/";
const std::string kAgreement =
    "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/";
// On an invoice with several lines this path matches each of them, and XPath's string() takes the
// first in document order. A test that wants a later line needs a positional expression through
// xpathValue.
const std::string kLine =
    "CrossIndustryInvoice/SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/";

// Leaves only the fields that affect grouping, dates and amounts to the caller. The client name
// here is a filler: the buyer the tests look for comes from the draft, not from its entries.
TimeEntry entry(std::string date, std::string project, std::string task, std::string notes,
                std::int64_t seconds, double rate, bool billable = true) {
    return TimeEntry(Uuid::random(), std::move(date), "Client", std::move(project), "", std::move(task),
                     std::move(notes), seconds, rate, "EUR", billable, false, std::nullopt, "manual",
                     Instant{});
}

// Goes through whole cents so that the expected text is formed from an integer and not from a
// printed double. The result of centsOf is dereferenced unchecked, so pass only amounts that have
// a value in cents.
std::string money(double amount) {
    return Decimal::moneyText(*Decimal::centsOf(amount));
}

// The last address line holds the telephone number, which the tests expect as the seller's contact
// number and not as part of the postal address. The account holder, the third payment field, is
// left empty so that the profile's name has to stand in for it.
InvoiceProfile germanProfile() {
    InvoiceProfile profile("Lena Vogel Softwareentwicklung", "lena@vogel.example",
                           "Kastanienallee 12\n10435 Berlin\nDeutschland\nTel. +49 30 1234567", "", 95, "EUR",
                           19, "RE-", 17);
    profile.vatId = "DE123456789";
    profile.taxNumber = "30/123/45678";
    profile.payment = {"DE89 3704 0044 0532 0130 00", "COBADEFFXXX", ""};
    return profile;
}

// Worked figures: 5400 s is 1.5 h and 27000 s is 7.5 h, which at 95 give 142.50 and 712.50, so the
// subtotal is 855.00. The draft keeps its 19 % rate while reverse charge is on, which lets a test
// see that the tax still comes out as 0.00. The non-billable call is passed last although its date
// lies between the other two.
InvoiceDraft germanReverseChargeDraft() {
    InvoiceDraft draft("RE-2025-017", "2025-03-31", "2025-04-30", "Atelier Lumière SARL",
                       "compta@lumiere.example", "8 rue des Lilas\n69003 Lyon\nFrance", "EUR", 19,
                       "Zahlbar innerhalb von 30 Tagen.",
                       {entry("2025-03-03", "Website", "Design", "Wireframes", 5400, 95),
                        entry("2025-03-28", "Website", "Build", "", 27000, 95),
                        entry("2025-03-10", "Website", "Call", "Kick-off", 1800, 95, false)},
                       germanProfile());
    draft.options.language = InvoiceLanguage::de;
    draft.options.reverseCharge = true;
    draft.clientVatId = "FR12345678901";
    return draft;
}

// Grouping and rounding both act here. Audit becomes 3 h at 87.50, or 262.50; the 4000 s of
// Formation round up to 4500 s, 1.25 h at 110, or 137.50. The subtotal is 400.00 and the tax
// 80.00. The seller's address is one line with commas, unlike the German one, so both ways of
// writing an address are read.
InvoiceDraft frenchStandardRatedDraft() {
    InvoiceProfile profile("Camille Durand Conseil", "camille@durand.example",
                           "14 boulevard Voltaire, 75011 Paris, France", "", 87.5, "EUR", 20, "F-", 42);
    profile.vatId = "FR40123456824";
    profile.payment = {"FR76 3000 6000 0112 3456 7890 189", "", "Camille Durand"};
    InvoiceDraft draft("F-2025-0042", "2025-02-28", "2025-03-30", "Boulangeries Martin SA", "",
                       "2 place Bellecour\n69002 Lyon\nFrance", "EUR", 20, "Paiement à 30 jours.",
                       {entry("2025-02-03", "Audit", "Interviews", "Équipe de Lyon", 8400, 87.5),
                        entry("2025-02-04", "Audit", "Interviews", "", 1000, 87.5),
                        entry("2025-02-20", "Formation", "", "Atelier", 4000, 110)},
                       profile);
    draft.options.language = InvoiceLanguage::fr;
    draft.options.grouping = LineGrouping::perProject;
    draft.options.rounding = TimeRounding::upTo15;
    return draft;
}

// Reports each issue as a failure but still returns, since gtest's ASSERT macros cannot be used in
// a function that returns a value. The text may therefore be empty, and the caller has to stop by
// itself where it cannot go on.
std::string xmlOf(const InvoiceDraft& draft, EInvoiceFormat format) {
    CrossIndustryInvoiceXML result = eInvoiceXMLFromDraft(draft, format);
    for (const EInvoiceIssue& issue : result.issues) {
        ADD_FAILURE() << issue.rule << ": " << issue.message;
    }
    return result.xml;
}

// Joins the rule ids with single spaces in the order they were reported, so a comparison pins the
// order as well as the set. No issues give an empty string.
std::string rules(const std::vector<EInvoiceIssue>& issues) {
    std::string out;
    for (const EInvoiceIssue& issue : issues) {
        out += (out.empty() ? "" : " ") + issue.rule;
    }
    return out;
}

// The figures of the XML are the draft's, which are the PDF's.
void expectDraftFigures(const std::string& xml, const InvoiceDraft& draft) {
    // The line total and the tax basis are both the subtotal, as these drafts have no allowances
    // or charges on the whole document. Likewise the amount due equals the grand total because
    // nothing is prepaid.
    EXPECT_EQ(xpathString(xml, kSums + "LineTotalAmount"), money(draft.subtotal()));
    EXPECT_EQ(xpathString(xml, kSums + "TaxBasisTotalAmount"), money(draft.subtotal()));
    EXPECT_EQ(xpathString(xml, kSums + "TaxTotalAmount"), money(draft.taxAmount()));
    EXPECT_EQ(xpathString(xml, kSums + "GrandTotalAmount"), money(draft.total()));
    EXPECT_EQ(xpathString(xml, kSums + "DuePayableAmount"), money(draft.total()));
    EXPECT_EQ(testing::xpathValue(xml, "count(//*[local-name()='IncludedSupplyChainTradeLineItem'])"),
              std::to_string(draft.lines().size()));
}

TEST(EInvoiceFromDraft, GermanReverseChargeInvoiceRoundTripsThroughTheFacturXPdf) {
    // The macro declares schema as an optional path and returns from the test when it is empty, so
    // it has to stand in the test body itself, and *schema may be used after it.
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    InvoiceDraft draft = germanReverseChargeDraft();
    std::string xml = xmlOf(draft, EInvoiceFormat::facturX);
    // xmlOf only records failures, so an empty result is stopped here before it is embedded in a
    // PDF.
    ASSERT_FALSE(xml.empty());

    using namespace std::chrono;
    // One fixed instant serves both as the PDF's creation date and as the time of the attachment,
    // so the file does not depend on the clock.
    Instant when = sys_days{year{2025} / March / 31} + hours{12};
    InvoicePDFRenderOptions options;
    options.creationDate = when;
    std::optional<std::vector<std::uint8_t>> pdf = InvoicePDFRenderer::render(draft, options);
    ASSERT_TRUE(pdf.has_value());
    FacturXPDFResult facturX = attachFacturX(*pdf, xml, when);
    ASSERT_TRUE(facturX.bytes.has_value()) << facturX.error;
    testing::TempDir dir;
    testing::writeFile(dir / "invoice.pdf", std::string(facturX.bytes->begin(), facturX.bytes->end()));
    testing::ShellResult check = testing::runShell("qpdf --check '" + (dir / "invoice.pdf").string() + "'");
    EXPECT_EQ(check.status, 0) << check.output;
    testing::ShellResult attachment =
        testing::runShell("qpdf --show-attachment=factur-x.xml '" + (dir / "invoice.pdf").string() + "'");
    ASSERT_EQ(attachment.status, 0) << attachment.output;
    const std::string& read = attachment.output;
    // An exact comparison: runShell merges standard error into the output, so even a warning from
    // qpdf would make this fail. The checks below then use what was read from the PDF, not the
    // string that went in.
    EXPECT_EQ(read, xml);

    EXPECT_EQ(testing::schemaErrors(read, *schema), "");
    expectDraftFigures(read, draft);
    EXPECT_EQ(xpathString(read, kSums + "TaxTotalAmount"), "0.00");
    EXPECT_EQ(xpathString(read, kSettlement + "ApplicableTradeTax/CategoryCode"), "AE");
    EXPECT_EQ(xpathString(read, kSettlement + "ApplicableTradeTax/ExemptionReason"),
              InvoiceWording::forLanguage(InvoiceLanguage::de).reverseChargeNote());
    // The period runs from the earliest to the latest entry date, 3 to 28 March, although the
    // entry passed last is dated 10 March.
    EXPECT_EQ(xpathString(read, kSettlement + "BillingSpecifiedPeriod/StartDateTime/DateTimeString"),
              "20250303");
    EXPECT_EQ(xpathString(read, kSettlement + "BillingSpecifiedPeriod/EndDateTime/DateTimeString"),
              "20250328");
    EXPECT_EQ(xpathString(read, kSettlement + "SpecifiedTradePaymentTerms/Description"),
              "Zahlbar innerhalb von 30 Tagen.");
    EXPECT_EQ(xpathString(read, kSettlement +
                                    "SpecifiedTradeSettlementPaymentMeans/PayeePartyCreditorFinancialAccount/"
                                    "AccountName"),
              "Lena Vogel Softwareentwicklung");
    // The free-text address has to come apart into street, postcode, city and country code, with
    // "10435 Berlin" split in two and "Deutschland" turned into DE.
    const std::string seller = kAgreement + "SellerTradeParty/";
    EXPECT_EQ(xpathString(read, seller + "PostalTradeAddress/LineOne"), "Kastanienallee 12");
    EXPECT_EQ(xpathString(read, seller + "PostalTradeAddress/PostcodeCode"), "10435");
    EXPECT_EQ(xpathString(read, seller + "PostalTradeAddress/CityName"), "Berlin");
    EXPECT_EQ(xpathString(read, seller + "PostalTradeAddress/CountryID"), "DE");
    EXPECT_EQ(
        xpathString(read, seller + "DefinedTradeContact/TelephoneUniversalCommunication/CompleteNumber"),
        "+49 30 1234567");
    EXPECT_EQ(xpathString(read, kAgreement + "BuyerTradeParty/PostalTradeAddress/CountryID"), "FR");
    EXPECT_EQ(xpathString(read, kAgreement + "BuyerTradeParty/URIUniversalCommunication/URIID"),
              "compta@lumiere.example");
    // The non-billable call is a line of its own at price 0, as the PDF shows it.
    EXPECT_EQ(testing::xpathValue(
                  read, "string(//*[local-name()='IncludedSupplyChainTradeLineItem'][2]//*[local-name()="
                        "'ChargeAmount'])"),
              "0");
    EXPECT_EQ(testing::xpathValue(
                  read, "string(//*[local-name()='IncludedSupplyChainTradeLineItem'][2]//*[local-name()="
                        "'Description'])"),
              "Kick-off");
}

// The finished files: each draft exported as a Factur-X PDF passes qpdf's check, gives back the
// XML it was made with, which passes the official schema and every rule of the check.
TEST(EInvoiceFromDraft, GermanAndFrenchInvoicesExportAsFacturXPdfsThatPassTheSchemaAndTheRules) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    // One hour at 42.50 with 19 % gives exactly 8.075. That value has no exact binary form, so
    // rounding a plain double could land on 8.07 instead of 8.08. Its options stay at their
    // defaults, which is why the printed tax below has a decimal point and the French one a comma.
    InvoiceDraft halfCent("RE-2025-019", "2025-03-31", "2025-04-30", "Atelier Lumière SARL", "",
                          "8 rue des Lilas\n69003 Lyon\nFrance", "EUR", 19, "Zahlbar in 30 Tagen.",
                          {entry("2025-03-14", "Website", "Review", "", 3600, 42.5)}, germanProfile());
    // A null printedTax skips the search in the page text, as for reverse charge, where no tax
    // amount is looked for.
    struct Case {
        const char* name;
        InvoiceDraft draft;
        const char* category;
        const char* tax;
        const char* printedTax; // as the PDF's totals show it, in the invoice's language
    };
    const Case cases[] = {
        {"German reverse charge", germanReverseChargeDraft(), "AE", "0.00", nullptr},
        {"French standard rate", frenchStandardRatedDraft(), "S", "80.00", "80,00"},
        // 19 % of 42.50 is 8.075: the half cent is the tax validators recompute.
        {"German standard rate on half a cent", halfCent, "S", "8.08", "8.08"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::vector<std::uint8_t>> pdf = InvoicePDFRenderer::render(c.draft);
        ASSERT_TRUE(pdf.has_value());
        FacturXExport exported = facturXPDFFromDraft(c.draft, *pdf, Instant{});
        // Prints both the error and the issues, because an export can be refused through either.
        ASSERT_TRUE(exported.bytes.has_value()) << exported.error << issuesText(exported.issues);
        testing::TempDir dir;
        const std::string path = (dir / "invoice.pdf").string();
        testing::writeFile(dir / "invoice.pdf", std::string(exported.bytes->begin(), exported.bytes->end()));
        testing::ShellResult check = testing::runShell("qpdf --check '" + path + "'");
        EXPECT_EQ(check.status, 0) << check.output;
        testing::ShellResult attachment =
            testing::runShell("qpdf --show-attachment=factur-x.xml '" + path + "'");
        ASSERT_EQ(attachment.status, 0) << attachment.output;
        const std::string& read = attachment.output;
        // Writing the XML again from the same draft must give the same bytes, so nothing in it may
        // depend on the time or on a random id such as those of the entries.
        EXPECT_EQ(read, eInvoiceXMLFromDraft(c.draft, EInvoiceFormat::facturX).xml);

        EXPECT_EQ(testing::schemaErrors(read, *schema), "");
        // The rules are checked on the invoice model, apart from the schema check on the text: a
        // document can be well structured and still break a business rule.
        EXPECT_EQ(rules(checkEInvoice(eInvoiceFromDraft(c.draft, EInvoiceFormat::facturX),
                                      EInvoiceFormat::facturX)),
                  "");
        expectDraftFigures(read, c.draft);
        EXPECT_EQ(xpathString(read, kSettlement + "ApplicableTradeTax/CategoryCode"), c.category);
        EXPECT_EQ(xpathString(read, kSums + "TaxTotalAmount"), c.tax);
        if (c.printedTax) {
            // The exit status is not looked at, but a failed pdftotext would not print the amount
            // and so fails the search below, with its output shown.
            testing::ShellResult text = testing::runShell("pdftotext -layout '" + path + "' -");
            EXPECT_NE(text.output.find(c.printedTax), std::string::npos) << text.output;
        }
    }
}

TEST(EInvoiceFromDraft, FrenchStandardRatedInvoiceFollowsTheGroupedAndRoundedLines) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    InvoiceDraft draft = frenchStandardRatedDraft();
    std::string xml = xmlOf(draft, EInvoiceFormat::facturX);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");
    expectDraftFigures(xml, draft);
    // Three entries fall into two projects, Audit and Formation, and Audit is the line that the
    // paths below read.
    ASSERT_EQ(draft.lines().size(), 2u);
    // 8400 s and 1000 s rounded up to quarters are 9000 s and 1800 s: 3 hours of Audit.
    EXPECT_EQ(xpathString(xml, kLine + "SpecifiedLineTradeDelivery/BilledQuantity"), "3");
    EXPECT_EQ(xpathString(xml, kLine + "SpecifiedTradeProduct/Name"), "Audit");
    // The line's period ends with the last Audit entry on 4 February; 20 February belongs to
    // Formation.
    EXPECT_EQ(xpathString(xml, kLine + "SpecifiedLineTradeSettlement/BillingSpecifiedPeriod/EndDateTime/"
                                       "DateTimeString"),
              "20250204");
    EXPECT_EQ(xpathString(xml, kSettlement + "ApplicableTradeTax/CategoryCode"), "S");
    EXPECT_EQ(xpathString(xml, kSettlement + "ApplicableTradeTax/RateApplicablePercent"), "20");
    EXPECT_EQ(xpathString(xml, kAgreement + "SellerTradeParty/PostalTradeAddress/CityName"), "Paris");
}

TEST(EInvoiceFromDraft, XRechnungCarriesTheLeitwegIdAndNeedsATelephoneNumber) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    // The client's e-mail is empty on purpose: the buyer's electronic address then has to come
    // from the buyer reference. Two hours at 95 make 190.00, and 19 % of that is 36.10.
    InvoiceDraft draft("RE-2025-018", "2025-03-31", "2025-04-30", "Bezirksamt Pankow von Berlin", "",
                       "Breite Straße 24a-26\n13187 Berlin\nDeutschland", "EUR", 19, "Zahlbar in 30 Tagen.",
                       {entry("2025-03-12", "Fachverfahren", "Wartung", "", 7200, 95)}, germanProfile());
    draft.buyerReference = "991-12345-67";
    std::string xml = xmlOf(draft, EInvoiceFormat::xRechnung);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");
    expectDraftFigures(xml, draft);
    EXPECT_EQ(xpathString(xml, kAgreement + "BuyerReference"), "991-12345-67");
    // Searched as raw text because xpathString returns element content only and cannot show the
    // schemeID attribute. This ties the test to the ram prefix.
    EXPECT_NE(xml.find("<ram:URIID schemeID=\"0204\">991-12345-67</ram:URIID>"), std::string::npos);
    EXPECT_EQ(xpathString(xml, kSums + "TaxTotalAmount"), "36.10");

    // Dropping the Tel. line removes the telephone number, and clearing the reference removes two
    // things at once, the reference itself (BR-DE-15) and the electronic address taken from it
    // (BT-49).
    draft.profile.address = "Kastanienallee 12\n10435 Berlin\nDeutschland";
    draft.buyerReference = "";
    std::vector<EInvoiceIssue> issues = eInvoiceXMLFromDraft(draft, EInvoiceFormat::xRechnung).issues;
    // Fatal, because the next check indexes the second issue.
    ASSERT_EQ(rules(issues), "BR-DE-15 BR-DE-6 BT-49");
    // The number is read from the address, so the sentence says where it goes.
    EXPECT_EQ(
        issues[1].message,
        "Your telephone number is missing: add a line such as \"Tel. +49 30 1234567\" to your address.");
    // Factur-X asks neither.
    EXPECT_EQ(rules(eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX).issues), "");
}

TEST(EInvoiceFromDraft, NoTaxNeedsTheTaxNoteAsItsExemptionReason) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    InvoiceDraft draft = germanReverseChargeDraft();
    // With reverse charge off and a rate of 0 the invoice counts as exempt, category E, which has
    // no built-in wording to give as a reason. Without a tax note the export therefore stops at
    // BR-E-10.
    draft.options.reverseCharge = false;
    draft.taxRatePercent = 0;
    EXPECT_EQ(rules(eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX).issues), "BR-E-10");

    draft.options.taxNote = "Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.";
    std::string xml = xmlOf(draft, EInvoiceFormat::facturX);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");
    EXPECT_EQ(xpathString(xml, kSettlement + "ApplicableTradeTax/CategoryCode"), "E");
    EXPECT_EQ(xpathString(xml, kSettlement + "ApplicableTradeTax/ExemptionReason"), draft.options.taxNote);
    EXPECT_EQ(
        xpathString(xml, kLine + "SpecifiedLineTradeSettlement/ApplicableTradeTax/RateApplicablePercent"),
        "0");
}

TEST(EInvoiceFromDraft, AFacturXExportIsBlockedWithTheListOfWhatIsMissing) {
    InvoiceDraft draft = germanReverseChargeDraft();
    std::optional<std::vector<std::uint8_t>> pdf = InvoicePDFRenderer::render(draft);
    ASSERT_TRUE(pdf.has_value());
    // Proves that the draft exports before it is changed, so the refusal below can only come from
    // the two edits.
    FacturXExport good = facturXPDFFromDraft(draft, *pdf, Instant{});
    EXPECT_TRUE(good.bytes.has_value()) << good.error << issuesText(good.issues);

    // Both fields must go to lose the country: with the VAT ID kept, its FR prefix would still
    // supply it. The old PDF can be reused because the refusal concerns the draft's data.
    draft.clientVatId = "";
    draft.clientAddress = "8 rue des Lilas\n69003 Lyon";
    FacturXExport blocked = facturXPDFFromDraft(draft, *pdf, Instant{});
    EXPECT_FALSE(blocked.bytes.has_value());
    EXPECT_EQ(
        issuesText(blocked.issues),
        "The client's VAT ID is missing; reverse charge needs it. The client's address needs a country code "
        "(ISO 3166, for example DE or FR).");
}

// A name made of a blank counts as missing (BR-07). Clearing the seller's VAT ID costs three
// rules, since it identifies the seller, is required for standard-rated lines and would otherwise
// supply the country.
TEST(EInvoiceFromDraft, WhatTheUserHasNotFilledInIsListed) {
    InvoiceDraft draft = frenchStandardRatedDraft();
    draft.profile.vatId = "";
    draft.profile.address = "14 boulevard Voltaire\n75011 Paris";
    draft.clientAddress = "";
    draft.clientName = " ";
    EXPECT_EQ(rules(eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX).issues),
              "BR-09 BR-CO-26 BR-S-02 BR-07 BR-11");

    // A country line or a VAT id gives the country.
    draft = frenchStandardRatedDraft();
    draft.profile.address = "14 boulevard Voltaire\n75011 Paris";
    EXPECT_EQ(rules(eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX).issues), "");

    // Only the last digit differs from the sample's IBAN, so the length and layout still fit and
    // the mod 97 checksum is what fails.
    draft.profile.payment.iban = "FR76 3000 6000 0112 3456 7890 188";
    CrossIndustryInvoiceXML result = eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX);
    EXPECT_EQ(rules(result.issues), "BT-84");
    EXPECT_EQ(result.xml, "");
}

// Infinity and NaN are no amounts at all, while 1e300 is finite but gives a tax far beyond any
// count of cents. BT-112 is expected alone even for XRechnung, although this draft also lacks the
// telephone number and buyer reference that format asks for, so unusable totals must be reported
// without the other findings.
TEST(EInvoiceFromDraft, TotalsThatAreNotAmountsAreRefusedNotWrittenAsZero) {
    for (double tax :
         {std::numeric_limits<double>::infinity(), std::numeric_limits<double>::quiet_NaN(), 1e300}) {
        InvoiceDraft draft = frenchStandardRatedDraft();
        draft.taxRatePercent = tax;
        for (EInvoiceFormat format : {EInvoiceFormat::facturX, EInvoiceFormat::xRechnung}) {
            CrossIndustryInvoiceXML result = eInvoiceXMLFromDraft(draft, format);
            EXPECT_EQ(rules(result.issues), "BT-112") << tax;
            EXPECT_EQ(result.xml, "");
        }
    }
}

} // namespace
} // namespace tallyloom
