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
#include <initializer_list>
#include <memory>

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

constexpr std::array<bool, kFieldCount> kTextFields{true,  true,  true,  true,  true, true,
                                                    false, false, false, false, true, true};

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

// "999,900": the closing warning line counts far more than any warning before it.
std::string grouped(std::int64_t n) {
    std::string digits = std::to_string(n);
    for (std::size_t at = digits.size(); at > 3; at -= 3) {
        digits.insert(at - 3, ",");
    }
    return digits;
}

std::string counted(std::int64_t n, const char* one, const char* many) {
    return grouped(n) + (n == 1 ? one : many);
}

// The signatures of one file's entries: a flat table of hashes over texts kept in large blocks,
// so a report of 100k rows costs no allocation per row and no node to free afterwards.
class SignatureSet {
public:
    // Room grows with the entries made, never with the rows expected: a file of blank lines
    // expects millions of rows and makes no entry.
    SignatureSet() { slots_.resize(64); }

    // False when the text was there already.
    bool insert(std::string_view text) {
        if (2 * (count_ + 1) > slots_.size()) {
            grow();
        }
        const std::size_t hash = std::hash<std::string_view>{}(text);
        for (std::size_t i = hash & (slots_.size() - 1);; i = (i + 1) & (slots_.size() - 1)) {
            Slot& slot = slots_[i];
            if (slot.text == nullptr) {
                slot = {hash, store(text), text.size()};
                ++count_;
                return true;
            }
            if (slot.hash == hash && std::string_view(slot.text, slot.length) == text) {
                return false;
            }
        }
    }

private:
    struct Slot {
        std::size_t hash = 0;
        const char* text = nullptr;
        std::size_t length = 0;
    };
    static constexpr std::size_t kBlock = 1 << 20;

    const char* store(std::string_view text) {
        if (blocks_.empty() || used_ + text.size() > blockSize_) {
            blockSize_ = std::max(kBlock, text.size() + 1);
            blocks_.push_back(std::make_unique<char[]>(blockSize_));
            used_ = 0;
        }
        char* at = blocks_.back().get() + used_;
        std::memcpy(at, text.data(), text.size());
        used_ += text.size();
        // An empty text still needs an address that is not null.
        return at;
    }

    void grow() {
        std::vector<Slot> old(slots_.size() * 2);
        old.swap(slots_);
        for (const Slot& slot : old) {
            if (slot.text == nullptr) {
                continue;
            }
            std::size_t i = slot.hash & (slots_.size() - 1);
            while (slots_[i].text != nullptr) {
                i = (i + 1) & (slots_.size() - 1);
            }
            slots_[i] = slot;
        }
    }

    std::vector<Slot> slots_;
    std::size_t count_ = 0;
    std::vector<std::unique_ptr<char[]>> blocks_;
    std::size_t blockSize_ = 0;
    std::size_t used_ = 0;
};

// Handles each row as the reader finishes it, so a large file is never held as rows of strings.
class Importer {
public:
    Importer(double defaultRate, std::string_view defaultCurrency,
             const std::unordered_set<std::string>& existingSignatures, std::size_t expectedRows, Instant now)
        : existing_(existingSignatures)
        , now_(now)
        , createdAt_(wholeSeconds(now))
        , rateFallback_((std::isnan(defaultRate) || defaultRate < 0) ? 0.0 : defaultRate)
        , currencyFallback_(text::uppercased(defaultCurrency))
        , expectedRows_(expectedRows) {
        result_.imported.reserve(expectedRows);
        column_.fill(kAbsent);
        keyRank_.fill(kAbsent);
    }

    // A CR alone inside quotes is text, not a line end (the export writes it so), so that a
    // note holding one comes back as it was.
    static constexpr bool kKeepsLoneCarriageReturns = true;

    void field(std::string_view text) { take(text, nullptr); }
    void field(std::string&& text) { take(text, &text); }
    void endRow() {
        ++rowCount_;
        if (rowCount_ == 1) {
            finishHeader();
        } else {
            readRow(rowCount_);
        }
        cells_.fill(std::string_view());
        cellIndex_ = 0;
        nextWanted_ = 0;
        rowHasText_ = false;
    }

    CSVImportResult finish() && {
        if (rowCount_ == 0) {
            // The reader yields no row only for a text without any field.
            result_ = CSVImportResult{};
            result_.warnings.push_back("CSV file is empty.");
        }
        if (omittedSkips_ + omittedDates_ > 0) {
            std::string more = "\u2026 and ";
            if (omittedSkips_ > 0) {
                more += counted(omittedSkips_, " more row skipped", " more rows skipped");
            }
            if (omittedSkips_ > 0 && omittedDates_ > 0) {
                more += " and ";
            }
            if (omittedDates_ > 0) {
                more += counted(omittedDates_, " more unrecognized date, defaulted to today",
                                " more unrecognized dates, defaulted to today");
            }
            result_.warnings.push_back(std::move(more));
            result_.omittedWarnings = omittedSkips_ + omittedDates_;
        }
        return std::move(result_);
    }

private:
    // Each cell as the reader hands it over. Only the cells of columns that feed a field are
    // kept (a copy only when the reader made one), so a row of millions of cells costs nothing.
    void take(std::string_view text, std::string* copy);
    void headerCell(std::string_view text);
    void finishHeader();
    void readRow(std::size_t rowNumber);
    // Keeps the warning while fewer than the limit are kept, else counts it; the message is
    // only built when it is kept.
    template <typename Message> void warn(std::int64_t& omitted, Message message) {
        if (result_.warnings.size() < CSVImportResult::kMaxWarnings) {
            result_.warnings.push_back(message());
        } else {
            ++omitted;
        }
    }

