#include "harvest/harvest_csv.h"

#include "harvest/csv_scanner.h"

#include "harvest/harvest_fields.h"
#include "records/formatting.h"
#include "records/text.h"

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstring>
#include <deque>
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

// Handles each row as the reader finishes it, so a large file is never held as rows of strings.
class Importer {
public:
    Importer(double defaultRate, std::string_view defaultCurrency,
             const std::unordered_set<std::string>& existingSignatures, std::size_t expectedRows, Instant now)
        : now_(now)
        , createdAt_(wholeSeconds(now))
        , rateFallback_((std::isnan(defaultRate) || defaultRate < 0) ? 0.0 : defaultRate)
        , currencyFallback_(text::uppercased(defaultCurrency))
        , expectedRows_(expectedRows) {
        seen_.reserve(existingSignatures.size() + expectedRows);
        seen_.insert(existingSignatures.begin(), existingSignatures.end());
        result_.imported.reserve(expectedRows);
    }

    void field(std::string_view text) { cells_.push_back(text); }
    void field(std::string&& text) {
        owned_.push_back(std::move(text));
        cells_.push_back(owned_.back());
    }
    void endRow() {
        ++rowCount_;
        if (rowCount_ == 1) {
            readHeader();
        } else {
            readRow(rowCount_);
        }
        cells_.clear();
        owned_.clear();
    }

    CSVImportResult finish() && {
        if (rowCount_ == 0) {
            // The reader yields no row only for a text without any field.
            result_ = CSVImportResult{};
            result_.warnings.push_back("CSV file is empty.");
        }
        return std::move(result_);
    }

private:
    void readHeader();
    void readRow(std::size_t rowNumber);

    const Instant now_;
    // Whole seconds, as the file keeps them: rows made in one import then keep their file order
    // after a restart as they do in memory.
    const Instant createdAt_;
    const double rateFallback_;
    const std::string currencyFallback_;
    const std::size_t expectedRows_;
    CSVImportResult result_;
    std::array<std::size_t, kFieldCount> column_{};
    std::unordered_set<std::string> seen_;
    std::vector<Uuid> ids_;
    ImportDateReader dates_;
    // Most reports hold one or two currencies; remember the last cell read.
    std::string lastCurrencyCell_;
    std::string lastCurrency_;
    std::size_t rowCount_ = 0;
    std::vector<std::string_view> cells_;
    std::deque<std::string> owned_; // deque: views into earlier elements stay valid
};

void Importer::readHeader() {
    std::unordered_map<std::string, std::size_t> columnOfKey;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        std::string_view cell = text::trimWhiteSpace(cells_[i]);
        columnOfKey.emplace(normalizeHeader(cell), i);
        if (!cell.empty()) {
            result_.detectedColumns.emplace_back(cell);
        }
    }
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        column_[field] = kAbsent;
        for (const char* key : kHeaderKeys[field]) {
            if (auto found = columnOfKey.find(key); found != columnOfKey.end()) {
                column_[field] = found->second;
                break;
            }
        }
    }
    if (column_[kHours] == kAbsent) {
        result_.warnings.push_back("Missing 'Hours' column \u2014 rows with no duration cannot be imported.");
    }
}

void Importer::readRow(std::size_t rowNumber) {
    bool allEmpty = true;
    for (std::string_view cell : cells_) {
        if (!text::trimWhiteSpace(cell).empty()) {
            allEmpty = false;
            break;
        }
    }
    if (allEmpty) {
        ++result_.skippedEmptyRows;
        return;
    }
    std::array<std::string_view, kFieldCount> cells;
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        cells[field] = column_[field] < cells_.size() ? text::trimWhiteSpace(cells_[column_[field]])
                                                      : std::string_view();
    }
    auto cell = [&](Field field) {
        return cells[field];
    };

    std::optional<std::int64_t> seconds = parseHours(cell(kHours));
    if (!seconds) {
        result_.warnings.push_back(rowWarning(rowNumber, "skipped invalid hours", cell(kHours), "."));
        return;
    }
    if (*seconds < 1) {
        ++result_.skippedEmptyRows;
        return;
    }

    std::optional<std::string> date = dates_.read(cell(kDate));
    if (!date) {
        date = Formatting::isoDate(now_);
        if (!cell(kDate).empty()) {
            result_.warnings.push_back(
                rowWarning(rowNumber, "unrecognized date", cell(kDate), ", defaulted to today."));
        }
    }

    std::optional<double> rate = parseRate(cell(kRate));

    std::string_view currencyCell = cell(kCurrency);
    std::string currency;
    if (currencyCell.empty()) {
        currency = currencyFallback_;
    } else {
        if (currencyCell != lastCurrencyCell_) {
            lastCurrencyCell_ = currencyCell;
            lastCurrency_ = parseCurrency(currencyCell);
        }
        currency = lastCurrency_;
    }

    std::optional<std::string> invoiceNumber;
    if (!cell(kInvoiceNumber).empty()) {
        invoiceNumber = std::string(cell(kInvoiceNumber));
    }

    if (ids_.empty()) {
        std::size_t left = expectedRows_ > rowNumber ? expectedRows_ - rowNumber + 1 : 1;
        ids_ = Uuid::random(std::clamp<std::size_t>(left, 64, 4096));
    }
    Uuid id = ids_.back();
    ids_.pop_back();
    TimeEntry entry(id, std::move(*date), orDefault(cell(kClient), "Unassigned Client"),
                    orDefault(cell(kProject), "General"), std::string(cell(kProjectCode)),
                    std::string(cell(kTask)), std::string(cell(kNotes)), *seconds,
                    rate ? *rate : rateFallback_, std::move(currency), parseFlag(cell(kBillable), true),
                    parseFlag(cell(kInvoiced), false), std::move(invoiceNumber), "harvest", createdAt_);

    if (!seen_.insert(entry.dedupeSignature()).second) {
        ++result_.skippedDuplicates;
        return;
    }
    result_.imported.push_back(std::move(entry));
}

} // namespace

CSVImportResult importString(std::string_view text, double defaultRate, std::string_view defaultCurrency,
                             const std::unordered_set<std::string>& existingSignatures, Instant now) {
    constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";
    if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
        text.remove_prefix(kByteOrderMark.size());
    }
    // Room for every row up front, but not for a file of blank lines: a row that becomes an
    // entry takes far more than sixteen bytes in any real report, and vectors still grow.
    std::size_t expectedRows = std::min(lineFeeds(text) + 1, text.size() / 16 + 1);
    Importer importer(defaultRate, defaultCurrency, existingSignatures, expectedRows, now);
    scanCsv(text, importer);
    return std::move(importer).finish();
}

CSVImportResult importString(std::string_view text, double defaultRate, std::string_view defaultCurrency,
                             const std::unordered_set<std::string>& existingSignatures) {
    return importString(text, defaultRate, defaultCurrency, existingSignatures,
                        std::chrono::system_clock::now());
}

} // namespace tallyloom::HarvestCSV
