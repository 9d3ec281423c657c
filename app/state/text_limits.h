#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest texts a timer or an entry takes, whoever types them (the forms, D-Bus callers):
// far beyond any real name or note, yet small enough that every save, status call and copy
// of the document stays cheap.
namespace tallyloom::textLimits {

inline constexpr std::size_t kMaxNameCharacters = 1000;    // client, project, project code, task
inline constexpr std::size_t kMaxNotesCharacters = 100000; // notes

// Characters (Unicode code points) of UTF-8 text.
std::size_t characterCount(std::string_view text);

struct Fields {
    std::string_view client;
    std::string_view project;
    std::string_view projectCode;
    std::string_view task;
    std::string_view notes;
};

// The first field over its bound, as a sentence ("The client is longer than 1,000 characters."),
// or nothing when every field fits.
std::optional<std::string> problem(const Fields& fields);

} // namespace tallyloom::textLimits
