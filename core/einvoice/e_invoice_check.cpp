/*
 * Tests an invoice against the e-invoice rules and returns one issue, a rule id with a message for
 * the user, for each breach it reports; an empty list means it passed. checkEInvoice builds a
 * Checker for one invoice and format, and run calls the rule groups in a fixed order, which is
 * also the order of the issues. The groups append to one shared list and carry on after a breach,
 * so a single call can report several problems. Amounts are recomputed in whole cents and compared
 * with the stated ones without correcting the invoice.
 */
#include "einvoice/e_invoice_check.h"

#include "records/calendar_day.h"
#include "records/text.h"

#include <unicode/ucurr.h>
#include <unicode/uenum.h>
#include <unicode/uloc.h>

#include <set>

namespace tallyloom {
namespace {

// Used where a field must have real content: text that trims to nothing counts as missing. Checks
// that call empty() instead treat such text as present.
bool blank(std::string_view text) {
    return text::trimWhiteSpace(text).empty();
}

// Accepts ASCII capitals only and counts bytes, so "de" fails and so does a two-byte accented
// letter.
bool upperLetters(std::string_view text, std::size_t count) {
    if (text.size() != count) {
        return false;
    }
    for (char c : text) {
        if (c < 'A' || c > 'Z') {
            return false;
        }
    }
    return true;
}

const std::set<std::string, std::less<>>& currencyCodes() {
    // Built on first use and kept for the life of the process. The transparent std::less<> lets a
    // string_view be looked up without making a string.
    static const std::set<std::string, std::less<>> codes = [] {
        std::set<std::string, std::less<>> all;
        UErrorCode status = U_ZERO_ERROR;
        UEnumeration* list = ucurr_openISOCurrencies(UCURR_ALL, &status);
        if (U_FAILURE(status)) {
            // If ICU cannot open its list, the set stays empty, and isCurrencyCode then rejects
            // every currency.
            return all;
        }
        int32_t length = 0;
        while (const char* code = uenum_next(list, &length, &status)) {
            if (U_FAILURE(status)) {
                break;
            }
            all.emplace(code, static_cast<std::size_t>(length));
        }
        uenum_close(list);
        return all;
    }();
    return codes;
}

// Holds the invoice by reference, so the invoice must outlive the Checker. Nothing here changes
// it; the issue list is the only state that grows.
class Checker {
public:
    Checker(const EInvoice& invoice, EInvoiceFormat format)
        : in_(invoice)
        , format_(format) {}

    std::vector<EInvoiceIssue> run() {
        header();
        parties();
        lines();
        vat();
        totals();
        payment();
        // The list is moved out, so a Checker is good for one run.
        return std::move(issues_);
    }

private:
    const EInvoice& in_;
    EInvoiceFormat format_;
    std::vector<EInvoiceIssue> issues_;

    bool xRechnung() const { return format_ == EInvoiceFormat::xRechnung; }

    void add(std::string rule, std::string message) {
        issues_.push_back({std::move(rule), std::move(message)});
    }

    // Looks at the lines only. A category that appears just in the VAT breakdown does not trigger
    // the party rules that depend on it.
    bool uses(VatCategory category) const {
        for (const EInvoiceLine& line : in_.lines) {
            if (line.category == category) {
                return true;
            }
        }
        return false;
    }

    void header() {
        if (blank(in_.number)) {
            add("BR-02", "The invoice number is missing.");
        }
        if (!isCalendarDay(in_.issueDate)) {
            add("BR-03", "The issue date is not a calendar day (YYYY-MM-DD).");
        }
        // An empty due date is allowed here; payment() then asks for payment terms if an amount is
        // due.
        if (!in_.dueDate.empty() && !isCalendarDay(in_.dueDate)) {
            add("BT-9", "The due date is not a calendar day (YYYY-MM-DD).");
        }
        if (!isCurrencyCode(in_.currency)) {
            add("BR-05", "The currency \"" + in_.currency + "\" is not an ISO 4217 code.");
        }
        if (in_.servicePeriod) {
            period(*in_.servicePeriod, "BR-29", "The service period");
        }
        if (xRechnung() && blank(in_.buyerReference)) {
            add("BR-DE-15", "The client's Leitweg-ID (buyer reference) is missing.");
        }
    }

    // Serves both the invoice period and the line periods; the caller supplies the rule id and the
    // subject of the sentence.
    void period(const EInvoicePeriod& p, const char* rule, const std::string& what) {
        bool startOk = isCalendarDay(p.start);
        bool endOk = isCalendarDay(p.end);
        if (!startOk || !endOk) {
            // Year, month and day are zero-padded and in that order, so comparing the strings
            // compares the days. This holds only once both ends have parsed, hence the else. A
            // period that starts and ends on the same day passes.
            add(rule, what + " does not run between two calendar days (YYYY-MM-DD).");
        } else if (p.end < p.start) {
            add(rule, what + " ends before it starts.");
        }
    }

