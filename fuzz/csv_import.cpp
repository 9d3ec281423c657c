// importString on arbitrary text: every data row is accounted for exactly once, every entry it
// produces is well formed, and a second import of the same text finds only duplicates.
#include "fuzz_support.h"
#include "harvest/harvest_csv.h"
#include "records/text.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <unordered_set>

using namespace tallyloom;

namespace {

struct Defaults {
    double rate;
    const char* currency;
};

// The caller's defaults vary with the input so each of their paths is reached without taking
// bytes away from the CSV text (the seeds stay readable files).
constexpr Defaults kDefaults[] = {{100.0, "usd"}, {-5.0, ""}, {NAN, "eur"}, {0.0, "ﬀ"}};

bool isRowWarning(const std::string& warning, std::string_view what) {
    int row = 0;
    int consumed = 0;
    if (std::sscanf(warning.c_str(), "Row %d: %n", &row, &consumed) != 1 || consumed == 0 || row < 2) {
        return false;
    }
    return std::string_view(warning).substr(static_cast<std::size_t>(consumed)).starts_with(what);
}

// yyyy-MM-dd as the date reader writes it: the reader may take a year of more than four digits.
bool isIsoDay(std::string_view date) {
    auto digits = [&](std::size_t from, std::size_t to) {
        for (std::size_t i = from; i < to; ++i) {
            if (date[i] < '0' || date[i] > '9') {
                return false;
            }
        }
        return true;
    };
    std::size_t n = date.size();
    return n >= 10 && digits(0, n - 6) && date[n - 6] == '-' && digits(n - 5, n - 3) && date[n - 3] == '-' &&
           digits(n - 2, n);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    const Defaults& defaults = kDefaults[size % std::size(kDefaults)];
    // One instant for both imports, so rows that default to today match even across midnight.
    const Instant now = std::chrono::system_clock::now();
    CSVImportResult result = HarvestCSV::importString(text, defaults.rate, defaults.currency, {}, now);
    (void)result.summaryText();

    std::string_view body = text.starts_with("\xEF\xBB\xBF") ? text.substr(3) : text;
    auto rows = HarvestCSV::parseRFC4180(body);
    if (rows.empty()) {
        TALLYLOOM_FUZZ_CHECK(result.imported.empty() && result.warnings.size() == 1, "empty file");
        TALLYLOOM_FUZZ_CHECK(result.warnings[0] == "CSV file is empty.", result.warnings[0]);
        return 0;
    }

    std::int64_t invalidHours = 0;
    for (const auto& warning : result.warnings) {
        invalidHours += isRowWarning(warning, "skipped invalid hours '") ? 1 : 0;
    }
    std::int64_t handled = static_cast<std::int64_t>(result.imported.size()) + result.skippedDuplicates +
                           result.skippedEmptyRows + invalidHours;
    // Warnings past the limit are only counted, some of them skipped rows.
    const auto dataRows = static_cast<std::int64_t>(rows.size()) - 1;
    TALLYLOOM_FUZZ_CHECK(handled <= dataRows && handled + result.omittedWarnings >= dataRows,
                         "data rows not accounted for: " + std::to_string(handled) + " of " +
                             std::to_string(dataRows));
    TALLYLOOM_FUZZ_CHECK(result.warnings.size() <= CSVImportResult::kMaxWarnings + 1, "warnings not bounded");

    std::unordered_set<std::string> signatures;
    for (const auto& entry : result.imported) {
        TALLYLOOM_FUZZ_CHECK(entry.durationSeconds >= 1, entry.date);
        TALLYLOOM_FUZZ_CHECK(isIsoDay(entry.date), entry.date);
        TALLYLOOM_FUZZ_CHECK(!entry.client.empty() && !entry.project.empty(), "empty client or project");
        TALLYLOOM_FUZZ_CHECK(std::isfinite(entry.hourlyRate) && entry.hourlyRate >= 0, entry.currency);
        TALLYLOOM_FUZZ_CHECK(!entry.currency.empty(), "empty currency");
        if (text::isValidUtf8(text)) {
            TALLYLOOM_FUZZ_CHECK(entry.currency == text::uppercased(entry.currency), entry.currency);
        }
        TALLYLOOM_FUZZ_CHECK(entry.source == "harvest", entry.source);
        TALLYLOOM_FUZZ_CHECK(entry.createdAt == wholeSeconds(now), "createdAt is not the instant given");
        TALLYLOOM_FUZZ_CHECK(!entry.invoiceNumber || !entry.invoiceNumber->empty(), "empty invoice number");
        TALLYLOOM_FUZZ_CHECK(text::trimWhiteSpace(entry.notes).size() == entry.notes.size(), entry.notes);
        TALLYLOOM_FUZZ_CHECK(signatures.insert(entry.dedupeSignature()).second, "duplicate imported");
    }

    CSVImportResult again = HarvestCSV::importString(text, defaults.rate, defaults.currency, signatures, now);
    TALLYLOOM_FUZZ_CHECK(again.imported.empty(), "second import found new entries");
    TALLYLOOM_FUZZ_CHECK(again.skippedDuplicates ==
                             result.skippedDuplicates + static_cast<std::int64_t>(result.imported.size()),
                         "second import miscounted duplicates");
    TALLYLOOM_FUZZ_CHECK(again.skippedEmptyRows == result.skippedEmptyRows, "empty rows differ");
    TALLYLOOM_FUZZ_CHECK(again.warnings == result.warnings, "warnings differ");
    return 0;
}
