#include "database/database_codec.h"

#include "records/text.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <utility>
#include <vector>

namespace tallyloom::DatabaseCodec {
namespace {

static_assert(kDecodePadding >= simdjson::SIMDJSON_PADDING);

static_assert(kMaxDocumentSize + kDecodePadding <= simdjson::SIMDJSON_MAXSIZE_BYTES,
              "the parser indexes the text with 32-bit positions");

namespace ondemand = simdjson::ondemand;

// ---- date-times ----

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t daysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    y -= m <= 2;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const auto yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

struct CivilDate {
    std::int64_t year;
    unsigned month;
    unsigned day;
};

CivilDate civilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const auto doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    const unsigned d = doy - (153 * mp + 2) / 5 + 1;
    const unsigned m = mp < 10 ? mp + 3 : mp - 9;
    return {static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2), m, d};
}

bool isLeapYear(std::int64_t y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned daysInMonth(std::int64_t y, unsigned m) {
    static constexpr std::array<unsigned, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && isLeapYear(y) ? 29 : kDays[m - 1];
}

// Reads `count` ASCII digits at `pos`.
bool digits(std::string_view s, std::size_t pos, std::size_t count, unsigned& out) {
    if (pos + count > s.size()) {
        return false;
    }
    unsigned value = 0;
    for (std::size_t i = pos; i < pos + count; ++i) {
        if (s[i] < '0' || s[i] > '9') {
            return false;
        }
        value = value * 10 + static_cast<unsigned>(s[i] - '0');
    }
    out = value;
    return true;
}

void putDigits(char* out, unsigned value, int count) {
    for (int i = count - 1; i >= 0; --i) {
        out[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
}

// Writes the 20 characters of "YYYY-MM-DDTHH:MM:SSZ". Every Instant lies within the years 1677
// to 2262, so four year digits always suffice.
void writeDateTime(Instant instant, char* out) {
    const std::int64_t seconds = std::chrono::floor<std::chrono::seconds>(instant).time_since_epoch().count();
    std::int64_t days = seconds / 86400;
    std::int64_t rest = seconds % 86400;
    if (rest < 0) {
        rest += 86400;
        --days;
    }
    const CivilDate date = civilFromDays(days);
    putDigits(out, static_cast<unsigned>(date.year), 4);
    out[4] = '-';
    putDigits(out + 5, date.month, 2);
    out[7] = '-';
    putDigits(out + 8, date.day, 2);
    out[10] = 'T';
    putDigits(out + 11, static_cast<unsigned>(rest / 3600), 2);
    out[13] = ':';
    putDigits(out + 14, static_cast<unsigned>(rest / 60 % 60), 2);
    out[16] = ':';
    putDigits(out + 17, static_cast<unsigned>(rest % 60), 2);
    out[19] = 'Z';
}

// ---- reading ----

// The document is read with simdjson's On-Demand API straight from the text: no tree is built,
// so a load needs the text, the parser's index of its structural characters and the records,
// and nothing several times the file's size. On-Demand checks only what is read, so a value
// that is skipped (an unknown member) is checked by isValidValue below, and strings are taken
// from the text directly (readRawText), without the parser's copy of every string.

bool isJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Hex digit values, -1 for anything else; a table, since digits and letters mix at random and
// branches on them mispredict.
constexpr std::array<std::int8_t, 256> kHexValues = [] {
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
int hex4(const char* p) {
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

void appendUtf8(std::string& out, std::uint32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | code >> 6));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | code >> 12));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | code >> 18));
        out.push_back(static_cast<char>(0x80 | (code >> 12 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code >> 6 & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

// Decodes the escapes of a string whose text (without quotes) is `raw`. The parser has already
// checked the bytes as UTF-8 and refused unescaped control characters. A \u escape of a lone
// surrogate is valid JSON (JavaScript writes one for half a pair) but no character: it becomes
// U+FFFD, as the writer does with bytes that are not UTF-8.
bool unescape(std::string_view raw, std::string& out) {
    out.clear();
    out.reserve(raw.size());
    for (std::size_t i = 0; i < raw.size(); ++i) {
        const char c = raw[i];
        if (c != '\\') {
            out.push_back(c);
            continue;
        }
        if (++i >= raw.size()) {
            return false;
        }
        switch (raw[i]) {
        case '"':
        case '\\':
        case '/':
            out.push_back(raw[i]);
            break;
        case 'b':
            out.push_back('\b');
            break;
        case 'f':
            out.push_back('\f');
            break;
        case 'n':
            out.push_back('\n');
            break;
        case 'r':
            out.push_back('\r');
            break;
        case 't':
            out.push_back('\t');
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
                    appendUtf8(out, 0x10000 + ((static_cast<std::uint32_t>(code) - 0xD800) << 10) +
                                        (static_cast<std::uint32_t>(low) - 0xDC00));
                    i += 6;
                    break;
                }
            }
            appendUtf8(out, code >= 0xD800 && code <= 0xDFFF ? 0xFFFD : static_cast<std::uint32_t>(code));
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// The text between the quotes that open at `p - 1` and the quote that closes them: the first
// quote not escaped by a backslash. `hasEscape` tells whether a backslash occurs.
std::string_view rawStringAt(const char* p, bool& hasEscape) {
    const char* start = p;
    hasEscape = false;
    while (true) {
        const char c = *p;
        if (c == '"') {
            return std::string_view(start, static_cast<std::size_t>(p - start));
        }
        if (c == '\\') {
            hasEscape = true;
            ++p; // the escaped character cannot close the string
        }
        ++p;
    }
}

// Most texts are a few bytes: a word at a time beats a call to memchr.
bool hasBackslash(std::string_view s) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, s.data() + i, 8);
        x ^= '\\' * kOnes;
        if (((x - kOnes) & ~x & kHighs) != 0) {
            return true;
        }
    }
    for (; i < s.size(); ++i) {
        if (s[i] == '\\') {
            return true;
        }
    }
    return false;
}

// A string value as text: a view into the document where it has no escapes, else the decoded
// text in `scratch`. The parser's token runs from the opening quote to the next token, so the
// closing quote is its last character but white space; the string is not copied by the parser.
bool readRawText(ondemand::value& value, std::string_view& out, std::string& scratch) {
    const std::string_view token = value.raw_json_token();
    std::size_t end = token.size();
    while (end > 0 && isJsonSpace(token[end - 1])) {
        --end;
    }
    if (end < 2 || token[0] != '"' || token[end - 1] != '"') {
        return false;
    }
    out = token.substr(1, end - 2);
    if (hasBackslash(out)) {
        if (!unescape(out, scratch)) {
            return false;
        }
        out = scratch;
    }
    return true;
}

// The reading state shared by the record readers.
struct Reader {
    const char* end; // where the document's text ends, for checking skipped values
    std::string scratch;
};

bool readText(Reader& r, ondemand::value& value, std::string& out) {
    std::string_view text;
    if (!readRawText(value, text, r.scratch)) {
        return false;
    }
    out.assign(text.data(), text.size());
    return true;
}

// Only a JSON integer token counts: 5.0 and 5e0 are numbers with a fraction part.
bool readInteger(ondemand::value& value, std::int64_t& out) {
    return !value.get_int64().get(out);
}

// Any JSON number that a double can hold, integers beyond 64 bits included (JavaScript writes
// 1e20 as 100000000000000000000); one beyond the double range is refused.
bool readNumber(ondemand::value& value, double& out) {
    return !value.get_double().get(out) && std::isfinite(out);
}

bool readBool(ondemand::value& value, bool& out) {
    return !value.get_bool().get(out);
}

// Null, like a missing member, means "none" for the optional members.
bool isNull(ondemand::value& value) {
    bool null = false;
    return !value.is_null().get(null) && null;
}

// The canonical 8-4-4-4-12 form in either case, as Uuid::parse takes it; read here by hand
// because every entry has one and the C library's number reading dominated the load.
bool readUuid(Reader& r, ondemand::value& value, Uuid& out) {
    std::string_view text;
    if (!readRawText(value, text, r.scratch) || text.size() != 36) {
        return false;
    }
    if (text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') {
        return false;
    }
    static constexpr std::array<std::uint8_t, 16> kDigitAt{0,  2,  4,  6,  9,  11, 14, 16,
                                                           19, 21, 24, 26, 28, 30, 32, 34};
    std::array<std::uint8_t, 16> bytes;
    int invalid = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        const int high = kHexValues[static_cast<unsigned char>(text[kDigitAt[i]])];
        const int low = kHexValues[static_cast<unsigned char>(text[kDigitAt[i] + 1])];
        invalid |= high | low; // any -1 sets the sign bit
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
    }
    if (invalid < 0) {
        return false;
    }
    out = Uuid(bytes);
    return true;
}

