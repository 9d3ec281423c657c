#pragma once

#include "records/invoice_line.h"
#include "records/invoice_options.h"
#include "records/invoice_profile.h"
#include "records/time_entry.h"

#include <cstdint>
#include <optional>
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

    // Beyond the eleven above; the constructor leaves them at their defaults, which give the
    // plain invoice. The sender's tax ids, bank account and logo file come with `profile`.
    InvoiceOptions options;                           // resolved from profile, client and draft
    std::optional<ServicePeriod> editedServicePeriod; // the user's own; derived when unset
    std::string clientVatId;
    std::string buyerReference;
    std::string logoPath; // absolute path of the profile's logo file, empty for none

    InvoiceDraft(std::string invoiceNumber, std::string issueDate, std::string dueDate,
                 std::string clientName, std::string clientEmail, std::string clientAddress,
                 std::string currency, double taxRatePercent, std::string notes,
                 std::vector<TimeEntry> entries, InvoiceProfile profile);

    // The draft owns the invoice's money arithmetic: every figure below follows the options'
    // rounding and grouping, so the preview, the PDF, the e-invoice and the history agree.

    // An entry's billed time: its duration rounded up to the options' rounding step (exact
    // without rounding; a duration of 0 or less stays as it is).
    std::int64_t billedSeconds(const TimeEntry& entry) const;
    // The table's rows in the options' grouping, in order of their first day.
    std::vector<InvoiceLine> lines() const;
    // The tax rate the totals apply: 0 under reverse charge, taxRatePercent otherwise.
    double appliedTaxRatePercent() const;
    // The edited period, else the first and last day of the entries (empty texts without any).
    ServicePeriod servicePeriod() const;
    // The first and last day of the entries, whatever the user typed.
    ServicePeriod derivedServicePeriod() const;

    // round2 of the sum of the line amounts.
    double subtotal() const;
    // subtotal x appliedTaxRatePercent / 100 to the cent, halves away from zero, worked in the
    // decimals the user typed (so an exact half cent is never lost to binary rounding).
    double taxAmount() const;
    double total() const;
    // The billed hours of all entries, billable or not, not rounded to cents.
    double totalHours() const;

    bool operator==(const InvoiceDraft&) const = default;
};

} // namespace tallyloom
