/*
 * Converts the stored payment state to and from its text, and derives the status shown to the
 * user. Overdue exists only as the answer to a question about a given day: status asks isOverdue,
 * which compares the due date with `today`.
 */
#include "records/exported_invoice_record.h"

#include "records/calendar_day.h"

namespace tallyloom {

std::string_view rawValue(PaymentState state) {
    switch (state) {
    case PaymentState::paid:
        return "paid";
    case PaymentState::voided:
        return "void";
    case PaymentState::sent:
        break;
    }
    return "sent";
}

std::optional<PaymentState> paymentStateFromRawValue(std::string_view text) {
    // Reading goes through rawValue, so both directions agree; a state left out of this list could
    // be written but not read back.
    for (PaymentState state : {PaymentState::sent, PaymentState::paid, PaymentState::voided}) {
        if (rawValue(state) == text) {
            return state;
        }
    }
    return std::nullopt;
}

bool ExportedInvoiceRecord::isOverdue(std::string_view today) const {
    if (paymentState != PaymentState::sent) {
        return false;
    }
    auto due = CalendarDay::parse(dueDate);
    auto now = CalendarDay::parse(today);
    return due && now && *due < *now;
}

InvoiceStatus ExportedInvoiceRecord::status(std::string_view today) const {
    switch (paymentState) {
    case PaymentState::paid:
        return InvoiceStatus::paid;
    case PaymentState::voided:
        return InvoiceStatus::voided;
    case PaymentState::sent:
        break;
    }
    return isOverdue(today) ? InvoiceStatus::overdue : InvoiceStatus::sent;
}

} // namespace tallyloom
