#include "database/json_grammar.h"

#include <cstring>
#include <string>
#include <string_view>

namespace tallyloom::DatabaseCodec {
namespace {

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
