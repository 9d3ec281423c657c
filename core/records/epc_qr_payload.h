#pragma once

#include "records/invoice_draft.h"

#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// A SEPA credit transfer as a payment QR code carries it (EPC069-12, version 002).
struct EpcPayment {
    std::string beneficiaryName; // the account holder
    std::string iban;            // as typed: spaces and lower case are fine
    std::string bic;             // optional in version 002
    double amount = 0;
    std::string currency;       // must be EUR
    std::string remittanceText; // the invoice number
};

enum class EpcProblem {
    none,
    turnedOff, // the invoice's options leave the code out
    invalidIban,
    invalidBic,
    notEuro,
    amountOutOfRange, // below 0.01 or above 999,999,999.99
    nameMissing,
    remittanceTooLong, // more than 140 characters
};

struct EpcPayload {
    std::optional<std::string> text; // the code's content, when it can be made
    EpcProblem problem = EpcProblem::none;
};

// The lines, joined by LF: "BCD", "002", "1" (UTF-8), "SCT", the BIC (or empty), the name
// (white space runs made one space, cut to 70 characters on a character boundary), the IBAN in
// its compact form, "EUR" and the amount rounded to cents ("EUR1234.50"), an empty purpose, an
// empty structured reference, and the remittance text. Nothing is made for a refused payment.
EpcPayload epcQrPayload(const EpcPayment& payment);

// The code of the invoice's payment: its total in its currency to the profile's account, under
// the account holder (or the business name), with the invoice number as the remittance text.
// Nothing when the options turn the code off or the payment is refused.
EpcPayload invoicePaymentCode(const InvoiceDraft& draft);

} // namespace tallyloom