bool readInstant(Reader& r, ondemand::value& value, Instant& out) {
    std::string_view text;
    if (!readRawText(value, text, r.scratch)) {
        return false;
    }
    std::optional<Instant> instant = parseDateTime(text);
    if (!instant) {
        return false;
    }
    out = *instant;
    return true;
}

// ---- checking skipped values ----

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

// Whether one whole JSON value starts at `p` (before `end`): the grammar only, with numbers of
// any size and any depth of nesting, kept on a stack of its own rather than the call stack. The
// parser skips unknown members without looking inside, yet bad JSON anywhere makes the document
// unreadable; members with other names are rare, so this costs nothing for our own files.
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

// ---- records ----

// The member names of a record in the order this writer puts them (sorted). Lookup tries the
// name after the previous match first, so reading our own files costs one comparison a member.
template <std::size_t N> struct MemberNames {
    std::array<std::string_view, N> names;
    std::uint32_t optional = 0; // bits of members that may be missing

    static bool same(std::string_view a, std::string_view b) {
        // Names are short: a plain loop beats a call to memcmp.
        if (a.size() != b.size()) {
            return false;
        }
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }

    // A name straight from the text, `raw` pointing after its opening quote. Our names hold
    // no quote or backslash, so a name that matches here needs no decoding; the padding after
    // the text keeps the read in bounds.
    static bool sameRaw(std::string_view name, const char* raw) {
        for (std::size_t i = 0; i < name.size(); ++i) {
            if (name[i] != raw[i]) {
                return false;
            }
        }
        return raw[name.size()] == '"';
    }

    int findRaw(const char* raw, std::size_t& next) const {
        if (next < N && sameRaw(names[next], raw)) {
            return static_cast<int>(next++);
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (sameRaw(names[i], raw)) {
                next = i + 1;
                return static_cast<int>(i);
            }
        }
        return -1;
    }

    int find(std::string_view key, std::size_t& next) const {
        if (next < N && same(names[next], key)) {
            return static_cast<int>(next++);
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (same(names[i], key)) {
                next = i + 1;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    std::uint32_t required() const { return ((1u << N) - 1) & ~optional; }
};

// A member's name as text, escapes decoded.
bool readKey(Reader& r, ondemand::field& member, std::string_view& key) {
    bool hasEscape;
    key = rawStringAt(member.key().raw(), hasEscape);
    if (hasEscape) {
        if (!unescape(key, r.scratch)) {
            return false;
        }
        key = r.scratch;
    }
    return true;
}

// An unknown member's value is skipped by the parser; it must still be JSON.
bool skippedValueIsValid(const Reader& r, ondemand::value& value) {
    return isValidValue(value.raw_json_token().data(), r.end);
}

// Walks the members once, handing each known one to `field` by its index in `names`; unknown
// members are checked and skipped. False when a value is unreadable or a required member is
// missing.
template <std::size_t N, typename Field>
bool readMembers(Reader& r, ondemand::value& value, const MemberNames<N>& names, Field&& field) {
    ondemand::object members;
    if (value.get_object().get(members)) {
        return false;
    }
    std::uint32_t seen = 0;
    std::size_t next = 0;
    for (auto result : members) {
        ondemand::field member;
        if (std::move(result).get(member)) {
            return false;
        }
        int index = names.findRaw(member.key().raw(), next);
        if (index < 0) {
            // Perhaps a known name written with escapes.
            std::string_view key;
            if (!readKey(r, member, key)) {
                return false;
            }
            index = names.find(key, next);
        }
        if (index < 0) {
            if (!skippedValueIsValid(r, member.value())) {
                return false;
            }
            continue;
        }
        if (!field(index, member.value())) {
            return false;
        }
        seen |= 1u << index;
    }
    return (seen & names.required()) == names.required();
}

constexpr MemberNames<15> kEntryNames{{"billable", "client", "createdAt", "currency", "date",
                                       "durationSeconds", "hourlyRate", "id", "invoiceNumber", "invoiced",
                                       "notes", "project", "projectCode", "source", "task"},
                                      1u << 8};

bool readEntry(Reader& r, ondemand::value& value, TimeEntry& e) {
    return readMembers(r, value, kEntryNames, [&](int index, ondemand::value& v) {
        switch (index) {
        case 0:
            return readBool(v, e.billable);
        case 1:
            return readText(r, v, e.client);
        case 2:
            return readInstant(r, v, e.createdAt);
        case 3:
            return readText(r, v, e.currency);
        case 4:
            return readText(r, v, e.date);
        case 5:
            return readInteger(v, e.durationSeconds);
        case 6:
            return readNumber(v, e.hourlyRate);
        case 7:
            return readUuid(r, v, e.id);
        case 8:
            if (isNull(v)) {
                e.invoiceNumber.reset();
                return true;
            }
            return readText(r, v, e.invoiceNumber.emplace());
        case 9:
            return readBool(v, e.invoiced);
        case 10:
            return readText(r, v, e.notes);
        case 11:
            return readText(r, v, e.project);
        case 12:
            return readText(r, v, e.projectCode);
        case 13:
            return readText(r, v, e.source);
        default:
            return readText(r, v, e.task);
        }
    });
}

constexpr MemberNames<8> kTimerNames{
    {"billable", "client", "currency", "hourlyRate", "notes", "project", "startedAt", "task"}};

bool readTimer(Reader& r, ondemand::value& value, ActiveTimer& t) {
    return readMembers(r, value, kTimerNames, [&](int index, ondemand::value& v) {
        switch (index) {
        case 0:
            return readBool(v, t.billable);
        case 1:
            return readText(r, v, t.client);
        case 2:
            return readText(r, v, t.currency);
        case 3:
            return readNumber(v, t.hourlyRate);
        case 4:
            return readText(r, v, t.notes);
        case 5:
            return readText(r, v, t.project);
        case 6:
            return readInstant(r, v, t.startedAt);
        default:
            return readText(r, v, t.task);
        }
    });
}

constexpr MemberNames<9> kProfileNames{{"address", "businessName", "defaultCurrency", "defaultHourlyRate",
                                        "defaultTaxRatePercent", "email", "invoicePrefix",
                                        "nextInvoiceNumber", "paymentNotes"}};

bool readProfile(Reader& r, ondemand::value& value, InvoiceProfile& p) {
    return readMembers(r, value, kProfileNames, [&](int index, ondemand::value& v) {
        switch (index) {
        case 0:
            return readText(r, v, p.address);
        case 1:
            return readText(r, v, p.businessName);
        case 2:
            return readText(r, v, p.defaultCurrency);
        case 3:
            return readNumber(v, p.defaultHourlyRate);
        case 4:
            return readNumber(v, p.defaultTaxRatePercent);
        case 5:
            return readText(r, v, p.email);
        case 6:
            return readText(r, v, p.invoicePrefix);
        case 7:
            return readInteger(v, p.nextInvoiceNumber);
        default:
            return readText(r, v, p.paymentNotes);
        }
    });
}

constexpr MemberNames<9> kInvoiceNames{{"clientName", "currency", "entryCount", "exportedAt", "id",
                                        "invoiceNumber", "issueDate", "totalAmount", "totalHours"}};

bool readInvoice(Reader& r, ondemand::value& value, ExportedInvoiceRecord& record) {
    return readMembers(r, value, kInvoiceNames, [&](int index, ondemand::value& v) {
        switch (index) {
        case 0:
            return readText(r, v, record.clientName);
        case 1:
            return readText(r, v, record.currency);
        case 2:
            return readInteger(v, record.entryCount);
        case 3:
            return readInstant(r, v, record.exportedAt);
        case 4:
            return readUuid(r, v, record.id);
        case 5:
            return readText(r, v, record.invoiceNumber);
        case 6:
            return readText(r, v, record.issueDate);
        case 7:
            return readNumber(v, record.totalAmount);
        default:
            return readNumber(v, record.totalHours);
        }
    });
}

template <typename List, typename ReadOne>
bool readList(Reader& r, ondemand::value& value, List& out, ReadOne&& readOne) {
    ondemand::array items;
    if (value.get_array().get(items)) {
        return false;
    }
    // Counting first costs a pass over the index, far less than regrowing a million records.
    std::size_t count = 0;
    if (items.count_elements().get(count)) {
        return false;
    }
    out.clear();
    out.reserve(count);
    for (auto result : items) {
        ondemand::value item;
        if (std::move(result).get(item) || !readOne(r, item, out.emplace_back())) {
            return false;
        }
    }
    return true;
}

bool readRates(Reader& r, ondemand::value& value, std::map<std::string, double>& out) {
    ondemand::object members;
    if (value.get_object().get(members)) {
        return false;
    }
    out.clear();
    for (auto result : members) {
        ondemand::field member;
        std::string_view key;
        double rate;
        if (std::move(result).get(member) || !readKey(r, member, key) || !readNumber(member.value(), rate)) {
            return false;
        }
        out.insert_or_assign(std::string(key), rate);
    }
    return true;
}

// Both members may be missing (their defaults apply). Stored values are whole numbers like every
// integer member; one outside its range is clamped into it rather than making the document
// unreadable, since any value within the range is a sound choice.
constexpr MemberNames<2> kPreferenceNames{{"idleMinutes", "longTimerHours"}, 0b11};

bool readPreferences(Reader& r, ondemand::value& value, Preferences& p) {
    p = Preferences();
    return readMembers(r, value, kPreferenceNames, [&](int index, ondemand::value& v) {
        std::int64_t stored;
        if (!readInteger(v, stored)) {
            return false;
        }
        if (index == 0) {
            p.idleMinutes = Preferences::clampedIdleMinutes(stored);
        } else {
            p.longTimerHours = Preferences::clampedLongTimerHours(stored);
        }
        return true;
    });
}

constexpr MemberNames<7> kDatabaseNames{{"activeTimer", "entries", "exportedInvoices", "preferences",
                                         "profile", "rememberedRates", "schemaVersion"},
                                        1u << 0 | 1u << 3};

bool readDatabase(Reader& r, ondemand::value& root, AppDatabase& db) {
    return readMembers(r, root, kDatabaseNames, [&](int index, ondemand::value& v) {
        switch (index) {
        case 0:
            if (isNull(v)) {
                db.activeTimer.reset();
                return true;
            }
            return readTimer(r, v, db.activeTimer.emplace());
        case 1:
            return readList(r, v, db.entries, readEntry);
        case 2:
            return readList(r, v, db.exportedInvoices, readInvoice);
        case 3:
            return readPreferences(r, v, db.preferences);
        case 4:
            return readProfile(r, v, db.profile);
        case 5:
            return readRates(r, v, db.rememberedRates);
        default:
            return readInteger(v, db.schemaVersion);
        }
    });
}

// ---- writing ----

// Most texts are short and ASCII; a word-at-a-time look is cheaper than a full validation.
bool isAscii(std::string_view s) {
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        high |= word;
    }
    for (; i < s.size(); ++i) {
        high |= static_cast<unsigned char>(s[i]);
    }
    return (high & 0x8080808080808080ULL) == 0;
}

bool isValidUtf8(std::string_view s) {
    return isAscii(s) || simdjson::validate_utf8(s.data(), s.size());
}

struct TextScan {
    bool needsEscaping; // a control character, '"' or '\\'
    bool ascii;
};

// Eight bytes at a time, since nearly every text of a document is short and plain.
TextScan scanText(std::string_view s) {
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    auto hasZeroByte = [](std::uint64_t x) {
        return (x - kOnes) & ~x & kHighs;
    };
    std::uint64_t special = 0;
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t x;
        std::memcpy(&x, s.data() + i, 8);
        // A byte below 0x20, a '"' or a '\\' each leave a high bit here.
        special |=
            ((x - 0x20 * kOnes) & ~x) | hasZeroByte(x ^ ('"' * kOnes)) | hasZeroByte(x ^ ('\\' * kOnes));
        high |= x;
    }
    bool needsEscaping = (special & kHighs) != 0;
    for (; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        needsEscaping = needsEscaping || c < 0x20 || c == '"' || c == '\\';
        high |= c;
    }
    return {needsEscaping, (high & kHighs) == 0};
}

// Lays the document out two spaces an indent level, one member or element a line, and hands
// every text that needs escaping and every number to RapidJSON's writer, which does the JSON
// escaping and the round-trip form of doubles. Texts without escapes, names and punctuation
// are copied directly: driving the whole layout through the writer cost twice the time.
// RAPIDJSON_SSE2 must stay off: in RapidJSON 1.1.0 its string scan lets 0x1A to 0x1F through
// unescaped.
class DocumentWriter {
public:
    explicit DocumentWriter(std::size_t expectedSize) { out_.reserve(expectedSize); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    void element() { separate(); }

    // A member name given with its quotes and colon, e.g. "\"id\": ".
    template <std::size_t N> void name(const char (&quotedName)[N]) {
        separate();
        out_.append(quotedName, N - 1);
    }
    void name(std::string_view text) {
        separate();
        writeText(text);
        out_.append(": ", 2);
    }

    void boolean(bool value) { value ? out_.append("true", 4) : out_.append("false", 5); }
    void integer(std::int64_t value) {
        scalarWriter().Int64(value);
        flushScalar();
    }
    // False for NaN and infinities, which JSON cannot hold: RapidJSON refuses them by default.
    bool number(double value) {
        const bool ok = scalarWriter().Double(value);
        flushScalar();
        return ok;
    }
    void plain(std::string_view quoted) { out_.append(quoted); }

    void text(std::string_view s) { writeText(s); }

    std::string finish() {
        out_.push_back('\n');
        return std::move(out_);
    }

private:
    void open(char bracket) {
        out_.push_back(bracket);
        ++depth_;
        first_ = true;
    }
    void close(char bracket) {
        --depth_;
        if (!first_) {
            newline();
        }
        out_.push_back(bracket);
        first_ = false;
    }
    void separate() {
        if (!first_) {
            out_.push_back(',');
        }
        newline();
        first_ = false;
    }
    void newline() {
        out_.push_back('\n');
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }

    void writeText(std::string_view s) {
        const TextScan scan = scanText(s);
        const bool valid = scan.ascii || simdjson::validate_utf8(s.data(), s.size());
        // JSON needs escapes only for control characters, '"' and '\\'; UTF-8 goes as it is.
        if (valid && !scan.needsEscaping) {
            out_.push_back('"');
            out_.append(s);
            out_.push_back('"');
            return;
        }
        // The writer copies bytes as given, so ill-formed UTF-8 is mended first.
        if (valid) {
            scalarWriter().String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
        } else {
            const std::string mended = text::sanitizedUtf8(s);
            scalarWriter().String(mended.data(), static_cast<rapidjson::SizeType>(mended.size()));
        }
        flushScalar();
    }

    rapidjson::Writer<rapidjson::StringBuffer>& scalarWriter() {
        scalar_.Clear();
        writer_.Reset(scalar_);
        return writer_;
    }
    void flushScalar() { out_.append(scalar_.GetString(), scalar_.GetSize()); }

    std::string out_;
    int depth_ = 0;
    bool first_ = true;
    rapidjson::StringBuffer scalar_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

using Writer = DocumentWriter;

void writeInstant(Writer& w, Instant instant) {
    char buffer[22];
    buffer[0] = '"';
    writeDateTime(instant, buffer + 1);
    buffer[21] = '"';
    w.plain(std::string_view(buffer, 22));
}

void writeUuid(Writer& w, const Uuid& id) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char buffer[38];
    buffer[0] = '"';
    std::size_t pos = 1;
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            buffer[pos++] = '-';
        }
        buffer[pos++] = kHex[id.bytes()[i] >> 4];
        buffer[pos++] = kHex[id.bytes()[i] & 0xF];
    }
    buffer[37] = '"';
    w.plain(std::string_view(buffer, 38));
}

