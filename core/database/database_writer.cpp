/*
 * Turns an AppDatabase into sorted, indented JSON text in one pass over its records. encode sizes
 * a DocumentWriter, passes it down through the record functions, and each of those appends its
 * members straight to the one output string. Commas, line breaks and indents come from the
 * writer's shared depth and first-member state, so a name or element call must come before each
 * value inside a container. A number JSON cannot hold makes the record function return false,
 * which climbs to encode, and the half-built text is dropped. Names, and the choice of which
 * members may be left out, must agree with the member tables the decoder uses.
 */
#include "database/database_codec.h"

#include "database/codec_dates.h"
#include "records/text.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace tallyloom::DatabaseCodec {
namespace {

// Most texts are ASCII, which is cheaper to tell than a full validation.
bool isValidUtf8(std::string_view s) {
    return text::isAscii(s) || simdjson::validate_utf8(s.data(), s.size());
}

// What one pass over a text learns, so that writeText can choose between a plain copy, a UTF-8
// check and the escaping writer.
struct TextScan {
    bool needsEscaping; // a control character, '"' or '\\'
    bool ascii;
};

// Eight bytes at a time, since nearly every text of a document is short and plain.
TextScan scanText(std::string_view s) {
    // Multiplying a byte by kOnes repeats it in all eight positions; kHighs picks the top bit of
    // each byte.
    constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
    constexpr std::uint64_t kHighs = 0x8080808080808080ULL;
    // Subtracting 1 from a zero byte borrows and sets its top bit, while ~x rules out bytes that
    // had it set already. A borrow can wrongly flag the byte above, but only when a true zero lies
    // below, so the yes or no for the whole word is exact.
    auto hasZeroByte = [](std::uint64_t x) {
        return (x - kOnes) & ~x & kHighs;
    };
    // Both words only gather bits across the loop and are tested once at the end, which keeps the
    // loop free of branches on the data. XOR with a repeated '"' (0x22) turns a quote into 0x00,
    // which hasZeroByte then finds.
    std::uint64_t special = 0;
    std::uint64_t high = 0;
    std::size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
        std::uint64_t x;
        // memcpy reads the word from any address; a cast pointer would need alignment.
        std::memcpy(&x, s.data() + i, 8);
        // A byte below 0x20, a '"' or a '\\' each leave a high bit here.
        special |=
            ((x - 0x20 * kOnes) & ~x) | hasZeroByte(x ^ ('"' * kOnes)) | hasZeroByte(x ^ ('\\' * kOnes));
        high |= x;
    }
    // The control character term was not masked in the loop, so the other bits of each byte are
    // cleared here.
    bool needsEscaping = (special & kHighs) != 0;
    // The last zero to seven bytes; a text shorter than eight bytes is scanned here alone. The
    // cast to unsigned char matters: with a signed char, UTF-8 bytes would be negative and count
    // as below 0x20.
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
    // The size is only a hint: a longer document still fits, at the price of regrowing the string.
    explicit DocumentWriter(std::size_t expectedSize) { out_.reserve(expectedSize); }

    void beginObject() { open('{'); }
    void endObject() { close('}'); }
    void beginArray() { open('['); }
    void endArray() { close(']'); }
    // Call before each array value; members of an object get the same separation from name.
    void element() { separate(); }

    // A member name given with its quotes and colon, e.g. "\"id\": ".
    template <std::size_t N> void name(const char (&quotedName)[N]) {
        // N - 1 leaves out the literal's terminating null. A literal always picks this overload
        // and is copied unescaped, so names that come from data must be passed as a std::string or
        // string_view.
        separate();
        out_.append(quotedName, N - 1);
    }
    // For names taken from data: they are quoted, escaped and mended like any other text.
    void name(std::string_view text) {
        separate();
        writeText(text);
        out_.append(": ", 2);
    }

    void boolean(bool value) { value ? out_.append("true", 4) : out_.append("false", 5); }
    // The value gets no separator of its own; it follows the name or element call on the same
    // line.
    void integer(std::int64_t value) {
        scalarWriter().Int64(value);
        flushScalar();
    }
    // False for NaN and infinities, which JSON cannot hold: RapidJSON refuses them by default.
    bool number(double value) {
        // On refusal nothing is appended, which leaves a name without a value, so the caller must
        // give up the whole document.
        const bool ok = scalarWriter().Double(value);
        flushScalar();
        return ok;
    }
    // Appends the bytes untouched: the caller supplies the quotes and vouches that nothing inside
    // needs escaping.
    void plain(std::string_view quoted) { out_.append(quoted); }

