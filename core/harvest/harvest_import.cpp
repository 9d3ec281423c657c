#include "harvest/harvest_csv.h"

#include "harvest/harvest_fields.h"
#include "records/formatting.h"
#include "records/text.h"

#include <array>
#include <chrono>
#include <cmath>
#include <initializer_list>
#include <unordered_map>

namespace tallyloom::HarvestCSV {
namespace {

enum Field {
    kDate,
    kClient,
    kProject,
    kProjectCode,
    kTask,
    kNotes,
    kHours,
    kBillable,
    kInvoiced,
    kRate,
    kCurrency,
    kInvoiceNumber,
    kFieldCount
};

using Keys = std::initializer_list<const char*>;

// Header keys of each field, most preferred first.
const std::array<Keys, kFieldCount> kHeaderKeys{{
    {"date", "entrydate", "workdate", "day"},
    {"client", "clientname", "customer"},
    {"project", "projectname"},
    {"projectcode", "code"},
    {"task", "taskname", "activity", "category"},
    {"notes", "note", "description", "memo", "comment"},
    {"hours", "hoursrounded", "duration", "quantity", "qty", "time"},
    {"billable", "isbillable"},
    {"invoiced", "isinvoiced", "billed"},
    {"billablerate", "hourlyrate", "rate", "unitprice"},
    {"currency", "curr"},
    {"invoicenumber", "invoice", "invoiceno", "invoiceid"},
}};

constexpr std::size_t kAbsent = static_cast<std::size_t>(-1);

std::string orDefault(std::string_view cell, const char* fallback) {
    return cell.empty() ? std::string(fallback) : std::string(cell);
}

std::string rowWarning(std::size_t row, const char* what, std::string_view text, const char* tail) {
    std::string warning = "Row " + std::to_string(row) + ": " + what + " '";
    warning.append(text);
    warning += "'";
    warning += tail;
    return warning;
}

} // namespace

CSVImportResult importString(std::string_view text, double defaultRate, std::string_view defaultCurrency,
                             const std::unordered_set<std::string>& existingSignatures) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    std::vector<std::vector<std::string>> rows = parseRFC4180(text);

    CSVImportResult result;
    if (rows.empty() || rows.front().empty()) {
        result.warnings.push_back("CSV file is empty.");
        return result;
    }

    const std::vector<std::string>& header = rows.front();
    std::unordered_map<std::string, std::size_t> columnOfKey;
    for (std::size_t i = 0; i < header.size(); ++i) {
        std::string_view cell = text::trimWhiteSpace(header[i]);
        columnOfKey.emplace(normalizeHeader(cell), i);
        if (!cell.empty()) {
            result.detectedColumns.emplace_back(cell);
        }
    }
    std::array<std::size_t, kFieldCount> column;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        column[field] = kAbsent;
        for (const char* key : kHeaderKeys[field]) {
            if (auto found = columnOfKey.find(key); found != columnOfKey.end()) {
                column[field] = found->second;
                break;
            }
        }
    }
    if (column[kHours] == kAbsent) {
        result.warnings.push_back("Missing 'Hours' column \u2014 rows with no duration cannot be imported.");
    }

    const double rateFallback = (std::isnan(defaultRate) || defaultRate < 0) ? 0.0 : defaultRate;
    const std::string currencyFallback = text::uppercased(defaultCurrency);
    std::unordered_set<std::string> seen = existingSignatures;
    ImportDateReader dates;
    std::unordered_map<std::string, std::string> currencies;
    result.imported.reserve(rows.size() - 1);

    for (std::size_t r = 1; r < rows.size(); ++r) {
        const std::vector<std::string>& row = rows[r];
        const std::size_t rowNumber = r + 1;
        bool allEmpty = true;
        for (const std::string& cell : row) {
            if (!text::trimWhiteSpace(cell).empty()) {
                allEmpty = false;
                break;
            }
        }
        if (allEmpty) {
            ++result.skippedEmptyRows;
            continue;
        }
        auto cell = [&](Field field) -> std::string_view {
            std::size_t at = column[field];
            return at < row.size() ? text::trimWhiteSpace(row[at]) : std::string_view();
        };

        std::optional<std::int64_t> seconds = parseHours(cell(kHours));
        if (!seconds) {
            result.warnings.push_back(rowWarning(rowNumber, "skipped invalid hours", cell(kHours), "."));
            continue;
        }
        if (*seconds < 1) {
            ++result.skippedEmptyRows;
            continue;
        }

        const Instant now = std::chrono::system_clock::now();
        std::optional<std::string> date = dates.read(cell(kDate));
        if (!date) {
            date = Formatting::isoDate(now);
            if (!cell(kDate).empty()) {
                result.warnings.push_back(
                    rowWarning(rowNumber, "unrecognized date", cell(kDate), ", defaulted to today."));
            }
        }

        std::optional<double> rate = parseRate(cell(kRate));

        std::string_view currencyCell = cell(kCurrency);
        std::string currency;
        if (currencyCell.empty()) {
            currency = currencyFallback;
        } else {
            auto known = currencies.find(std::string(currencyCell));
            if (known == currencies.end()) {
                known = currencies.emplace(std::string(currencyCell), parseCurrency(currencyCell)).first;
            }
            currency = known->second;
        }

        std::optional<std::string> invoiceNumber;
        if (!cell(kInvoiceNumber).empty()) {
            invoiceNumber = std::string(cell(kInvoiceNumber));
        }

        TimeEntry entry(Uuid::random(), std::move(*date), orDefault(cell(kClient), "Unassigned Client"),
                        orDefault(cell(kProject), "General"), std::string(cell(kProjectCode)),
                        std::string(cell(kTask)), std::string(cell(kNotes)), *seconds,
                        rate ? *rate : rateFallback, std::move(currency), parseFlag(cell(kBillable), true),
                        parseFlag(cell(kInvoiced), false), std::move(invoiceNumber), "harvest", now);

        if (!seen.insert(entry.dedupeSignature()).second) {
            ++result.skippedDuplicates;
            continue;
        }
        result.imported.push_back(std::move(entry));
    }
    return result;
}

} // namespace tallyloom::HarvestCSV
