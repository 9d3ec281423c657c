#include "harvest/csv_scanner.h"

#include "harvest/harvest_csv.h"

#include <bitset>
#include <optional>
#include <unicode/uchar.h>

namespace tallyloom::HarvestCSV {
namespace scanner {

namespace {

bool icuJoinsPrevious(char32_t c) {
    auto kind = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

bool icuJoinsNext(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_PREPEND;
}

// Text in other scripts puts a letter beside nearly every comma: the Basic Multilingual Plane's
// answers are read from ICU once per process into two bit sets of 8 KiB each.
struct PlaneBits {
    std::bitset<0x10000> previous;
    std::bitset<0x10000> next;
    PlaneBits() {
        for (char32_t c = 0; c < 0x10000; ++c) {
            previous[c] = icuJoinsPrevious(c);
            next[c] = icuJoinsNext(c);
        }
    }
};

const PlaneBits& planeBits() {
    static const PlaneBits bits;
    return bits;
}

} // namespace

bool joinsPrevious(char32_t c) {
    return c < 0x10000 ? planeBits().previous[c] : icuJoinsPrevious(c);
}

bool joinsNext(char32_t c) {
    return c < 0x10000 ? planeBits().next[c] : icuJoinsNext(c);
}

} // namespace scanner

namespace {

constexpr std::size_t kCountFirstRowBytes = 4096;

// How many fields each row holds, so that rows can be sized exactly. Growing a row of millions
// of cells by doubling holds up to three times its strings at the moment of a reallocation.
class FieldCountSink {
public:
    explicit FieldCountSink(std::size_t expectedRows) { counts.reserve(expectedRows); }
    void field(std::string_view) { ++fields_; }
    void field(std::string&&) { ++fields_; }
    void endRow() {
        counts.push_back(fields_);
        fields_ = 0;
    }

    std::vector<std::size_t> counts;

private:
    std::size_t fields_ = 0;
};

// Sizes each row by the counts when it has them, else by the width of the row before.
class RowsSink {
public:
    RowsSink(std::size_t expectedRows, const std::vector<std::size_t>* counts)
        : counts_(counts) {
        rows.reserve(counts != nullptr ? counts->size() : expectedRows);
        reserveRow(0);
    }
    void field(std::string_view text) { row_.emplace_back(text); }
    void field(std::string&& text) { row_.push_back(std::move(text)); }
    void endRow() {
        std::size_t width = row_.size();
        rows.push_back(std::move(row_));
        row_ = {};
        reserveRow(width);
    }

    std::vector<std::vector<std::string>> rows;

private:
    void reserveRow(std::size_t previousWidth) {
        if (counts_ == nullptr) {
            row_.reserve(previousWidth);
        } else if (rows.size() < counts_->size()) {
            row_.reserve((*counts_)[rows.size()]);
        }
    }

    const std::vector<std::size_t>* counts_;
    std::vector<std::string> row_;
};

} // namespace

std::vector<std::vector<std::string>> parseRFC4180(std::string_view text) {
    // Ill-formed bytes read as U+FFFD (see scanCsv); both passes read the same valid text.
    std::string sanitized;
    if (!text::isValidUtf8(text)) {
        sanitized = text::sanitizedUtf8(text);
        text = sanitized;
    }
    const std::size_t rowBound = lineFeeds(text) + 1;
    // Rows that average more than a few kilobytes may hold millions of cells: count first so
    // that each row is allocated once. Ordinary reports take the single pass.
    std::optional<FieldCountSink> counter;
    if (text.size() / rowBound > kCountFirstRowBytes) {
        counter.emplace(rowBound);
        scanner::scanValidUtf8(text, *counter);
    }
    RowsSink sink(rowBound, counter ? &counter->counts : nullptr);
    scanner::scanValidUtf8(text, sink);
    return std::move(sink.rows);
}

} // namespace tallyloom::HarvestCSV
