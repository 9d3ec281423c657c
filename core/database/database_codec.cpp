#include "database/database_codec.h"

#include "records/text.h"

#include <rapidjson/prettywriter.h>
#include <rapidjson/stringbuffer.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cstdint>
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

bool readUuid(element value, Uuid& out) {
    std::string_view text;
    if (value.get_string().get(text)) {
        return false;
    }
    std::optional<Uuid> id = Uuid::parse(text);
    if (!id) {
        return false;
    }
    out = *id;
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

// Walks the members once; `field` returns 0 for an unknown key (ignored), -1 when the value is
// unreadable, otherwise the bit of the member it filled. Every bit of `required` must be seen.
template <typename Field> bool readMembers(element value, std::uint32_t required, Field&& field) {
    object members;
    if (value.get_object().get(members)) {
        return false;
    }
    std::uint32_t seen = 0;
    for (auto member : members) {
        const int bit = field(member.key, member.value);
        if (bit < 0) {
            return false;
        }
        seen |= static_cast<std::uint32_t>(bit);
    }
    return (seen & required) == required;
}

bool readEntry(element value, TimeEntry& e) {
    constexpr std::uint32_t kRequired = 0x7FFF & ~(1u << 12); // all but invoiceNumber
    return readMembers(value, kRequired, [&](std::string_view key, element v) -> int {
        auto take = [](bool ok, int bit) {
            return ok ? 1 << bit : -1;
        };
        if (key == "id") {
            return take(readUuid(v, e.id), 0);
        } else if (key == "date") {
            return take(readText(v, e.date), 1);
        } else if (key == "client") {
            return take(readText(v, e.client), 2);
        } else if (key == "project") {
            return take(readText(v, e.project), 3);
        } else if (key == "projectCode") {
            return take(readText(v, e.projectCode), 4);
        } else if (key == "task") {
            return take(readText(v, e.task), 5);
        } else if (key == "notes") {
            return take(readText(v, e.notes), 6);
        } else if (key == "durationSeconds") {
            return take(readInteger(v, e.durationSeconds), 7);
        } else if (key == "hourlyRate") {
            return take(readNumber(v, e.hourlyRate), 8);
        } else if (key == "currency") {
            return take(readText(v, e.currency), 9);
        } else if (key == "billable") {
            return take(readBool(v, e.billable), 10);
        } else if (key == "invoiced") {
            return take(readBool(v, e.invoiced), 11);
        } else if (key == "invoiceNumber") {
            if (v.is_null()) {
                e.invoiceNumber.reset();
                return 1 << 12;
            }
            std::string number;
            if (!readText(v, number)) {
                return -1;
            }
            e.invoiceNumber = std::move(number);
            return 1 << 12;
        } else if (key == "source") {
            return take(readText(v, e.source), 13);
        } else if (key == "createdAt") {
            return take(readInstant(v, e.createdAt), 14);
        }
        return 0;
    });
}

bool readTimer(element value, ActiveTimer& t) {
    return readMembers(value, 0xFF, [&](std::string_view key, element v) -> int {
        auto take = [](bool ok, int bit) {
            return ok ? 1 << bit : -1;
        };
        if (key == "startedAt") {
            return take(readInstant(v, t.startedAt), 0);
        } else if (key == "client") {
            return take(readText(v, t.client), 1);
        } else if (key == "project") {
            return take(readText(v, t.project), 2);
        } else if (key == "task") {
            return take(readText(v, t.task), 3);
        } else if (key == "notes") {
            return take(readText(v, t.notes), 4);
        } else if (key == "hourlyRate") {
            return take(readNumber(v, t.hourlyRate), 5);
        } else if (key == "currency") {
            return take(readText(v, t.currency), 6);
        } else if (key == "billable") {
            return take(readBool(v, t.billable), 7);
        }
        return 0;
    });
}

bool readProfile(element value, InvoiceProfile& p) {
    return readMembers(value, 0x1FF, [&](std::string_view key, element v) -> int {
        auto take = [](bool ok, int bit) {
            return ok ? 1 << bit : -1;
        };
        if (key == "businessName") {
            return take(readText(v, p.businessName), 0);
        } else if (key == "email") {
            return take(readText(v, p.email), 1);
        } else if (key == "address") {
            return take(readText(v, p.address), 2);
        } else if (key == "paymentNotes") {
            return take(readText(v, p.paymentNotes), 3);
        } else if (key == "defaultHourlyRate") {
            return take(readNumber(v, p.defaultHourlyRate), 4);
        } else if (key == "defaultCurrency") {
            return take(readText(v, p.defaultCurrency), 5);
        } else if (key == "defaultTaxRatePercent") {
            return take(readNumber(v, p.defaultTaxRatePercent), 6);
        } else if (key == "invoicePrefix") {
            return take(readText(v, p.invoicePrefix), 7);
        } else if (key == "nextInvoiceNumber") {
            return take(readInteger(v, p.nextInvoiceNumber), 8);
        }
        return 0;
    });
}

bool readInvoice(element value, ExportedInvoiceRecord& r) {
    return readMembers(value, 0x1FF, [&](std::string_view key, element v) -> int {
        auto take = [](bool ok, int bit) {
            return ok ? 1 << bit : -1;
        };
        if (key == "id") {
            return take(readUuid(v, r.id), 0);
        } else if (key == "invoiceNumber") {
            return take(readText(v, r.invoiceNumber), 1);
        } else if (key == "issueDate") {
            return take(readText(v, r.issueDate), 2);
        } else if (key == "clientName") {
            return take(readText(v, r.clientName), 3);
        } else if (key == "totalHours") {
            return take(readNumber(v, r.totalHours), 4);
        } else if (key == "totalAmount") {
            return take(readNumber(v, r.totalAmount), 5);
        } else if (key == "currency") {
            return take(readText(v, r.currency), 6);
        } else if (key == "entryCount") {
            return take(readInteger(v, r.entryCount), 7);
        } else if (key == "exportedAt") {
            return take(readInstant(v, r.exportedAt), 8);
        }
        return 0;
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

bool readDatabase(element root, AppDatabase& db) {
    return readMembers(root, 0x3F & ~(1u << 3), [&](std::string_view key, element v) -> int {
        auto take = [](bool ok, int bit) {
            return ok ? 1 << bit : -1;
        };
        if (key == "schemaVersion") {
            return take(readInteger(v, db.schemaVersion), 0);
        } else if (key == "profile") {
            return take(readProfile(v, db.profile), 1);
        } else if (key == "entries") {
            return take(readList(v, db.entries, readEntry), 2);
        } else if (key == "activeTimer") {
            // An optional member: null reads as "no timer running".
            if (v.is_null()) {
                db.activeTimer.reset();
                return 1 << 3;
            }
            ActiveTimer timer;
            if (!readTimer(v, timer)) {
                return -1;
            }
            db.activeTimer = std::move(timer);
            return 1 << 3;
        } else if (key == "rememberedRates") {
            return take(readRates(v, db.rememberedRates), 4);
        } else if (key == "exportedInvoices") {
            return take(readList(v, db.exportedInvoices, readInvoice), 5);
        }
        return 0;
    });
}

// ---- writing ----

using Writer = rapidjson::PrettyWriter<rapidjson::StringBuffer>;

template <std::size_t N> void key(Writer& w, const char (&name)[N]) {
    w.Key(name, static_cast<rapidjson::SizeType>(N - 1));
}

// The writer copies bytes as given, so ill-formed UTF-8 is mended first.
bool writeText(Writer& w, std::string_view s) {
    if (simdjson::validate_utf8(s.data(), s.size())) {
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
    char buffer[20];
    writeDateTime(instant, buffer);
    return w.String(buffer, 20);
}

bool writeUuid(Writer& w, const Uuid& id) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    char buffer[36];
    std::size_t pos = 0;
    for (std::size_t i = 0; i < 16; ++i) {
        if (i == 4 || i == 6 || i == 8 || i == 10) {
            buffer[pos++] = '-';
        }
        buffer[pos++] = kHex[id.bytes()[i] >> 4];
        buffer[pos++] = kHex[id.bytes()[i] & 0xF];
    }
    return w.String(buffer, 36);
}

// Members in byte order of their keys ("invoiceNumber" before "invoiced").
bool writeEntry(Writer& w, const TimeEntry& e) {
    w.StartObject();
    key(w, "billable");
    w.Bool(e.billable);
    key(w, "client");
    writeText(w, e.client);
    key(w, "createdAt");
    if (!writeInstant(w, e.createdAt)) {
        return false;
    }
    key(w, "currency");
    writeText(w, e.currency);
    key(w, "date");
    writeText(w, e.date);
    key(w, "durationSeconds");
    w.Int64(e.durationSeconds);
    key(w, "hourlyRate");
    if (!writeNumber(w, e.hourlyRate)) {
        return false;
    }
    key(w, "id");
    writeUuid(w, e.id);
    if (e.invoiceNumber) {
        key(w, "invoiceNumber");
        writeText(w, *e.invoiceNumber);
    }
    key(w, "invoiced");
    w.Bool(e.invoiced);
    key(w, "notes");
    writeText(w, e.notes);
    key(w, "project");
    writeText(w, e.project);
    key(w, "projectCode");
    writeText(w, e.projectCode);
    key(w, "source");
    writeText(w, e.source);
    key(w, "task");
    writeText(w, e.task);
    return w.EndObject();
}

bool writeTimer(Writer& w, const ActiveTimer& t) {
    w.StartObject();
    key(w, "billable");
    w.Bool(t.billable);
    key(w, "client");
    writeText(w, t.client);
    key(w, "currency");
    writeText(w, t.currency);
    key(w, "hourlyRate");
    if (!writeNumber(w, t.hourlyRate)) {
        return false;
    }
    key(w, "notes");
    writeText(w, t.notes);
    key(w, "project");
    writeText(w, t.project);
    key(w, "startedAt");
    if (!writeInstant(w, t.startedAt)) {
        return false;
    }
    key(w, "task");
    writeText(w, t.task);
    return w.EndObject();
}

bool writeProfile(Writer& w, const InvoiceProfile& p) {
    w.StartObject();
    key(w, "address");
    writeText(w, p.address);
    key(w, "businessName");
    writeText(w, p.businessName);
    key(w, "defaultCurrency");
    writeText(w, p.defaultCurrency);
    key(w, "defaultHourlyRate");
    if (!writeNumber(w, p.defaultHourlyRate)) {
        return false;
    }
    key(w, "defaultTaxRatePercent");
    if (!writeNumber(w, p.defaultTaxRatePercent)) {
        return false;
    }
    key(w, "email");
    writeText(w, p.email);
    key(w, "invoicePrefix");
    writeText(w, p.invoicePrefix);
    key(w, "nextInvoiceNumber");
    w.Int64(p.nextInvoiceNumber);
    key(w, "paymentNotes");
    writeText(w, p.paymentNotes);
    return w.EndObject();
}

bool writeInvoice(Writer& w, const ExportedInvoiceRecord& r) {
    w.StartObject();
    key(w, "clientName");
    writeText(w, r.clientName);
    key(w, "currency");
    writeText(w, r.currency);
    key(w, "entryCount");
    w.Int64(r.entryCount);
    key(w, "exportedAt");
    if (!writeInstant(w, r.exportedAt)) {
        return false;
    }
    key(w, "id");
    writeUuid(w, r.id);
    key(w, "invoiceNumber");
    writeText(w, r.invoiceNumber);
    key(w, "issueDate");
    writeText(w, r.issueDate);
    key(w, "totalAmount");
    if (!writeNumber(w, r.totalAmount)) {
        return false;
    }
    key(w, "totalHours");
    if (!writeNumber(w, r.totalHours)) {
        return false;
    }
    return w.EndObject();
}

// Keys are sorted by their bytes as written. Mending bad UTF-8 can change a key's order or
// make two keys equal; of equal keys the first in the document's own order is kept.
bool writeRates(Writer& w, const std::map<std::string, double>& rates) {
    w.StartObject();
    bool allValid = std::all_of(rates.begin(), rates.end(), [](const auto& rate) {
        return simdjson::validate_utf8(rate.first.data(), rate.first.size());
    });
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
        key(w, "activeTimer");
        if (!writeTimer(w, *db.activeTimer)) {
            return false;
        }
    }
    key(w, "entries");
    w.StartArray();
    for (const TimeEntry& entry : db.entries) {
        if (!writeEntry(w, entry)) {
            return false;
        }
    }
    w.EndArray();
    key(w, "exportedInvoices");
    w.StartArray();
    for (const ExportedInvoiceRecord& record : db.exportedInvoices) {
        if (!writeInvoice(w, record)) {
            return false;
        }
    }
    w.EndArray();
    key(w, "profile");
    if (!writeProfile(w, db.profile)) {
        return false;
    }
    key(w, "rememberedRates");
    if (!writeRates(w, db.rememberedRates)) {
        return false;
    }
    key(w, "schemaVersion");
    w.Int64(db.schemaVersion);
    return w.EndObject();
}

std::optional<AppDatabase> decodeWith(simdjson::dom::parser& parser, const char* data, std::size_t size,
                                      bool padded) {
    std::string_view text(data, size);
    // A byte-order mark is not JSON, but editors add one; it carries no meaning in UTF-8.
    if (text.size() >= 3 && text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    element root;
    if (parser.parse(text.data(), text.size(), !padded).get(root)) {
        return std::nullopt;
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
    simdjson::dom::parser parser;
    return decodeWith(parser, json.data(), json.size(), false);
}

std::optional<AppDatabase> decodePadded(std::string_view json) {
    simdjson::dom::parser parser;
    return decodeWith(parser, json.data(), json.size(), true);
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