// Members in byte order of their names ("invoiceNumber" before "invoiced").
bool writeEntry(Writer& w, const TimeEntry& e) {
    w.beginObject();
    w.name("\"billable\": ");
    w.boolean(e.billable);
    w.name("\"client\": ");
    w.text(e.client);
    w.name("\"createdAt\": ");
    writeInstant(w, e.createdAt);
    w.name("\"currency\": ");
    w.text(e.currency);
    w.name("\"date\": ");
    w.text(e.date);
    w.name("\"durationSeconds\": ");
    w.integer(e.durationSeconds);
    w.name("\"hourlyRate\": ");
    if (!w.number(e.hourlyRate)) {
        return false;
    }
    w.name("\"id\": ");
    writeUuid(w, e.id);
    if (e.invoiceNumber) {
        w.name("\"invoiceNumber\": ");
        w.text(*e.invoiceNumber);
    }
    w.name("\"invoiced\": ");
    w.boolean(e.invoiced);
    w.name("\"notes\": ");
    w.text(e.notes);
    w.name("\"project\": ");
    w.text(e.project);
    w.name("\"projectCode\": ");
    w.text(e.projectCode);
    w.name("\"source\": ");
    w.text(e.source);
    w.name("\"task\": ");
    w.text(e.task);
    w.endObject();
    return true;
}

