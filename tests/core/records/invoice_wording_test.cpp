/*
 * Fixes the exact text an invoice prints in each supported language, including money, dates, hours
 * and tax labels. English is checked against the plain invoice, and the other five languages
 * against a table of locale formats and a table of phrases. The two checking functions are kept
 * apart from the tests so that they can run a second time under a German process locale, where the
 * results must be identical. A further test changes the time zone to show that a calendar date
 * does not move.
 */
#include "records/formatting.h"
#include "records/invoice_wording.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

using namespace tallyloom;

namespace {

// Named constants make the non-breaking spaces visible in the expected strings, where they would
// look like ordinary ones. They keep an amount and its symbol on one line.
constexpr const char* kNbsp = "\u00A0";
// French uses this narrower space between groups of thousands, and the ordinary non-breaking one
// before the currency symbol.
constexpr const char* kNarrowNbsp = "\u202F";

// The labels are string views; copying them into strings lets several be joined with + and
// compared in one go.
std::string s(std::string_view view) {
    return std::string(view);
}

// The English wording is the plain invoice's, character for character.
void expectEnglish() {
    const InvoiceWording& en = InvoiceWording::forLanguage(InvoiceLanguage::en);
    EXPECT_EQ(s(en.title()), "INVOICE");
    EXPECT_EQ(s(en.invoiceNumberLabel()), "INVOICE #");
    EXPECT_EQ(s(en.issueDateLabel()), "ISSUE DATE");
    EXPECT_EQ(s(en.dueDateLabel()), "DUE DATE");
    EXPECT_EQ(s(en.billToLabel()), "BILL TO");
    EXPECT_EQ(en.amountDueLabel("USD"), "AMOUNT DUE (USD)");
    EXPECT_EQ(en.summary(12.5, 7), "12.50 hrs \u00B7 7 items");
    // The singular is used for exactly one item, so zero takes the plural.
    EXPECT_EQ(en.summary(1, 1), "1.00 hrs \u00B7 1 item");
    EXPECT_EQ(en.summary(0, 0), "0.00 hrs \u00B7 0 items");
    EXPECT_EQ(s(en.dateColumn()) + "|" + s(en.descriptionColumn()) + "|" + s(en.hoursColumn()) + "|" +
                  s(en.rateColumn()) + "|" + s(en.amountColumn()),
              "DATE|PROJECT / DESCRIPTION|HOURS|RATE|AMOUNT");
    EXPECT_EQ(s(en.nonBillable()), "Non-bill");
    EXPECT_EQ(s(en.subtotalLabel()), "Subtotal");
    // A whole rate prints without decimals and any other with two, so 7.5 becomes 7.50.
    EXPECT_EQ(en.taxLabel(8), "Tax (8%)");
    EXPECT_EQ(en.taxLabel(8.25), "Tax (8.25%)");
    EXPECT_EQ(en.taxLabel(7.5), "Tax (7.50%)");
    EXPECT_EQ(en.totalLabel("EUR"), "TOTAL (EUR)");
    EXPECT_EQ(s(en.paymentNotesCaption()), "PAYMENT NOTES & TERMS");
    EXPECT_EQ(s(en.footer()), "Generated offline with Tallyloom");
    EXPECT_EQ(en.page(2), "Page 2");
    EXPECT_EQ(en.continued("INV-7", "Acme"), "INV-7 \u00B7 Acme (continued)");
    // Text supplied by the user is not searched for placeholders: a client called "{n}" prints as
    // typed. An empty number leaves the separator in place.
    EXPECT_EQ(en.continued("", "{n}"), " \u00B7 {n} (continued)");
    EXPECT_EQ(en.documentTitle("INV-1001"), "Invoice INV-1001");
    EXPECT_EQ(s(en.invoiceFallbackName()) + "|" + s(en.businessNameFallback()) + "|" + s(en.clientFallback()),
              "Invoice|Your Business Name|Client");
    EXPECT_EQ(en.money(1234.5, "usd"), Formatting::money(1234.5, "usd"));
    // The minus sign stands between the symbol and the digits, not in front of the symbol.
    EXPECT_EQ(en.money(-42, "EUR"), "\u20AC-42.00");
    EXPECT_EQ(en.date("2026-12-20"), "2026-12-20");
    EXPECT_EQ(en.hours(12.3456), "12.35");
    EXPECT_EQ(en.servicePeriodLine({"2026-12-01", "2026-12-20"}),
              "Service period 2026-12-01 \u2013 2026-12-20");
    EXPECT_EQ(en.roundingNote(TimeRounding::upTo15), "Time rounded up to 15 min per entry");
    // Without rounding there is nothing to explain, so the note is empty and no line needs
    // printing.
    EXPECT_EQ(en.roundingNote(TimeRounding::none), "");
    EXPECT_EQ(en.moreNotes(3), "\u2026and 3 more");
}

// The comment beside each field gives the input that must produce it; expectLocaleFormats passes
// exactly these values.
struct LocaleCase {
    const char* name;
    InvoiceLanguage language;
    std::string money;       // 1234.5 EUR
    std::string largeMoney;  // -1234567.891 EUR
    std::string dollars;     // 80 USD
    std::string date;        // 2026-12-20
    std::string hours;       // 12.5
    std::string tax;         // 19 %
    std::string fractionTax; // 8.25 %
};

// The table is built on first use and lives until the program ends, so the returned reference
// stays valid for the callers.
const std::vector<LocaleCase>& localeCases() {
    // The languages differ in more than separators. Spanish leaves a four-digit amount ungrouped
    // (1234,50) but groups a longer one, Dutch puts the symbol first and the minus after it, and
    // the dollar appears as $, $US, US$ or USD. German, French and Spanish set a space before the
    // percent sign; Italian and Dutch do not.
    static const std::vector<LocaleCase> cases{
        {"German", InvoiceLanguage::de, std::string("1.234,50") + kNbsp + "\u20AC",
         std::string("-1.234.567,89") + kNbsp + "\u20AC", std::string("80,00") + kNbsp + "$", "20.12.2026",
         "12,50", std::string("USt. (19") + kNbsp + "%)", std::string("USt. (8,25") + kNbsp + "%)"},
        {"French", InvoiceLanguage::fr, std::string("1") + kNarrowNbsp + "234,50" + kNbsp + "\u20AC",
         std::string("-1") + kNarrowNbsp + "234" + kNarrowNbsp + "567,89" + kNbsp + "\u20AC",
         std::string("80,00") + kNbsp + "$US", "20/12/2026", "12,50", std::string("TVA (19") + kNbsp + "%)",
         std::string("TVA (8,25") + kNbsp + "%)"},
        {"Spanish", InvoiceLanguage::es, std::string("1234,50") + kNbsp + "\u20AC",
         std::string("-1.234.567,89") + kNbsp + "\u20AC", std::string("80,00") + kNbsp + "US$", "20/12/2026",
         "12,50", std::string("IVA (19") + kNbsp + "%)", std::string("IVA (8,25") + kNbsp + "%)"},
        {"Italian", InvoiceLanguage::it, std::string("1.234,50") + kNbsp + "\u20AC",
         std::string("-1.234.567,89") + kNbsp + "\u20AC", std::string("80,00") + kNbsp + "USD", "20/12/2026",
         "12,50", "IVA (19%)", "IVA (8,25%)"},
        {"Dutch", InvoiceLanguage::nl, std::string("\u20AC") + kNbsp + "1.234,50",
         std::string("\u20AC") + kNbsp + "-1.234.567,89", std::string("US$") + kNbsp + "80,00", "20-12-2026",
         "12,50", "BTW (19%)", "BTW (8,25%)"},
    };
    return cases;
}

void expectLocaleFormats() {
    for (const LocaleCase& c : localeCases()) {
        SCOPED_TRACE(c.name);
        const InvoiceWording& w = InvoiceWording::forLanguage(c.language);
        EXPECT_EQ(w.money(1234.5, "EUR"), c.money);
        // Covers three things at once: two thousands groups, rounding of .891 to two decimals, and
        // a currency code given in lower case.
        EXPECT_EQ(w.money(-1234567.891, "eur"), c.largeMoney);
        EXPECT_EQ(w.money(80, "USD"), c.dollars);
        EXPECT_EQ(w.date("2026-12-20"), c.date);
        EXPECT_EQ(w.hours(12.5), c.hours);
        EXPECT_EQ(w.taxLabel(19), c.tax);
        EXPECT_EQ(w.taxLabel(8.25), c.fractionTax);
        // A typed date that is not a calendar day prints as typed; so does an impossible day.
        EXPECT_EQ(w.date("end of month"), "end of month");
        EXPECT_EQ(w.date("2026-02-30"), "2026-02-30");
        // Days far from today and before the Gregorian change-over stay the same day.
        EXPECT_NE(w.date("1500-03-01").find("1500"), std::string::npos);
        // This day lies past January 2038, where a signed 32-bit count of seconds since 1970 runs
        // out. Neither the year nor the month contains 28, so a match can come from the day alone.
        EXPECT_NE(w.date("2038-03-28").find("28"), std::string::npos);
    }
}

} // namespace

