/*
 * Writes changes as single JSON lines that end in a checksum, and reads such a log back into
 * changes plus a list of issues. Writing goes from the record's text through the JSON writer to
 * the seal. Reading goes through the checksum, the JSON members, the format, the author and the
 * kind, in that order, and a line failing one step is reported and skipped. Entry and invoice
 * records are set aside and decoded in batches at the end, so their changes stay without a value
 * until then.
 */
#include "sync/change_log.h"

#include "sync/raw_json.h"

#include "sync/record_json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace tallyloom::sync::ChangeLog {
namespace {

namespace ondemand = simdjson::ondemand;

// The seal has a fixed size, 8 + 16 + 2 = 26 characters, so the reader finds it by counting back
// from the line's end without parsing JSON.
constexpr std::string_view kSumOpen = ",\"sum\":\"";
constexpr std::size_t kSumDigits = 16;
constexpr std::string_view kSumClose = "\"}";
constexpr std::size_t kSumSize = kSumOpen.size() + kSumDigits + kSumClose.size();

using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// These names are stored in the logs and used in both directions, so changing one makes lines
// already written unreadable. "computer" is absent because it marks the header line, which is not
// a change.
constexpr std::array<std::pair<RecordKind, std::string_view>, 6> kKindNames{{
    {RecordKind::entry, "entry"},
    {RecordKind::invoice, "invoice"},
    {RecordKind::profile, "profile"},
    {RecordKind::rate, "rate"},
    {RecordKind::timer, "timer"},
    {RecordKind::client, "client"},
}};

std::string_view kindName(RecordKind kind) {
    for (const auto& [k, name] : kKindNames) {
        if (k == kind) {
            return name;
        }
    }
    // Not reached while the table lists each RecordKind; a new kind without a row would be written
    // as an entry.
    return "entry";
}

std::optional<RecordKind> kindNamed(std::string_view name) {
    for (const auto& [k, n] : kKindNames) {
        if (n == name) {
            return k;
        }
    }
    return std::nullopt;
}

void key(Writer& w, std::string_view name) {
    w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void text(Writer& w, std::string_view value) {
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

std::string hex(std::uint64_t value) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string out(kSumDigits, '0');
    for (std::size_t i = 0; i < kSumDigits; ++i) {
        // Fills from the right, four bits at a time, and leaves leading zeros in place: 42 gives
        // fourteen zeros and "2a". The fixed width is what lets the reader locate the seal.
        out[kSumDigits - 1 - i] = kDigits[(value >> (4 * i)) & 0xF];
    }
    return out;
}

// The object's text without its closing brace, then the checksum member and the brace.
std::string sealed(const rapidjson::StringBuffer& buffer) {
    std::string_view body(buffer.GetString(), buffer.GetSize());
    // The checksum covers the text up to, but not including, the closing brace, so {"v":1} becomes
    // {"v":1,"sum":"..."}. The seal starts with a comma, so the object needs at least one member
    // before it.
    body.remove_suffix(1);
    std::string line;
    line.reserve(body.size() + kSumSize + 1);
    line += body;
    line += kSumOpen;
    line += hex(checksum(body));
    line += kSumClose;
    line += '\n';
    return line;
}

std::optional<std::string> recordText(const Change& change) {
    return std::visit(
        [](const auto& value) -> std::optional<std::string> {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate>) {
                // A change that is not a removal but carries no value has nothing to write, and
                // encodeLine then gives no line.
                return std::nullopt;
            } else if constexpr (std::is_same_v<T, double>) {
                // JSON has no infinity or NaN, so such a rate is refused before the writer sees
                // it.
                if (!std::isfinite(value)) {
                    return std::nullopt;
                }
                rapidjson::StringBuffer buffer;
                Writer w(buffer);
                w.Double(value);
                return std::string(buffer.GetString(), buffer.GetSize());
            } else {
                return RecordJson::encode(value);
            }
        },
        change.value);
}

bool hexDigits(std::string_view s, std::uint64_t& out) {
    out = 0;
    for (const char c : s) {
        out <<= 4;
        if (c >= '0' && c <= '9') {
            out |= static_cast<std::uint64_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            // Lower case only, the way hex writes it; an upper-case digit counts as damage. The
            // caller passes 16 digits, which exactly fill the 64 bits.
            out |= static_cast<std::uint64_t>(c - 'a' + 10);
        } else {
            return false;
        }
    }
    return true;
}

bool sumMatches(std::string_view line) {
    // Guarantees that the subtractions below cannot wrap and that at least two characters remain
    // before the seal.
    if (line.size() < kSumSize + 2) {
        return false;
    }
    const std::string_view tail = line.substr(line.size() - kSumSize);
    std::uint64_t written = 0;
    return tail.substr(0, kSumOpen.size()) == kSumOpen &&
           tail.substr(kSumSize - kSumClose.size()) == kSumClose &&
           hexDigits(tail.substr(kSumOpen.size(), kSumDigits), written) &&
           written == checksum(line.substr(0, line.size() - kSumSize));
}

// The members of a change line and of a header line together. The -1 defaults tell a missing
// counter or generation from a real 0, and since the stamp's two numbers come together, a missing
// stamp is caught by its counter.
struct ParsedLine {
    std::string kindText;
    std::int64_t format = 0;
    std::string computer;
    std::string key;
    std::string op;
    std::int64_t wall = 0;
    std::int64_t counter = -1;
    std::string record; // raw JSON
    std::vector<std::string> fields;
    std::string name;
    std::int64_t generation = -1;
};

bool readString(ondemand::value& value, std::string& out) {
    std::string_view view;
    if (value.get_string().get(view)) {
        return false;
    }
    // The view points into the parser's buffer, which is gone once parse returns, so the text is
    // copied.
    out.assign(view);
    return true;
}

// Reads the members this version knows; unknown members are skipped, as in the document.
bool parse(std::string_view line, ParsedLine& out) {
    // simdjson reads some bytes past the end of its input, so the line is copied into a buffer
    // with room for that.
    const simdjson::padded_string padded(line);
    ondemand::parser parser;
    ondemand::document document;
    ondemand::object object;
    if (parser.iterate(padded).get(document) || document.get_object().get(object)) {
        return false;
    }
    for (auto member : object) {
        std::string_view name;
        ondemand::value value;
        if (member.unescaped_key().get(name) || member.value().get(value)) {
            return false;
        }
        bool ok = true;
        if (name == "v") {
            ok = !value.get_int64().get(out.format);
        } else if (name == "kind") {
            ok = readString(value, out.kindText);
        } else if (name == "computer") {
            ok = readString(value, out.computer);
        } else if (name == "key") {
            ok = readString(value, out.key);
        } else if (name == "op") {
            ok = readString(value, out.op);
        } else if (name == "name") {
            ok = readString(value, out.name);
        } else if (name == "generation") {
            ok = !value.get_int64().get(out.generation);
        } else if (name == "record") {
            // Kept as JSON text, not decoded here, because the decoder depends on the kind, and
            // that member may come later in the line.
            std::string_view raw;
            ok = !rawJson(value).get(raw);
            // raw_json keeps white space that follows the value.
            while (ok && !raw.empty() && (raw.back() == ' ' || raw.back() == '\t' || raw.back() == '\r')) {
                raw.remove_suffix(1);
            }
            out.record.assign(raw);
        } else if (name == "stamp") {
            ondemand::array parts;
            ok = !value.get_array().get(parts);
            std::size_t index = 0;
            for (auto part : parts) {
                if (!ok) {
                    break;
                }
                std::int64_t number = 0;
                // A stamp is exactly [wall, counter]. A third number fails the index test here,
                // and a single number leaves index at 1, which the check after the loop refuses.
                ok = !part.get_int64().get(number) && index < 2;
                (index == 0 ? out.wall : out.counter) = number;
                ++index;
            }
            ok = ok && index == 2;
        } else if (name == "fields") {
            ondemand::array parts;
            ok = !value.get_array().get(parts);
            for (auto part : parts) {
                std::string_view field;
                if (!ok || part.get_string().get(field)) {
                    ok = false;
                    break;
                }
                out.fields.emplace_back(field);
            }
        }
        if (!ok) {
            return false;
        }
    }
    // Once the object is read the parser must stand at the end of the input; anything but white
    // space after the closing brace makes the line unreadable.
    return document.current_location().error() == simdjson::OUT_OF_BOUNDS;
}

// A change but for its record, which is read for all lines at once.
std::optional<Change> changeFrom(const ParsedLine& line, const Uuid& computer) {
    const auto kind = kindNamed(line.kindText);
    // The counter's upper bound protects the narrowing cast below: 4294967296 would otherwise
    // become 0 and make the change look older than it is.
    if (!kind || line.wall < 0 || line.counter < 0 || line.counter > 0xFFFFFFFFLL ||
        (line.op != "put" && line.op != "delete")) {
        return std::nullopt;
    }
    Change change;
    change.kind = *kind;
    change.key = line.key;
    // Uses the computer passed in, which the caller has already matched against the one written in
    // the line.
    change.stamp = {line.wall, static_cast<std::uint32_t>(line.counter), computer};
    change.removed = line.op == "delete";
    change.fields = line.fields;
    // The profile is a single record with an empty key that merges by field, so a deletion of it
    // is not accepted.
    if (*kind == RecordKind::profile && change.removed) {
        return std::nullopt;
    }
    if (!change.removed && line.record.empty()) {
        return std::nullopt;
    }
    // For a deletion this is the only check of the id, since there is no record to compare it with
    // later.
    if ((*kind == RecordKind::entry || *kind == RecordKind::invoice) && !Uuid::parse(line.key)) {
        return std::nullopt;
    }
    return change;
}

} // namespace