bool writeTimer(Writer& w, const ActiveTimer& t) {
    w.beginObject();
    w.name("\"billable\": ");
    w.boolean(t.billable);
    w.name("\"client\": ");
    w.text(t.client);
    w.name("\"currency\": ");
    w.text(t.currency);
    w.name("\"hourlyRate\": ");
    if (!w.number(t.hourlyRate)) {
        return false;
    }
    w.name("\"notes\": ");
    w.text(t.notes);
    w.name("\"project\": ");
    w.text(t.project);
    w.name("\"startedAt\": ");
    writeInstant(w, t.startedAt);
    w.name("\"task\": ");
    w.text(t.task);
    w.endObject();
    return true;
}

bool writeProfile(Writer& w, const InvoiceProfile& p) {
    w.beginObject();
    w.name("\"address\": ");
    w.text(p.address);
    w.name("\"businessName\": ");
    w.text(p.businessName);
    w.name("\"defaultCurrency\": ");
    w.text(p.defaultCurrency);
    w.name("\"defaultHourlyRate\": ");
    if (!w.number(p.defaultHourlyRate)) {
        return false;
    }
    w.name("\"defaultTaxRatePercent\": ");
    if (!w.number(p.defaultTaxRatePercent)) {
        return false;
    }
    w.name("\"email\": ");
    w.text(p.email);
    w.name("\"invoicePrefix\": ");
    w.text(p.invoicePrefix);
    w.name("\"nextInvoiceNumber\": ");
    w.integer(p.nextInvoiceNumber);
    w.name("\"paymentNotes\": ");
    w.text(p.paymentNotes);
    w.endObject();
    return true;
}

