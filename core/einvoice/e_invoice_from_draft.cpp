#include "einvoice/e_invoice_from_draft.h"

#include "einvoice/e_invoice_check.h"
#include "einvoice/facturx_pdf.h"
#include "einvoice/postal_address.h"
#include "records/iban.h"
#include "records/invoice_wording.h"
#include "records/text.h"

#include <cmath>

namespace tallyloom {
namespace {

std::string trimmed(std::string_view text) {
    return std::string(text::trimWhiteSpace(text));
}

Cents cents(double amount) {
    // A figure beyond what cents can hold gives a sum that no longer adds up, which the check
    // reports; it never silently becomes another amount.
    return Decimal::centsOf(amount).value_or(0);
}

EInvoiceParty party(std::string name, std::string_view address, std::string vatId) {
    EInvoiceParty p;
    p.name = trimmed(name);
    ParsedPostalAddress parsed = parsePostalAddress(address);
    p.address = parsed.address;
    if (p.address.countryCode.empty()) {
        p.address.countryCode = countryOfVatId(vatId);
    }
    p.phone = parsed.phone;
    p.vatId = trimmed(vatId);
    return p;
}

std::string lineName(const InvoiceLine& line) {
    std::string name = trimmed(line.description);
    if (!name.empty()) {
        return name;
    }
    // An entry without project and task: its days name it, which needs no translation.
    return line.firstDate == line.lastDate ? line.firstDate : line.firstDate + " \u2013 " + line.lastDate;
}

std::string lineDescription(const InvoiceLine& line, const InvoiceWording& wording) {
    std::string text;
    for (const std::string& note : line.notes) {
        text += (text.empty() ? "" : "\n") + note;
    }
    if (line.moreNotes > 0) {
        text += (text.empty() ? "" : "\n") + wording.moreNotes(line.moreNotes);
    }
    return text;
}

// The rate as the shortest decimal that reads back as it; a rate with more decimals than that
// (an import's 33.3333333333) to six, as the line amount, not the price, is what is billed.
Decimal priceOf(double rate) {
    if (std::optional<Decimal> exact = Decimal::fromDouble(rate)) {
        return *exact;
    }
    return Decimal{static_cast<std::int64_t>(std::llround(rate * 1e6)), 6};
}

} // namespace

EInvoice eInvoiceFromDraft(const InvoiceDraft& draft, EInvoiceFormat format) {
    const InvoiceProfile& profile = draft.profile;
    const InvoiceOptions& options = draft.options;
    const InvoiceWording& wording = InvoiceWording::forLanguage(options.language);
    EInvoice in;
    in.number = trimmed(draft.invoiceNumber);
    in.issueDate = trimmed(draft.issueDate);
    in.dueDate = trimmed(draft.dueDate);
    in.currency = draft.currency;
    in.buyerReference = trimmed(draft.buyerReference);
    ServicePeriod period = draft.servicePeriod();
    if (!trimmed(period.from).empty() || !trimmed(period.to).empty()) {
        in.servicePeriod = EInvoicePeriod{trimmed(period.from), trimmed(period.to)};
    }

    in.seller = party(profile.businessName, profile.address, profile.vatId);
    in.seller.taxNumber = trimmed(profile.taxNumber);
    in.seller.contactName = trimmed(profile.businessName);
    in.seller.email = trimmed(profile.email);
    if (!in.seller.email.empty()) {
        in.seller.electronicAddress = in.seller.email;
        in.seller.electronicAddressScheme = "EM";
    }
    in.buyer = party(draft.clientName, draft.clientAddress, draft.clientVatId);
    std::string clientEmail = trimmed(draft.clientEmail);
    if (format == EInvoiceFormat::xRechnung && !in.buyerReference.empty()) {
        // German public bodies are reached through their Leitweg-ID (EAS scheme 0204).
        in.buyer.electronicAddress = in.buyerReference;
        in.buyer.electronicAddressScheme = "0204";
    } else if (!clientEmail.empty()) {
        in.buyer.electronicAddress = clientEmail;
        in.buyer.electronicAddressScheme = "EM";
    }

    VatCategory category = VatCategory::standard;
    std::string reason;
    if (options.reverseCharge) {
        category = VatCategory::reverseCharge;
        reason = std::string(wording.reverseChargeNote());
    } else if (!(draft.appliedTaxRatePercent() > 0)) {
        category = VatCategory::exempt;
        reason = trimmed(options.taxNote);
    }
    // A rate the draft holds but a decimal cannot (more than nine decimals) stays 0, which the
    // check then refuses for a standard-rated line.
    Decimal rate = category == VatCategory::standard
                       ? Decimal::fromDouble(draft.appliedTaxRatePercent()).value_or(Decimal{})
                       : Decimal{};
    if (category != VatCategory::exempt && !trimmed(options.taxNote).empty()) {
        in.notes.push_back(trimmed(options.taxNote));
    }

    for (const InvoiceLine& line : draft.lines()) {
        EInvoiceLine l;
        l.name = lineName(line);
        l.description = lineDescription(line, wording);
        l.hours = Decimal::hoursOfSeconds(line.billedSeconds);
        l.unitPrice = line.billable ? priceOf(line.hourlyRate) : Decimal{};
        l.netAmount = cents(line.amount);
        l.category = category;
        l.vatRatePercent = rate;
        if (isCalendarDay(line.firstDate) && isCalendarDay(line.lastDate)) {
            l.period = EInvoicePeriod{line.firstDate, line.lastDate};
        }
        in.lines.push_back(std::move(l));
    }
    in.lineTotal = cents(draft.subtotal());
    in.taxTotal = cents(draft.taxAmount());
    in.grandTotal = cents(draft.total());
    in.amountDue = in.grandTotal;
    in.vatBreakdown = {{category, rate, in.lineTotal, in.taxTotal, reason}};

    in.payment.iban = iban::electronicForm(profile.payment.iban);
    in.payment.bic = trimmed(profile.payment.bic);
    in.payment.accountHolder = profile.paymentAccountHolder();
    in.payment.terms = trimmed(draft.notes);
    return in;
}

CrossIndustryInvoiceXML eInvoiceXMLFromDraft(const InvoiceDraft& draft, EInvoiceFormat format) {
    // A sum that is not a number or beyond what cents hold (a tax rate of infinity, say) would be
    // written as 0.00 on every total at once, which adds up; refuse it instead.
    if (!Decimal::centsOf(draft.subtotal()) || !Decimal::centsOf(draft.taxAmount()) ||
        !Decimal::centsOf(draft.total())) {
        CrossIndustryInvoiceXML refused;
        refused.issues.push_back({"BT-112", "The invoice total is not an amount an invoice can hold."});
        return refused;
    }
    EInvoice in = eInvoiceFromDraft(draft, format);
    CrossIndustryInvoiceXML result = writeCrossIndustryInvoice(in, format);
    if (!in.payment.iban.empty()) {
        iban::IbanCheck check = iban::check(in.payment.iban);
        if (!check.valid()) {
            result.issues.push_back({"BT-84", "Your IBAN is not valid: " + iban::hint(check)});
            result.xml.clear();
        }
    }
    return result;
}

FacturXExport facturXPDFFromDraft(const InvoiceDraft& draft, const std::vector<std::uint8_t>& pdf,
                                  Instant when) {
    FacturXExport out;
    CrossIndustryInvoiceXML xml = eInvoiceXMLFromDraft(draft, EInvoiceFormat::facturX);
    if (!xml.ok()) {
        out.issues = std::move(xml.issues);
        return out;
    }
    FacturXPDFResult result = attachFacturX(pdf, xml.xml, when);
    out.bytes = std::move(result.bytes);
    out.error = std::move(result.error);
    return out;
}

std::string issuesText(const std::vector<EInvoiceIssue>& issues) {
    std::string text;
    for (const EInvoiceIssue& issue : issues) {
        text += (text.empty() ? "" : " ") + issue.message;
    }
    return text;
}

} // namespace tallyloom
