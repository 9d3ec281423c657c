#pragma once

#include "records/instant.h"
#include "records/invoice_options.h"
#include "records/uuid.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// What the user recorded about an invoice's payment. Overdue is not stored: it is derived.
enum class PaymentState { sent, paid, voided };
std::string_view rawValue(PaymentState state); // "sent", "paid", "void"
std::optional<PaymentState> paymentStateFromRawValue(std::string_view text);

// What the Invoices list shows: the stored state, with an unpaid invoice past its due date
// shown as overdue.
enum class InvoiceStatus { sent, paid, overdue, voided };

// The draft's fields beyond the history line's totals, kept so that a lost PDF can be drawn
// again and an invoice duplicated. Records written before they existed have none.
struct InvoiceRecordDetails {
    std::string clientEmail;
    std::string clientAddress;
    std::string clientVatId;
    std::string buyerReference;
    double taxRatePercent = 0; // as the draft held it (before reverse charge)
    std::string notes;
    std::optional<ServicePeriod> servicePeriod; // when the user edited it
    InvoiceOptions options;

    bool operator==(const InvoiceRecordDetails&) const = default;
};

// One line of invoice history.
struct ExportedInvoiceRecord {
    Uuid id;
    std::string invoiceNumber;
    std::string issueDate;
    std::string clientName;
    double totalHours = 0;
    double totalAmount = 0;
    std::string currency;
    std::int64_t entryCount = 0;
    Instant exportedAt;

    // Beyond the nine above: records without them read as sent, never paid, not archived.
    std::string dueDate; // as printed
    PaymentState paymentState = PaymentState::sent;
    std::string datePaid;         // calendar day the user marked it paid; empty otherwise
    std::string archivedFileName; // the copy kept in the data folder's invoices/; empty for none
    std::optional<InvoiceRecordDetails> details;

    ExportedInvoiceRecord() = default;
    ExportedInvoiceRecord(Uuid id, std::string invoiceNumber, std::string issueDate, std::string clientName,
                          double totalHours, double totalAmount, std::string currency,
                          std::int64_t entryCount, Instant exportedAt)
        : id(id)
        , invoiceNumber(std::move(invoiceNumber))
        , issueDate(std::move(issueDate))
        , clientName(std::move(clientName))
        , totalHours(totalHours)
        , totalAmount(totalAmount)
        , currency(std::move(currency))
        , entryCount(entryCount)
        , exportedAt(exportedAt) {}

    // Sent (unpaid, not void) and due before `today`, both calendar-day texts of the local
    // calendar. A due date that is not a valid calendar day never makes an invoice overdue.
    bool isOverdue(std::string_view today) const;
    InvoiceStatus status(std::string_view today) const;

    bool operator==(const ExportedInvoiceRecord&) const = default;
};

} // namespace tallyloom