std::uint64_t checksum(std::string_view bytes) {
    // This is 64-bit FNV-1a: XOR the byte, then multiply, with overflow wrapping by design. Bytes
    // are taken as unsigned, since a sign-extended byte above 0x7F would give another sum. It
    // reveals accidental damage but proves nothing about who wrote the line.
    std::uint64_t hash = 14695981039346656037ULL;
    for (const unsigned char c : bytes) {
        hash ^= c;
        hash *= 1099511628211ULL;
    }
    return hash;
}

std::optional<std::string> encodeLine(const Change& change) {
    std::optional<std::string> record;
    if (!change.removed) {
        // Done before any output, so a value that cannot be written gives no line instead of a
        // partial one. A removal needs no value and gets no "record" member.
        record = recordText(change);
        if (!record) {
            return std::nullopt;
        }
    }
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    // Members are written in alphabetical order, with the seal added last. The order makes equal
    // changes give equal lines; the reader accepts the members before the seal in any order.
    key(w, "computer");
    text(w, change.stamp.computer.toString());
    if (change.kind == RecordKind::profile) {
        key(w, "fields");
        w.StartArray();
        for (const auto& field : change.fields) {
            text(w, field);
        }
        w.EndArray();
    }
    key(w, "key");
    text(w, change.key);
    key(w, "kind");
    text(w, kindName(change.kind));
    key(w, "op");
    text(w, change.removed ? "delete" : "put");
    if (record) {
        key(w, "record");
        // The record is already JSON, so it goes in as it is; writing it as a string would quote
        // and escape it.
        w.RawValue(record->data(), record->size(), rapidjson::kObjectType);
    }
    key(w, "stamp");
    w.StartArray();
    w.Int64(change.stamp.wall);
    w.Uint(change.stamp.counter);
    w.EndArray();
    key(w, "v");
    w.Int64(kFormat);
    w.EndObject();
    return sealed(buffer);
}

