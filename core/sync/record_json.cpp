/*
 * Turns single records into JSON text and back by wrapping each in a whole database document for
 * DatabaseCodec. To encode, a record goes into a fresh AppDatabase, and its member is cut as raw
 * text out of the minified document; to decode, documentAround builds the text of a document
 * around the given texts and the records are taken from the decoded database. Failures come out as
 * empty optionals. Apart from that, members and objectOf split an object into raw member texts and
 * join them again, so a caller can combine objects without knowing their members.
 */
#include "sync/record_json.h"

#include "database/app_database.h"
#include "database/database_codec.h"
#include "sync/raw_json.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>
#include <simdjson.h>

#include <memory>

namespace tallyloom::sync::RecordJson {
namespace {

namespace ondemand = simdjson::ondemand;

// The member of a one-record document, as written by the codec and then minified; the first
// element where the member is a list.
std::optional<std::string> memberText(const AppDatabase& db, std::string_view member, bool firstElement) {
    const std::optional<std::string> text = DatabaseCodec::encode(db);
    if (!text) {
        return std::nullopt;
    }
    // raw_json gives the text as it stands, so the white space has to go before the member is cut
    // out.
    const std::optional<std::string> small = minified(*text);
    if (!small) {
        return std::nullopt;
    }
    // simdjson reads a little past the end of its input, hence the padded copy. The raw views
    // point into this copy, so the results are copied into strings before it goes.
    const simdjson::padded_string padded(*small);
    ondemand::parser parser;
    ondemand::document document;
    ondemand::value value;
    if (parser.iterate(padded).get(document) || document.find_field_unordered(member).get(value)) {
        return std::nullopt;
    }
    std::string_view raw;
    if (firstElement) {
        ondemand::array list;
        if (value.get_array().get(list)) {
            return std::nullopt;
        }
        // An on-demand array is walked once, front to back; the loop returns at the first element,
        // and an empty list falls through to nothing.
        for (auto element : list) {
            ondemand::value first;
            if (element.get(first) || rawJson(first).get(raw)) {
                return std::nullopt;
            }
            return std::string(raw);
        }
        return std::nullopt;
    }
    if (rawJson(value).get(raw)) {
        return std::nullopt;
    }
    return std::string(raw);
}

// Encoded once, on first use. The encode called here never reaches documentAround, so the
// initialisation cannot enter itself.
const std::string& standardProfileText() {
    static const std::string text = encode(InvoiceProfile::standard()).value_or("{}");
    return text;
}

// A document around the texts: each one must be a single JSON value (as raw_json gives it).
std::string documentAround(std::string_view entries, std::string_view invoices, std::string_view profile,
                           std::string_view timer, std::string_view client = {}) {
    // An empty timer or client leaves its member out, empty entries or invoices give an empty
    // list, and an empty profile gives the standard one. With only an entry X the text is
    // {"entries":[X],"exportedInvoices":[],"profile":...,"rememberedRates":{},"schemaVersion":1}.
    std::string text;
    text.reserve(entries.size() + invoices.size() + profile.size() + timer.size() + 160);
    text += '{';
    if (!timer.empty()) {
        text += "\"activeTimer\":";
        text += timer;
        text += ',';
    }
    if (!client.empty()) {
        text += "\"clients\":[";
        text += client;
        text += "],";
    }
    text += "\"entries\":[";
    text += entries;
    text += "],\"exportedInvoices\":[";
    text += invoices;
    text += "],\"profile\":";
    text += profile.empty() ? std::string_view(standardProfileText()) : profile;
    text += ",\"rememberedRates\":{},\"schemaVersion\":1}";
    return text;
}

std::string joined(const std::vector<std::string_view>& texts) {
    std::string out;
    std::size_t size = 0;
    for (const auto text : texts) {
        size += text.size() + 1;
    }
    out.reserve(size);
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += texts[i];
    }
    return out;
}

// One pass for all texts; where that fails (one bad record spoils the document), one each.
template <class Record, class Pick>
std::vector<std::optional<Record>> decodeList(const std::vector<std::string_view>& texts, bool asEntries,
                                              Pick&& pick) {
    std::vector<std::optional<Record>> out(texts.size());
    if (texts.empty()) {
        return out;
    }
    const std::string all = joined(texts);
    if (auto db = DatabaseCodec::decode(asEntries ? documentAround(all, {}, {}, {})
                                                  : documentAround({}, all, {}, {}))) {
        auto& list = pick(*db);
        // Results are matched to texts by position, which says nothing once the counts differ:
        // with two records from three texts, the one that failed is unknown. Such a list is read
        // again one by one.
        if (list.size() == texts.size()) {
            for (std::size_t i = 0; i < list.size(); ++i) {
                out[i] = std::move(list[i]);
            }
            return out;
        }
    }
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (auto db = DatabaseCodec::decode(asEntries ? documentAround(texts[i], {}, {}, {})
                                                      : documentAround({}, texts[i], {}, {}))) {
            auto& list = pick(*db);
            // An empty text gives no record and a text holding two values gives two; either leaves
            // its place empty.
            if (list.size() == 1) {
                out[i] = std::move(list.front());
            }
        }
    }
    return out;
}

} // namespace

