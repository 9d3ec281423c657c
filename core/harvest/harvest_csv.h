#pragma once

#include "harvest/csv_import_result.h"
#include "records/time_entry.h"

#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace tallyloom::HarvestCSV {

// Rows of cells; never fails.
std::vector<std::vector<std::string>> parseRFC4180(std::string_view text);

// Turns a Detailed Time Report (or our own backup) into new entries, counts and warnings.
// `now` gives today's date for rows without one and, in whole seconds, every entry's createdAt.
CSVImportResult importString(std::string_view text, double defaultRate, std::string_view defaultCurrency,
                             const std::unordered_set<std::string>& existingSignatures, Instant now);
// The same at the system clock's current instant.
CSVImportResult importString(std::string_view text, double defaultRate, std::string_view defaultCurrency,
                             const std::unordered_set<std::string>& existingSignatures);

// All entries as a Harvest-compatible CSV backup.
std::string exportString(const std::vector<TimeEntry>& entries);

} // namespace tallyloom::HarvestCSV
