#include "database/database_codec.h"

#include "records/text.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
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

using simdjson::dom::array;
using simdjson::dom::element;
using simdjson::dom::object;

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

bool readText(element value, std::string& out) {
    std::string_view text;
    if (value.get_string().get(text)) {
        return false;
    }
    out.assign(text.data(), text.size());
    return true;
}

// Only a JSON integer token counts: 5.0 and 5e0 are numbers with a fraction part.
bool readInteger(element value, std::int64_t& out) {
    return !value.get_int64().get(out);
}

bool readNumber(element value, double& out) {
    return !value.get_double().get(out);
}

bool readBool(element value, bool& out) {
    return !value.get_bool().get(out);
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

// The canonical 8-4-4-4-12 form in either case, as Uuid::parse takes it; read here by hand
// because every entry has one and the C library's number reading dominated the load.
bool readUuid(element value, Uuid& out) {
    std::string_view text;
    if (value.get_string().get(text) || text.size() != 36) {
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

bool readInstant(element value, Instant& out) {
    std::string_view text;
    if (value.get_string().get(text)) {
        return false;
    }
    std::optional<Instant> instant = parseDateTime(text);
    if (!instant) {
        return false;
    }
    out = *instant;
    return true;
}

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

// Walks the members once, handing each known one to `field` by its index in `names`; unknown
// members are skipped. False when a value is unreadable or a required member is missing.
template <std::size_t N, typename Field>
bool readMembers(element value, const MemberNames<N>& names, Field&& field) {
    object members;
    if (value.get_object().get(members)) {
        return false;
    }
    std::uint32_t seen = 0;
    std::size_t next = 0;
    for (auto member : members) {
        const int index = names.find(member.key, next);
        if (index < 0) {
            continue;
        }
        if (!field(index, member.value)) {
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

bool readEntry(element value, TimeEntry& e) {
    return readMembers(value, kEntryNames, [&](int index, element v) {
        switch (index) {
        case 0:
            return readBool(v, e.billable);
        case 1:
            return readText(v, e.client);
        case 2:
            return readInstant(v, e.createdAt);
        case 3:
            return readText(v, e.currency);
        case 4:
            return readText(v, e.date);
        case 5:
            return readInteger(v, e.durationSeconds);
        case 6:
            return readNumber(v, e.hourlyRate);
        case 7:
            return readUuid(v, e.id);
        case 8:
            // Optional: null, like a missing member, means no invoice number.
            if (v.is_null()) {
                e.invoiceNumber.reset();
                return true;
            }
            return readText(v, e.invoiceNumber.emplace());
        case 9:
            return readBool(v, e.invoiced);
        case 10:
            return readText(v, e.notes);
        case 11:
            return readText(v, e.project);
        case 12:
            return readText(v, e.projectCode);
        case 13:
            return readText(v, e.source);
        default:
            return readText(v, e.task);
        }
    });
}

constexpr MemberNames<8> kTimerNames{
    {"billable", "client", "currency", "hourlyRate", "notes", "project", "startedAt", "task"}};

bool readTimer(element value, ActiveTimer& t) {
    return readMembers(value, kTimerNames, [&](int index, element v) {
        switch (index) {
        case 0:
            return readBool(v, t.billable);
        case 1:
            return readText(v, t.client);
        case 2:
            return readText(v, t.currency);
        case 3:
            return readNumber(v, t.hourlyRate);
        case 4:
            return readText(v, t.notes);
        case 5:
            return readText(v, t.project);
        case 6:
            return readInstant(v, t.startedAt);
        default:
            return readText(v, t.task);
        }
    });
}

constexpr MemberNames<9> kProfileNames{{"address", "businessName", "defaultCurrency", "defaultHourlyRate",
                                        "defaultTaxRatePercent", "email", "invoicePrefix",
                                        "nextInvoiceNumber", "paymentNotes"}};

bool readProfile(element value, InvoiceProfile& p) {
    return readMembers(value, kProfileNames, [&](int index, element v) {
        switch (index) {
        case 0:
            return readText(v, p.address);
        case 1:
            return readText(v, p.businessName);
        case 2:
            return readText(v, p.defaultCurrency);
        case 3:
            return readNumber(v, p.defaultHourlyRate);
        case 4:
            return readNumber(v, p.defaultTaxRatePercent);
        case 5:
            return readText(v, p.email);
        case 6:
            return readText(v, p.invoicePrefix);
        case 7:
            return readInteger(v, p.nextInvoiceNumber);
        default:
            return readText(v, p.paymentNotes);
        }
    });
}

constexpr MemberNames<9> kInvoiceNames{{"clientName", "currency", "entryCount", "exportedAt", "id",
                                        "invoiceNumber", "issueDate", "totalAmount", "totalHours"}};

bool readInvoice(element value, ExportedInvoiceRecord& r) {
    return readMembers(value, kInvoiceNames, [&](int index, element v) {
        switch (index) {
        case 0:
            return readText(v, r.clientName);
        case 1:
            return readText(v, r.currency);
        case 2:
            return readInteger(v, r.entryCount);
        case 3:
            return readInstant(v, r.exportedAt);
        case 4:
            return readUuid(v, r.id);
        case 5:
            return readText(v, r.invoiceNumber);
        case 6:
            return readText(v, r.issueDate);
        case 7:
            return readNumber(v, r.totalAmount);
        default:
            return readNumber(v, r.totalHours);
        }
    });
}

template <typename Record, typename Reader>
bool readList(element value, std::vector<Record>& out, Reader&& reader) {
    array items;
    if (value.get_array().get(items)) {
        return false;
    }
    out.clear();
    out.reserve(items.size());
    for (element item : items) {
        if (!reader(item, out.emplace_back())) {
            return false;
        }
    }
    return true;
}

bool readRates(element value, std::map<std::string, double>& out) {
    object members;
    if (value.get_object().get(members)) {
        return false;
    }
    out.clear();
    for (auto member : members) {
        double rate;
        if (!readNumber(member.value, rate)) {
            return false;
        }
        out.insert_or_assign(std::string(member.key), rate);
    }
    return true;
}

// Both members may be missing (their defaults apply). Stored values are whole numbers like every
// integer member; one outside its range is clamped into it rather than making the document
// unreadable, since any value within the range is a sound choice.
constexpr MemberNames<2> kPreferenceNames{{"idleMinutes", "longTimerHours"}, 0b11};

bool readPreferences(element value, Preferences& p) {
    p = Preferences();
    return readMembers(value, kPreferenceNames, [&](int index, element v) {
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

bool readDatabase(element root, AppDatabase& db) {
    return readMembers(root, kDatabaseNames, [&](int index, element v) {
        switch (index) {
        case 0:
            // Optional: null, like a missing member, means no timer runs.
            if (v.is_null()) {
                db.activeTimer.reset();
                return true;
            }
            return readTimer(v, db.activeTimer.emplace());
        case 1:
            return readList(v, db.entries, readEntry);
        case 2:
            return readList(v, db.exportedInvoices, readInvoice);
        case 3:
            return readPreferences(v, db.preferences);
        case 4:
            return readProfile(v, db.profile);
        case 5:
            return readRates(v, db.rememberedRates);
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

// Beyond this size the layout white space is squeezed out before parsing: the parser's
// buffers come to nearly twice the text, and a fifth of a pretty-printed document is indentation.
constexpr std::size_t kSqueezeAbove = 16u * 1024 * 1024;

bool isJsonSpace(char c) {
    return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}

bool isStructural(char c) {
    return c == '{' || c == '}' || c == '[' || c == ']' || c == ',' || c == ':';
}

// Copies the text without the white space that touches a structural character outside
// strings. Such white space never separates two tokens, so the copy is valid JSON exactly when
// the text is, with the same meaning; white space between two other tokens ("1 2") is kept so
// that an invalid text stays invalid. Strings are found as JSON finds them: a quote not
// escaped by a backslash opens or closes one.
std::size_t squeezeLayout(std::string_view text, char* out) {
    std::size_t n = 0;
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '"') {
            // The closing quote is the next one after an even run of backslashes.
            std::size_t end = i + 1;
            while (true) {
                const void* quote = std::memchr(text.data() + end, '"', text.size() - end);
                if (quote == nullptr) {
                    end = text.size();
                    break;
                }
                end = static_cast<std::size_t>(static_cast<const char*>(quote) - text.data());
                std::size_t backslashes = 0;
                while (text[end - 1 - backslashes] == '\\') {
                    ++backslashes;
                }
                ++end;
                if (backslashes % 2 == 0) {
                    break;
                }
            }
            std::memcpy(out + n, text.data() + i, end - i);
            n += end - i;
            i = end;
        } else if (isJsonSpace(c)) {
            std::size_t end = i;
            while (end < text.size() && isJsonSpace(text[end])) {
                ++end;
            }
            const bool afterStructural = n == 0 || isStructural(out[n - 1]);
            const bool beforeStructural = end == text.size() || isStructural(text[end]);
            if (!afterStructural && !beforeStructural) {
                std::memcpy(out + n, text.data() + i, end - i);
                n += end - i;
            }
            i = end;
        } else {
            out[n++] = text[i++];
        }
    }
    return n;
}

std::optional<AppDatabase> decodeWith(const char* data, std::size_t size, bool padded,
                                      const std::function<void()>& releaseText) {
    bool released = false;
    auto release = [&] {
        if (releaseText && !released) {
            released = true;
            releaseText();
        }
    };
    std::string_view text(data, size);
    // A byte-order mark is not JSON, but editors add one; it carries no meaning in UTF-8.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    std::unique_ptr<char[]> squeezed;
    if (text.size() > kSqueezeAbove) {
        squeezed.reset(new char[text.size() + kDecodePadding]);
        const std::size_t squeezedSize = squeezeLayout(text, squeezed.get());
        text = std::string_view(squeezed.get(), squeezedSize);
        padded = true;
        release();
    }
    simdjson::dom::parser parser;
    element root;
    if (parser.parse(text.data(), text.size(), !padded).get(root)) {
        return std::nullopt;
    }
    // The parsed tree holds copies of every string.
    squeezed.reset();
    release();
    AppDatabase db;
    if (!readDatabase(root, db)) {
        return std::nullopt;
    }
    return db;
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
    return decodeWith(json.data(), json.size(), false, {});
}

std::optional<AppDatabase> decodePadded(std::string_view json, const std::function<void()>& releaseText) {
    return decodeWith(json.data(), json.size(), true, releaseText);
}

std::optional<std::string> encode(const AppDatabase& database) {
    // About 530 bytes per entry as written; reserving saves the regrowth copies.
    Writer writer(4096 + database.entries.size() * 600 + database.exportedInvoices.size() * 400);
    if (!writeDatabase(writer, database)) {
        return std::nullopt;
    }
    return writer.finish();
}

} // namespace tallyloom::DatabaseCodec
