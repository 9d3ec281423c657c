#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace tallyloom {

// Reads the date forms that reports, older documents and people write and gives "YYYY-MM-DD".
// A year written with two digits is in this century ("31.12.24" is 2024-12-31): the work of a
// time log lies in the recent past, and a fixed century reads the same on every day. Year-first
// forms need all four digits. Holds the ICU readers and remembers every text it has read, since
// a report repeats the same few days on many rows.
class DateReader {
public:
    DateReader();
    ~DateReader();
    DateReader(const DateReader&) = delete;
    DateReader& operator=(const DateReader&) = delete;

    std::optional<std::string> read(std::string_view cell);

private:
    struct Formats;
    std::unique_ptr<Formats> formats_;
    std::unordered_map<std::string, std::optional<std::string>> seen_;
    std::unordered_map<std::string, std::optional<std::string>>::const_iterator last_;
};

// The calendar day a stored date names, for telling entries apart: "YYYY-MM-DD" when the text
// is a readable date in any form, else the text without its surrounding spaces.
std::string calendarDayKey(std::string_view date);

} // namespace tallyloom
