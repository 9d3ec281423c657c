/*
 * Writes a replica as one JSON text, the database document plus a "sync" member for what the
 * document cannot hold, and reads it back. Encoding builds the document from the live records,
 * then adds stamps, tombstones and timers, with each stamp naming its computer by a place in a
 * shared list. Reading goes in stages: the member is parsed into plain structs, the document is
 * decoded and becomes a replica, and the stamps are then resolved and laid over it. That order
 * matters because stamps for live records land on records that are already there. A snapshot that
 * cannot be read yields an issue kind and no partial contents.
 */
#include "sync/snapshot.h"

#include "sync/raw_json.h"

#include "database/database_codec.h"
#include "sync/record_json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <unordered_map>
#include <utility>

namespace tallyloom::sync::Snapshot {
namespace {

namespace ondemand = simdjson::ondemand;
using Writer = rapidjson::Writer<rapidjson::StringBuffer>;

// The length is passed along because a string_view need not end in a null character.
void key(Writer& w, std::string_view name) {
    w.Key(name.data(), static_cast<rapidjson::SizeType>(name.size()));
}

void text(Writer& w, std::string_view value) {
    w.String(value.data(), static_cast<rapidjson::SizeType>(value.size()));
}

// Stamps name their computer by its place in the "computers" list, which keeps a 100,000-entry
// snapshot small.
class ComputerTable {
public:
    // An id seen for the first time gets the current length of the list as its place, and is then
    // appended at exactly that place. Later calls find the same number, so places already written
    // into stamps stay valid while the table grows.
    std::size_t indexOf(const Uuid& id) {
        const auto [it, inserted] = index_.try_emplace(id, ids_.size());
        if (inserted) {
            ids_.push_back(id);
        }
        return it->second;
    }
    const std::vector<Uuid>& ids() const { return ids_; }

private:
    std::unordered_map<Uuid, std::size_t> index_;
    std::vector<Uuid> ids_;
};

// A stamp becomes an array of wall time, counter and place in the table: wall 500, counter 2 from
// the second computer listed gives [500,2,1]. Writing one may add a computer to the table, so the
// table must be written out after the last stamp.
void stamp(Writer& w, ComputerTable& table, const Stamp& s) {
    w.StartArray();
    w.Int64(s.wall);
    w.Uint(s.counter);
    w.Uint64(table.indexOf(s.computer));
    w.EndArray();
}

// The stamps worth writing: a record's stamp is left out when it is the unstamped default
// of this snapshot's own computer.
template <class Map, class KeyText>
void stampsOf(Writer& w, ComputerTable& table, const Map& map, const Stamp& base, bool live,
              KeyText&& keyText) {
    w.StartObject();
    for (const auto& [k, slot] : map) {
        // The live pass takes records with a value and drops those still at the base stamp. The
        // tombstone pass keeps even a base stamp, because a deleted record is absent from the
        // document and this line is what tells a reader of the deletion.
        if (slot.value.has_value() != live || (live && slot.stamp == base)) {
            continue;
        }
        key(w, keyText(k));
        stamp(w, table, slot.stamp);
    }
    w.EndObject();
}

// Returns a temporary string, which lasts until the key() call it is passed to has copied it into
// the writer's buffer.
std::string idText(const Uuid& id) {
    return id.toString();
}
const std::string& sameText(const std::string& s) {
    return s;
}

// Builds the text of the "sync" object, or nothing when a timer cannot be encoded. The pointers in
// `entryStamps` must follow the order of the document's entries, because the reader pairs the two
// lists by position.
std::optional<std::string> syncMember(const Replica& r, const ComputerIdentity& me, std::int64_t generation,
                                      const std::vector<const Stamp*>& entryStamps) {
    ComputerTable table;
    // Claims place 0 for this computer before any stamp is written, so it is listed even when no
    // stamp names it.
    table.indexOf(me.id);
    // The stamp of a record that was there before syncing. Stamps equal to it can be left out of
    // the keyed lists because the reader gives document records the same default, made from the
    // same computer id.
    const Stamp base{0, 0, me.id};
    rapidjson::StringBuffer stampsBuffer;
    Writer s(stampsBuffer);
    // Everything after "computers" first, so that the table is complete when it is written.
    s.StartObject();
    // One stamp per entry of the document, in its order: no id to look up for each.
    key(s, "entryStamps");
    // Base stamps are written here too: leaving one out would shift each later stamp onto the
    // wrong entry.
    s.StartArray();
    for (const Stamp* entryStamp : entryStamps) {
        stamp(s, table, *entryStamp);
    }
    s.EndArray();
    key(s, "nextInvoiceNumber");
    s.Int64(r.nextInvoiceNumber);
    key(s, "profileStamps");
    s.StartObject();
    for (const auto& [name, profileStamp] : r.profileStamps) {
        if (profileStamp != base) {
            key(s, name);
            stamp(s, table, profileStamp);
        }
    }
    s.EndObject();
    key(s, "stamps");
    s.StartObject();
    key(s, "clients");
    stampsOf(s, table, r.clients, base, true, sameText);
    key(s, "invoices");
    stampsOf(s, table, r.invoices, base, true, idText);
    key(s, "rates");
    stampsOf(s, table, r.rates, base, true, sameText);
    s.EndObject();
    key(s, "timers");
    s.StartArray();
    // Live timers are stored whole, with key, record and stamp, since the reader drops the
    // document's own timer and rebuilds them from this list. Deleted ones go under "tombstones"
    // below.
    for (const auto& [k, slot] : r.timers) {
        if (!slot.value) {
            continue;
        }
        const auto record = RecordJson::encode(*slot.value);
        if (!record) {
            return std::nullopt;
        }
        s.StartObject();
        key(s, "key");
        text(s, k);
        key(s, "record");
        // The record is already JSON, so it goes in as it is; writing it as a string would quote
        // and escape it.
        s.RawValue(record->data(), record->size(), rapidjson::kObjectType);
        key(s, "stamp");
        stamp(s, table, slot.stamp);
        s.EndObject();
    }
    s.EndArray();
    key(s, "tombstones");
    s.StartObject();
    key(s, "clients");
    stampsOf(s, table, r.clients, base, false, sameText);
    key(s, "entries");
    s.StartObject();
    // Entries are kept in their own container, which marks a tombstone by `live` and not by an
    // empty slot value, so stampsOf does not fit them.
    for (const auto& [id, record] : r.entries.records()) {
        if (!record.live) {
            key(s, id.toString());
            stamp(s, table, record.stamp);
        }
    }
    s.EndObject();
    key(s, "invoices");
    stampsOf(s, table, r.invoices, base, false, idText);
    key(s, "rates");
    stampsOf(s, table, r.rates, base, false, sameText);
    key(s, "timers");
    stampsOf(s, table, r.timers, base, false, sameText);
    s.EndObject();
    key(s, "v");
    s.Int64(kFormat);
    s.EndObject();

    rapidjson::StringBuffer headBuffer;
    Writer h(headBuffer);
    h.StartObject();
    key(h, "computer");
    text(h, me.id.toString());
    key(h, "computers");
    h.StartArray();
    for (const auto& id : table.ids()) {
        text(h, id.toString());
    }
    h.EndArray();
    key(h, "generation");
    h.Int64(generation);
    key(h, "name");
    text(h, me.name);
    h.EndObject();

    // Joins the two objects into one by dropping the closing brace of the first and the opening
    // brace of the second: {"a":1} and {"b":2} become {"a":1,"b":2}.
    std::string out(headBuffer.GetString(), headBuffer.GetSize() - 1);
    out += ',';
    out.append(stampsBuffer.GetString() + 1, stampsBuffer.GetSize() - 1);
    return out;
}

// A stamp as parsed, with its computer still a place in the list. It is resolved after the whole
// member is read, because the stamps may come before "computers" in the text. The counter is held
// wider than in Stamp so that its range can be checked before it is narrowed.
struct RawStamp {
    std::int64_t wall = 0;
    std::int64_t counter = 0;
    std::uint64_t computer = 0;
};

// The simdjson getters return an error code, so a true result from get() means failure, here and
// in the readers below.
bool readStamp(ondemand::value value, RawStamp& out) {
    ondemand::array parts;
    if (value.get_array().get(parts)) {
        return false;
    }
    std::size_t index = 0;
    for (auto part : parts) {
        std::int64_t n = 0;
        // Refuses a part that is not an integer, a fourth part and negative numbers, which also
        // makes the cast to unsigned below exact.
        if (part.get_int64().get(n) || index > 2 || n < 0) {
            return false;
        }
        if (index == 0) {
            out.wall = n;
        } else if (index == 1) {
            out.counter = n;
        } else {
            out.computer = static_cast<std::uint64_t>(n);
        }
        ++index;
    }
    // Exactly three parts are needed, and the counter must fit 32 bits: 4294967295 passes and
    // 4294967296 fails, so the later narrowing loses nothing.
    return index == 3 && out.counter <= 0xFFFFFFFFLL;
}

using KeyedStamps = std::vector<std::pair<std::string, RawStamp>>;

bool readKeyedStamps(ondemand::value value, KeyedStamps& out) {
    ondemand::object object;
    if (value.get_object().get(object)) {
        return false;
    }
    for (auto member : object) {
        std::string_view k;
        ondemand::value v;
        RawStamp s;
        if (member.unescaped_key().get(k) || member.value().get(v) || !readStamp(v, s)) {
            return false;
        }
        // The key is copied because the view points into the parser's own buffer. A repeated key
        // is kept as a second item, and since build() goes through the list in order, the last one
        // wins.
        out.emplace_back(k, s);
    }
    return true;
}

struct KindStamps {
    KeyedStamps entries, invoices, rates, timers, clients;
};

bool readKinds(ondemand::value value, KindStamps& out) {
    ondemand::object object;
    if (value.get_object().get(object)) {
        return false;
    }
    for (auto member : object) {
        std::string_view k;
        ondemand::value v;
        if (member.unescaped_key().get(k) || member.value().get(v)) {
            return false;
        }
        // A kind not listed here gets no target and is passed over, so an additional kind does not
        // make the snapshot unreadable.
        KeyedStamps* target = k == "entries"    ? &out.entries
                              : k == "invoices" ? &out.invoices
                              : k == "rates"    ? &out.rates
                              : k == "timers"   ? &out.timers
                              : k == "clients"  ? &out.clients
                                                : nullptr;
        if (target != nullptr && !readKeyedStamps(v, *target)) {
            return false;
        }
    }
    return true;
}

// `record` holds the timer's JSON text undecoded; build() decodes it and checks the key.
struct TimerRecord {
    std::string key;
    std::string record;
    RawStamp stamp;
};

// The "sync" object as read, before places are turned into computers. A member missing from the
// text keeps its default: without "entryStamps" the list stays empty, which readPadded accepts
// only for a document that has no entries.
struct SyncMember {
    std::string computer;
    std::vector<Uuid> computers;
    std::int64_t generation = 0;
    std::string name;
    std::int64_t nextInvoiceNumber = 0;
    KeyedStamps profileStamps;
    std::vector<RawStamp> entryStamps;
    KindStamps stamps, tombstones;
    std::vector<TimerRecord> timers;
};

bool readTimers(ondemand::value value, std::vector<TimerRecord>& out) {
    ondemand::array list;
    if (value.get_array().get(list)) {
        return false;
    }
    for (auto element : list) {
        ondemand::object object;
        if (element.get_object().get(object)) {
            return false;
        }
        TimerRecord timer;
        for (auto member : object) {
            std::string_view k;
            ondemand::value v;
            if (member.unescaped_key().get(k) || member.value().get(v)) {
                return false;
            }
            std::string_view s;
            if (k == "key") {
                if (v.get_string().get(s)) {
                    return false;
                }
                timer.key.assign(s);
            } else if (k == "record") {
                if (rawJson(v).get(s)) {
                    return false;
                }
                timer.record.assign(s);
            } else if (k == "stamp" && !readStamp(v, timer.stamp)) {
                return false;
            }
        }
        out.push_back(std::move(timer));
    }
    return true;
}

// Takes the members in whatever order they come. Lists are appended to, so `out` must start empty.
bool readSync(ondemand::object sync, SyncMember& out) {
    for (auto member : sync) {
        std::string_view k;
        ondemand::value v;
        if (member.unescaped_key().get(k) || member.value().get(v)) {
            return false;
        }
        std::string_view s;
        // A name that matches no branch, "v" among them, leaves this true and is skipped.
        bool ok = true;
        if (k == "computer") {
            ok = !v.get_string().get(s);
            out.computer.assign(s);
        } else if (k == "name") {
            ok = !v.get_string().get(s);
            out.name.assign(s);
        } else if (k == "generation") {
            ok = !v.get_int64().get(out.generation);
        } else if (k == "nextInvoiceNumber") {
            ok = !v.get_int64().get(out.nextInvoiceNumber);
        } else if (k == "computers") {
            ondemand::array list;
            ok = !v.get_array().get(list);
            for (auto element : list) {
                std::optional<Uuid> id;
                // One id that does not parse fails the whole member. Skipping it would move the
                // later ids down a place and make stamps name the wrong computers.
                if (!ok || element.get_string().get(s) || !(id = Uuid::parse(s))) {
                    ok = false;
                    break;
                }
                out.computers.push_back(*id);
            }
        } else if (k == "entryStamps") {
            ondemand::array list;
            ok = !v.get_array().get(list);
            for (auto element : list) {
                RawStamp raw;
                ondemand::value item;
                if (!ok || element.get(item) || !readStamp(item, raw)) {
                    ok = false;
                    break;
                }
                out.entryStamps.push_back(raw);
            }
        } else if (k == "profileStamps") {
            ok = readKeyedStamps(v, out.profileStamps);
        } else if (k == "stamps") {
            ok = readKinds(v, out.stamps);
        } else if (k == "tombstones") {
            ok = readKinds(v, out.tombstones);
        } else if (k == "timers") {
            ok = readTimers(v, out.timers);
        }
        if (!ok) {
            return false;
        }
    }
    return true;
}

// Turns places back into computer ids. It keeps a reference to the list, so the list must outlive
// it and stay unchanged meanwhile.
class StampResolver {
public:
    explicit StampResolver(const std::vector<Uuid>& computers)
        : computers_(computers) {}
    bool operator()(const RawStamp& raw, Stamp& out) const {
        // With two computers listed, places 0 and 1 resolve and 2 is refused.
        if (raw.computer >= computers_.size()) {
            return false;
        }
        out = {raw.wall, static_cast<std::uint32_t>(raw.counter), computers_[raw.computer]};
        return true;
    }

private:
    const std::vector<Uuid>& computers_;
};

// Fills `r` from the member; false when a stamp names no computer or a key is not one.
bool build(const SyncMember& m, Replica& r) {
    // `r` must already hold the document's live records with their default stamps. When this
    // returns false, `r` may be partly filled and has to be discarded.
    const StampResolver resolve(m.computers);
    Stamp s;
    auto stampEntries = [&](auto& map, const KeyedStamps& stamps, bool live) {
        for (const auto& [k, raw] : stamps) {
            const auto id = Uuid::parse(k);
            if (!id || !resolve(raw, s)) {
                return false;
            }
            // A live stamp changes a record that exists and is ignored when the document has no
            // such record, since there is no value to go with it. A tombstone needs no value, so
            // it is inserted, or replaces what the key held.
            if (live) {
                if (auto it = map.find(*id); it != map.end()) {
                    it->second.stamp = s;
                }
            } else {
                // `decltype(map)` is a reference type here, and decay strips the reference so that
                // the map's `mapped_type` can be named.
                map.insert_or_assign(*id, typename std::decay_t<decltype(map)>::mapped_type{std::nullopt, s});
            }
        }
        return true;
    };
    auto stampKeyed = [&](auto& map, const KeyedStamps& stamps, bool live) {
        for (const auto& [k, raw] : stamps) {
            if (!resolve(raw, s)) {
                return false;
            }
            if (live) {
                if (auto it = map.find(k); it != map.end()) {
                    it->second.stamp = s;
                }
            } else {
                map.insert_or_assign(k, typename std::decay_t<decltype(map)>::mapped_type{std::nullopt, s});
            }
        }
        return true;
    };
    for (const auto& [k, raw] : m.tombstones.entries) {
        const auto id = Uuid::parse(k);
        if (!id || !resolve(raw, s)) {
            return false;
        }
        // Live entries already got their stamps by position in readPadded, so tombstones are what
        // remains for entries.
        r.entries.bury(*id, s);
    }
    // For each kind that has both lists, live stamps go before tombstones, so a key found in both
    // ends up deleted. The chain stops at the first list that fails.
    if (!stampEntries(r.invoices, m.stamps.invoices, true) ||
        !stampKeyed(r.clients, m.stamps.clients, true) ||
        !stampKeyed(r.clients, m.tombstones.clients, false) || !stampKeyed(r.rates, m.stamps.rates, true) ||
        !stampEntries(r.invoices, m.tombstones.invoices, false) ||
        !stampKeyed(r.rates, m.tombstones.rates, false) ||
        !stampKeyed(r.timers, m.tombstones.timers, false)) {
        return false;
    }
    for (const auto& [field, raw] : m.profileStamps) {
        if (!resolve(raw, s)) {
            return false;
        }
        // A stamp for a member that the profile's JSON form lacks is passed over, so no stamp is
        // added without a value beside it.
        if (r.profileMembers.contains(field)) {
            r.profileStamps[field] = s;
        }
    }
    // Runs after the timer tombstones, so a key found in both lists ends up live. The key must
    // parse as a date and time because a timer is keyed by its start.
    for (const auto& timer : m.timers) {
        const auto record = RecordJson::decodeTimer(timer.record);
        if (!record || !DatabaseCodec::parseDateTime(timer.key) || !resolve(timer.stamp, s)) {
            return false;
        }
        r.timers.insert_or_assign(timer.key, Slot<ActiveTimer>{*record, s});
    }
    // The document carries this number as well, and the larger one stands: 12 there and 15 in the
    // member give 15.
    r.nextInvoiceNumber = std::max(r.nextInvoiceNumber, m.nextInvoiceNumber);
    return true;
}

// Shared by encode(), which writes it, and readPadded(), which searches for it. It cannot match
// inside a JSON string, where a line break has to be escaped.
constexpr std::string_view kSyncMemberStart = ",\n  \"sync\": ";

// Reads the "sync" object `sync`: nothing when it reads, else the issue.
std::optional<ChangeLog::IssueKind> readSyncObject(ondemand::object& sync, SyncMember& member) {
    // The format is checked before the other members, so that a newer layout is reported as newer
    // and not as unreadable. Looking up "v" moves the parser forward, and reset() rewinds it so
    // that readSync sees the members from the start.
    std::int64_t format = 0;
    if (sync.find_field_unordered("v").get_int64().get(format) || sync.reset().error()) {
        return ChangeLog::IssueKind::unreadableFile;
    }
    if (format > kFormat) {
        return ChangeLog::IssueKind::newerFormat;
    }
    if (!readSync(sync, member)) {
        return ChangeLog::IssueKind::unreadableFile;
    }
    return std::nullopt;
}

std::optional<ChangeLog::IssueKind> readSyncText(std::string_view text, SyncMember& member) {
    // Copies the text to add the spare bytes simdjson needs after its input.
    const simdjson::padded_string padded(text);
    ondemand::parser parser;
    ondemand::document document;
    ondemand::object sync;
    if (parser.iterate(padded).get(document) || document.get_object().get(sync)) {
        return ChangeLog::IssueKind::unreadableFile;
    }
    auto problem = readSyncObject(sync, member);
    // Being out of bounds means the parser used up the text. If something follows the object, such
    // as another member of the document, the quick cut was wrong, and reporting it as unreadable
    // makes readPadded search the document in full.
    if (!problem && document.current_location().error() != simdjson::OUT_OF_BOUNDS) {
        problem = ChangeLog::IssueKind::unreadableFile;
    }
    return problem;
}

// `text` is followed by DatabaseCodec::kDecodePadding readable bytes.
std::optional<ChangeLog::IssueKind> readSyncOf(std::string_view text, SyncMember& member) {
    ondemand::parser parser;
    ondemand::document document;
    ondemand::object sync;
    // The third argument tells simdjson that the spare bytes are already there, so it parses in
    // place without a copy.
    if (parser.iterate(text.data(), text.size(), text.size() + DatabaseCodec::kDecodePadding).get(document) ||
        document.find_field_unordered("sync").get_object().get(sync)) {
        return ChangeLog::IssueKind::unreadableFile;
    }
    return readSyncObject(sync, member);
}

} // namespace

std::optional<std::string> encode(const Replica& r, const ComputerIdentity& me, std::int64_t generation) {
    AppDatabase doc = AppDatabase::fresh();
    if (r.hasProfile) {
        doc.profile = r.profile();
    }
    // The profile and the replica each hold a next number, and the document gets the larger, so a
    // reader of the document alone does not fall behind.
    doc.profile.nextInvoiceNumber = std::max(doc.profile.nextInvoiceNumber, r.nextInvoiceNumber);
    // The records keep the entries in the document's order, so the snapshot shares their list
    // and a reader takes the list it decodes as it is.
    doc.entries = r.entries.live();
    // These point into `r`, which stays unchanged until syncMember has used them. Each entry comes
    // from the live list of the same records, which is why the lookup below is dereferenced
    // without a check.
    std::vector<const Stamp*> entryStamps;
    entryStamps.reserve(doc.entries.size());
    for (const TimeEntry& entry : std::as_const(doc.entries)) {
        entryStamps.push_back(&r.entries.find(entry.id)->stamp);
    }
    for (const auto& [id, slot] : r.invoices) {
        if (slot.value) {
            doc.exportedInvoices.push_back(*slot.value);
        }
    }
    for (const auto& [k, slot] : r.rates) {
        if (slot.value) {
            doc.rememberedRates.emplace(k, *slot.value);
        }
    }
    for (const auto& [k, slot] : r.clients) {
        if (slot.value) {
            doc.clients.upsert(*slot.value);
        }
    }
    std::optional<std::string> text = DatabaseCodec::encode(doc);
    const std::optional<std::string> sync = syncMember(r, me, generation, entryStamps);
    if (!text || !sync) {
        return std::nullopt;
    }
    // "sync" sorts after every member of the document, so it goes last.
    const auto close = text->rfind('}');
    if (close == std::string::npos) {
        return std::nullopt;
    }
    // Cuts the document at its last brace, adds the member after a comma, and closes the object
    // again.
    text->replace(close, std::string::npos, std::string(kSyncMemberStart) + *sync + "\n}\n");
    return text;
}

// For text without spare bytes behind it: copies it, adds the padding, and passes on a view that
// leaves the padding out. The size is checked first so that an oversized text is not copied.
Read read(std::string_view text, const Uuid& computer) {
    if (text.size() > DatabaseCodec::kMaxDocumentSize) {
        return {std::nullopt, ChangeLog::IssueKind::unreadableFile};
    }
    std::string padded;
    padded.reserve(text.size() + DatabaseCodec::kDecodePadding);
    padded.append(text);
    padded.append(DatabaseCodec::kDecodePadding, ' ');
    return readPadded(std::string_view(padded.data(), text.size()), computer);
}

// The caller must provide DatabaseCodec::kDecodePadding readable bytes after `text`, because both
// the full search and the document decoder read in place.
Read readPadded(std::string_view text, const Uuid& computer) {
    using ChangeLog::IssueKind;
    if (text.size() > DatabaseCodec::kMaxDocumentSize) {
        return {std::nullopt, IssueKind::unreadableFile};
    }
    // The member is written last, so it is usually found without indexing the whole document
    // a second time; a file that another writer laid out differently is searched in full.
    SyncMember member;
    // Starting as unreadable makes the full search below run also when the quick one finds no
    // match.
    std::optional<IssueKind> problem = IssueKind::unreadableFile;
    const auto at = text.rfind(kSyncMemberStart);
    const auto close = text.find_last_of('}');
    // The marker contains no brace, so a last brace beyond its start also lies beyond its end, and
    // the length below cannot wrap around. The cut stops before the document's own closing brace:
    // from {"a":1, then the marker, then {"v":1}} it takes {"v":1}.
    if (at != std::string_view::npos && close != std::string_view::npos && close > at) {
        problem = readSyncText(
            text.substr(at + kSyncMemberStart.size(), close - at - kSyncMemberStart.size()), member);
    }
    // A newer format is a final answer and is not tried again.
    if (problem == IssueKind::unreadableFile) {
        // The failed attempt may have left items in the lists, and the second reading would append
        // to them.
        member = {};
        problem = readSyncOf(text, member);
    }
    if (problem) {
        return {std::nullopt, *problem};
    }
    // An id that does not parse gives an empty optional, which equals no computer, so it ends here
    // too. Checking before the document is decoded spares that work for a snapshot of another
    // computer.
    if (Uuid::parse(member.computer) != computer) {
        return {std::nullopt, IssueKind::wrongComputer};
    }
    std::optional<AppDatabase> doc = DatabaseCodec::decodePadded(text);
    if (!doc) {
        return {std::nullopt, IssueKind::unreadableFile};
    }
    // Stamps and entries are paired by position, so with unequal counts there is no telling which
    // stamp belongs to which entry.
    if (member.entryStamps.size() != doc->entries.size()) {
        return {std::nullopt, IssueKind::unreadableFile};
    }
    std::vector<Stamp> entryStamps(member.entryStamps.size());
    {
        const StampResolver resolve(member.computers);
        for (std::size_t i = 0; i < entryStamps.size(); ++i) {
            if (!resolve(member.entryStamps[i], entryStamps[i])) {
                return {std::nullopt, IssueKind::unreadableFile};
            }
        }
    }
    // The entries are taken out before fromDocument, which then has none to build records for;
    // EntryRecords::of makes them once, with their real stamps. The clear() is needed because a
    // moved-from list is not certain to be empty.
    EntryList entries = std::move(doc->entries);
    doc->entries.clear();
    Contents contents;
    contents.records = Replica::fromDocument(std::move(*doc), computer);
    contents.records.entries = EntryRecords::of(std::move(entries), entryStamps);
    // The document's running timer is only there for readers of the document: the timers
    // of the "sync" member are the records.
    contents.records.timers.clear();
    // Has to follow fromDocument, which supplies the records that the live stamps attach to, and
    // the clearing of the timers, or it would lose those it adds.
    if (!build(member, contents.records)) {
        return {std::nullopt, IssueKind::unreadableFile};
    }
    contents.name = std::move(member.name);
    contents.generation = member.generation;
    return {std::move(contents), std::nullopt};
}

} // namespace tallyloom::sync::Snapshot
