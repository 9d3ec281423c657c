#include "records/invoice_draft.h"

#include "records/number_text.h"

#include <algorithm>

namespace tallyloom {

InvoiceDraft::InvoiceDraft(std::string invoiceNumber, std::string issueDate, std::string dueDate,
                           std::string clientName, std::string clientEmail, std::string clientAddress,
                           std::string currency, double taxRatePercent, std::string notes,
                           std::vector<TimeEntry> entries, InvoiceProfile profile)
    : invoiceNumber(std::move(invoiceNumber))
    , issueDate(std::move(issueDate))
    , dueDate(std::move(dueDate))
    , clientName(std::move(clientName))
    , clientEmail(std::move(clientEmail))
    , clientAddress(std::move(clientAddress))
    , currency(normalizedCurrency(currency))
    , taxRatePercent(clampedTaxPercent(taxRatePercent))
    , notes(std::move(notes))
    , entries(std::move(entries))
    , profile(std::move(profile)) {
    std::stable_sort(this->entries.begin(), this->entries.end(),
                     [](const TimeEntry& a, const TimeEntry& b) { return a.date < b.date; });
}

double InvoiceDraft::subtotal() const {
    double sum = 0;
    for (const TimeEntry& entry : entries) {
        sum += entry.amount();
    }
    return numbers::round2(sum);
}

double InvoiceDraft::taxAmount() const {
    return numbers::round2(subtotal() * (taxRatePercent / 100.0));
}

double InvoiceDraft::total() const {
    return numbers::round2(subtotal() + taxAmount());
}

double InvoiceDraft::totalHours() const {
    double hours = 0;
    for (const TimeEntry& entry : entries) {
        hours += static_cast<double>(entry.durationSeconds) / 3600.0;
    }
    return hours;
}

} // namespace tallyloom
