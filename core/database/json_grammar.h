#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

// What the reader needs of JSON's grammar beyond the parser: the values it skips unread.
namespace tallyloom::DatabaseCodec {

inline bool isJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

// Hex digit values, -1 for anything else; a table, since digits and letters mix at random and
// branches on them mispredict.
inline constexpr std::array<std::int8_t, 256> kHexValues = [] {
    std::array<std::int8_t, 256> table{};
    for (int c = 0; c < 256; ++c) {
        table[c] = c >= '0' && c <= '9'   ? static_cast<std::int8_t>(c - '0')
                   : c >= 'a' && c <= 'f' ? static_cast<std::int8_t>(c - 'a' + 10)
                   : c >= 'A' && c <= 'F' ? static_cast<std::int8_t>(c - 'A' + 10)
                                          : -1;
    }
    return table;
}();

// The four hex digits of a \u escape at `p`, or -1.
inline int hex4(const char* p) {
    int value = 0;
    for (int i = 0; i < 4; ++i) {
        const int digit = kHexValues[static_cast<unsigned char>(p[i])];
        if (digit < 0) {
            return -1;
        }
        value = value << 4 | digit;
    }
    return value;
}

// Decodes the escapes of a string whose text (without quotes) is `raw` into `out`; false for a
// malformed escape. The text must already be valid UTF-8 without unescaped control characters.
// A \u escape of a lone surrogate becomes U+FFFD, as the writer does with bytes that are not
// UTF-8.
bool unescape(std::string_view raw, std::string& out);

// Whether one whole JSON value starts at `p` (before `end`): the grammar only, with numbers of
// any size and any depth of nesting, kept on a stack of its own rather than the call stack. The
// parser skips unknown members without looking inside, yet bad JSON anywhere makes the document
// unreadable; members with other names are rare, so this costs nothing for our own files.
bool isValidValue(const char* p, const char* end);

} // namespace tallyloom::DatabaseCodec
