#pragma once

#include <cstddef>
#include <string>

namespace tallyloom::bench {

// A Detailed Time Report of `rows` data rows in the current 21-column layout, the same bytes
// for the same count: notes with commas, quotes, line breaks and non-ASCII text, amounts of
// 1,000 or more quoted with a thousands separator, every row ending with an empty cell.
std::string harvestSample(std::size_t rows);

} // namespace tallyloom::bench
