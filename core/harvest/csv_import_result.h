#pragma once

#include "records/time_entry.h"

#include <cstdint>
#include <string>
#include <vector>

namespace tallyloom {

// What an import produced; merging the entries is the caller's work.
struct CSVImportResult {
    std::vector<TimeEntry> imported;
    std::int64_t skippedDuplicates = 0;
    std::int64_t skippedEmptyRows = 0;
    std::vector<std::string> warnings;
    std::vector<std::string> detectedColumns;

    std::string summaryText() const;

    bool operator==(const CSVImportResult&) const = default;
};

} // namespace tallyloom