    // The country code is required in both formats, city and postcode only for XRechnung. The
    // seller flag picks the rule id and the wording, as each side has its own rules.
    void address(const EInvoiceParty& party, bool seller) {
        const std::string whose = seller ? "Your" : "The client's";
        if (!isCountryCode(party.address.countryCode)) {
            add(seller ? "BR-09" : "BR-11",
                whose + " address needs a country code (ISO 3166, for example DE or FR).");
        }
        if (xRechnung()) {
            if (blank(party.address.city)) {
                add(seller ? "BR-DE-3" : "BR-DE-8", whose + " address needs a city.");
            }
            if (blank(party.address.postcode)) {
                add(seller ? "BR-DE-4" : "BR-DE-9", whose + " address needs a postcode.");
            }
        }
    }

    void vatIdPrefix(const std::string& vatId, const std::string& whose) {
        if (vatId.empty()) {
            return;
        }
        // substr from position 0 does not throw on a shorter text; a one-character ID yields a
        // one-character prefix, which fails the length test in isCountryCode. Only the prefix is
        // examined, not the rest of the ID.
        std::string_view prefix = std::string_view(vatId).substr(0, 2);
        // Greek VAT IDs start with EL, although the ISO country code is GR, so EL has to be let
        // through separately.
        if (!(prefix == "EL" || isCountryCode(prefix))) {
            add("BR-CO-09", whose + " VAT ID \"" + vatId + "\" does not start with a country code.");
        }
    }

    void parties() {
        const EInvoiceParty& seller = in_.seller;
        const EInvoiceParty& buyer = in_.buyer;
        if (blank(seller.name)) {
            add("BR-06", "Your business name is missing.");
        }
        address(seller, true);
        vatIdPrefix(seller.vatId, "Your");
        // The tax number is deliberately not part of this test, while anyTaxId below accepts it. A
        // seller with only a tax number therefore gets this issue but not the BR-S-02 or BR-E-02
        // one.
        if (blank(seller.vatId) && blank(seller.legalRegistrationId)) {
            add("BR-CO-26",
                "Your VAT ID (or a company registration number) is missing: a tax number alone does not "
                "identify you in an e-invoice.");
        }
        bool anyTaxId = !blank(seller.vatId) || !blank(seller.taxNumber);
        if (!anyTaxId && (uses(VatCategory::standard) || uses(VatCategory::exempt))) {
            // With both standard and exempt lines on the invoice, only the standard rule is
            // reported.
            add(uses(VatCategory::standard) ? "BR-S-02" : "BR-E-02", "Your VAT ID or tax number is missing.");
        }
        // Both sides are tested under the same id, so BR-AE-02 can appear twice in the result. For
        // the client, a company register number is accepted in place of the VAT ID.
        if (uses(VatCategory::reverseCharge)) {
            if (!anyTaxId) {
                add("BR-AE-02", "Your VAT ID is missing; reverse charge needs it.");
            }
            if (blank(buyer.vatId) && blank(buyer.legalRegistrationId)) {
                add("BR-AE-02", "The client's VAT ID is missing; reverse charge needs it.");
            }
        }
        // A given address without a scheme is an issue in both formats; having no address at all
        // is one only for XRechnung, further down.
        if (!seller.electronicAddress.empty() && seller.electronicAddressScheme.empty()) {
            add("BR-62", "Your electronic address has no scheme.");
        }
        if (xRechnung()) {
            if (blank(seller.contactName)) {
                add("BR-DE-5", "A contact name for you is missing.");
            }
            if (blank(seller.phone)) {
                add("BR-DE-6",
                    "Your telephone number is missing: add a line such as \"Tel. +49 30 1234567\" to "
                    "your address.");
            }
            if (blank(seller.email)) {
                add("BR-DE-7", "Your e-mail address is missing.");
            }
            if (blank(seller.electronicAddress)) {
                add("BT-34", "Your electronic address (e-mail) is missing.");
            }
        }

        if (blank(buyer.name)) {
            add("BR-07", "The client's name is missing.");
        }
        address(buyer, false);
        vatIdPrefix(buyer.vatId, "The client's");
        if (!buyer.electronicAddress.empty() && buyer.electronicAddressScheme.empty()) {
            add("BR-63", "The client's electronic address has no scheme.");
        }
        if (xRechnung() && blank(buyer.electronicAddress)) {
            add("BT-49", "The client's electronic address (Leitweg-ID or e-mail) is missing.");
        }
    }