std::string encodeHeaderLine(const Uuid& computer, std::string_view name, std::int64_t generation) {
    rapidjson::StringBuffer buffer;
    Writer w(buffer);
    w.StartObject();
    key(w, "computer");
    text(w, computer.toString());
    key(w, "generation");
    w.Int64(generation);
    key(w, "kind");
    // This kind is outside RecordKind. The reader must recognise it before looking up the kind, or
    // the header would be reported as an unreadable change.
    text(w, "computer");
    key(w, "name");
    text(w, name);
    key(w, "v");
    w.Int64(kFormat);
    w.EndObject();
    return sealed(buffer);
}

Contents read(std::string_view text, const Uuid& computer) {
    Contents contents;
    struct Pending {
        std::size_t change;
        std::string record;
        std::size_t line;
    };
    // Each item holds an index into contents.changes, not a pointer, because that vector may move
    // its elements as it grows.
    std::vector<Pending> entries, invoices;
    std::vector<std::size_t> dropped; // change indexes whose record cannot be read
    const std::string expected = computer.toString();
    std::size_t number = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        ++number;
        const std::size_t end = text.find('\n', start);
        // A written line ends in a line feed, so text without one is an unfinished write and is
        // not read, even if it looks complete.
        if (end == std::string_view::npos) {
            contents.issues.push_back({IssueKind::tornLine, number});
            break;
        }
        std::string_view line = text.substr(start, end - start);
        // Advanced before the checks, so each continue below goes on with the next line.
        start = end + 1;
        // Must go before the checksum test, which counts the seal's place back from the line's
        // end.
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        if (line.empty()) {
            continue;
        }
        // Tested first, so that the later issues describe lines that arrived as they were written
        // and not damaged ones.
        if (!sumMatches(line)) {
            contents.issues.push_back({IssueKind::badChecksum, number});
            continue;
        }
        ParsedLine parsed;
        if (!parse(line, parsed)) {
            contents.issues.push_back({IssueKind::unreadableLine, number});
            continue;
        }
        // Comes before the author and kind checks, so a kind this version does not know is
        // reported as newer and not as unreadable.
        if (parsed.format > kFormat) {
            contents.issues.push_back({IssueKind::newerFormat, number});
            continue;
        }
        const auto author = Uuid::parse(parsed.computer);
        if (!author || *author != computer) {
            contents.issues.push_back({IssueKind::wrongComputer, number});
            continue;
        }
        if (parsed.kindText == "computer") {
            // With several header lines the first valid generation stays, while the name is taken
            // from the latest one.
            if (!contents.generation && parsed.generation >= 0) {
                contents.generation = parsed.generation;
            }
            contents.name = parsed.name;
            continue;
        }
        auto change = changeFrom(parsed, computer);
        if (!change) {
            contents.issues.push_back({IssueKind::unreadableLine, number});
            continue;
        }
        // The place this change will take when it is pushed below. Entries and invoices leave ok
        // true, so the index they store is sure to be filled.
        const std::size_t index = contents.changes.size();
        bool ok = true;
        // A removal keeps the empty value; its key and stamp say everything needed.
        if (!change->removed) {
            switch (change->kind) {
            case RecordKind::entry:
                entries.push_back({index, std::move(parsed.record), number});
                break;
            case RecordKind::invoice:
                invoices.push_back({index, std::move(parsed.record), number});
                break;
            case RecordKind::profile:
                if (auto profile = RecordJson::decodeProfile(parsed.record)) {
                    change->value = std::move(*profile);
                } else {
                    ok = false;
                }
                break;
            case RecordKind::timer:
                if (auto timer = RecordJson::decodeTimer(parsed.record)) {
                    change->value = std::move(*timer);
                } else {
                    ok = false;
                }
                break;
            case RecordKind::client:
                if (auto client = RecordJson::decodeClient(parsed.record);
                    client && ClientRecord::key(client->name) == change->key) {
                    change->value = std::move(*client);
                } else {
                    ok = false;
                }
                break;
            case RecordKind::rate: {
                const simdjson::padded_string padded(parsed.record);
                ondemand::parser parser;
                ondemand::document document;
                double rate = 0;
                // The rate is a bare number, parsed as a document of its own. A failed read leaves
                // ok false, so the value set below is never kept.
                ok = !parser.iterate(padded).get(document) && !document.get_double().get(rate) &&
                     std::isfinite(rate);
                change->value = rate;
                break;
            }
            }
        }
        if (!ok) {
            contents.issues.push_back({IssueKind::unreadableLine, number});
            continue;
        }
        contents.changes.push_back(std::move(*change));
    }
    // Records are read in one pass of the document's codec per kind.
    auto fill = [&](std::vector<Pending>& pending, auto decodeAll) {
        // The views point into the pending records, which stay untouched until decoding is done.
        // Results are matched to them by position.
        std::vector<std::string_view> texts;
        texts.reserve(pending.size());
        for (const auto& p : pending) {
            texts.push_back(p.record);
        }
        auto records = decodeAll(texts);
        for (std::size_t i = 0; i < pending.size(); ++i) {
            Change& change = contents.changes[pending[i].change];
            // The record's own id must equal the line's key, compared in the upper-case text form.
            if (records[i] && records[i]->id.toString() == change.key) {
                change.value = std::move(*records[i]);
            } else {
                // Only noted here: erasing now would shift the indexes that the remaining pending
                // items still hold.
                dropped.push_back(pending[i].change);
                contents.issues.push_back({IssueKind::unreadableLine, pending[i].line});
            }
        }
    };
    fill(entries, RecordJson::decodeEntries);
    fill(invoices, RecordJson::decodeInvoices);
    if (!dropped.empty()) {
        // Entries are filled before invoices, so the indexes can come as 1, 5, 3. The single pass
        // below compares only the next one and needs them ascending.
        std::sort(dropped.begin(), dropped.end());
        std::vector<Change> kept;
        kept.reserve(contents.changes.size() - dropped.size());
        for (std::size_t i = 0, next = 0; i < contents.changes.size(); ++i) {
            if (next < dropped.size() && dropped[next] == i) {
                ++next;
            } else {
                kept.push_back(std::move(contents.changes[i]));
            }
        }
        contents.changes = std::move(kept);
        // The failures found by fill were added after those of the line loop, so the list is put
        // back into line order. A line has at most one issue, so ties do not arise.
        std::sort(contents.issues.begin(), contents.issues.end(),
                  [](const ReadIssue& a, const ReadIssue& b) { return a.line < b.line; });
    }
    return contents;
}

std::string describe(IssueKind kind) {
    switch (kind) {
    case IssueKind::tornLine:
        return "a line cut short";
    case IssueKind::badChecksum:
        return "a damaged line";
    case IssueKind::newerFormat:
        return "a change from a newer version of Tallyloom";
    case IssueKind::unreadableLine:
        return "a change that cannot be read";
    case IssueKind::wrongComputer:
        return "a change signed by another computer";
    case IssueKind::unreadableFile:
        return "a snapshot that cannot be read";
    }
    // Reached only by a value outside the enumeration; having no default label lets the compiler
    // warn about a new kind without a text.
    return "a change that cannot be read";
}

} // namespace tallyloom::sync::ChangeLog
