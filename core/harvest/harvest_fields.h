#pragma once

#include "records/date_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// The cell readers behind importString and the quoting behind exportString, exposed so that
// each rule can be checked on its own.
namespace tallyloom::HarvestCSV {

// Lower case, then only letters and numbers: "Billable?" -> "billable".
std::string normalizeHeader(std::string_view header);

// Whole seconds, or nothing for an invalid hours value (also one too large for a duration).
// Decimal commas are read as parseRate reads them ("1.234,5" is 1234.5 hours).
std::optional<std::int64_t> parseHours(std::string_view cell);

// "yes"/"no" style flags; anything unrecognised gives the default.
bool parseFlag(std::string_view cell, bool defaultValue);

// A usable rate: finite, not negative and no more than numbers::kMaxHourlyRate, after removing
// currency signs. A comma before one or
// two final digits is a decimal mark ("95,00", "1.250,00"); every other comma groups thousands.
std::optional<double> parseRate(std::string_view cell);

// The currency code of a cell; empty when the cell is empty (the caller supplies the default).
std::string parseCurrency(std::string_view cell);

// The import's date reader (the add-entry sheet reads typed dates with it too).
class ImportDateReader : public DateReader {
public:
    using DateReader::DateReader;
};

// One reader for one call; importString keeps a reader for the whole file.
std::optional<std::string> parseImportDate(std::string_view cell);

// The text as one CSV field: quoted (quotes doubled) when it holds a comma, quote, LF or CR.
std::string csvField(std::string_view text);

// Whether a spreadsheet would take the text cell for a formula: it begins with = + - @, a tab
// or a line end, maybe after apostrophes. The export writes such a cell with one more apostrophe in
// front (inside quotes) and the import takes exactly that one away, so every text comes back.
bool needsFormulaGuard(std::string_view text);

// A text cell as written: guarded against formulas, then quoted by csvField's rule.
std::string csvTextField(std::string_view text);

// The text of a cell the export guarded, without its guard; any other cell as it is.
std::string_view withoutFormulaGuard(std::string_view cell);

} // namespace tallyloom::HarvestCSV
