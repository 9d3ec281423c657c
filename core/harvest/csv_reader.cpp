#include "harvest/csv_scanner.h"

#include "harvest/harvest_csv.h"

#include <unicode/uchar.h>

namespace tallyloom::HarvestCSV {
namespace scanner {

bool joinsPrevious(char32_t c) {
    auto kind = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

bool joinsNext(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_PREPEND;
}

} // namespace scanner

namespace {

class RowsSink {
public:
    explicit RowsSink(std::size_t expectedRows) { rows.reserve(expectedRows); }
    void field(std::string_view text) { row_.emplace_back(text); }
    void field(std::string&& text) { row_.push_back(std::move(text)); }
    void endRow() {
        std::size_t width = row_.size();
        rows.push_back(std::move(row_));
        row_.clear();
        row_.reserve(width);
    }

    std::vector<std::vector<std::string>> rows;

private:
    std::vector<std::string> row_;
};

} // namespace

std::vector<std::vector<std::string>> parseRFC4180(std::string_view text) {
    RowsSink sink(lineFeeds(text) + 1);
    scanCsv(text, sink);
    return std::move(sink.rows);
}

} // namespace tallyloom::HarvestCSV
