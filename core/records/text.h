#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Unicode text helpers shared by every layer. All take UTF-8; bytes that are not valid UTF-8
// read as U+FFFD and never make a helper fail.
namespace tallyloom::text {

// Spaces: U+0009 and every space separator (Zs).
bool isSpace(char32_t c);
// White space: the spaces plus U+000A..U+000D, U+0085, U+2028, U+2029.
bool isWhiteSpace(char32_t c);

// Leading and trailing characters of the set removed; inner ones stay.
std::string_view trimSpaces(std::string_view s);
std::string_view trimWhiteSpace(std::string_view s);

// Full Unicode case mappings without locale (ICU root), so the result never depends on the
// user's language ("I" lower-cases to "i" even under Turkish settings).
std::string lowercased(std::string_view s);
std::string uppercased(std::string_view s);

// No byte at or above 0x80: the text needs no Unicode rules.
bool isAscii(std::string_view s);
bool isValidUtf8(std::string_view s);
// The text with every ill-formed sequence replaced by U+FFFD (the input itself when valid).
std::string sanitizedUtf8(std::string_view s);

// Byte offsets where extended grapheme clusters start, followed by s.size().
// An empty text gives {0}.
std::vector<std::size_t> graphemeBoundaries(std::string_view s);
std::vector<std::string_view> graphemeClusters(std::string_view s);

// Decodes the code point at `pos` and advances `pos`; an ill-formed sequence gives U+FFFD and
// advances by the bytes it spans (at least one).
char32_t decodeUtf8(std::string_view s, std::size_t& pos);
// Decodes the code point that ends at `end` and moves `end` to its first byte.
char32_t decodeUtf8Backward(std::string_view s, std::size_t& end);
void appendUtf8(std::string& out, char32_t c);

} // namespace tallyloom::text
