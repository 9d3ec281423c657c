#include "database/json_grammar.h"

#include <cstring>
#include <string>
#include <string_view>

namespace tallyloom::DatabaseCodec {
namespace {

// Writes the character at `o` and moves past it.
void appendUtf8(char*& o, std::uint32_t code) {
    if (code < 0x80) {
        *o++ = static_cast<char>(code);
    } else if (code < 0x800) {
        *o++ = static_cast<char>(0xC0 | code >> 6);
        *o++ = static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *o++ = static_cast<char>(0xE0 | code >> 12);
        *o++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *o++ = static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *o++ = static_cast<char>(0xF0 | code >> 18);
        *o++ = static_cast<char>(0x80 | (code >> 12 & 0x3F));
        *o++ = static_cast<char>(0x80 | (code >> 6 & 0x3F));
        *o++ = static_cast<char>(0x80 | (code & 0x3F));
    }
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipSpace(const char* p, const char* end) {
    while (p < end && isJsonSpace(*p)) {
        ++p;
    }
    return p;
}

// Past the string whose opening quote is at `p`, or nullptr.
const char* skipString(const char* p, const char* end) {
    for (++p; p < end; ++p) {
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"') {
            return p + 1;
        }
        if (c < 0x20) {
            return nullptr;
        }
        if (c == '\\') {
            if (++p >= end) {
                return nullptr;
            }
            if (*p == 'u') {
                if (end - p <= 4 || hex4(p + 1) < 0) {
                    return nullptr;
                }
                p += 4;
            } else if (std::strchr("\"\\/bfnrt", *p) == nullptr || *p == '\0') {
                return nullptr;
            }
        }
    }
    return nullptr;
}

// Past the number at `p` in JSON's grammar, whatever its magnitude, or nullptr.
const char* skipNumber(const char* p, const char* end) {
    if (p < end && *p == '-') {
        ++p;
    }
    if (p >= end || !isDigit(*p)) {
        return nullptr;
    }
    if (*p == '0') {
        ++p;
    } else {
        while (p < end && isDigit(*p)) {
            ++p;
        }
    }
    if (p < end && *p == '.') {
        ++p;
        if (p >= end || !isDigit(*p)) {
            return nullptr;
        }
        while (p < end && isDigit(*p)) {
            ++p;
        }
    }
    if (p < end && (*p == 'e' || *p == 'E')) {
        ++p;
        if (p < end && (*p == '+' || *p == '-')) {
            ++p;
        }
        if (p >= end || !isDigit(*p)) {
            return nullptr;
        }
        while (p < end && isDigit(*p)) {
            ++p;
        }
    }
    return p;
}

const char* skipLiteral(const char* p, const char* end, std::string_view word) {
    if (static_cast<std::size_t>(end - p) < word.size() || std::string_view(p, word.size()) != word) {
        return nullptr;
    }
    return p + word.size();
}

} // namespace

// Decodes the escapes of a string whose text (without quotes) is `raw`. The parser has already
// checked the bytes as UTF-8 and refused unescaped control characters. A \u escape of a lone
// surrogate is valid JSON (JavaScript writes one for half a pair) but no character: it becomes
// U+FFFD, as the writer does with bytes that are not UTF-8.
bool unescape(std::string_view raw, std::string& out) {
    // An escape is never shorter than what it stands for, so the text fits in raw.size() bytes.
    out.resize(raw.size());
    char* o = out.data();
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            *o++ = c;
            continue;
        }
        if (++i >= raw.size()) {
            return false;
        }
        switch (raw[i]) {
        case '"':
        case '\\':
        case '/':
            *o++ = raw[i];
            break;
        case 'b':
            *o++ = '\b';
            break;
        case 'f':
            *o++ = '\f';
            break;
        case 'n':
            *o++ = '\n';
            break;
        case 'r':
            *o++ = '\r';
            break;
        case 't':
            *o++ = '\t';
            break;
        case 'u': {
            if (raw.size() - i <= 4) {
                return false;
            }
            int code = hex4(raw.data() + i + 1);
            if (code < 0) {
                return false;
            }
            i += 4;
            if (code >= 0xD800 && code <= 0xDBFF && raw.size() - i > 6 && raw[i + 1] == '\\' &&
                raw[i + 2] == 'u') {
                const int low = hex4(raw.data() + i + 3);
                if (low >= 0xDC00 && low <= 0xDFFF) {
                    appendUtf8(o, 0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) +
                                      (static_cast<std::uint32_t>(low) - 0xDC00));
                    i += 6;
                    break;
                }
            }
            appendUtf8(o, code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : static_cast<std::uint32_t>(code));
            break;
        }
        default:
            return false;
        }
    }
    out.resize(static_cast<std::size_t>(o - out.data()));
    return true;
}

bool isValidValue(const char* p, const char* end) {
    std::string open; // '[' or '{' per level
    while (true) {
        // A value.
        p = skipSpace(p, end);
        if (p >= end) {
            return false;
        }
        switch (*p) {
        case '{':
            open.push_back('{');
            p = skipSpace(p + 1, end);
            if (p < end && *p == '}') {
                open.pop_back();
                ++p;
                break;
            }
            if (p >= end || *p != '"' || (p = skipString(p, end)) == nullptr) {
                return false;
            }
            p = skipSpace(p, end);
            if (p >= end || *p != ':') {
                return false;
            }
            ++p;
            continue;
        case '[':
            open.push_back('[');
            p = skipSpace(p + 1, end);
            if (p < end && *p == ']') {
                open.pop_back();
                ++p;
                break;
            }
            continue;
        case '"':
            p = skipString(p, end);
            break;
        case 't':
            p = skipLiteral(p, end, "true");
            break;
        case 'f':
            p = skipLiteral(p, end, "false");
            break;
        case 'n':
            p = skipLiteral(p, end, "null");
            break;
        default:
            p = skipNumber(p, end);
            break;
        }
        if (p == nullptr) {
            return false;
        }
        // After a value: close containers, or go on to the next element or member.
        while (true) {
            if (open.empty()) {
                // The value must end where the parser's token ends: "01" or "truex" is one bad token.
                return p == end || isJsonSpace(*p) || *p == ',' || *p == '}' || *p == ']';
            }
            p = skipSpace(p, end);
            if (p >= end) {
                return false;
            }
            const char inside = open.back();
            if (*p == (inside == '[' ? ']' : '}')) {
                open.pop_back();
                ++p;
                continue;
            }
            if (*p != ',') {
                return false;
            }
            p = skipSpace(p + 1, end);
            if (inside == '{') {
                if (p >= end || *p != '"' || (p = skipString(p, end)) == nullptr) {
                    return false;
                }
                p = skipSpace(p, end);
                if (p >= end || *p != ':') {
                    return false;
                }
                ++p;
            }
            break;
        }
    }
}

} // namespace tallyloom::DatabaseCodec