TEST(InvoiceWording, EnglishIsThePlainInvoiceExactly) {
    expectEnglish();
}

TEST(InvoiceWording, MoneyDatesAndNumbersFollowTheInvoiceLocale) {
    expectLocaleFormats();
}

TEST(InvoiceWording, FormatsIgnoreTheProcessLocale) {
    // The same expectations run while the German locale is in effect. A formatter that took its
    // decimal separator from the process would now print 12,50 in the English summary.
    tallyloom::testing::ScopedGermanLocale german;
    TALLYLOOM_REQUIRE_GERMAN_LOCALE(german);
    expectEnglish();
    expectLocaleFormats();
}

TEST(InvoiceWording, DatesDoNotShiftWithTheTimeZone) {
    // The first two zones lie 14 hours ahead of UTC and 11 hours behind it, so converting a date
    // through local time could land on a neighboring day. Berlin is there for 2026-03-29, the day
    // its clocks go forward.
    for (const char* zone : {"Pacific/Kiritimati", "Pacific/Pago_Pago", "Europe/Berlin"}) {
        SCOPED_TRACE(zone);
        tallyloom::testing::ScopedTimeZone tz(zone);
        EXPECT_EQ(InvoiceWording::forLanguage(InvoiceLanguage::de).date("2026-03-29"), "29.03.2026");
        // On the first of January a slip of one day backwards would change the month and the year
        // as well.
        EXPECT_EQ(InvoiceWording::forLanguage(InvoiceLanguage::nl).date("2026-01-01"), "01-01-2026");
    }
}

