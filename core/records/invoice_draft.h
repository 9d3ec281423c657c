#pragma once

#include "records/invoice_profile.h"
#include "records/time_entry.h"

#include <string>
#include <vector>

namespace tallyloom {

// Everything needed to lay out one invoice; built on demand, never stored.
struct InvoiceDraft {
    std::string invoiceNumber;
    std::string issueDate;
    std::string dueDate;
    std::string clientName;
    std::string clientEmail;
    std::string clientAddress;
    std::string currency;
    double taxRatePercent = 0;
    std::string notes;
    std::vector<TimeEntry> entries; // ascending by date, stable
    InvoiceProfile profile;

    InvoiceDraft(std::string invoiceNumber, std::string issueDate, std::string dueDate,
                 std::string clientName, std::string clientEmail, std::string clientAddress,
                 std::string currency, double taxRatePercent, std::string notes,
                 std::vector<TimeEntry> entries, InvoiceProfile profile);

    double subtotal() const;
    double taxAmount() const;
    double total() const;
    double totalHours() const;

    bool operator==(const InvoiceDraft&) const = default;
};

} // namespace tallyloom