bool writeInvoice(Writer& w, const ExportedInvoiceRecord& r) {
    w.beginObject();
    w.name("\"clientName\": ");
    w.text(r.clientName);
    w.name("\"currency\": ");
    w.text(r.currency);
    w.name("\"entryCount\": ");
    w.integer(r.entryCount);
    w.name("\"exportedAt\": ");
    writeInstant(w, r.exportedAt);
    w.name("\"id\": ");
    writeUuid(w, r.id);
    w.name("\"invoiceNumber\": ");
    w.text(r.invoiceNumber);
    w.name("\"issueDate\": ");
    w.text(r.issueDate);
    w.name("\"totalAmount\": ");
    if (!w.number(r.totalAmount)) {
        return false;
    }
    w.name("\"totalHours\": ");
    if (!w.number(r.totalHours)) {
        return false;
    }
    w.endObject();
    return true;
}

void writePreferences(Writer& w, const Preferences& p) {
    w.beginObject();
    w.name("\"idleMinutes\": ");
    w.integer(p.idleMinutes);
    w.name("\"longTimerHours\": ");
    w.integer(p.longTimerHours);
    w.endObject();
}

// Names are sorted by their bytes as written. Mending bad UTF-8 can change a name's order or
// make two names equal; of equal names the first in the map's own order is kept.
bool writeRates(Writer& w, const std::map<std::string, double>& rates) {
    w.beginObject();
    const bool allValid =
        std::all_of(rates.begin(), rates.end(), [](const auto& rate) { return isValidUtf8(rate.first); });
    if (allValid) {
        for (const auto& [rateName, rate] : rates) {
            w.name(rateName);
            if (!w.number(rate)) {
                return false;
            }
        }
        w.endObject();
        return true;
    }
    std::vector<std::pair<std::string, double>> mended;
    mended.reserve(rates.size());
    for (const auto& [rateName, rate] : rates) {
        mended.emplace_back(text::sanitizedUtf8(rateName), rate);
    }
    std::stable_sort(mended.begin(), mended.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < mended.size(); ++i) {
        if (i > 0 && mended[i].first == mended[i - 1].first) {
            continue;
        }
        w.name(mended[i].first);
        if (!w.number(mended[i].second)) {
            return false;
        }
    }
    w.endObject();
    return true;
}