TEST(InvoiceWording, EveryLanguageHasEveryTextInItsOwnTerms) {
    // taxWord is just the beginning of the tax label, and the other texts are compared in full.
    // French keeps the singular for zero, "0 prestation", where the other four languages use the
    // plural.
    struct Case {
        InvoiceLanguage language;
        const char* title;
        const char* taxWord;
        const char* servicePeriod;
        const char* summaryOne;
        const char* summaryZero;
        const char* page;
        const char* continued;
    } cases[] = {
        {InvoiceLanguage::de, "RECHNUNG", "USt.", "Leistungszeitraum 01.12.2026 \u2013 20.12.2026",
         "1,00 Std. \u00B7 1 Position", "0,00 Std. \u00B7 0 Positionen", "Seite 2",
         "R-7 \u00B7 Acme (Fortsetzung)"},
        {InvoiceLanguage::fr, "FACTURE", "TVA", "P\u00E9riode de prestation du 01/12/2026 au 20/12/2026",
         "1,00 h \u00B7 1 prestation", "0,00 h \u00B7 0 prestation", "Page 2", "R-7 \u00B7 Acme (suite)"},
        {InvoiceLanguage::es, "FACTURA", "IVA", "Periodo de prestaci\u00F3n del 01/12/2026 al 20/12/2026",
         "1,00 h \u00B7 1 concepto", "0,00 h \u00B7 0 conceptos", "P\u00E1gina 2",
         "R-7 \u00B7 Acme (continuaci\u00F3n)"},
        {InvoiceLanguage::it, "FATTURA", "IVA", "Periodo della prestazione dal 01/12/2026 al 20/12/2026",
         "1,00 ore \u00B7 1 voce", "0,00 ore \u00B7 0 voci", "Pagina 2", "R-7 \u00B7 Acme (segue)"},
        {InvoiceLanguage::nl, "FACTUUR", "BTW", "Prestatieperiode 01-12-2026 t/m 20-12-2026",
         "1,00 uur \u00B7 1 regel", "0,00 uur \u00B7 0 regels", "Pagina 2", "R-7 \u00B7 Acme (vervolg)"},
    };
    const std::string english = InvoiceWording::forLanguage(InvoiceLanguage::en).footer().data();
    for (const Case& c : cases) {
        SCOPED_TRACE(rawValue(c.language));
        const InvoiceWording& w = InvoiceWording::forLanguage(c.language);
        EXPECT_EQ(w.language(), c.language);
        EXPECT_EQ(s(w.title()), c.title);
        // rfind with position 0 can match at the start and nowhere else, so this checks for a
        // prefix without scanning the whole label.
        EXPECT_EQ(w.taxLabel(19).rfind(c.taxWord, 0), 0u);
        EXPECT_EQ(w.servicePeriodLine({"2026-12-01", "2026-12-20"}), c.servicePeriod);
        EXPECT_EQ(w.summary(1, 1), c.summaryOne);
        EXPECT_EQ(w.summary(0, 0), c.summaryZero);
        EXPECT_EQ(w.page(2), c.page);
        EXPECT_EQ(w.continued("R-7", "Acme"), c.continued);
        // The note has to cite Article 196 of Directive 2006/112, the EU rule behind the reverse
        // charge. The search stops at the slash because the letters after it depend on the
        // language.
        EXPECT_NE(w.reverseChargeNote().find("196"), std::string_view::npos);
        EXPECT_NE(w.reverseChargeNote().find("2006/112/"), std::string_view::npos);
        EXPECT_NE(w.roundingNote(TimeRounding::upTo15).find("15"), std::string::npos);
        EXPECT_NE(w.moreNotes(3).find("3"), std::string::npos);
        EXPECT_EQ(w.moreNotes(3).rfind("\u2026", 0), 0u);
        // No text is left empty or in English.
        for (std::string_view text : {w.title(),
                                      w.invoiceNumberLabel(),
                                      w.issueDateLabel(),
                                      w.dueDateLabel(),
                                      w.servicePeriodLabel(),
                                      w.billToLabel(),
                                      w.senderVatIdLabel(),
                                      w.taxNumberLabel(),
                                      w.clientVatIdLabel(),
                                      w.buyerReferenceLabel(),
                                      w.dateColumn(),
                                      w.descriptionColumn(),
                                      w.hoursColumn(),
                                      w.rateColumn(),
                                      w.amountColumn(),
                                      w.nonBillable(),
                                      w.subtotalLabel(),
                                      w.paymentNotesCaption(),
                                      w.ibanLabel(),
                                      w.bicLabel(),
                                      w.accountHolderLabel(),
                                      w.scanToPay(),
                                      w.reverseChargeNote(),
                                      w.footer(),
                                      w.invoiceFallbackName(),
                                      w.businessNameFallback(),
                                      w.clientFallback()}) {
            EXPECT_FALSE(text.empty());
        }
        // The footer stands in for the comparison with English. Short texts may coincide between
        // languages, as "Page 2" does in French.
        EXPECT_NE(s(w.footer()), english);
        // The currency code stays in parentheses in each language, as it does in English.
        EXPECT_NE(w.amountDueLabel("EUR").find("(EUR)"), std::string::npos);
        EXPECT_NE(w.totalLabel("EUR").find("(EUR)"), std::string::npos);
        EXPECT_NE(w.documentTitle("R-7").find("R-7"), std::string::npos);
    }
    EXPECT_EQ(s(InvoiceWording::forLanguage(InvoiceLanguage::de).invoiceNumberLabel()), "RECHNUNGSNR.");
    // The word after the number is inflected as well: one note left out reads "autre", two read
    // "autres".
    EXPECT_EQ(InvoiceWording::forLanguage(InvoiceLanguage::fr).moreNotes(1), "\u2026et 1 autre");
    EXPECT_EQ(InvoiceWording::forLanguage(InvoiceLanguage::fr).moreNotes(2), "\u2026et 2 autres");
}
