#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// The picture formats a logo may come in, told by the file's content rather than its name.
enum class LogoKind { png, jpeg, svg };

// A logo larger than this is refused: the PDF embeds it whole, and every export reads it.
inline constexpr std::size_t kMaxLogoBytes = 5 * 1024 * 1024;

// The kind the bytes start as: the PNG signature, a JPEG start-of-image marker, or XML text
// (after an optional byte-order mark, white space, declarations and comments) whose first
// element is <svg>. Nothing for anything else, an empty file or one over kMaxLogoBytes.
std::optional<LogoKind> logoKind(std::string_view bytes);

// The name of the copy kept in the data folder: "logo.png", "logo.jpg" or "logo.svg".
std::string logoFileName(LogoKind kind);

} // namespace tallyloom
