#include "records/text.h"

#include <simdjson.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <unicode/brkiter.h>
#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utext.h>
#include <unicode/utf8.h>

namespace tallyloom::text {
namespace {

bool isAscii(std::string_view s) {
    for (unsigned char c : s) {
        if (c >= 0x80) {
            return false;
        }
    }
    return true;
}

// Printable ASCII other than the space is in neither trimming set; most cells start and end
// with such a byte, so trimming them needs no decoding.
bool isPrintableAscii(char c) {
    return c > ' ' && c < 0x7F;
}

// Every space and line break beyond ASCII (U+0085, U+00A0, U+1680, U+2000 to U+205F, U+3000)
// begins with one of these bytes; any other lead byte starts a character that is never trimmed,
// so cells in other scripts are told without decoding.
bool mayLeadSpace(unsigned char lead) {
    return lead < 0x80 || lead == 0xC2 || lead == 0xE1 || lead == 0xE2 || lead == 0xE3;
}

bool isLeadByte(unsigned char c) {
    return (c & 0xC0) == 0xC0;
}

template <typename Predicate> std::string_view trimBy(std::string_view s, Predicate keepOut) {
    if (!s.empty() && isPrintableAscii(s.front()) && isPrintableAscii(s.back())) {
        return s;
    }
    std::size_t begin = 0;
    while (begin < s.size() && mayLeadSpace(static_cast<unsigned char>(s[begin]))) {
        std::size_t next = begin;
        if (!keepOut(decodeUtf8(s, next))) {
            break;
        }
        begin = next;
    }
    std::size_t end = s.size();
    while (end > begin) {
        // The last code point, read forward from its lead byte: ICU's backward reader is many
        // times slower, and cells in other scripts end with a multi-byte letter.
        std::size_t lead = end - 1;
        while (lead > begin && end - lead < 4 && (static_cast<unsigned char>(s[lead]) & 0xC0) == 0x80) {
            --lead;
        }
        const auto leadByte = static_cast<unsigned char>(s[lead]);
        if (isLeadByte(leadByte) && !mayLeadSpace(leadByte)) {
            break;
        }
        std::size_t after = lead;
        char32_t c = decodeUtf8(s, after);
        std::size_t previous = end;
        if (after == end) {
            previous = lead;
        } else {
            c = decodeUtf8Backward(s, previous);
        }
        if (!keepOut(c)) {
            break;
        }
        end = previous;
    }
    return s.substr(begin, end - begin);
}

using CaseFunction = int32_t (*)(const UCaseMap*, char*, int32_t, const char*, int32_t, UErrorCode*);

std::string mapCase(std::string_view input, CaseFunction function) {
    // Imports case-map several cells of every row: no copy of text that is already valid, and
    // one case map per thread.
    std::string sanitized;
    std::string_view valid = input;
    if (!isValidUtf8(input)) {
        sanitized = sanitizedUtf8(input);
        valid = sanitized;
    }
    UErrorCode status = U_ZERO_ERROR;
    // The root locale ("") gives the language-independent full mappings.
    thread_local std::unique_ptr<UCaseMap, decltype(&ucasemap_close)> map(ucasemap_open("", 0, &status),
                                                                          ucasemap_close);
    if (!map) {
        return std::string(valid);
    }
    std::string out(valid.size() + 16, '\0');
    for (int attempt = 0; attempt < 2; ++attempt) {
        status = U_ZERO_ERROR;
        int32_t length = function(map.get(), out.data(), static_cast<int32_t>(out.size()), valid.data(),
                                  static_cast<int32_t>(valid.size()), &status);
        if (status == U_BUFFER_OVERFLOW_ERROR) {
            out.assign(static_cast<std::size_t>(length), '\0');
            continue;
        }
        if (U_FAILURE(status)) {
            return std::string(valid);
        }
        out.resize(static_cast<std::size_t>(length));
        return out;
    }
    return std::string(valid);
}

} // namespace

bool isSpace(char32_t c) {
    if (c < 0x80) {
        // The only ASCII space separator is U+0020; skipping ICU here speeds up trimming cells.
        return c == U'\t' || c == U' ';
    }
    // Every space separator beyond ASCII lies in these few places (Unicode 6.3 on); ICU judges
    // within them, and letters of every script skip the lookup.
    if (c != 0xA0 && c != 0x1680 && (c < 0x2000 || c > 0x205F) && c != 0x3000) {
        return false;
    }
    return u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
}

bool isWhiteSpace(char32_t c) {
    return isSpace(c) || (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029;
}

std::string_view trimSpaces(std::string_view s) {
    return trimBy(s, isSpace);
}

std::string_view trimWhiteSpace(std::string_view s) {
    return trimBy(s, isWhiteSpace);
}

std::string lowercased(std::string_view s) {
    if (isAscii(s)) {
        std::string out(s);
        for (char& c : out) {
            if (c >= 'A' && c <= 'Z') {
                c = static_cast<char>(c + ('a' - 'A'));
            }
        }
        return out;
    }
    return mapCase(s, ucasemap_utf8ToLower);
}

std::string uppercased(std::string_view s) {
    if (isAscii(s)) {
        std::string out(s);
        for (char& c : out) {
            if (c >= 'a' && c <= 'z') {
                c = static_cast<char>(c - ('a' - 'A'));
            }
        }
        return out;
    }
    return mapCase(s, ucasemap_utf8ToUpper);
}

char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    auto i = static_cast<int32_t>(pos);
    UChar32 c;
    U8_NEXT(bytes, i, static_cast<int32_t>(s.size()), c);
    pos = static_cast<std::size_t>(i);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

char32_t decodeUtf8Backward(std::string_view s, std::size_t& end) {
    const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
    auto i = static_cast<int32_t>(end);
    UChar32 c;
    U8_PREV(bytes, 0, i, c);
    end = static_cast<std::size_t>(i);
    return c < 0 ? U'\uFFFD' : static_cast<char32_t>(c);
}

void appendUtf8(std::string& out, char32_t c) {
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
        c = 0xFFFD;
    }
    if (c < 0x80) {
        out.push_back(static_cast<char>(c));
    } else if (c < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else if (c < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

bool isValidUtf8(std::string_view s) {
    // Every import checks its whole file first: simdjson's validator (already the document's
    // reader) checks UTF-8 with vector instructions, several times faster than a byte loop on
    // text in non-Latin scripts.
    return simdjson::validate_utf8(s.data(), s.size());
}

std::string sanitizedUtf8(std::string_view s) {
    if (isValidUtf8(s)) {
        return std::string(s);
    }
    // Each ill-formed byte becomes U+FFFD (three bytes) and nothing else grows, so this never
    // reallocates. Pages of a large reservation that are never written are never resident, so
    // the room left over costs address space only, where growing by doubling held the old
    // and the new buffer at once.
    std::string out;
    out.reserve(s.size() * 3);
    std::size_t pos = 0;
    while (pos < s.size()) {
        appendUtf8(out, decodeUtf8(s, pos));
    }
    return out;
}

std::vector<std::size_t> graphemeBoundaries(std::string_view s) {
    std::vector<std::size_t> boundaries{0};
    if (s.empty()) {
        return boundaries;
    }
    UErrorCode status = U_ZERO_ERROR;
    thread_local std::unique_ptr<icu::BreakIterator> prototype(
        icu::BreakIterator::createCharacterInstance(icu::Locale::getRoot(), status));
    UText* utext = utext_openUTF8(nullptr, s.data(), static_cast<int64_t>(s.size()), &status);
    if (!prototype || U_FAILURE(status)) {
        utext_close(utext);
        // Without ICU data every code point stands alone; still never fails.
        std::size_t pos = 0;
        while (pos < s.size()) {
            decodeUtf8(s, pos);
            boundaries.push_back(pos);
        }
        return boundaries;
    }
    prototype->setText(utext, status);
    for (int32_t b = prototype->next(); b != icu::BreakIterator::DONE; b = prototype->next()) {
        boundaries.push_back(static_cast<std::size_t>(b));
    }
    utext_close(utext);
    if (boundaries.back() != s.size()) {
        boundaries.push_back(s.size());
    }
    return boundaries;
}

std::vector<std::string_view> graphemeClusters(std::string_view s) {
    std::vector<std::size_t> boundaries = graphemeBoundaries(s);
    std::vector<std::string_view> clusters;
    clusters.reserve(boundaries.size() - 1);
    for (std::size_t i = 1; i < boundaries.size(); ++i) {
        clusters.push_back(s.substr(boundaries[i - 1], boundaries[i] - boundaries[i - 1]));
    }
    return clusters;
}

} // namespace tallyloom::text
