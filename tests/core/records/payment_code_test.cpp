/*
 * Follows a payment from a typed IBAN to the text of its QR code. The IBAN test runs a table
 * through the checker and compares the problem, the validity and the hint, which must agree with
 * each other. The payload tests build a payment, encode it and compare either the whole text or
 * the reason for refusal. The last test starts from an invoice draft and so also covers which
 * fields of the draft and its profile reach the code.
 */
#include "records/epc_qr_payload.h"
#include "records/iban.h"

#include <gtest/gtest.h>

using namespace tallyloom;

// The checksum moves the first four characters to the end, reads A as 10 up to Z as 35 and needs a
// remainder of 1 modulo 97. DE89 3704 0044 0532 0130 00 becomes 370400440532013000131489, which
// leaves 1. Ending the account in 1 instead of 0 adds 1000000, which leaves 27, so the remainder
// becomes 28; swapping 89 to 98 adds 9 and gives 10.
TEST(Iban, Mod97CheckWithSpacesAndLowerCase) {
    struct Case {
        const char* name;
        const char* typed;
        // The first failing rule is the one reported. The row with a missing digit would fail the
        // checksum as well, yet must give wrongLength, so length is tested earlier. Three spaces
        // count as empty, so spaces go before the emptiness test.
        iban::IbanProblem problem;
    } cases[] = {
        {"German, grouped", "DE89 3704 0044 0532 0130 00", iban::IbanProblem::none},
        {"lower case", "de89370400440532013000", iban::IbanProblem::none},
        {"British", "GB82 WEST 1234 5698 7654 32", iban::IbanProblem::none},
        {"French with a letter", "FR14 2004 1010 0505 0001 3M02 606", iban::IbanProblem::none},
        {"Dutch", "NL91ABNA0417164300", iban::IbanProblem::none},
        {"Spanish", "ES91 2100 0418 4502 0005 1332", iban::IbanProblem::none},
        {"Italian", "IT60 X054 2811 1010 0000 0123 456", iban::IbanProblem::none},
        {"Belgian", "BE68 5390 0754 7034", iban::IbanProblem::none},
        {"shortest (Norway)", "NO93 8601 1117 947", iban::IbanProblem::none},
        {"tab and no-break space", "DE89\t3704\u00A00044 0532 0130 00", iban::IbanProblem::none},
        {"empty", "   ", iban::IbanProblem::empty},
        {"punctuation", "DE89-3704-0044-0532-0130-00", iban::IbanProblem::invalidCharacters},
        {"no country", "8937 0400 4405 3201 3000 00", iban::IbanProblem::badCountry},
        {"letters as check digits", "DEXX370400440532013000", iban::IbanProblem::badCountry},
        {"one digit missing", "DE89 3704 0044 0532 0130 0", iban::IbanProblem::wrongLength},
        {"a mistyped digit", "DE89 3704 0044 0532 0130 01", iban::IbanProblem::badChecksum},
        {"two digits swapped", "DE89 3704 0044 0532 0103 00", iban::IbanProblem::badChecksum},
        {"check digits swapped", "DE98 3704 0044 0532 0130 00", iban::IbanProblem::badChecksum},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        iban::IbanCheck result = iban::check(c.typed);
        EXPECT_EQ(result.problem, c.problem);
        EXPECT_EQ(result.valid(), c.problem == iban::IbanProblem::none);
        // A hint exists exactly when there is a problem, so a caller can show it without testing
        // validity first.
        EXPECT_EQ(iban::hint(result).empty(), result.valid());
    }
    EXPECT_EQ(iban::electronicForm(" de89 3704 0044 0532 0130 00 "), "DE89370400440532013000");
    // Groups of four are counted from the left: 22 characters give five full groups and a last one
    // of two.
    EXPECT_EQ(iban::printForm("de89370400440532013000"), "DE89 3704 0044 0532 0130 00");
    // The length in the hint leaves out the spaces: the typed text has 26 characters, 21 of them
    // without the five spaces.
    EXPECT_EQ(iban::hint(iban::check("DE89 3704 0044 0532 0130 0")),
              "IBANs from DE have 22 characters; this one has 21.");
}

// A reader finds the fields by their position, so the text is compared whole: an unused field must
// still leave its empty line, as the two before the invoice number do.
TEST(EpcQrPayload, LinesFollowTheStandardsLayout) {
    // The IBAN, BIC and currency are typed in lower case and the amount has one decimal, so the
    // expected text also proves that they are normalised: EUR1234.50, not eur1234.5.
    EpcPayment payment{"Jane Doe Design", "de89 3704 0044 0532 0130 00", "cobadeffxxx", 1234.5, "eur",
                       "INV-1001"};
    EpcPayload payload = epcQrPayload(payment);
    ASSERT_TRUE(payload.text);
    EXPECT_EQ(*payload.text,
              "BCD\n002\n1\nSCT\nCOBADEFFXXX\nJane Doe Design\nDE89370400440532013000\nEUR1234.50\n\n\n"
              "INV-1001");

    // The BIC is optional in version 002; amounts are rounded to cents first.
    payment.bic = "";
    // Half a cent becomes 0.01 and is accepted, although a plain zero is refused as out of range.
    payment.amount = 0.005;
    payload = epcQrPayload(payment);
    ASSERT_TRUE(payload.text);
    // The missing BIC shows as an empty line between SCT and the name. Dropping the line would
    // move the name into the BIC's place.
    EXPECT_EQ(*payload.text,
              "BCD\n002\n1\nSCT\n\nJane Doe Design\nDE89370400440532013000\nEUR0.01\n\n\nINV-1001");
}

