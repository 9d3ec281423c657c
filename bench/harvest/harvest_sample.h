#pragma once

#include <cstddef>
#include <string>

namespace tallyloom::bench {

// A Detailed Time Report of `rows` data rows in the current 21-column layout, the same bytes
// for the same count: notes with commas, quotes, line breaks and non-ASCII text, amounts of
// 1,000 or more quoted with a thousands separator, every row ending with an empty cell.
std::string harvestSample(std::size_t rows);

// The same layout with text as an international freelancer's report holds it: clients,
// projects, tasks and notes in many scripts (Latin with accents, Cyrillic, Greek, Arabic,
// Hebrew, Devanagari, Thai, Chinese, Japanese, Korean), emoji with skin tones and joiners,
// combining marks, notes of one word to a few sentences, quoted where they hold commas, quotes
// or line breaks. Deterministic like harvestSample.
std::string multiScriptHarvestSample(std::size_t rows);

} // namespace tallyloom::bench