    // The log's signatures are asked, never copied; this file's own go into fresh_.
    const std::unordered_set<std::string>& existing_;
    SignatureSet fresh_;
    const Instant now_;
    // Whole seconds, as the file keeps them: rows made in one import then keep their file order
    // after a restart as they do in memory.
    const Instant createdAt_;
    const double rateFallback_;
    const std::string currencyFallback_;
    const std::size_t expectedRows_;
    CSVImportResult result_;
    std::array<std::size_t, kFieldCount> column_{};
    std::vector<Uuid> ids_;
    ImportDateReader dates_;
    // Most reports hold one or two currencies; remember the last cell read.
    std::string lastCurrencyCell_;
    std::string lastCurrency_;
    std::size_t rowCount_ = 0;
    // Per field: the column that feeds it and the rank of its header key (lower is preferred).
    std::array<std::size_t, kFieldCount> keyRank_;
    // The columns that feed a field, in column order, so each cell is matched in constant time.
    std::vector<std::pair<std::size_t, Field>> wanted_;
    // The row being read: its kept cells (views into the text or into owned_), the index of the
    // next cell, the next entry of wanted_, and whether any cell holds more than white space.
    std::array<std::string_view, kFieldCount> cells_{};
    std::array<std::string, kFieldCount> owned_;
    std::size_t cellIndex_ = 0;
    std::size_t nextWanted_ = 0;
    bool rowHasText_ = false;
    std::int64_t omittedSkips_ = 0;
    std::int64_t omittedDates_ = 0;
};

void Importer::take(std::string_view text, std::string* copy) {
    if (!rowHasText_ && !text::trimWhiteSpace(text).empty()) {
        rowHasText_ = true;
    }
    if (rowCount_ == 0) {
        headerCell(text);
    } else if (nextWanted_ < wanted_.size() && wanted_[nextWanted_].first == cellIndex_) {
        Field field = wanted_[nextWanted_++].second;
        if (copy != nullptr) {
            owned_[field] = std::move(*copy);
            cells_[field] = owned_[field];
        } else {
            cells_[field] = text;
        }
    }
    ++cellIndex_;
}

void Importer::headerCell(std::string_view text) {
    std::string_view cell = text::trimWhiteSpace(text);
    if (cell.empty()) {
        return;
    }
    result_.detectedColumns.emplace_back(cell);
    const std::string key = normalizeHeader(cell);
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        std::size_t rank = 0;
        for (const char* candidate : kHeaderKeys[field]) {
            // A better-ranked key wins; of two columns with the same key, the leftmost.
            if (rank >= keyRank_[field]) {
                break;
            }
            if (key == candidate) {
                column_[field] = cellIndex_;
                keyRank_[field] = rank;
                break;
            }
            ++rank;
        }
    }
}

void Importer::finishHeader() {
    for (std::size_t field = 0; field < kFieldCount; ++field) {
        if (column_[field] != kAbsent) {
            wanted_.emplace_back(column_[field], static_cast<Field>(field));
        }
    }
    std::sort(wanted_.begin(), wanted_.end());
    if (column_[kHours] == kAbsent) {
        result_.warnings.push_back("Missing 'Hours' column \u2014 rows with no duration cannot be imported.");
    }
}

void Importer::readRow(std::size_t rowNumber) {
    if (!rowHasText_) {
        ++result_.skippedEmptyRows;
        return;
    }
    // Text cells lose the apostrophe the export puts before a would-be formula, and are then
    // trimmed like every other cell; the hours, flags and rate are numbers, never guarded.
    // Each cell is trimmed once, when first asked for.
    std::array<std::optional<std::string_view>, kFieldCount> trimmed;
    auto cell = [&](Field field) {
        if (!trimmed[field]) {
            std::string_view text = text::trimWhiteSpace(cells_[field]);
            trimmed[field] = kTextFields[field] ? text::trimWhiteSpace(withoutFormulaGuard(text)) : text;
        }
        return *trimmed[field];
    };

    std::optional<std::int64_t> seconds = parseHours(cell(kHours));
    if (!seconds) {
        warn(omittedSkips_,
             [&] { return rowWarning(rowNumber, "skipped invalid hours", cell(kHours), "."); });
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
            warn(omittedDates_, [&] {
                return rowWarning(rowNumber, "unrecognized date", cell(kDate), ", defaulted to today.");
            });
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

    const std::string signature = entry.dedupeSignature();
    if (existing_.contains(signature) || !fresh_.insert(signature)) {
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