bool writeDatabase(Writer& w, const AppDatabase& db) {
    w.beginObject();
    if (db.activeTimer) {
        w.name("\"activeTimer\": ");
        if (!writeTimer(w, *db.activeTimer)) {
            return false;
        }
    }
    w.name("\"entries\": ");
    w.beginArray();
    for (const TimeEntry& entry : db.entries) {
        w.element();
        if (!writeEntry(w, entry)) {
            return false;
        }
    }
    w.endArray();
    w.name("\"exportedInvoices\": ");
    w.beginArray();
    for (const ExportedInvoiceRecord& record : db.exportedInvoices) {
        w.element();
        if (!writeInvoice(w, record)) {
            return false;
        }
    }
    w.endArray();
    w.name("\"preferences\": ");
    writePreferences(w, db.preferences);
    w.name("\"profile\": ");
    if (!writeProfile(w, db.profile)) {
        return false;
    }
    w.name("\"rememberedRates\": ");
    if (!writeRates(w, db.rememberedRates)) {
        return false;
    }
    w.name("\"schemaVersion\": ");
    w.integer(db.schemaVersion);
    w.endObject();
    return true;
}

std::optional<AppDatabase> decodeWith(const char* data, std::size_t size, std::size_t capacity,
                                      const std::function<void()>& releaseText) {
    std::string_view text(data, size);
    // A byte-order mark is not JSON, but editors add one; it carries no meaning in UTF-8.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
        capacity -= 3;
    }
    std::optional<AppDatabase> result;
    {
        ondemand::parser parser(std::max<std::size_t>(text.size(), 1));
        ondemand::document document;
        ondemand::value root;
        if (parser.iterate(text.data(), text.size(), capacity).get(document) ||
            document.get_value().get(root)) {
            return std::nullopt;
        }
        Reader reader{text.data() + text.size(), {}};
        AppDatabase db;
        // Anything after the root value, white space aside, is not JSON.
        const char* trailing = nullptr;
        if (readDatabase(reader, root, db) &&
            document.current_location().get(trailing) == simdjson::OUT_OF_BOUNDS) {
            result = std::move(db);
        }
    }
    if (releaseText) {
        releaseText();
    }
    return result;
}

} // namespace

