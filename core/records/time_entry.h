#pragma once

#include "records/instant.h"
#include "records/uuid.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

namespace tallyloom {

// One logged block of work.
struct TimeEntry {
    Uuid id;
    std::string date; // YYYY-MM-DD, a local calendar day
    std::string client;
    std::string project;
    std::string projectCode;
    std::string task;
    std::string notes;
    std::int64_t durationSeconds = 0;
    double hourlyRate = 0;
    std::string currency;
    bool billable = false;
    bool invoiced = false;
    std::optional<std::string> invoiceNumber;
    std::string source; // "timer", "manual" or the import's source
    Instant createdAt;

    // Decoding fills the fields directly, bypassing the normalisations.
    TimeEntry() = default;
    TimeEntry(Uuid id, std::string date, std::string client, std::string project, std::string projectCode,
              std::string task, std::string notes, std::int64_t durationSeconds, double hourlyRate,
              std::string currency, bool billable, bool invoiced, std::optional<std::string> invoiceNumber,
              std::string source, Instant createdAt);

    double hours() const;
    double amount() const;
    // Content identity for spotting an import of entries already in the log.
    std::string dedupeSignature() const;

    bool operator==(const TimeEntry&) const = default;
};

// Empty becomes "USD"; anything else is upper-cased (not trimmed).
std::string normalizedCurrency(std::string_view code);

} // namespace tallyloom

template <> struct std::hash<tallyloom::TimeEntry> {
    std::size_t operator()(const tallyloom::TimeEntry& entry) const noexcept;
};
