#pragma once

#include "einvoice/cross_industry_invoice.h"
#include "einvoice/e_invoice.h"
#include "records/instant.h"
#include "records/invoice_draft.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

// What the draft's e-invoice says: the draft's lines (grouped and rounded as the PDF shows them)
// and its figures; the profile's address, VAT id, tax number, e-mail and bank account; the bill-to
// fields, the client's VAT id and buyer reference. Addresses are free text and are read with
// parsePostalAddress; an address without a country line takes the country of its party's VAT id.
// The category follows the options: reverse charge gives AE with the invoice language's legal
// note, a tax rate above 0 gives S, no tax gives E with the tax note as the reason.
EInvoice eInvoiceFromDraft(const InvoiceDraft& draft, EInvoiceFormat format);

// The draft's XML, or every rule it breaks (an IBAN that fails its check among them).
CrossIndustryInvoiceXML eInvoiceXMLFromDraft(const InvoiceDraft& draft, EInvoiceFormat format);

struct FacturXExport {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::vector<EInvoiceIssue> issues; // what the draft lacks; then there are no bytes
    std::string error;                 // the PDF could not be rewritten; then there are no bytes
};

// The renderer's PDF of the draft as a Factur-X invoice, dated `when`.
FacturXExport facturXPDFFromDraft(const InvoiceDraft& draft, const std::vector<std::uint8_t>& pdf,
                                  Instant when);

// The issues as one text for a message: their sentences one after another.
std::string issuesText(const std::vector<EInvoiceIssue>& issues);

} // namespace tallyloom