std::optional<Instant> parseDateTime(std::string_view s) {
    unsigned year, month, day, hour, minute, second;
    if (s.size() < 20 || !digits(s, 0, 4, year) || s[4] != '-' || !digits(s, 5, 2, month) || s[7] != '-' ||
        !digits(s, 8, 2, day) || s[10] != 'T' || !digits(s, 11, 2, hour) || s[13] != ':' ||
        !digits(s, 14, 2, minute) || s[16] != ':' || !digits(s, 17, 2, second)) {
        return std::nullopt;
    }
    if (month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) || hour > 23 || minute > 59 ||
        second > 59) {
        return std::nullopt;
    }
    std::int64_t offsetSeconds = 0;
    std::string_view zone = s.substr(19);
    if (zone != "Z") {
        unsigned offsetHours, offsetMinutes;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || !digits(zone, 1, 2, offsetHours) ||
            zone[3] != ':' || !digits(zone, 4, 2, offsetMinutes) || offsetHours > 23 || offsetMinutes > 59) {
            return std::nullopt;
        }
        offsetSeconds =
            (zone[0] == '-' ? -1 : 1) * static_cast<std::int64_t>(offsetHours * 3600 + offsetMinutes * 60);
    }
    const std::int64_t seconds =
        daysFromCivil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offsetSeconds;
    // Instants count nanoseconds in 64 bits, which reach only the years 1678 to 2262.
    constexpr std::int64_t kLimit =
        std::chrono::duration_cast<std::chrono::seconds>(Instant::duration::max()).count() - 1;
    if (seconds > kLimit || seconds < -kLimit) {
        return std::nullopt;
    }
    return Instant(std::chrono::seconds(seconds));
}

