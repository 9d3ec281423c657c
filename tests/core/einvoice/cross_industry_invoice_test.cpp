/*
 * Runs sample invoices from the fixtures through writeCrossIndustryInvoice and checks the XML that
 * comes out. The tests for valid invoices go through writtenXml, validate the result against the
 * Factur-X schema and then read single values back by path. Where an attribute such as a unit,
 * scheme or currency matters, they search the raw text instead. Two further tests cover the
 * opposite direction: a document damaged on purpose must fail the schema check, and an invoice
 * that breaks rules must yield issues and no XML. The expected amounts depend on the fixture data,
 * so a change to a sample invoice has to be carried over here.
 */
#include "einvoice/cross_industry_invoice.h"

#include "einvoice_fixtures.h"

#include <gtest/gtest.h>

namespace tallyloom {
namespace {

using testing::xpathString;

// Each issue becomes a non-fatal failure that carries its rule and message, so a refused invoice
// is explained by name before the schema and path checks fail on the missing XML. Use it only
// where no issue is expected.
std::string writtenXml(const EInvoice& invoice, EInvoiceFormat format) {
    CrossIndustryInvoiceXML result = writeCrossIndustryInvoice(invoice, format);
    for (const EInvoiceIssue& issue : result.issues) {
        ADD_FAILURE() << issue.rule << ": " << issue.message;
    }
    return result.xml;
}

TEST(CrossIndustryInvoice, GermanReverseChargeInvoicePassesTheFacturXSchema) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    std::string xml = writtenXml(testing::germanReverseChargeInvoice(), EInvoiceFormat::facturX);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");

    EXPECT_EQ(xpathString(xml, "CrossIndustryInvoice/ExchangedDocumentContext/"
                               "GuidelineSpecifiedDocumentContextParameter/ID"),
              kFacturXEN16931Guideline);
    const std::string settlement =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/";
    // Under reverse charge the seller bills no VAT: the tax amount is 0.00 on a basis of 855.00,
    // and so the amount due further down is again 855.00.
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/CategoryCode"), "AE");
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/ExemptionReasonCode"), "VATEX-EU-AE");
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/CalculatedAmount"), "0.00");
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/BasisAmount"), "855.00");
    EXPECT_EQ(xpathString(xml, settlement + "SpecifiedTradeSettlementPaymentMeans/TypeCode"), "58");
    EXPECT_EQ(xpathString(
                  xml, settlement +
                           "SpecifiedTradeSettlementPaymentMeans/PayeePartyCreditorFinancialAccount/IBANID"),
              "DE89370400440532013000");
    // Dates are written without hyphens, although the invoice itself holds them as 2025-03-03;
    // isCalendarDay refuses the compact form as input.
    EXPECT_EQ(xpathString(xml, settlement + "BillingSpecifiedPeriod/StartDateTime/DateTimeString"),
              "20250303");
    EXPECT_EQ(xpathString(xml, settlement + "SpecifiedTradePaymentTerms/DueDateDateTime/DateTimeString"),
              "20250430");
    EXPECT_EQ(
        xpathString(xml, settlement + "SpecifiedTradeSettlementHeaderMonetarySummation/DuePayableAmount"),
        "855.00");
    const std::string agreement =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/";
    EXPECT_EQ(xpathString(xml, agreement + "BuyerTradeParty/SpecifiedTaxRegistration/ID"), "FR12345678901");
    EXPECT_EQ(xpathString(xml, agreement + "SellerTradeParty/PostalTradeAddress/CountryID"), "DE");
    const std::string line =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/";
    EXPECT_EQ(xpathString(xml, line + "SpecifiedLineTradeDelivery/BilledQuantity"), "1.5");
    EXPECT_EQ(xpathString(xml, line + "SpecifiedTradeProduct/Name"), "Website — Design");
    // The path lookup above compares only the element's text, so the unit code is checked in the
    // raw XML. This also pins the ram prefix and the exact spelling of the element.
    EXPECT_NE(xml.find("<ram:BilledQuantity unitCode=\"HUR\">1.5</ram:BilledQuantity>"), std::string::npos);
    EXPECT_NE(xml.find("<ram:ID schemeID=\"FC\">30/123/45678</ram:ID>"), std::string::npos);
}

TEST(CrossIndustryInvoice, FrenchStandardRatedInvoicePassesTheFacturXSchema) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    std::string xml = writtenXml(testing::frenchStandardRatedInvoice(), EInvoiceFormat::facturX);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");

    const std::string settlement =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeSettlement/";
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/CategoryCode"), "S");
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/RateApplicablePercent"), "20");
    // 20% of 204.19 is 40.838, which rounds to 40.84; the grand total below is then 204.19 + 40.84
    // = 245.03.
    EXPECT_EQ(xpathString(xml, settlement + "ApplicableTradeTax/CalculatedAmount"), "40.84");
    const std::string sums = settlement + "SpecifiedTradeSettlementHeaderMonetarySummation/";
    EXPECT_EQ(xpathString(xml, sums + "LineTotalAmount"), "204.19");
    EXPECT_EQ(xpathString(xml, sums + "TaxBasisTotalAmount"), "204.19");
    EXPECT_EQ(xpathString(xml, sums + "TaxTotalAmount"), "40.84");
    EXPECT_EQ(xpathString(xml, sums + "GrandTotalAmount"), "245.03");
    EXPECT_NE(xml.find("<ram:TaxTotalAmount currencyID=\"EUR\">40.84</ram:TaxTotalAmount>"),
              std::string::npos);
    // Unit prices and quantities are exact decimals without padding, so 87.5 stays 87.5, whereas
    // money totals keep two places. The quantity 0.0003 is what one second of work gives in hours,
    // and it must appear in full, neither rounded to zero nor written with an exponent.
    EXPECT_NE(xml.find("<ram:ChargeAmount>87.5</ram:ChargeAmount>"), std::string::npos);
    EXPECT_NE(xml.find("<ram:BilledQuantity unitCode=\"HUR\">0.0003</ram:BilledQuantity>"),
              std::string::npos);
    // No payment terms text for an exemption the invoice does not have.
    EXPECT_EQ(xml.find("ExemptionReason"), std::string::npos);
}