    void lines() {
        if (in_.lines.empty()) {
            add("BR-16", "The invoice has no lines.");
        }
        for (std::size_t i = 0; i < in_.lines.size(); ++i) {
            const EInvoiceLine& line = in_.lines[i];
            // Messages count lines from 1, the index from 0.
            std::string which = "Line " + std::to_string(i + 1);
            if (blank(line.name)) {
                add("BR-25", which + " has no name (project or task).");
            }
            if (line.unitPrice.isNegative()) {
                add("BR-27", which + " has a negative price.");
            }
            switch (line.category) {
            case VatCategory::standard:
                // Decimal{} is zero, so this demands a rate strictly above 0: a standard line at
                // 0% or at a negative rate is reported.
                if (!(Decimal{} < line.vatRatePercent)) {
                    add("BR-S-05", which + " is standard-rated but its VAT rate is not above 0.");
                }
                break;
            case VatCategory::reverseCharge:
                if (!line.vatRatePercent.isZero()) {
                    add("BR-AE-05", which + " is reverse-charged but has a VAT rate.");
                }
                break;
            case VatCategory::exempt:
                if (!line.vatRatePercent.isZero()) {
                    add("BR-E-05", which + " is VAT-exempt but has a VAT rate.");
                }
                break;
            }
            if (line.period) {
                period(*line.period, "BR-30", which + "'s period");
            }
        }
    }

    // Chooses among the three ids of one rule by VAT category, so the breakdown checks can be
    // written once for all categories.
    static const char* ruleFor(VatCategory category, const char* standard, const char* reverse,
                               const char* exempt) {
        switch (category) {
        case VatCategory::standard:
            return standard;
        case VatCategory::reverseCharge:
            return reverse;
        case VatCategory::exempt:
            return exempt;
        }
        return standard;
    }

    void vat() {
        if (in_.vatBreakdown.empty()) {
            add("BR-CO-18", "The invoice has no VAT breakdown.");
        }
        // Every category of a line needs its row: exactly one for AE and E, one per rate for S.
        for (const EInvoiceLine& line : in_.lines) {
            int rows = 0;
            for (const EInvoiceVatBreakdown& row : in_.vatBreakdown) {
                // Rates are compared by value, not by scale, so a row at 19.00 matches a line at
                // 19.
                rows += row.category == line.category && row.ratePercent == line.vatRatePercent ? 1 : 0;
            }
            if (rows != 1) {
                add(ruleFor(line.category, "BR-S-01", "BR-AE-01", "BR-E-01"),
                    std::string("The VAT breakdown has ") + (rows == 0 ? "no" : "more than one") +
                        " row for the " + vatCategoryCode(line.category) + " " + line.vatRatePercent.text() +
                        "% lines.");
                // Stops at the first line without exactly one row. Otherwise ten lines at the same
                // missing rate would give ten identical messages; the price is that a second
                // missing rate shows up only after the first is settled.
                break;
            }
        }
        for (const EInvoiceVatBreakdown& row : in_.vatBreakdown) {
            std::string which =
                std::string("VAT ") + vatCategoryCode(row.category) + " " + row.ratePercent.text() + "%";
            // Lines of 100.00 and 50.50 at 19% add up to 15050 cents, which the row must state as
            // its taxable amount. A row no line belongs to has the sum 0 and is reported unless
            // its amount is 0 too.
            Cents sum = 0;
            for (const EInvoiceLine& line : in_.lines) {
                if (line.category == row.category && line.vatRatePercent == row.ratePercent) {
                    sum += line.netAmount;
                }
            }
            if (sum != row.taxableAmount) {
                add(ruleFor(row.category, "BR-S-08", "BR-AE-08", "BR-E-08"),
                    which + ": the taxable amount " + Decimal::moneyText(row.taxableAmount) +
                        " is not the sum of its lines, " + Decimal::moneyText(sum) + ".");
            }
            // The tax is worked out from the row's stated amount, not from the sum above, so a
            // wrong basis with matching tax gives one issue, not two. For 15050 cents at 19% the
            // product 285950 leaves 2859 and 50, an exact half, and rounds to 28.60.
            std::optional<Cents> tax = percentOf(row.taxableAmount, row.ratePercent);
            // An overflow in percentOf also counts as a breach; the message then ends without an
            // expected figure.
            if (!tax || *tax != row.taxAmount) {
                // Standard rows take BR-CO-17 here, so the empty id passed to ruleFor is never
                // used.
                add(row.category == VatCategory::standard ? "BR-CO-17"
                                                          : ruleFor(row.category, "", "BR-AE-09", "BR-E-09"),
                    which + ": the tax " + Decimal::moneyText(row.taxAmount) + " is not " +
                        row.ratePercent.text() + "% of " + Decimal::moneyText(row.taxableAmount) +
                        (tax ? " rounded to the cent, " + Decimal::moneyText(*tax) + "." : "."));
            }
            // This test uses empty(), so even white space counts as a reason on a standard row,
            // while the two tests below want a reason with real content.
            if (row.category == VatCategory::standard && !row.exemptionReason.empty()) {
                add("BR-S-10", which + ": a standard-rated row carries no exemption reason.");
            }
            if (row.category == VatCategory::reverseCharge && blank(row.exemptionReason)) {
                add("BR-AE-10", "Reverse charge needs its exemption note.");
            }
            if (row.category == VatCategory::exempt && blank(row.exemptionReason)) {
                add("BR-E-10",
                    "No VAT is charged, so the invoice needs a tax note that says why (for example "
                    "the small-business exemption).");
            }
        }
    }