    void text(std::string_view s) { writeText(s); }

    // Ends the text with a newline and moves it out, so this is the last call on a writer.
    std::string finish() {
        out_.push_back('\n');
        return std::move(out_);
    }

private:
    // One first_ flag serves all levels: the parent has had its separator by the time a child
    // opens, and close sets the flag back to false for the parent.
    void open(char bracket) {
        out_.push_back(bracket);
        ++depth_;
        first_ = true;
    }
    void close(char bracket) {
        // The depth drops before the line break, so the bracket lines up with the line that opened
        // it. An empty container skips the break and comes out as {} or [].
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
        // Two spaces a level: an entry in the root's "entries" array is written at depth 2 and so
        // starts after four spaces.
        out_.append(static_cast<std::size_t>(depth_) * 2, ' ');
    }

    // Three ways out: "Müller" is valid and has nothing to escape, so it is copied between quotes;
    // a"b goes through RapidJSON and becomes "a\"b"; ill-formed bytes are replaced first and then
    // take the RapidJSON path too, since the mended text may still hold characters to escape.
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

    // RapidJSON's writer accepts one root value per document, so it is reset before each scalar;
    // the reset also attaches it to scalar_, which a default-constructed writer lacks. The buffer
    // is cleared because flushScalar appends all of it.
    rapidjson::Writer<rapidjson::StringBuffer>& scalarWriter() {
        scalar_.Clear();
        writer_.Reset(scalar_);
        return writer_;
    }
    void flushScalar() { out_.append(scalar_.GetString(), scalar_.GetSize()); }

    std::string out_;
    int depth_ = 0;
    // True while the innermost open container has no member or element yet.
    bool first_ = true;
    // Holds a single scalar between scalarWriter and flushScalar; reused so that its memory is not
    // allocated anew for each value.
    rapidjson::StringBuffer scalar_;
    rapidjson::Writer<rapidjson::StringBuffer> writer_;
};

using Writer = DocumentWriter;

// Relies on writeDateTime filling exactly kDateTimeLength characters; the other two bytes are the
// quotes. There is no terminating null, hence the explicit length.
void writeInstant(Writer& w, Instant instant) {
    char buffer[kDateTimeLength + 2];
    buffer[0] = '"';
    writeDateTime(instant, buffer + 1);
    buffer[kDateTimeLength + 1] = '"';
    w.plain(std::string_view(buffer, sizeof buffer));
}

