#pragma once

#include "einvoice/decimal.h"

#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

// The two Cross Industry Invoice flavours written here: Factur-X 1.07 / ZUGFeRD 2.3 in the
// profile EN 16931 (embedded in the PDF), and XRechnung 3.0 (a file of its own for German
// public-sector clients), which adds the German CIUS rules to EN 16931.
enum class EInvoiceFormat { facturX, xRechnung };

// VAT categories an invoice of this program can carry (UNTDID 5305): standard rate, reverse
// charge, and exempt with the user's reason.
enum class VatCategory { standard, reverseCharge, exempt };

// UNTDID 5305 code: "S", "AE", "E".
const char* vatCategoryCode(VatCategory category);

struct EInvoiceAddress {
    std::string lineOne; // BT-35 / BT-50
    std::string lineTwo; // BT-36 / BT-51
    std::string lineThree;
    std::string postcode;    // BT-38 / BT-53
    std::string city;        // BT-37 / BT-52
    std::string countryCode; // BT-40 / BT-55, ISO 3166-1 alpha-2

    bool operator==(const EInvoiceAddress&) const = default;
};

struct EInvoiceParty {
    std::string name; // BT-27 / BT-44
    EInvoiceAddress address;
    std::string vatId;               // BT-31 / BT-48, with its country prefix
    std::string taxNumber;           // BT-32 (the seller's national tax number)
    std::string legalRegistrationId; // BT-30 / BT-47 (company register number)
    // Contact (BG-6 / BG-9) and electronic address (BT-34 / BT-49, e-mail when no scheme).
    std::string contactName;
    std::string phone;
    std::string email;
    std::string electronicAddress;
    std::string electronicAddressScheme; // EAS code: "EM" for e-mail, "0204" for a Leitweg-ID

    bool operator==(const EInvoiceParty&) const = default;
};

// Calendar days "YYYY-MM-DD".
struct EInvoicePeriod {
    std::string start;
    std::string end;

    bool operator==(const EInvoicePeriod&) const = default;
};

struct EInvoiceLine {
    std::string name;        // BT-153: "Project — Task"
    std::string description; // BT-154: the notes
    Decimal hours;           // BT-129 with unit code HUR
    Decimal unitPrice;       // BT-146: the hourly rate, net
    Cents netAmount = 0;     // BT-131, as the PDF prints it
    VatCategory category = VatCategory::standard;
    Decimal vatRatePercent;               // BT-152
    std::optional<EInvoicePeriod> period; // BG-26

    bool operator==(const EInvoiceLine&) const = default;
};

// One row of the VAT breakdown (BG-23).
struct EInvoiceVatBreakdown {
    VatCategory category = VatCategory::standard;
    Decimal ratePercent;         // BT-119
    Cents taxableAmount = 0;     // BT-116
    Cents taxAmount = 0;         // BT-117
    std::string exemptionReason; // BT-120

    bool operator==(const EInvoiceVatBreakdown&) const = default;
};

struct EInvoicePayment {
    std::string iban;          // BT-84, SEPA credit transfer (payment means 58) when present
    std::string bic;           // BT-86
    std::string accountHolder; // BT-85
    std::string terms;         // BT-20

    bool operator==(const EInvoicePayment&) const = default;
};

// What an e-invoice says, in the terms of EN 16931. The totals are the ones the PDF prints;
// the check makes sure they add up from the lines before anything is written.
struct EInvoice {
    std::string number;                          // BT-1
    std::string issueDate;                       // BT-2, "YYYY-MM-DD"
    std::string dueDate;                         // BT-9, "YYYY-MM-DD" or empty
    std::string currency;                        // BT-5, ISO 4217
    std::string buyerReference;                  // BT-10, the Leitweg-ID for German public bodies
    std::vector<std::string> notes;              // BT-22
    std::optional<EInvoicePeriod> servicePeriod; // BG-14
    EInvoiceParty seller;
    EInvoiceParty buyer;
    std::vector<EInvoiceLine> lines;
    std::vector<EInvoiceVatBreakdown> vatBreakdown;
    Cents lineTotal = 0;  // BT-106 (and BT-109: there are no allowances or charges)
    Cents taxTotal = 0;   // BT-110
    Cents grandTotal = 0; // BT-112
    Cents amountDue = 0;  // BT-115
    EInvoicePayment payment;

    bool operator==(const EInvoice&) const = default;
};

} // namespace tallyloom