std::optional<std::map<std::string, std::string>> members(std::string_view object) {
    const simdjson::padded_string padded(object);
    ondemand::parser parser;
    ondemand::document document;
    ondemand::object root;
    if (parser.iterate(padded).get(document) || document.get_object().get(root)) {
        return std::nullopt;
    }
    std::map<std::string, std::string> out;
    for (auto member : root) {
        std::string_view key, raw;
        ondemand::value value;
        // On-demand parsing moves forward only, so the key is read before the value. One
        // unreadable member gives up the whole object instead of returning part of it.
        if (member.unescaped_key().get(key) || member.value().get(value) || rawJson(value).get(raw)) {
            return std::nullopt;
        }
        // The token of a number or a literal can carry the white space after it; left on, equal
        // values would compare as different texts.
        while (!raw.empty() &&
               (raw.back() == ' ' || raw.back() == '\n' || raw.back() == '\t' || raw.back() == '\r')) {
            raw.remove_suffix(1);
        }
        // Of a name that occurs twice, the last value counts.
        out.insert_or_assign(std::string(key), std::string(raw));
    }
    return out;
}

// The values go in unchanged, so each must already be JSON text: a with 1 and b with "x" give
// {"a":1,"b":"x"}. The map's order makes equal members give equal text.
std::string objectOf(const std::map<std::string, std::string>& members) {
    std::string out = "{";
    for (const auto& [key, value] : members) {
        if (out.size() > 1) {
            out += ',';
        }
        // Member names of the document are plain ASCII words; anything else is escaped.
        rapidjson::StringBuffer buffer;
        // A Writer takes one root value, so each name gets its own.
        rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
        writer.String(key.data(), static_cast<rapidjson::SizeType>(key.size()));
        out.append(buffer.GetString(), buffer.GetSize());
        out += ':';
        out += value;
    }
    out += '}';
    return out;
}

std::optional<std::string> minified(std::string_view json) {
    // Minifying never lengthens the text; size receives the number of characters written, with no
    // terminator counted.
    std::unique_ptr<char[]> out(new char[json.size() + 1]);
    std::size_t size = 0;
    if (simdjson::minify(json.data(), json.size(), out.get(), size) != simdjson::SUCCESS) {
        return std::nullopt;
    }
    return std::string(out.get(), size);
}

std::optional<std::string> encode(const TimeEntry& entry) {
    AppDatabase db = AppDatabase::fresh();
    db.entries.push_back(entry);
    return memberText(db, "entries", true);
}

std::optional<std::string> encode(const ExportedInvoiceRecord& invoice) {
    AppDatabase db = AppDatabase::fresh();
    db.exportedInvoices.push_back(invoice);
    return memberText(db, "exportedInvoices", true);
}

std::optional<std::string> encode(const InvoiceProfile& profile) {
    AppDatabase db = AppDatabase::fresh();
    db.profile = profile;
    return memberText(db, "profile", false);
}

std::optional<std::string> encode(const ActiveTimer& timer) {
    AppDatabase db = AppDatabase::fresh();
    db.activeTimer = timer;
    return memberText(db, "activeTimer", false);
}

std::optional<std::string> encode(const ClientRecord& client) {
    AppDatabase db = AppDatabase::fresh();
    db.clients.upsert(client);
    return memberText(db, "clients", true);
}

std::optional<ClientRecord> decodeClient(std::string_view text) {
    if (auto db = DatabaseCodec::decode(documentAround({}, {}, {}, {}, text));
        db && db->clients.size() == 1) {
        return *db->clients.records().front();
    }
    return std::nullopt;
}

std::vector<std::optional<TimeEntry>> decodeEntries(const std::vector<std::string_view>& texts) {
    return decodeList<TimeEntry>(texts, true, [](AppDatabase& db) -> auto& { return db.entries; });
}

std::vector<std::optional<ExportedInvoiceRecord>> decodeInvoices(const std::vector<std::string_view>& texts) {
    return decodeList<ExportedInvoiceRecord>(texts, false,
                                             [](AppDatabase& db) -> auto& { return db.exportedInvoices; });
}

// An empty text reads as the standard profile, not as nothing, because documentAround fills it in.
std::optional<InvoiceProfile> decodeProfile(std::string_view text) {
    if (auto db = DatabaseCodec::decode(documentAround({}, {}, text, {}))) {
        return db->profile;
    }
    return std::nullopt;
}

std::optional<ActiveTimer> decodeTimer(std::string_view text) {
    if (auto db = DatabaseCodec::decode(documentAround({}, {}, {}, text))) {
        // This member is optional itself, so a document that decodes without a timer gives nothing
        // too.
        return db->activeTimer;
    }
    return std::nullopt;
}

} // namespace tallyloom::sync::RecordJson
