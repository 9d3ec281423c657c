#include "database/database_codec.h"

#include "database/json_grammar.h"

#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <map>
#include <new>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace tallyloom::DatabaseCodec {
namespace {

static_assert(kDecodePadding >= simdjson::SIMDJSON_PADDING);

static_assert(kMaxDocumentSize + kDecodePadding <= simdjson::SIMDJSON_MAXSIZE_BYTES,
              "the parser indexes the text with 32-bit positions");

namespace ondemand = simdjson::ondemand;

// The document is read with simdjson's On-Demand API straight from the text: no tree is built,
// so a load needs the text, the parser's index of its structural characters and the records,
// and nothing several times the file's size. On-Demand checks only what is read, so a value
// that is skipped (an unknown member) is checked by isValidValue below, and strings are taken
// from the text directly (readRawText), without the parser's copy of every string.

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

bool readValue(Reader& r, ondemand::value& value, std::string& out) {
    std::string_view text;
    if (!readRawText(value, text, r.scratch)) {
        return false;
    }
    out.assign(text.data(), text.size());
    return true;
}

// Only a JSON integer token counts: 5.0 and 5e0 are numbers with a fraction part.
bool readValue(Reader&, ondemand::value& value, std::int64_t& out) {
    return !value.get_int64().get(out);
}

// Any JSON number that a double can hold, integers beyond 64 bits included (JavaScript writes
// 1e20 as 100000000000000000000); one beyond the double range is refused.
bool readValue(Reader&, ondemand::value& value, double& out) {
    return !value.get_double().get(out) && std::isfinite(out);
}

bool readValue(Reader&, ondemand::value& value, bool& out) {
    return !value.get_bool().get(out);
}

// Null, like a missing member, means "none" for the optional members.
bool isNull(ondemand::value& value) {
    bool null = false;
    return !value.is_null().get(null) && null;
}

// The canonical 8-4-4-4-12 form in either case, as Uuid::parse takes it; read here by hand
// because every entry has one and the C library's number reading dominated the load.
bool readValue(Reader& r, ondemand::value& value, Uuid& out) {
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

bool readValue(Reader& r, ondemand::value& value, Instant& out) {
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

// Null, like a missing member, means "none" for the optional texts.
bool readValue(Reader& r, ondemand::value& value, std::optional<std::string>& out) {
    if (isNull(value)) {
        out.reset();
        return true;
    }
    return readValue(r, value, out.emplace());
}

// A member of a record: its name and how its value is read into the record.
template <typename Record> struct Member {
    using Read = bool (*)(Reader&, ondemand::value&, Record&);
    std::string_view name;
    Read read;
    bool optional = false; // may be missing
};

template <typename T> struct MemberPointer;
template <typename Record, typename Field> struct MemberPointer<Field Record::*> {
    using RecordType = Record;
};

template <auto Field>
bool readField(Reader& r, ondemand::value& value,
               typename MemberPointer<decltype(Field)>::RecordType& record) {
    return readValue(r, value, record.*Field);
}

// A member read into the record's field of the same meaning.
template <auto Field>
constexpr Member<typename MemberPointer<decltype(Field)>::RecordType> field(std::string_view name,
                                                                            bool optional = false) {
    return {name, &readField<Field>, optional};
}

// The members of a record in the order this writer puts them (sorted). Lookup tries the member
// after the previous match first, so reading our own files costs one comparison a member.
template <typename Record, std::size_t N> struct MemberTable {
    std::array<Member<Record>, N> members;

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

    template <typename Same> int findBy(Same&& matches, std::size_t& next) const {
        if (next < N && matches(members[next].name)) {
            return static_cast<int>(next++);
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (matches(members[i].name)) {
                next = i + 1;
                return static_cast<int>(i);
            }
        }
        return -1;
    }
    int findRaw(const char* raw, std::size_t& next) const {
        return findBy([raw](std::string_view name) { return sameRaw(name, raw); }, next);
    }
    int find(std::string_view key, std::size_t& next) const {
        return findBy([key](std::string_view name) { return same(name, key); }, next);
    }

    std::uint32_t required = 0; // bits of the members that must be present
};

template <typename Record, typename... Members> constexpr auto memberTable(Members... members) {
    static_assert(sizeof...(Members) <= 32, "required members are tracked in 32 bits");
    MemberTable<Record, sizeof...(Members)> table{{members...}};
    for (std::size_t i = 0; i < table.members.size(); ++i) {
        table.required |= table.members[i].optional ? 0u : 1u << i;
    }
    return table;
}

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

// Calls the reader of member `index` of `Table`. The table is a constant here, so each call is
// direct and inlined, as fast as a hand-written switch.
template <const auto& Table, typename Record, std::size_t... I>
bool readMember(std::size_t index, Reader& r, ondemand::value& value, Record& record,
                std::index_sequence<I...>) {
    bool ok = false;
    (void)((index == I ? (ok = Table.members[I].read(r, value, record), true) : false) || ...);
    return ok;
}

// Walks the members once, reading each known one into `record`; unknown members are checked and
// skipped. False when a value is unreadable or a required member is missing.
template <const auto& Table, typename Record>
bool readMembers(Reader& r, ondemand::value& value, Record& record) {
    ondemand::object members;
    if (value.get_object().get(members)) {
        return false;
    }
    constexpr std::size_t kCount = Table.members.size();
    std::uint32_t seen = 0;
    std::size_t next = 0;
    for (auto result : members) {
        ondemand::field member;
        if (std::move(result).get(member)) {
            return false;
        }
        int index = Table.findRaw(member.key().raw(), next);
        if (index < 0) {
            // Perhaps a known name written with escapes.
            std::string_view key;
            if (!readKey(r, member, key)) {
                return false;
            }
            index = Table.find(key, next);
        }
        if (index < 0) {
            if (!skippedValueIsValid(r, member.value())) {
                return false;
            }
            continue;
        }
        if (!readMember<Table>(static_cast<std::size_t>(index), r, member.value(), record,
                               std::make_index_sequence<kCount>())) {
            return false;
        }
        seen |= 1u << index;
    }
    return (seen & Table.required) == Table.required;
}

// The invoice options, the client directory and the payment states came after the first
// documents: every one of their members may be missing and reads as its default. A choice
// stored as a text this version does not know (written by a later one) reads as the default
// too, rather than making the document unreadable; a value of the wrong JSON type still does.
template <typename Enum> struct Choice;
template <> struct Choice<PaperSize> {
    static constexpr auto parse = &paperSizeFromRawValue;
};
template <> struct Choice<InvoiceLanguage> {
    static constexpr auto parse = &invoiceLanguageFromRawValue;
};
template <> struct Choice<LineGrouping> {
    static constexpr auto parse = &lineGroupingFromRawValue;
};
template <> struct Choice<PaymentState> {
    static constexpr auto parse = &paymentStateFromRawValue;
};

template <typename Enum> bool readChoice(Reader& r, ondemand::value& value, std::optional<Enum>& out) {
    if constexpr (std::is_same_v<Enum, TimeRounding>) {
        std::int64_t minutes;
        if (!readValue(r, value, minutes)) {
            return false;
        }
        out = timeRoundingFromMinutes(minutes);
    } else {
        std::string_view text;
        if (!readRawText(value, text, r.scratch)) {
            return false;
        }
        out = Choice<Enum>::parse(text);
    }
    return true;
}

template <typename Enum>
    requires std::is_enum_v<Enum>
bool readValue(Reader& r, ondemand::value& value, Enum& out) {
    std::optional<Enum> choice;
    if (!readChoice(r, value, choice)) {
        return false;
    }
    if (choice) {
        out = *choice;
    }
    return true;
}

// Null, like a missing member, means unset.
template <typename T> bool readValue(Reader& r, ondemand::value& value, std::optional<T>& out) {
    if (isNull(value)) {
        out.reset();
        return true;
    }
    if constexpr (std::is_enum_v<T>) {
        return readChoice(r, value, out);
    } else {
        return readValue(r, value, out.emplace());
    }
}

constexpr auto kOptionMembers = memberTable<InvoiceOptions>(
    field<&InvoiceOptions::attachFacturX>("attachFacturX", true),
    field<&InvoiceOptions::grouping>("grouping", true), field<&InvoiceOptions::language>("language", true),
    field<&InvoiceOptions::paper>("paper", true),
    field<&InvoiceOptions::paymentQrCode>("paymentQrCode", true),
    field<&InvoiceOptions::printServicePeriod>("printServicePeriod", true),
    field<&InvoiceOptions::reverseCharge>("reverseCharge", true),
    field<&InvoiceOptions::rounding>("roundingMinutes", true),
    field<&InvoiceOptions::taxNote>("taxNote", true));

constexpr auto kOverrideMembers = memberTable<InvoiceOptionOverrides>(
    field<&InvoiceOptionOverrides::attachFacturX>("attachFacturX", true),
    field<&InvoiceOptionOverrides::grouping>("grouping", true),
    field<&InvoiceOptionOverrides::language>("language", true),
    field<&InvoiceOptionOverrides::paper>("paper", true),
    field<&InvoiceOptionOverrides::paymentQrCode>("paymentQrCode", true),
    field<&InvoiceOptionOverrides::printServicePeriod>("printServicePeriod", true),
    field<&InvoiceOptionOverrides::reverseCharge>("reverseCharge", true),
    field<&InvoiceOptionOverrides::rounding>("roundingMinutes", true),
    field<&InvoiceOptionOverrides::taxNote>("taxNote", true));

constexpr auto kPaymentMembers = memberTable<PaymentDetails>(
    field<&PaymentDetails::accountHolder>("accountHolder", true), field<&PaymentDetails::bic>("bic", true),
    field<&PaymentDetails::iban>("iban", true));

constexpr auto kPeriodMembers =
    memberTable<ServicePeriod>(field<&ServicePeriod::from>("from"), field<&ServicePeriod::to>("to"));

constexpr auto kClientMembers = memberTable<ClientRecord>(
    field<&ClientRecord::address>("address", true),
    field<&ClientRecord::buyerReference>("buyerReference", true),
    field<&ClientRecord::defaultCurrency>("defaultCurrency", true),
    field<&ClientRecord::defaultTaxRatePercent>("defaultTaxRatePercent", true),
    field<&ClientRecord::email>("email", true), field<&ClientRecord::invoiceOptions>("invoiceOptions", true),
    field<&ClientRecord::name>("name"), field<&ClientRecord::vatId>("vatId", true));

constexpr auto kDetailMembers =
    memberTable<InvoiceRecordDetails>(field<&InvoiceRecordDetails::buyerReference>("buyerReference", true),
                                      field<&InvoiceRecordDetails::clientAddress>("clientAddress", true),
                                      field<&InvoiceRecordDetails::clientEmail>("clientEmail", true),
                                      field<&InvoiceRecordDetails::clientVatId>("clientVatId", true),
                                      field<&InvoiceRecordDetails::notes>("notes", true),
                                      field<&InvoiceRecordDetails::options>("options", true),
                                      field<&InvoiceRecordDetails::servicePeriod>("servicePeriod", true),
                                      field<&InvoiceRecordDetails::taxRatePercent>("taxRatePercent", true));

bool readValue(Reader& r, ondemand::value& value, InvoiceOptions& out) {
    return readMembers<kOptionMembers>(r, value, out);
}

bool readValue(Reader& r, ondemand::value& value, InvoiceOptionOverrides& out) {
    return readMembers<kOverrideMembers>(r, value, out);
}

bool readValue(Reader& r, ondemand::value& value, PaymentDetails& out) {
    return readMembers<kPaymentMembers>(r, value, out);
}

bool readValue(Reader& r, ondemand::value& value, ServicePeriod& out) {
    return readMembers<kPeriodMembers>(r, value, out);
}

bool readValue(Reader& r, ondemand::value& value, ClientRecord& out) {
    return readMembers<kClientMembers>(r, value, out);
}

bool readValue(Reader& r, ondemand::value& value, InvoiceRecordDetails& out) {
    return readMembers<kDetailMembers>(r, value, out);
}

constexpr auto kEntryMembers = memberTable<TimeEntry>(
    field<&TimeEntry::billable>("billable"), field<&TimeEntry::client>("client"),
    field<&TimeEntry::createdAt>("createdAt"), field<&TimeEntry::currency>("currency"),
    field<&TimeEntry::date>("date"), field<&TimeEntry::durationSeconds>("durationSeconds"),
    field<&TimeEntry::hourlyRate>("hourlyRate"), field<&TimeEntry::id>("id"),
    field<&TimeEntry::invoiceNumber>("invoiceNumber", true), field<&TimeEntry::invoiced>("invoiced"),
    field<&TimeEntry::notes>("notes"), field<&TimeEntry::project>("project"),
    field<&TimeEntry::projectCode>("projectCode"), field<&TimeEntry::source>("source"),
    field<&TimeEntry::task>("task"));

constexpr auto kTimerMembers = memberTable<ActiveTimer>(
    field<&ActiveTimer::billable>("billable"), field<&ActiveTimer::client>("client"),
    field<&ActiveTimer::currency>("currency"), field<&ActiveTimer::hourlyRate>("hourlyRate"),
    field<&ActiveTimer::notes>("notes"), field<&ActiveTimer::project>("project"),
    field<&ActiveTimer::startedAt>("startedAt"), field<&ActiveTimer::task>("task"));

constexpr auto kProfileMembers = memberTable<InvoiceProfile>(
    field<&InvoiceProfile::address>("address"), field<&InvoiceProfile::businessName>("businessName"),
    field<&InvoiceProfile::defaultCurrency>("defaultCurrency"),
    field<&InvoiceProfile::defaultHourlyRate>("defaultHourlyRate"),
    field<&InvoiceProfile::defaultTaxRatePercent>("defaultTaxRatePercent"),
    field<&InvoiceProfile::email>("email"), field<&InvoiceProfile::invoiceOptions>("invoiceOptions", true),
    field<&InvoiceProfile::invoicePrefix>("invoicePrefix"),
    field<&InvoiceProfile::logoFile>("logoFile", true),
    field<&InvoiceProfile::nextInvoiceNumber>("nextInvoiceNumber"),
    field<&InvoiceProfile::payment>("payment", true), field<&InvoiceProfile::paymentNotes>("paymentNotes"),
    field<&InvoiceProfile::taxNumber>("taxNumber", true), field<&InvoiceProfile::vatId>("vatId", true));

constexpr auto kInvoiceMembers = memberTable<ExportedInvoiceRecord>(
    field<&ExportedInvoiceRecord::archivedFileName>("archivedFileName", true),
    field<&ExportedInvoiceRecord::clientName>("clientName"),
    field<&ExportedInvoiceRecord::currency>("currency"),
    field<&ExportedInvoiceRecord::datePaid>("datePaid", true),
    field<&ExportedInvoiceRecord::details>("details", true),
    field<&ExportedInvoiceRecord::dueDate>("dueDate", true),
    field<&ExportedInvoiceRecord::entryCount>("entryCount"),
    field<&ExportedInvoiceRecord::exportedAt>("exportedAt"), field<&ExportedInvoiceRecord::id>("id"),
    field<&ExportedInvoiceRecord::invoiceNumber>("invoiceNumber"),
    field<&ExportedInvoiceRecord::issueDate>("issueDate"),
    field<&ExportedInvoiceRecord::paymentState>("paymentState", true),
    field<&ExportedInvoiceRecord::totalAmount>("totalAmount"),
    field<&ExportedInvoiceRecord::totalHours>("totalHours"));

// Both members may be missing (their defaults apply). Stored values are whole numbers like every
// integer member; one outside its range is clamped into it rather than making the document
// unreadable, since any value within the range is a sound choice.
template <std::int64_t Preferences::*Field, std::int64_t (*Clamp)(std::int64_t)>
bool readClamped(Reader& r, ondemand::value& value, Preferences& p) {
    std::int64_t stored;
    if (!readValue(r, value, stored)) {
        return false;
    }
    p.*Field = Clamp(stored);
    return true;
}

constexpr auto kPreferenceMembers = memberTable<Preferences>(
    Member<Preferences>{"idleMinutes",
                        &readClamped<&Preferences::idleMinutes, &Preferences::clampedIdleMinutes>, true},
    Member<Preferences>{"longTimerHours",
                        &readClamped<&Preferences::longTimerHours, &Preferences::clampedLongTimerHours>,
                        true});

bool readValue(Reader& r, ondemand::value& value, TimeEntry& e) {
    return readMembers<kEntryMembers>(r, value, e);
}

bool readValue(Reader& r, ondemand::value& value, ExportedInvoiceRecord& record) {
    return readMembers<kInvoiceMembers>(r, value, record);
}

bool readValue(Reader& r, ondemand::value& value, InvoiceProfile& p) {
    return readMembers<kProfileMembers>(r, value, p);
}

bool readValue(Reader& r, ondemand::value& value, Preferences& p) {
    p = Preferences();
    return readMembers<kPreferenceMembers>(r, value, p);
}

bool readValue(Reader& r, ondemand::value& value, std::optional<ActiveTimer>& out) {
    if (isNull(value)) {
        out.reset();
        return true;
    }
    return readMembers<kTimerMembers>(r, value, out.emplace());
}

template <typename List> bool readSequence(Reader& r, ondemand::value& value, List& out) {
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
        if (std::move(result).get(item) || !readValue(r, item, out.emplace_back())) {
            return false;
        }
    }
    return true;
}

template <typename Record> bool readValue(Reader& r, ondemand::value& value, std::vector<Record>& out) {
    return readSequence(r, value, out);
}

bool readValue(Reader& r, ondemand::value& value, EntryList& out) {
    return readSequence(r, value, out);
}

// Later records replace earlier ones of the same key, as the directory does.
bool readValue(Reader& r, ondemand::value& value, ClientDirectory& out) {
    std::vector<ClientRecord> records;
    if (!readValue(r, value, records)) {
        return false;
    }
    out = ClientDirectory(std::move(records));
    return true;
}

bool readValue(Reader& r, ondemand::value& value, std::map<std::string, double>& out) {
    ondemand::object members;
    if (value.get_object().get(members)) {
        return false;
    }
    out.clear();
    for (auto result : members) {
        ondemand::field member;
        std::string_view key;
        double rate;
        if (std::move(result).get(member) || !readKey(r, member, key) ||
            !readValue(r, member.value(), rate)) {
            return false;
        }
        out.insert_or_assign(std::string(key), rate);
    }
    return true;
}

constexpr auto kDatabaseMembers = memberTable<AppDatabase>(
    field<&AppDatabase::activeTimer>("activeTimer", true), field<&AppDatabase::clients>("clients", true),
    field<&AppDatabase::entries>("entries"), field<&AppDatabase::exportedInvoices>("exportedInvoices"),
    field<&AppDatabase::preferences>("preferences", true), field<&AppDatabase::profile>("profile"),
    field<&AppDatabase::rememberedRates>("rememberedRates"),
    field<&AppDatabase::schemaVersion>("schemaVersion"));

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
        const simdjson::error_code error = parser.iterate(text.data(), text.size(), capacity).get(document);
        // Memory that runs out is no verdict on the text: the caller tells the two apart.
        if (error == simdjson::MEMALLOC) {
            throw std::bad_alloc();
        }
        if (error || document.get_value().get(root)) {
            return std::nullopt;
        }
        Reader reader{text.data() + text.size(), {}};
        AppDatabase db;
        // Anything after the root value, white space aside, is not JSON.
        const char* trailing = nullptr;
        if (readMembers<kDatabaseMembers>(reader, root, db) &&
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

} // namespace tallyloom::DatabaseCodec
