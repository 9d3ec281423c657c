/*
 * Turns a checked invoice into a Cross Industry Invoice XML text in one forward pass. The entry
 * function at the end runs the invoice check first and writes nothing if it reports issues;
 * otherwise it hands one XmlOut by reference to the helpers, which append to its buffer in call
 * order. That order matters, because the schema fixes the sequence of child elements. Optional
 * texts are trimmed before they are tested, so one holding only white space leaves out its
 * element. Amounts are written as the invoice carries them and are not calculated here.
 */
#include "einvoice/cross_industry_invoice.h"

#include "einvoice/xml_text.h"
#include "records/iban.h"
#include "records/text.h"

namespace tallyloom {
namespace {

// Writes indented elements; every text and attribute value goes through xmlEscaped.
class XmlOut {
public:
    // The attributes are appended exactly as given, so the caller supplies the leading space, the
    // quotes and any escaping. Every open needs a later close with the same name; nothing here
    // compares the two.
    void open(std::string_view name, std::string_view attributes = {}) {
        indent();
        out_ += '<';
        out_ += name;
        out_ += attributes;
        out_ += ">\n";
        ++depth_;
    }
    // The depth drops before indenting, so the end tag lines up with its start tag.
    void close(std::string_view name) {
        --depth_;
        indent();
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    // The text stays on the same line as its tags, because a line break or indent inside them
    // would become part of the value. An attribute is written whenever its name is given, even if
    // its value is empty.
    void leaf(std::string_view name, std::string_view text, std::string_view attributeName = {},
              std::string_view attributeValue = {}) {
        indent();
        out_ += '<';
        out_ += name;
        if (!attributeName.empty()) {
            out_ += ' ';
            out_ += attributeName;
            out_ += "=\"";
            out_ += xmlEscaped(attributeValue);
            out_ += '"';
        }
        out_ += '>';
        out_ += xmlEscaped(text);
        out_ += "</";
        out_ += name;
        out_ += ">\n";
    }
    void empty(std::string_view name) {
        indent();
        out_ += '<';
        out_ += name;
        out_ += "/>\n";
    }
    // Adds neither indent nor escaping, so it suits only text that is already XML.
    void raw(std::string_view text) { out_ += text; }
    // Moves the buffer out, so the writer is finished after this call.
    std::string take() { return std::move(out_); }

private:
    // Two spaces per level: depth 3 gives 6. The depth must not go below zero, since the cast
    // would turn it into a huge count.
    void indent() { out_.append(static_cast<std::size_t>(depth_) * 2, ' '); }
    std::string out_;
    int depth_ = 0;
};

std::string trimmed(std::string_view text) {
    return std::string(text::trimWhiteSpace(text));
}

// "2025-03-31" as format 102, "20250331"; the check has made sure it is a calendar day.
std::string day102(std::string_view isoDay) {
    // Takes the digits at offsets 0, 5 and 8 and skips the hyphens. A text shorter than 8
    // characters, an empty one included, would make substr throw, so callers test optional dates
    // first.
    return std::string(isoDay.substr(0, 4)) + std::string(isoDay.substr(5, 2)) +
           std::string(isoDay.substr(8, 2));
}

void dateTime(XmlOut& x, std::string_view element, std::string_view isoDay) {
    x.open(element);
    x.leaf("udt:DateTimeString", day102(isoDay), "format", "102");
    x.close(element);
}

// Shared by the invoice lines and the header settlement; both dates are written unconditionally,
// so both must be set.
void period(XmlOut& x, const EInvoicePeriod& p) {
    x.open("ram:BillingSpecifiedPeriod");
    dateTime(x, "ram:StartDateTime", p.start);
    dateTime(x, "ram:EndDateTime", p.end);
    x.close("ram:BillingSpecifiedPeriod");
}

// Seller and buyer share this layout; the flag decides only whether the tax number is written.
void party(XmlOut& x, std::string_view element, const EInvoiceParty& p, bool seller) {
    x.open(element);
    x.leaf("ram:Name", trimmed(p.name));
    if (!trimmed(p.legalRegistrationId).empty()) {
        x.open("ram:SpecifiedLegalOrganization");
        x.leaf("ram:ID", trimmed(p.legalRegistrationId));
        x.close("ram:SpecifiedLegalOrganization");
    }
    // Trimmed once, as each value is needed twice: any one of the three opens the contact block,
    // and then each decides about its own element.
    std::string contactName = trimmed(p.contactName), phone = trimmed(p.phone), email = trimmed(p.email);
    if (!contactName.empty() || !phone.empty() || !email.empty()) {
        x.open("ram:DefinedTradeContact");
        if (!contactName.empty()) {
            x.leaf("ram:PersonName", contactName);
        }
        if (!phone.empty()) {
            x.open("ram:TelephoneUniversalCommunication");
            x.leaf("ram:CompleteNumber", phone);
            x.close("ram:TelephoneUniversalCommunication");
        }
        if (!email.empty()) {
            x.open("ram:EmailURIUniversalCommunication");
            x.leaf("ram:URIID", email);
            x.close("ram:EmailURIUniversalCommunication");
        }
        x.close("ram:DefinedTradeContact");
    }
    x.open("ram:PostalTradeAddress");
    const EInvoiceAddress& a = p.address;
    // The list order is the output order, with the postcode ahead of the street lines and the city
    // after them. The pairs hold pointers, so the address strings aren't copied into the list.
    for (auto [name, value] :
         {std::pair{"ram:PostcodeCode", &a.postcode}, std::pair{"ram:LineOne", &a.lineOne},
          std::pair{"ram:LineTwo", &a.lineTwo}, std::pair{"ram:LineThree", &a.lineThree},
          std::pair{"ram:CityName", &a.city}}) {
        if (!trimmed(*value).empty()) {
            x.leaf(name, trimmed(*value));
        }
    }
    // Written even when the rest of the address is blank, and without trimming.
    x.leaf("ram:CountryID", a.countryCode);
    x.close("ram:PostalTradeAddress");
    if (!trimmed(p.electronicAddress).empty()) {
        x.open("ram:URIUniversalCommunication");
        x.leaf("ram:URIID", trimmed(p.electronicAddress), "schemeID", p.electronicAddressScheme);
        x.close("ram:URIUniversalCommunication");
    }
    if (!trimmed(p.vatId).empty()) {
        x.open("ram:SpecifiedTaxRegistration");
        x.leaf("ram:ID", trimmed(p.vatId), "schemeID", "VA");
        x.close("ram:SpecifiedTaxRegistration");
    }
    // A seller with both numbers gets two registration elements, told apart by schemeID: VA for
    // the VAT number, FC for the tax number. A buyer's tax number is left out.
    if (seller && !trimmed(p.taxNumber).empty()) {
        x.open("ram:SpecifiedTaxRegistration");
        x.leaf("ram:ID", trimmed(p.taxNumber), "schemeID", "FC");
        x.close("ram:SpecifiedTaxRegistration");
    }
    x.close(element);
}

// The index counts from zero and the written line number from one, so the first line gets "1".
void line(XmlOut& x, const EInvoiceLine& l, std::size_t index) {
    x.open("ram:IncludedSupplyChainTradeLineItem");
    x.open("ram:AssociatedDocumentLineDocument");
    x.leaf("ram:LineID", std::to_string(index + 1));
    x.close("ram:AssociatedDocumentLineDocument");
    x.open("ram:SpecifiedTradeProduct");
    x.leaf("ram:Name", trimmed(l.name));
    if (!trimmed(l.description).empty()) {
        x.leaf("ram:Description", trimmed(l.description));
    }
    x.close("ram:SpecifiedTradeProduct");
    x.open("ram:SpecifiedLineTradeAgreement");
    x.open("ram:NetPriceProductTradePrice");
    x.leaf("ram:ChargeAmount", l.unitPrice.text());
    x.close("ram:NetPriceProductTradePrice");
    x.close("ram:SpecifiedLineTradeAgreement");
    x.open("ram:SpecifiedLineTradeDelivery");
    x.leaf("ram:BilledQuantity", l.hours.text(), "unitCode", "HUR");
    x.close("ram:SpecifiedLineTradeDelivery");
    x.open("ram:SpecifiedLineTradeSettlement");
    x.open("ram:ApplicableTradeTax");
    x.leaf("ram:TypeCode", "VAT");
    x.leaf("ram:CategoryCode", vatCategoryCode(l.category));
    x.leaf("ram:RateApplicablePercent", l.vatRatePercent.text());
    x.close("ram:ApplicableTradeTax");
    // The line's period has to stand between its tax and its total.
    if (l.period) {
        period(x, *l.period);
    }
    x.open("ram:SpecifiedTradeSettlementLineMonetarySummation");
    x.leaf("ram:LineTotalAmount", Decimal::moneyText(l.netAmount));
    x.close("ram:SpecifiedTradeSettlementLineMonetarySummation");
    x.close("ram:SpecifiedLineTradeSettlement");
    x.close("ram:IncludedSupplyChainTradeLineItem");
}

void settlement(XmlOut& x, const EInvoice& in) {
    x.open("ram:ApplicableHeaderTradeSettlement");
    x.leaf("ram:PaymentReference", trimmed(in.number));
    x.leaf("ram:InvoiceCurrencyCode", in.currency);
    // The IBAN decides about the whole block: without one, the account holder and the BIC are not
    // written either.
    if (!trimmed(in.payment.iban).empty()) {
        x.open("ram:SpecifiedTradeSettlementPaymentMeans");
        x.leaf("ram:TypeCode", "58");
        x.open("ram:PayeePartyCreditorFinancialAccount");
        // IBANs are printed in groups of four; the identifier itself has no spaces.
        x.leaf("ram:IBANID", iban::electronicForm(in.payment.iban));
        if (!trimmed(in.payment.accountHolder).empty()) {
            x.leaf("ram:AccountName", trimmed(in.payment.accountHolder));
        }
        x.close("ram:PayeePartyCreditorFinancialAccount");
        if (!trimmed(in.payment.bic).empty()) {
            x.open("ram:PayeeSpecifiedCreditorFinancialInstitution");
            x.leaf("ram:BICID", trimmed(in.payment.bic));
            x.close("ram:PayeeSpecifiedCreditorFinancialInstitution");
        }
        x.close("ram:SpecifiedTradeSettlementPaymentMeans");
    }
    // Each breakdown row becomes its own tax element. The exemption text and the exemption code
    // belong together but are separated by the basis and category, as the schema's sequence asks.
    for (const EInvoiceVatBreakdown& row : in.vatBreakdown) {
        x.open("ram:ApplicableTradeTax");
        x.leaf("ram:CalculatedAmount", Decimal::moneyText(row.taxAmount));
        x.leaf("ram:TypeCode", "VAT");
        if (!trimmed(row.exemptionReason).empty()) {
            x.leaf("ram:ExemptionReason", trimmed(row.exemptionReason));
        }
        x.leaf("ram:BasisAmount", Decimal::moneyText(row.taxableAmount));
        x.leaf("ram:CategoryCode", vatCategoryCode(row.category));
        // The code follows from the category alone, so a reverse charge row carries it even when
        // its exemption text is blank.
        if (row.category == VatCategory::reverseCharge) {
            x.leaf("ram:ExemptionReasonCode", "VATEX-EU-AE");
        }
        x.leaf("ram:RateApplicablePercent", row.ratePercent.text());
        x.close("ram:ApplicableTradeTax");
    }
    if (in.servicePeriod) {
        period(x, *in.servicePeriod);
    }
    // Either the terms or the due date is enough to open the block; with neither, no empty element
    // is left behind.
    if (!trimmed(in.payment.terms).empty() || !in.dueDate.empty()) {
        x.open("ram:SpecifiedTradePaymentTerms");
        if (!trimmed(in.payment.terms).empty()) {
            x.leaf("ram:Description", trimmed(in.payment.terms));
        }
        if (!in.dueDate.empty()) {
            dateTime(x, "ram:DueDateDateTime", in.dueDate);
        }
        x.close("ram:SpecifiedTradePaymentTerms");
    }
    x.open("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    x.leaf("ram:LineTotalAmount", Decimal::moneyText(in.lineTotal));
    // The same sum as the line total, since no allowances or charges are written at header level
    // that could make the two differ.
    x.leaf("ram:TaxBasisTotalAmount", Decimal::moneyText(in.lineTotal));
    x.leaf("ram:TaxTotalAmount", Decimal::moneyText(in.taxTotal), "currencyID", in.currency);
    x.leaf("ram:GrandTotalAmount", Decimal::moneyText(in.grandTotal));
    x.leaf("ram:DuePayableAmount", Decimal::moneyText(in.amountDue));
    x.close("ram:SpecifiedTradeSettlementHeaderMonetarySummation");
    x.close("ram:ApplicableHeaderTradeSettlement");
}

} // namespace

// On issues the result returns with its xml unfilled, so callers look at the issues first. The
// helpers rely on this check, for example when they cut dates by position.
CrossIndustryInvoiceXML writeCrossIndustryInvoice(const EInvoice& in, EInvoiceFormat format) {
    CrossIndustryInvoiceXML result;
    result.issues = checkEInvoice(in, format);
    if (!result.issues.empty()) {
        return result;
    }
    XmlOut x;
    x.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // Declares the prefixes that the helpers' element names use. Each declaration begins with a
    // space because open puts none after the name.
    x.open("rsm:CrossIndustryInvoice",
           " xmlns:rsm=\"urn:un:unece:uncefact:data:standard:CrossIndustryInvoice:100\""
           " xmlns:ram=\"urn:un:unece:uncefact:data:standard:ReusableAggregateBusinessInformationEntity:100\""
           " xmlns:qdt=\"urn:un:unece:uncefact:data:standard:QualifiedDataType:100\""
           " xmlns:udt=\"urn:un:unece:uncefact:data:standard:UnqualifiedDataType:100\"");
    x.open("rsm:ExchangedDocumentContext");
    // Only XRechnung names a business process, and it comes before the guideline.
    if (format == EInvoiceFormat::xRechnung) {
        x.open("ram:BusinessProcessSpecifiedDocumentContextParameter");
        x.leaf("ram:ID", "urn:fdc:peppol.eu:2017:poacc:billing:01:1.0");
        x.close("ram:BusinessProcessSpecifiedDocumentContextParameter");
    }
    x.open("ram:GuidelineSpecifiedDocumentContextParameter");
    x.leaf("ram:ID", format == EInvoiceFormat::xRechnung ? kXRechnung30Guideline : kFacturXEN16931Guideline);
    x.close("ram:GuidelineSpecifiedDocumentContextParameter");
    x.close("rsm:ExchangedDocumentContext");

    x.open("rsm:ExchangedDocument");
    x.leaf("ram:ID", trimmed(in.number));
    x.leaf("ram:TypeCode", "380"); // commercial invoice
    dateTime(x, "ram:IssueDateTime", in.issueDate);
    // Each note gets its own element; blank ones are dropped.
    for (const std::string& note : in.notes) {
        if (!trimmed(note).empty()) {
            x.open("ram:IncludedNote");
            x.leaf("ram:Content", trimmed(note));
            x.close("ram:IncludedNote");
        }
    }
    x.close("rsm:ExchangedDocument");

    x.open("rsm:SupplyChainTradeTransaction");
    // The lines come first, then the header's agreement, delivery and settlement, in the schema's
    // order.
    for (std::size_t i = 0; i < in.lines.size(); ++i) {
        line(x, in.lines[i], i);
    }
    x.open("ram:ApplicableHeaderTradeAgreement");
    if (!trimmed(in.buyerReference).empty()) {
        x.leaf("ram:BuyerReference", trimmed(in.buyerReference));
    }
    party(x, "ram:SellerTradeParty", in.seller, true);
    party(x, "ram:BuyerTradeParty", in.buyer, false);
    x.close("ram:ApplicableHeaderTradeAgreement");
    // Has no content, but the schema expects the element between agreement and settlement.
    x.empty("ram:ApplicableHeaderTradeDelivery");
    settlement(x, in);
    x.close("rsm:SupplyChainTradeTransaction");
    x.close("rsm:CrossIndustryInvoice");
    result.xml = x.take();
    return result;
}

} // namespace tallyloom