// A line break left inside the name would push all later fields down by one line.
TEST(EpcQrPayload, NamesAreOneLineOfAtMostSeventyCharacters) {
    // The inner break and the two spaces after it must shrink to a single space, and the outer
    // spaces must go.
    EpcPayment payment{"  Jos\u00E9 M\u00FCller\n  Studio ", "DE89370400440532013000", "", 10, "EUR", "R 1"};
    EpcPayload payload = epcQrPayload(payment);
    ASSERT_TRUE(payload.text);
    EXPECT_NE(payload.text->find("\nJos\u00E9 M\u00FCller Studio\n"), std::string::npos);

    // This is 71 characters but 73 bytes. The limit counts characters, so one accented letter
    // stays and the line has 71 bytes; a cut after 70 bytes would split that letter.
    payment.beneficiaryName = std::string(69, 'a') + "\u00E9\u00E9";
    payload = epcQrPayload(payment);
    ASSERT_TRUE(payload.text);
    EXPECT_NE(payload.text->find("\n" + std::string(69, 'a') + "\u00E9\n"), std::string::npos);
}

// Each row spoils one field of an otherwise acceptable payment, so the expected problem has one
// possible cause.
TEST(EpcQrPayload, RefusesWhatABankAppWouldReject) {
    const EpcPayment good{"Jane Doe", "DE89370400440532013000", "COBADEFF", 100, "EUR", "INV-1"};
    struct Case {
        const char* name;
        EpcPayment payment;
        EpcProblem problem;
    } cases[] = {
        {"bad IBAN",
         {"Jane Doe", "DE89370400440532013001", "", 100, "EUR", "INV-1"},
         EpcProblem::invalidIban},
        {"bad BIC", {"Jane Doe", good.iban, "COBA1EFF", 100, "EUR", "INV-1"}, EpcProblem::invalidBic},
        {"dollars", {"Jane Doe", good.iban, "", 100, "USD", "INV-1"}, EpcProblem::notEuro},
        {"zero", {"Jane Doe", good.iban, "", 0, "EUR", "INV-1"}, EpcProblem::amountOutOfRange},
        {"negative", {"Jane Doe", good.iban, "", -5, "EUR", "INV-1"}, EpcProblem::amountOutOfRange},
        {"over the limit", {"Jane Doe", good.iban, "", 1e9, "EUR", "INV-1"}, EpcProblem::amountOutOfRange},
        {"no name", {" \n ", good.iban, "", 100, "EUR", "INV-1"}, EpcProblem::nameMissing},
        {"long remittance",
         {"Jane Doe", good.iban, "", 100, "EUR", std::string(141, 'x')},
         EpcProblem::remittanceTooLong},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EpcPayload payload = epcQrPayload(c.payment);
        // A refusal gives a reason and no text at all, so a faulty code can't be drawn by mistake.
        EXPECT_FALSE(payload.text);
        EXPECT_EQ(payload.problem, c.problem);
    }
    // The control case: the values that the rows share are accepted as they stand.
    EXPECT_TRUE(epcQrPayload(good).text);
    EpcPayment largest = good;
    // The upper limit itself is allowed, and the refused 1e9 is just one cent more. The amount
    // must also print in full, without an exponent or grouping.
    largest.amount = 999999999.99;
    ASSERT_TRUE(epcQrPayload(largest).text);
    EXPECT_NE(epcQrPayload(largest).text->find("\nEUR999999999.99\n"), std::string::npos);
}

TEST(EpcQrPayload, TheInvoicesCodeCarriesItsTotalAndNumber) {
    InvoiceProfile profile = InvoiceProfile::standard();
    profile.businessName = " Jane Doe Design ";
    profile.payment.iban = "DE89 3704 0044 0532 0130 00";
    // One hour at 100 with 19 percent tax gives the 119.00 in the code, so the amount is the total
    // and not the subtotal.
    TimeEntry work(Uuid::random(), "2026-12-01", "Acme", "Web", "", "", "", 3600, 100, "EUR", true, false,
                   std::nullopt, "manual", Instant{});
    InvoiceDraft draft("R-7", "2026-12-20", "2027-01-03", "Acme", "", "", "EUR", 19, "", {work}, profile);
    EpcPayload code = invoicePaymentCode(draft);
    ASSERT_TRUE(code.text);
    EXPECT_EQ(*code.text, "BCD\n002\n1\nSCT\n\nJane Doe Design\nDE89370400440532013000\nEUR119.00\n\n\nR-7");

    // An account holder, once set, takes the place of the business name.
    draft.profile.payment.accountHolder = "J. Doe";
    EXPECT_NE(invoicePaymentCode(draft).text->find("\nJ. Doe\n"), std::string::npos);
    draft.options.paymentQrCode = false;
    EXPECT_EQ(invoicePaymentCode(draft).problem, EpcProblem::turnedOff);
    // Turned on again so that the next refusal comes from the currency.
    draft.options.paymentQrCode = true;
    // The entry is still in EUR: the draft's own currency decides.
    draft.currency = "USD";
    EXPECT_EQ(invoicePaymentCode(draft).problem, EpcProblem::notEuro);
    // The plain profile has no account, so the plain invoice has no code.
    EXPECT_EQ(invoicePaymentCode(InvoiceDraft("R-1", "", "", "Acme", "", "", "EUR", 0, "", {work},
                                              InvoiceProfile::standard()))
                  .problem,
              EpcProblem::invalidIban);
}