void writeUuid(Writer& w, const Uuid& id) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    // 32 hex digits, 4 hyphens and 2 quotes.
    char buffer[38];
    buffer[0] = '"';
    std::size_t pos = 1;
    for (std::size_t i = 0; i < 16; ++i) {
        // Hyphens before bytes 4, 6, 8 and 10 give the 8-4-4-4-12 form: the first lands at
        // buffer[9], which is position 8 of the text, where the decoder looks for it.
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
    // The one member the decoder lets an entry omit. A number that is set but empty is still
    // written, so it does not come back as unset.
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

// The decoder requires all of these members, so empty texts are written too.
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

// The members that came after the first documents are written only when they differ from their
// defaults, so a document that uses none of them keeps its earlier form byte for byte.
template <std::size_t N>
void writeOptionalText(Writer& w, const char (&quotedName)[N], const std::string& value) {
    // A missing member leaves the field as a new record holds it, so this suits only fields whose
    // default is the empty text.
    if (!value.empty()) {
        w.name(quotedName);
        w.text(value);
    }
}

void writeOptions(Writer& w, const InvoiceOptions& o) {
    // Compared with a freshly built object, so the defaults live in InvoiceOptions alone. Changing
    // one there also changes what documents that left the member out will read as.
    const InvoiceOptions defaults;
    w.beginObject();
    if (o.attachFacturX != defaults.attachFacturX) {
        w.name("\"attachFacturX\": ");
        w.boolean(o.attachFacturX);
    }
    if (o.grouping != defaults.grouping) {
        w.name("\"grouping\": ");
        w.text(rawValue(o.grouping));
    }
    if (o.language != defaults.language) {
        w.name("\"language\": ");
        w.text(rawValue(o.language));
    }
    if (o.paper != defaults.paper) {
        w.name("\"paper\": ");
        w.text(rawValue(o.paper));
    }
    if (o.paymentQrCode != defaults.paymentQrCode) {
        w.name("\"paymentQrCode\": ");
        w.boolean(o.paymentQrCode);
    }
    if (o.printServicePeriod != defaults.printServicePeriod) {
        w.name("\"printServicePeriod\": ");
        w.boolean(o.printServicePeriod);
    }
    if (o.reverseCharge != defaults.reverseCharge) {
        w.name("\"reverseCharge\": ");
        w.boolean(o.reverseCharge);
    }
    if (o.rounding != defaults.rounding) {
        w.name("\"roundingMinutes\": ");
        // Stored as a number of minutes under a name that differs from the field's; the decoder
        // turns the number back into the choice.
        w.integer(roundingMinutes(o.rounding));
    }
    // Compared with the default, not with the empty text, so a note that was emptied is kept
    // should the default hold words.
    if (o.taxNote != defaults.taxNote) {
        w.name("\"taxNote\": ");
        w.text(o.taxNote);
    }
    w.endObject();
}

void writeOverrides(Writer& w, const InvoiceOptionOverrides& o) {
    w.beginObject();
    // These conditions ask whether a value is set, not what it is: an override holding false is
    // written as false, because leaving it out would read back as unset.
    if (o.attachFacturX) {
        w.name("\"attachFacturX\": ");
        w.boolean(*o.attachFacturX);
    }
    if (o.grouping) {
        w.name("\"grouping\": ");
        w.text(rawValue(*o.grouping));
    }
    if (o.language) {
        w.name("\"language\": ");
        w.text(rawValue(*o.language));
    }
    if (o.paper) {
        w.name("\"paper\": ");
        w.text(rawValue(*o.paper));
    }
    if (o.paymentQrCode) {
        w.name("\"paymentQrCode\": ");
        w.boolean(*o.paymentQrCode);
    }
    if (o.printServicePeriod) {
        w.name("\"printServicePeriod\": ");
        w.boolean(*o.printServicePeriod);
    }
    if (o.reverseCharge) {
        w.name("\"reverseCharge\": ");
        w.boolean(*o.reverseCharge);
    }
    if (o.rounding) {
        w.name("\"roundingMinutes\": ");
        w.integer(roundingMinutes(*o.rounding));
    }
    if (o.taxNote) {
        w.name("\"taxNote\": ");
        w.text(*o.taxNote);
    }
    w.endObject();
}

void writePayment(Writer& w, const PaymentDetails& p) {
    w.beginObject();
    writeOptionalText(w, "\"accountHolder\": ", p.accountHolder);
    writeOptionalText(w, "\"bic\": ", p.bic);
    writeOptionalText(w, "\"iban\": ", p.iban);
    w.endObject();
}

bool writeClient(Writer& w, const ClientRecord& c) {
    w.beginObject();
    writeOptionalText(w, "\"address\": ", c.address);
    writeOptionalText(w, "\"buyerReference\": ", c.buyerReference);
    if (c.defaultCurrency) {
        w.name("\"defaultCurrency\": ");
        w.text(*c.defaultCurrency);
    }
    // A rate of 0 that was set is written, as distinct from no rate at all.
    if (c.defaultTaxRatePercent) {
        w.name("\"defaultTaxRatePercent\": ");
        if (!w.number(*c.defaultTaxRatePercent)) {
            return false;
        }
    }
    writeOptionalText(w, "\"email\": ", c.email);
    if (!c.invoiceOptions.isEmpty()) {
        w.name("\"invoiceOptions\": ");
        writeOverrides(w, c.invoiceOptions);
    }
    // The only member the decoder requires of a client.
    w.name("\"name\": ");
    w.text(c.name);
    writeOptionalText(w, "\"vatId\": ", c.vatId);
    w.endObject();
    return true;
}

bool writeDetails(Writer& w, const InvoiceRecordDetails& d) {
    w.beginObject();
    writeOptionalText(w, "\"buyerReference\": ", d.buyerReference);
    writeOptionalText(w, "\"clientAddress\": ", d.clientAddress);
    writeOptionalText(w, "\"clientEmail\": ", d.clientEmail);
    writeOptionalText(w, "\"clientVatId\": ", d.clientVatId);
    writeOptionalText(w, "\"notes\": ", d.notes);
    if (d.options != InvoiceOptions{}) {
        w.name("\"options\": ");
        writeOptions(w, d.options);
    }
    if (d.servicePeriod) {
        // The decoder refuses a period lacking either end, so both are written even when empty.
        w.name("\"servicePeriod\": ");
        w.beginObject();
        w.name("\"from\": ");
        w.text(d.servicePeriod->from);
        w.name("\"to\": ");
        w.text(d.servicePeriod->to);
        w.endObject();
    }
    // NaN compares unequal to 0, so it reaches number and fails the encoding instead of being
    // silently left out.
    if (d.taxRatePercent != 0) {
        w.name("\"taxRatePercent\": ");
        if (!w.number(d.taxRatePercent)) {
            return false;
        }
    }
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
    if (p.invoiceOptions != InvoiceOptions{}) {
        w.name("\"invoiceOptions\": ");
        writeOptions(w, p.invoiceOptions);
    }
    w.name("\"invoicePrefix\": ");
    w.text(p.invoicePrefix);
    writeOptionalText(w, "\"logoFile\": ", p.logoFile);
    w.name("\"nextInvoiceNumber\": ");
    w.integer(p.nextInvoiceNumber);
    // "payment" sorts before "paymentNotes" since a name precedes any longer one that begins with
    // it.
    if (p.payment != PaymentDetails{}) {
        w.name("\"payment\": ");
        writePayment(w, p.payment);
    }
    w.name("\"paymentNotes\": ");
    w.text(p.paymentNotes);
    writeOptionalText(w, "\"taxNumber\": ", p.taxNumber);
    writeOptionalText(w, "\"vatId\": ", p.vatId);
    w.endObject();
    return true;
}

bool writeInvoice(Writer& w, const ExportedInvoiceRecord& r) {
    w.beginObject();
    writeOptionalText(w, "\"archivedFileName\": ", r.archivedFileName);
    w.name("\"clientName\": ");
    w.text(r.clientName);
    w.name("\"currency\": ");
    w.text(r.currency);
    writeOptionalText(w, "\"datePaid\": ", r.datePaid);
    // Details that hold only defaults are written as {}, which keeps them distinct from a record
    // without details.
    if (r.details) {
        w.name("\"details\": ");
        if (!writeDetails(w, *r.details)) {
            return false;
        }
    }
    writeOptionalText(w, "\"dueDate\": ", r.dueDate);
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
    // Leaving the state out is right only as long as a new ExportedInvoiceRecord starts as sent;
    // with another default, sent invoices would read back in that state.
    if (r.paymentState != PaymentState::sent) {
        w.name("\"paymentState\": ");
        w.text(rawValue(r.paymentState));
    }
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

// Written even at their defaults, and as they stand: clamping into range happens when the document
// is read.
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
    // The map already iterates in byte order, so names that need no mending can be written without
    // a copy or a sort.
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
    // Stability keeps equal names in map order. "A\xFE" and "A\xFF" both become "A" with U+FFFD;
    // the check below then writes the rate of "A\xFE" and skips the other, where a repeated name
    // would let the last one win on reading.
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
    // A missing timer or client list reads as none, whereas the decoder requires "entries" and
    // "exportedInvoices", so those appear as [] when empty.
    if (db.activeTimer) {
        w.name("\"activeTimer\": ");
        if (!writeTimer(w, *db.activeTimer)) {
            return false;
        }
    }
    if (!db.clients.empty()) {
        w.name("\"clients\": ");
        w.beginArray();
        for (const ClientRecord* client : db.clients.records()) {
            w.element();
            if (!writeClient(w, *client)) {
                return false;
            }
        }
        w.endArray();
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

} // namespace

std::optional<std::string> encode(const AppDatabase& database, std::string* whyNot) {
    // About 530 bytes per entry as written; reserving saves the regrowth copies.
    Writer writer(4096 + database.entries.size() * 600 + database.exportedInvoices.size() * 400);
    // A refused number is the only source of false in the functions below this call, which is why
    // one message covers it.
    if (!writeDatabase(writer, database)) {
        if (whyNot != nullptr) {
            *whyNot = "a number in the document is not finite";
        }
        return std::nullopt;
    }
    // The size is checked after the final newline is added, because the decoder's limit counts
    // that byte too; a text of exactly kMaxDocumentSize passes on both sides.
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