std::string formatDateTime(Instant instant) {
    char buffer[20];
    writeDateTime(instant, buffer);
    return std::string(buffer, 20);
}

std::optional<AppDatabase> decode(std::string_view json) {
    if (json.size() > kMaxDocumentSize) {
        return std::nullopt;
    }
    const simdjson::padded_string padded(json);
    return decodeWith(padded.data(), json.size(), json.size() + simdjson::SIMDJSON_PADDING, {});
}

std::optional<AppDatabase> decodePadded(std::string_view json, const std::function<void()>& releaseText) {
    if (json.size() > kMaxDocumentSize) {
        return std::nullopt;
    }
    return decodeWith(json.data(), json.size(), json.size() + kDecodePadding, releaseText);
}

std::optional<std::string> encode(const AppDatabase& database, std::string* whyNot) {
    // About 530 bytes per entry as written; reserving saves the regrowth copies.
    Writer writer(4096 + database.entries.size() * 600 + database.exportedInvoices.size() * 400);
    if (!writeDatabase(writer, database)) {
        if (whyNot != nullptr) {
            *whyNot = "a number in the document is not finite";
        }
        return std::nullopt;
    }
    std::string text = writer.finish();
    // A save must never acknowledge what a load would refuse.
    if (text.size() > kMaxDocumentSize) {
        if (whyNot != nullptr) {
            *whyNot = "the document has grown beyond 4 GB, the most that can be read back";
        }
        return std::nullopt;
    }
    return text;
}

} // namespace tallyloom::DatabaseCodec
