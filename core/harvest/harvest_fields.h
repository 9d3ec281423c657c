#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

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

// Reads the date forms Harvest accounts write and gives "YYYY-MM-DD". Holds the ICU readers and
// remembers every text it has read, since a report repeats the same few days on many rows.
class ImportDateReader {
public:
    ImportDateReader();
    ~ImportDateReader();
    ImportDateReader(const ImportDateReader&) = delete;
    ImportDateReader& operator=(const ImportDateReader&) = delete;

    std::optional<std::string> read(std::string_view cell);

private:
    struct Formats;
    std::unique_ptr<Formats> formats_;
    std::unordered_map<std::string, std::optional<std::string>> seen_;
    std::unordered_map<std::string, std::optional<std::string>>::const_iterator last_;
};

// One reader for one call; importString keeps a reader for the whole file.
std::optional<std::string> parseImportDate(std::string_view cell);

// The text as one CSV field: quoted (quotes doubled) when it holds a comma, quote, LF or CR.
std::string csvField(std::string_view text);

} // namespace tallyloom::HarvestCSV