    // Each total is compared with the other stated figures, so one wrong number can break several
    // rules: a wrong line total fails against the lines and, unless the grand total shares the
    // error, in the addition too. With 150.50 net and 28.60 tax the grand total must be 179.10.
    void totals() {
        Cents lineSum = 0;
        for (const EInvoiceLine& line : in_.lines) {
            lineSum += line.netAmount;
        }
        if (lineSum != in_.lineTotal) {
            add("BR-CO-10", "The line total " + Decimal::moneyText(in_.lineTotal) +
                                " is not the sum of the lines, " + Decimal::moneyText(lineSum) + ".");
        }
        Cents taxSum = 0;
        for (const EInvoiceVatBreakdown& row : in_.vatBreakdown) {
            taxSum += row.taxAmount;
        }
        if (taxSum != in_.taxTotal) {
            add("BR-CO-14", "The tax total " + Decimal::moneyText(in_.taxTotal) +
                                " is not the sum of the VAT breakdown, " + Decimal::moneyText(taxSum) + ".");
        }
        if (in_.lineTotal + in_.taxTotal != in_.grandTotal) {
            add("BR-CO-15", "The total " + Decimal::moneyText(in_.grandTotal) +
                                " is not the net total plus tax, " +
                                Decimal::moneyText(in_.lineTotal + in_.taxTotal) + ".");
        }
        // There is no field for a prepaid amount, so what is due has to equal the total exactly.
        if (in_.amountDue != in_.grandTotal) {
            add("BR-CO-16", "The amount due " + Decimal::moneyText(in_.amountDue) + " is not the total " +
                                Decimal::moneyText(in_.grandTotal) + ".");
        }
    }

    void payment() {
        // Only a positive amount needs a due date or terms; zero and negative amounts pass without
        // either.
        if (in_.amountDue > 0 && in_.dueDate.empty() && blank(in_.payment.terms)) {
            add("BR-CO-25", "An amount is due, so the invoice needs a due date or payment terms.");
        }
        // The IBAN is tested for presence only, not for its form or check digits.
        if (xRechnung() && blank(in_.payment.iban)) {
            add("BR-DE-1", "Your IBAN is missing; XRechnung needs the payment instructions.");
        }
    }
};

} // namespace

const char* vatCategoryCode(VatCategory category) {
    switch (category) {
    case VatCategory::standard:
        return "S";
    case VatCategory::reverseCharge:
        return "AE";
    case VatCategory::exempt:
        return "E";
    }
    // Reached only by a value outside the enumerators; the result is then still a valid string.
    return "S";
}

bool isCalendarDay(std::string_view text) {
    return CalendarDay::parse(text).has_value();
}

bool isCountryCode(std::string_view text) {
    if (!upperLetters(text, 2)) {
        return false;
    }
    // ICU's country array ends with a null pointer, which stops the loop. Comparing through the
    // string_view compares characters, not addresses.
    for (const char* const* code = uloc_getISOCountries(); *code != nullptr; ++code) {
        if (text == *code) {
            return true;
        }
    }
    return false;
}

bool isCurrencyCode(std::string_view text) {
    // The shape test comes first, so malformed text is turned away without building the currency
    // set.
    return upperLetters(text, 3) && currencyCodes().count(text) > 0;
}

std::vector<EInvoiceIssue> checkEInvoice(const EInvoice& invoice, EInvoiceFormat format) {
    // The temporary Checker lives until run has returned, and the issues are moved out of it, so
    // the result does not depend on the invoice afterwards.
    return Checker(invoice, format).run();
}

} // namespace tallyloom
