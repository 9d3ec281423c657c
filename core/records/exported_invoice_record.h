#pragma once

#include "records/instant.h"
#include "records/uuid.h"

#include <cstdint>
#include <string>

namespace tallyloom {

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

    bool operator==(const ExportedInvoiceRecord&) const = default;
};

} // namespace tallyloom
