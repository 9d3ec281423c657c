#include "database/database_codec.h"

#include "records/text.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <limits>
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

int hexValue(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

// The canonical 8-4-4-4-12 form in either case, as Uuid::parse takes it; read here by hand
// because every entry has one and the C library's number reading dominated the load.
bool readUuid(element value, Uuid& out) {
    std::string_view text;
    if (value.get_string().get(text) || text.size() != 36) {
        return false;
    }
    std::array<std::uint8_t, 16> bytes;
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (pos == 8 || pos == 13 || pos == 18 || pos == 23) {
            if (text[pos] != '-') {
                return false;
            }
            ++pos;
        }
        const int high = hexValue(text[pos]);
        const int low = hexValue(text[pos + 1]);
        if (high < 0 || low < 0) {
            return false;
        }
        bytes[i] = static_cast<std::uint8_t>(high << 4 | low);
        pos += 2;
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

    int find(std::string_view key, std::size_t& next) const {
        if (next < N && names[next] == key) {
            return static_cast<int>(next++);
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (names[i] == key) {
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

constexpr MemberNames<6> kDatabaseNames{
    {"activeTimer", "entries", "exportedInvoices", "profile", "rememberedRates", "schemaVersion"}, 1u << 0};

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
            return readProfile(v, db.profile);
        case 4:
            return readRates(v, db.rememberedRates);
        default:
            return readInteger(v, db.schemaVersion);
        }
    });
}

// ---- writing ----

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

// A member name given with its quotes; written raw, as it needs no escaping, which saves the
// writer's character-by-character escape scan on the most frequent strings of the document.
template <std::size_t N> void key(Writer& w, const char (&quotedName)[N]) {
    w.RawValue(quotedName, N - 1, rapidjson::kStringType);
}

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

// The writer copies bytes as given, so ill-formed UTF-8 is mended first.
bool writeText(Writer& w, std::string_view s) {
    if (isValidUtf8(s)) {
        return w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    }
    std::string valid = text::sanitizedUtf8(s);
    return w.String(valid.data(), static_cast<rapidjson::SizeType>(valid.size()));
}

// RapidJSON refuses NaN and infinities by default, which is what makes encoding fail.
bool writeNumber(Writer& w, double value) {
    return w.Double(value);
}

bool writeInstant(Writer& w, Instant instant) {
    char buffer[22];
    buffer[0] = '"';
    writeDateTime(instant, buffer + 1);
    buffer[21] = '"';
    return w.RawValue(buffer, 22, rapidjson::kStringType);
}

bool writeUuid(Writer& w, const Uuid& id) {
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
    return w.RawValue(buffer, 38, rapidjson::kStringType);
}

// Members in byte order of their keys ("invoiceNumber" before "invoiced").
bool writeEntry(Writer& w, const TimeEntry& e) {
    w.StartObject();
    key(w, "\"billable\"");
    w.Bool(e.billable);
    key(w, "\"client\"");
    writeText(w, e.client);
    key(w, "\"createdAt\"");
    if (!writeInstant(w, e.createdAt)) {
        return false;
    }
    key(w, "\"currency\"");
    writeText(w, e.currency);
    key(w, "\"date\"");
    writeText(w, e.date);
    key(w, "\"durationSeconds\"");
    w.Int64(e.durationSeconds);
    key(w, "\"hourlyRate\"");
    if (!writeNumber(w, e.hourlyRate)) {
        return false;
    }
    key(w, "\"id\"");
    writeUuid(w, e.id);
    if (e.invoiceNumber) {
        key(w, "\"invoiceNumber\"");
        writeText(w, *e.invoiceNumber);
    }
    key(w, "\"invoiced\"");
    w.Bool(e.invoiced);
    key(w, "\"notes\"");
    writeText(w, e.notes);
    key(w, "\"project\"");
    writeText(w, e.project);
    key(w, "\"projectCode\"");
    writeText(w, e.projectCode);
    key(w, "\"source\"");
    writeText(w, e.source);
    key(w, "\"task\"");
    writeText(w, e.task);
    return w.EndObject();
}

bool writeTimer(Writer& w, const ActiveTimer& t) {
    w.StartObject();
    key(w, "\"billable\"");
    w.Bool(t.billable);
    key(w, "\"client\"");
    writeText(w, t.client);
    key(w, "\"currency\"");
    writeText(w, t.currency);
    key(w, "\"hourlyRate\"");
    if (!writeNumber(w, t.hourlyRate)) {
        return false;
    }
    key(w, "\"notes\"");
    writeText(w, t.notes);
    key(w, "\"project\"");
    writeText(w, t.project);
    key(w, "\"startedAt\"");
    if (!writeInstant(w, t.startedAt)) {
        return false;
    }
    key(w, "\"task\"");
    writeText(w, t.task);
    return w.EndObject();
}

bool writeProfile(Writer& w, const InvoiceProfile& p) {
    w.StartObject();
    key(w, "\"address\"");
    writeText(w, p.address);
    key(w, "\"businessName\"");
    writeText(w, p.businessName);
    key(w, "\"defaultCurrency\"");
    writeText(w, p.defaultCurrency);
    key(w, "\"defaultHourlyRate\"");
    if (!writeNumber(w, p.defaultHourlyRate)) {
        return false;
    }
    key(w, "\"defaultTaxRatePercent\"");
    if (!writeNumber(w, p.defaultTaxRatePercent)) {
        return false;
    }
    key(w, "\"email\"");
    writeText(w, p.email);
    key(w, "\"invoicePrefix\"");
    writeText(w, p.invoicePrefix);
    key(w, "\"nextInvoiceNumber\"");
    w.Int64(p.nextInvoiceNumber);
    key(w, "\"paymentNotes\"");
    writeText(w, p.paymentNotes);
    return w.EndObject();
}

bool writeInvoice(Writer& w, const ExportedInvoiceRecord& r) {
    w.StartObject();
    key(w, "\"clientName\"");
    writeText(w, r.clientName);
    key(w, "\"currency\"");
    writeText(w, r.currency);
    key(w, "\"entryCount\"");
    w.Int64(r.entryCount);
    key(w, "\"exportedAt\"");
    if (!writeInstant(w, r.exportedAt)) {
        return false;
    }
    key(w, "\"id\"");
    writeUuid(w, r.id);
    key(w, "\"invoiceNumber\"");
    writeText(w, r.invoiceNumber);
    key(w, "\"issueDate\"");
    writeText(w, r.issueDate);
    key(w, "\"totalAmount\"");
    if (!writeNumber(w, r.totalAmount)) {
        return false;
    }
    key(w, "\"totalHours\"");
    if (!writeNumber(w, r.totalHours)) {
        return false;
    }
    return w.EndObject();
}

// Keys are sorted by their bytes as written. Mending bad UTF-8 can change a key's order or
// make two keys equal; of equal keys the first in the document's own order is kept.
bool writeRates(Writer& w, const std::map<std::string, double>& rates) {
    w.StartObject();
    bool allValid =
        std::all_of(rates.begin(), rates.end(), [](const auto& rate) { return isValidUtf8(rate.first); });
    if (allValid) {
        for (const auto& [name, rate] : rates) {
            w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
            if (!writeNumber(w, rate)) {
                return false;
            }
        }
        return w.EndObject();
    }
    std::vector<std::pair<std::string, double>> mended;
    mended.reserve(rates.size());
    for (const auto& [name, rate] : rates) {
        mended.emplace_back(text::sanitizedUtf8(name), rate);
    }
    std::stable_sort(mended.begin(), mended.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < mended.size(); ++i) {
        if (i > 0 && mended[i].first == mended[i - 1].first) {
            continue;
        }
        w.Key(mended[i].first.data(), static_cast<rapidjson::SizeType>(mended[i].first.size()));
        if (!writeNumber(w, mended[i].second)) {
            return false;
        }
    }
    return w.EndObject();
}

bool writeDatabase(Writer& w, const AppDatabase& db) {
    w.StartObject();
    if (db.activeTimer) {
        key(w, "\"activeTimer\"");
        if (!writeTimer(w, *db.activeTimer)) {
            return false;
        }
    }
    key(w, "\"entries\"");
    w.StartArray();
    for (const TimeEntry& entry : db.entries) {
        if (!writeEntry(w, entry)) {
            return false;
        }
    }
    w.EndArray();
    key(w, "\"exportedInvoices\"");
    w.StartArray();
    for (const ExportedInvoiceRecord& record : db.exportedInvoices) {
        if (!writeInvoice(w, record)) {
            return false;
        }
    }
    w.EndArray();
    key(w, "\"profile\"");
    if (!writeProfile(w, db.profile)) {
        return false;
    }
    key(w, "\"rememberedRates\"");
    if (!writeRates(w, db.rememberedRates)) {
        return false;
    }
    key(w, "\"schemaVersion\"");
    w.Int64(db.schemaVersion);
    return w.EndObject();
}

std::optional<AppDatabase> decodeWith(const char* data, std::size_t size, bool padded,
                                      const std::function<void()>& releaseText) {
    simdjson::dom::parser parser;
    std::string_view text(data, size);
    // A byte-order mark is not JSON, but editors add one; it carries no meaning in UTF-8.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    element root;
    if (parser.parse(text.data(), text.size(), !padded).get(root)) {
        return std::nullopt;
    }
    // The parsed tree holds copies of every string.
    if (releaseText) {
        releaseText();
    }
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
    rapidjson::StringBuffer buffer;
    // About 560 bytes per entry as written; reserving saves the regrowth copies.
    buffer.Reserve(4096 + database.entries.size() * 600 + database.exportedInvoices.size() * 400);
    Writer writer(buffer);
    writer.SetIndent(' ', 2);
    if (!writeDatabase(writer, database) || !writer.IsComplete()) {
        return std::nullopt;
    }
    std::string out(buffer.GetString(), buffer.GetSize());
    out.push_back('\n');
    return out;
}

} // namespace tallyloom::DatabaseCodec
