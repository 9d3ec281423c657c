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
    // The first kMaxWarnings messages in the order they arose; when more arose, one closing line
    // tells how many ("… and 999,900 more rows skipped").
    std::vector<std::string> warnings;
    std::vector<std::string> detectedColumns;
    // Warnings counted beyond the first kMaxWarnings, not kept: a file of a million broken rows
    // must not cost a million messages.
    std::int64_t omittedWarnings = 0;

    static constexpr std::size_t kMaxWarnings = 100;

    // The number of warnings that arose, the omitted ones included.
    std::int64_t warningCount() const;

    std::string summaryText() const;

    bool operator==(const CSVImportResult&) const = default;
};

} // namespace tallyloom
