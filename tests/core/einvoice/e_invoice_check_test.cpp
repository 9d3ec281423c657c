/*
 * Checks which rules checkEInvoice reports, and in what order, for valid and deliberately broken
 * invoices. The tests start from a sample invoice that passes, change a few fields and compare the
 * joined rule names with an expected string. That works only while the samples themselves are
 * accepted, which the first test establishes. The later tests cover zero amounts, the rules that
 * XRechnung adds, the message wording and the date check.
 */
#include "einvoice/e_invoice_check.h"

#include "einvoice_fixtures.h"

#include <gtest/gtest.h>

#include <functional>

namespace tallyloom {
namespace {

// Joins the rule names with single spaces in the order reported; no issues give an empty string.
// Comparing the result therefore also catches additional, repeated or reordered issues.
std::string rules(const std::vector<EInvoiceIssue>& issues) {
    std::string out;
    for (const EInvoiceIssue& issue : issues) {
        out += (out.empty() ? "" : " ") + issue.rule;
    }
    return out;
}

TEST(EInvoiceCheck, TheSampleInvoicesBreakNoRule) {
    EXPECT_EQ(rules(checkEInvoice(testing::germanReverseChargeInvoice(), EInvoiceFormat::facturX)), "");
    EXPECT_EQ(rules(checkEInvoice(testing::frenchStandardRatedInvoice(), EInvoiceFormat::facturX)), "");
    EXPECT_EQ(rules(checkEInvoice(testing::germanPublicSectorInvoice(), EInvoiceFormat::xRechnung)), "");
}

// Each case breaks one EN 16931 rule of an otherwise valid invoice and must be refused with
// exactly that rule.
TEST(EInvoiceCheck, EachBrokenRuleIsNamed) {
    // Holds a function instead of a finished invoice, so every case builds its own fresh copy when
    // the loop reaches it and no change leaks into the next.
    struct Case {
        const char* rules;
        std::function<EInvoice()> invoice;
    };
    // The returned lambda outlives this call, so it captures change by value; a reference to the
    // parameter would dangle by the time the case runs.
    auto german = [](std::function<void(EInvoice&)> change) {
        return [change] {
            EInvoice in = testing::germanReverseChargeInvoice();
            change(in);
            return in;
        };
    };
    auto french = [](std::function<void(EInvoice&)> change) {
        return [change] {
            EInvoice in = testing::frenchStandardRatedInvoice();
            change(in);
            return in;
        };
    };
    // The French invoice without VAT, for the reason of the note.
    auto exempt = [](std::function<void(EInvoice&)> change) {
        return [change] {
            EInvoice in = testing::frenchStandardRatedInvoice();
            // Lines, breakdown and totals have to move together. If the lines alone became exempt,
            // the breakdown and sum rules would be reported as well and hide the one a case is
            // about.
            for (EInvoiceLine& line : in.lines) {
                line.category = VatCategory::exempt;
                line.vatRatePercent = Decimal{};
            }
            in.vatBreakdown = {
                {VatCategory::exempt, Decimal{}, in.lineTotal, 0, "TVA non applicable, art. 293 B"}};
            in.taxTotal = 0;
            in.grandTotal = in.amountDue = in.lineTotal;
            // Applied last, so that a case can override what was set above, for example by
            // emptying the exemption reason.
            change(in);
            return in;
        };
    };
    // The string lists everything the change sets off, not just the obvious rule. Clearing the
    // lines also leaves a breakdown basis and a line total of 855.00 with nothing to add up to
    // them, hence three names.
    const Case cases[] = {
        {"", exempt([](EInvoice&) {})},
        // Mandatory fields.
        {"BR-02", german([](EInvoice& in) { in.number = "  "; })},
        {"BR-03", german([](EInvoice& in) { in.issueDate = "2025-02-29"; })},
        {"BR-03", german([](EInvoice& in) { in.issueDate = "31.03.2025"; })},
        {"BT-9", german([](EInvoice& in) { in.dueDate = "2025-04-31"; })},
        {"BR-05", german([](EInvoice& in) { in.currency = "EURO"; })},
        {"BR-05", german([](EInvoice& in) { in.currency = "XYZ"; })},
        {"BR-06", german([](EInvoice& in) { in.seller.name = "\n"; })},
        {"BR-07", german([](EInvoice& in) { in.buyer.name = ""; })},
        {"BR-09", german([](EInvoice& in) { in.seller.address.countryCode = "de"; })},
        {"BR-11", german([](EInvoice& in) { in.buyer.address.countryCode = "QQ"; })},
        {"BR-16 BR-AE-08 BR-CO-10", german([](EInvoice& in) { in.lines.clear(); })},
        {"BR-25", german([](EInvoice& in) { in.lines[1].name = " "; })},
        {"BR-27", german([](EInvoice& in) {
             // Only the price turns negative while the line's net amount stays, and the single
             // expected rule shows that the mismatch between the two is not reported.
             in.lines[1].unitPrice = Decimal{-95, 0};
         })},
        // Periods.
        {"BR-29", german([](EInvoice& in) {
             in.servicePeriod = EInvoicePeriod{"2025-03-28", "2025-03-03"};
         })},
        {"BR-29", german([](EInvoice& in) {
             // An end without a start is reported under the same rule as a reversed period.
             in.servicePeriod = EInvoicePeriod{"", "2025-03-03"};
         })},
        {"BR-30", german([](EInvoice& in) {
             in.lines[0].period = EInvoicePeriod{"2025-03-04", "2025-03-03"};
         })},
        // Identifiers.
        {"BR-CO-09", german([](EInvoice& in) { in.seller.vatId = "123456789"; })},
        {"BR-CO-09", german([](EInvoice& in) { in.buyer.vatId = "XX12345678901"; })},
        {"BR-CO-26", french([](EInvoice& in) {
             // The tax number is enough for BR-S-02 but not for BR-CO-26. The next case makes the
             // same removals without filling it in, and both rules appear.
             in.seller.vatId = "";
             in.seller.legalRegistrationId = "";
             in.seller.taxNumber = "1234567890123";
         })},
        {"BR-CO-26 BR-S-02", french([](EInvoice& in) {
             in.seller.vatId = "";
             in.seller.legalRegistrationId = "";
         })},
        {"BR-AE-02", german([](EInvoice& in) { in.buyer.vatId = ""; })},
        {"BR-62", german([](EInvoice& in) { in.seller.electronicAddressScheme = ""; })},
        {"BR-63", german([](EInvoice& in) { in.buyer.electronicAddress = "compta@lumiere.example"; })},
        // Categories and rates.
        {"BR-S-05 BR-S-01 BR-S-08", french([](EInvoice& in) { in.lines[0].vatRatePercent = Decimal{}; })},
        {"BR-AE-05 BR-AE-01 BR-AE-08", german([](EInvoice& in) {
             // One changed rate is reported three times: for the line itself, for the breakdown
             // entries and for the taxable sum.
             in.lines[0].vatRatePercent = Decimal{19, 0};
         })},
        {"BR-AE-01", german([](EInvoice& in) { in.vatBreakdown.push_back(in.vatBreakdown[0]); })},
        {"BR-CO-18 BR-AE-01 BR-CO-14", german([](EInvoice& in) {
             // With no entries the breakdown's tax adds up to 0, so a tax total of one cent is
             // what brings in BR-CO-14; a total of 0 would still match.
             in.vatBreakdown.clear();
             in.taxTotal = 1; // keeps BR-CO-15 and BR-CO-16 out of the way
             in.grandTotal = in.amountDue = in.lineTotal + 1;
         })},
        {"BR-AE-10", german([](EInvoice& in) { in.vatBreakdown[0].exemptionReason = " "; })},
        {"BR-S-10", french([](EInvoice& in) { in.vatBreakdown[0].exemptionReason = "Exonération"; })},
        {"BR-E-10", exempt([](EInvoice& in) { in.vatBreakdown[0].exemptionReason = ""; })},
        {"BR-E-05 BR-E-01 BR-E-08", exempt([](EInvoice& in) {
             // The counterpart of the reverse charge case: an exempt line with a rate above zero
             // also upsets the breakdown and its taxable sum.
             in.lines[1].vatRatePercent = Decimal{20, 0};
         })},
        {"BR-E-02", exempt([](EInvoice& in) { in.seller.vatId = ""; })},
        {"BR-E-09 BR-CO-14", exempt([](EInvoice& in) { in.vatBreakdown[0].taxAmount = 1; })},
        // Sums and rounding.
        {"BR-S-08 BR-CO-10", french([](EInvoice& in) { in.lines[1].netAmount = 3; })},
        {"BR-S-08", french([](EInvoice& in) { in.vatBreakdown[0].taxableAmount = 20418; })},
        // 20% of 204.19 is 40.838: the truncated 40.83 is a rounding fault.
        {"BR-CO-17 BR-CO-14", french([](EInvoice& in) { in.vatBreakdown[0].taxAmount = 4083; })},
        {"BR-AE-09 BR-CO-14", german([](EInvoice& in) { in.vatBreakdown[0].taxAmount = 1; })},
        {"BR-CO-14 BR-CO-15", french([](EInvoice& in) { in.taxTotal = 4083; })},
        {"BR-CO-15 BR-CO-16", french([](EInvoice& in) { in.grandTotal = 24502; })},
        {"BR-CO-16", french([](EInvoice& in) { in.amountDue = 24500; })},
        // Payment.
        {"BR-CO-25", german([](EInvoice& in) {
             // Both ways of saying when to pay are removed while 855.00 is still due. The zero
             // amount test below removes the same two fields and expects no issue.
             in.dueDate = "";
             in.payment.terms = "";
         })},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rules);
        EXPECT_EQ(rules(checkEInvoice(c.invoice(), EInvoiceFormat::facturX)), c.rules);
    }
}

TEST(EInvoiceCheck, ZeroAmountsNeedNoTermsAndAGreekVatIdMayStartWithEL) {
    EInvoice in = testing::germanReverseChargeInvoice();
    // Greek VAT IDs begin with EL although the ISO country code is GR, so a plain country code
    // lookup would refuse this one.
    in.buyer.vatId = "EL123456789";
    in.dueDate = "";
    in.payment.terms = "";
    for (EInvoiceLine& line : in.lines) {
        line.netAmount = 0;
        line.unitPrice = Decimal{};
    }
    // Basis, line total, grand total and amount due must all follow the lines to zero, or the sum
    // rules would fire. The tax total needs no change, since reverse charge already has it at 0.
    in.vatBreakdown[0].taxableAmount = 0;
    in.lineTotal = in.grandTotal = in.amountDue = 0;
    EXPECT_EQ(rules(checkEInvoice(in, EInvoiceFormat::facturX)), "");
}

TEST(EInvoiceCheck, XRechnungAddsTheGermanRules) {
    EInvoice in = testing::frenchStandardRatedInvoice();
    EXPECT_EQ(rules(checkEInvoice(in, EInvoiceFormat::facturX)), "");
    // Three fields are emptied but eight rules come back; the others concern details the French
    // sample lacks from the start, which the Factur-X check just accepted.
    in.seller.address.city = "";
    in.buyer.address.postcode = "";
    in.payment.iban = "";
    EXPECT_EQ(rules(checkEInvoice(in, EInvoiceFormat::xRechnung)),
              "BR-DE-15 BR-DE-3 BR-DE-5 BR-DE-6 BT-34 BR-DE-9 BT-49 BR-DE-1");
    in = testing::germanPublicSectorInvoice();
    EXPECT_EQ(rules(checkEInvoice(in, EInvoiceFormat::xRechnung)), "");
    // Starting from an invoice that meets the German rules, three removals give exactly three
    // names: postcode, email and the buyer's city.
    in.seller.address.postcode = "";
    in.seller.email = "";
    in.buyer.address.city = "";
    EXPECT_EQ(rules(checkEInvoice(in, EInvoiceFormat::xRechnung)), "BR-DE-4 BR-DE-7 BR-DE-8");
    // None of them is an EN 16931 rule.
    EXPECT_EQ(rules(checkEInvoice(in, EInvoiceFormat::facturX)), "");
}

TEST(EInvoiceCheck, MessagesSayWhatToFillIn) {
    EInvoice in = testing::germanReverseChargeInvoice();
    in.seller.vatId = "";
    in.seller.taxNumber = "";
    in.buyer.address.countryCode = "";
    std::vector<EInvoiceIssue> issues = checkEInvoice(in, EInvoiceFormat::facturX);
    // Fatal because the lines below index the list. In the table above BR-AE-02 came from the
    // buyer's missing VAT ID and here it comes from the seller's, so only the message tells whose
    // is meant.
    ASSERT_EQ(rules(issues), "BR-CO-26 BR-AE-02 BR-11");
    EXPECT_EQ(issues[1].message, "Your VAT ID is missing; reverse charge needs it.");
    EXPECT_EQ(issues[2].message,
              "The client's address needs a country code (ISO 3166, for example DE or FR).");
}

TEST(EInvoiceCheck, CalendarDays) {
    // 2000 is a leap year because it is divisible by 400, whereas 1900 below is divisible by 100
    // only and has no 29 February.
    for (const char* day : {"2024-02-29", "2000-02-29", "2025-12-31", "0001-01-01"}) {
        EXPECT_TRUE(isCalendarDay(day)) << day;
    }
    // The form is as strict as the date: a month without its leading zero, a trailing space,
    // missing hyphens and an empty string are refused along with impossible days.
    for (const char* day : {"2025-02-29", "1900-02-29", "2025-13-01", "2025-00-10", "2025-04-31", "2025-4-01",
                            "2025-04-01 ", "20250401", ""}) {
        EXPECT_FALSE(isCalendarDay(day)) << day;
    }
}

} // namespace
} // namespace tallyloom