// The same writer serves both formats, and the format argument decides which guideline the
// document names. The sample must satisfy the additional German rules too, or writtenXml reports
// them as failures.
TEST(CrossIndustryInvoice, XRechnungNamesItsGuidelineAndLeitwegIdAndPassesTheSchema) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    std::string xml = writtenXml(testing::germanPublicSectorInvoice(), EInvoiceFormat::xRechnung);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");

    const std::string context = "CrossIndustryInvoice/ExchangedDocumentContext/";
    EXPECT_EQ(xpathString(xml, context + "GuidelineSpecifiedDocumentContextParameter/ID"),
              kXRechnung30Guideline);
    EXPECT_EQ(xpathString(xml, context + "BusinessProcessSpecifiedDocumentContextParameter/ID"),
              "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");
    const std::string agreement =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/";
    EXPECT_EQ(xpathString(xml, agreement + "BuyerReference"), "991-12345-67");
    // The identifier is expected twice: as the buyer reference above and here as an electronic
    // address, where the scheme attribute has to accompany it.
    EXPECT_NE(xml.find("<ram:URIID schemeID=\"0204\">991-12345-67</ram:URIID>"), std::string::npos);
    EXPECT_EQ(xpathString(xml, agreement +
                                   "SellerTradeParty/DefinedTradeContact/TelephoneUniversalCommunication/"
                                   "CompleteNumber"),
              "+49 30 1234567");
}

TEST(CrossIndustryInvoice, UserTextStaysTextWhateverItHolds) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    EInvoice in = testing::frenchStandardRatedInvoice();
    // Markup that would close the element and open a forged one, a quote for attributes, control
    // characters XML forbids, a carriage return and a byte that is not UTF-8.
    in.buyer.name = "</ram:Name><ram:Name>Forged & \"Co\" 'SA'";
    // The space after each hex escape matters to the compiler: an escape takes in as many hex
    // digits as follow, so a letter from a to f directly behind it would become part of the byte.
    in.lines[0].description = std::string("Bell\x07 and\x1b escape\r\nnext line \xff end");
    in.currency = "EUR";
    std::string xml = writtenXml(in, EInvoiceFormat::facturX);
    EXPECT_EQ(testing::schemaErrors(xml, *schema), "");

    const std::string agreement =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/ApplicableHeaderTradeAgreement/";
    // The value is read back from the XML, so equality shows that the whole string arrived as the
    // text of one Name element and that no second element was opened.
    EXPECT_EQ(xpathString(xml, agreement + "BuyerTradeParty/Name"),
              "</ram:Name><ram:Name>Forged & \"Co\" 'SA'");
    const std::string line =
        "CrossIndustryInvoice/SupplyChainTradeTransaction/IncludedSupplyChainTradeLineItem/";
    // The two control characters are dropped, and the invalid byte becomes U+FFFD, the three bytes
    // EF BF BD. XML parsers turn a literal CR LF into a single LF, so the carriage return survives
    // reading only if it was written as a character reference.
    EXPECT_EQ(xpathString(xml, line + "SpecifiedTradeProduct/Description"),
              "Bell and escape\r\nnext line \xEF\xBF\xBD end");
}

// Proves that schemaErrors can fail. Without this test, a check that returned an empty string for
// every input would let all the schema tests pass.
TEST(CrossIndustryInvoice, TheSchemaCheckRefusesAnInvoiceWithoutItsTypeCode) {
    TALLYLOOM_REQUIRE_FACTURX_SCHEMA(schema);
    std::string xml = writtenXml(testing::frenchStandardRatedInvoice(), EInvoiceFormat::facturX);
    std::size_t typeCode = xml.find("<ram:TypeCode>380</ram:TypeCode>");
    // Has to be fatal: erase throws std::out_of_range when the position is npos.
    ASSERT_NE(typeCode, std::string::npos);
    xml.erase(typeCode, std::string_view("<ram:TypeCode>380</ram:TypeCode>").size());
    EXPECT_NE(testing::schemaErrors(xml, *schema).find("TypeCode"), std::string::npos);
}

// Calls the writer directly because writtenXml would turn the expected issues into test failures.
// No schema is needed, as there is no document to validate.
TEST(CrossIndustryInvoice, AnInvoiceThatBreaksARuleGivesNoXmlButTheList) {
    EInvoice in = testing::germanReverseChargeInvoice();
    in.seller.address.countryCode = "";
    in.buyer.vatId = "";
    CrossIndustryInvoiceXML result = writeCrossIndustryInvoice(in, EInvoiceFormat::facturX);
    EXPECT_FALSE(result.ok());
    EXPECT_EQ(result.xml, "");
    // Stops the test before the indexing below if the count differs. The order is part of the
    // expectation: the seller's country comes before the reverse charge rule.
    ASSERT_EQ(result.issues.size(), 2u);
    EXPECT_EQ(result.issues[0].rule, "BR-09");
    EXPECT_EQ(result.issues[1].rule, "BR-AE-02");
}

} // namespace
} // namespace tallyloom
