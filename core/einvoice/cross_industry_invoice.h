#pragma once

#include "einvoice/e_invoice.h"
#include "einvoice/e_invoice_check.h"

#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// BT-24, the identifier of the guideline each format follows.
inline constexpr std::string_view kFacturXEN16931Guideline = "urn:cen.eu:en16931:2017";
inline constexpr std::string_view kXRechnung30Guideline =
    "urn:cen.eu:en16931:2017#compliant#urn:xeinkauf.de:kosit:xrechnung_3.0";

// The XML, or the rules the invoice breaks (and then no XML at all: an invalid e-invoice is
// worse than none, as the recipient's system rejects it after the client already has it).
struct CrossIndustryInvoiceXML {
    std::string xml;
    std::vector<EInvoiceIssue> issues;

    bool ok() const { return issues.empty(); }
};

// The UN/CEFACT Cross Industry Invoice (D22B, as Factur-X 1.07 / ZUGFeRD 2.3 and XRechnung 3.0
// use it) for the invoice, UTF-8, elements in the schema's order.
CrossIndustryInvoiceXML writeCrossIndustryInvoice(const EInvoice& invoice, EInvoiceFormat format);

} // namespace tallyloom
