#pragma once

#include "records/text.h"

#include <string>
#include <string_view>

// How the state reads the text fields of its forms (the timer panel, the entry sheet).
namespace tallyloom::form {

// The text without leading and trailing white space, as stored.
inline std::string trimmed(std::string_view value) {
    return std::string(text::trimWhiteSpace(value));
}

// An empty field stands for its default ("Unassigned Client", "General").
inline std::string orDefault(std::string value, std::string_view fallback) {
    return value.empty() ? std::string(fallback) : value;
}

} // namespace tallyloom::form
