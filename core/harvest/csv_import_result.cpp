/*
 * Words an import's counts as one line, leaving out duplicates and warnings when there are none.
 */
#include "harvest/csv_import_result.h"

namespace tallyloom {
namespace {

// The unit words bring their own leading space, and zero takes the plural.
std::string counted(std::size_t n, const char* one, const char* many) {
    return std::to_string(n) + (n == 1 ? one : many);
}

} // namespace

std::int64_t CSVImportResult::warningCount() const {
    // Relies on the closing line being in the list whenever omittedWarnings is above zero: 101
    // strings with 50 omitted give 101 - 1 + 50 = 150.
    auto kept = static_cast<std::int64_t>(warnings.size());
    // The closing line that counts the omitted warnings is not one of them.
    return omittedWarnings > 0 ? kept - 1 + omittedWarnings : kept;
}

std::string CSVImportResult::summaryText() const {
    std::string summary = "Imported " + counted(imported.size(), " entry", " entries");
    if (skippedDuplicates > 0) {
        summary += " \u00B7 skipped " +
                   counted(static_cast<std::size_t>(skippedDuplicates), " duplicate", " duplicates");
    }
    if (!warnings.empty()) {
        summary += " \u00B7 " + counted(static_cast<std::size_t>(warningCount()), " warning", " warnings");
    }
    return summary;
}

} // namespace tallyloom
