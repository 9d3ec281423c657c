/*
 * Checks the JSON codec of the document in both directions. Most decoding tests start from one
 * hand-written fixture, change a single spot in its text and look at whether the result still
 * decodes and to which values; most encoding tests build a document in memory, encode it and
 * compare what decodes from it. Together they fix the contract: members the codec does not know
 * are ignored if they are valid JSON, while wrong types, missing required members and numbers out
 * of range make the whole document unreadable. The encoder in turn refuses a number that is not
 * finite.
 */
#include "database/database_codec.h"
#include "records/text.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <bit>
#include <cmath>
#include <cstring>
#include <limits>
#include <random>

using namespace tallyloom;
namespace tt = tallyloom::testing;
namespace codec = tallyloom::DatabaseCodec;

namespace {

// Takes its parts as UTC, matching the Z form in which the codec writes times.
Instant at(int y, unsigned m, unsigned d, int h, int mi, int s) {
    return std::chrono::sys_days{std::chrono::year{y} / std::chrono::month{m} / std::chrono::day{d}} +
           std::chrono::hours{h} + std::chrono::minutes{mi} + std::chrono::seconds{s};
}

// Reads the file anew at each call, so a test may alter its copy freely. The directory comes from
// a macro that the build must define.
std::string fixtureText() {
    return tt::readFile(std::filesystem::path(TALLYLOOM_FIXTURES_DIR) / "database" / "document.json");
}

// Changes only the first occurrence, so the text searched for must be long enough to hit the
// intended member. If it is absent the test is marked as failed but goes on with the text
// unchanged, which keeps a changed fixture from making a case pass unnoticed.
std::string replaced(std::string text, std::string_view from, std::string_view to) {
    const auto pos = text.find(from);
    EXPECT_NE(pos, std::string::npos) << "fixture lacks " << from;
    if (pos != std::string::npos) {
        text.replace(pos, from.size(), to);
    }
    return text;
}

// Fills in fixed values apart from the random id and leaves the parameters for what the tests
// vary. The creation time has whole seconds, as the written form carries no fraction and an entry
// with one would not compare equal after a round trip.
TimeEntry entry(std::string notes, double rate, std::optional<std::string> invoiceNumber) {
    TimeEntry e;
    e.id = Uuid::random();
    e.date = "2025-03-14";
    e.client = "Acme";
    e.project = "Website";
    e.task = "Design";
    e.notes = std::move(notes);
    e.durationSeconds = 5400;
    e.hourlyRate = rate;
    e.currency = "USD";
    e.billable = true;
    e.invoiceNumber = std::move(invoiceNumber);
    e.source = "timer";
    e.createdAt = at(2025, 3, 14, 9, 26, 53);
    return e;
}

// Every object's keys, at every depth, in the order the text holds them.
void collectKeyOrders(simdjson::dom::element value, std::vector<std::vector<std::string>>& out) {
    if (value.is_object()) {
        // The parsed object yields its members in the order of the text, so the list shows how the
        // encoder wrote them and not an order made by the parser.
        std::vector<std::string> keys;
        const simdjson::dom::object members = value.get_object().value();
        for (auto member : members) {
            keys.emplace_back(member.key);
            collectKeyOrders(member.value, out);
        }
        // Added after the members have been visited, so inner objects come before the one that
        // holds them and the root is the last list. Tests that pick lists by index depend on this.
        out.push_back(std::move(keys));
    } else if (value.is_array()) {
        const simdjson::dom::array items = value.get_array().value();
        for (auto item : items) {
            collectKeyOrders(item, out);
        }
    }
}

} // namespace

TEST(DatabaseCodec, HandWrittenDocumentLoadsToKnownValues) {
    std::optional<AppDatabase> db = codec::decode(fixtureText());
    ASSERT_TRUE(db.has_value());
    EXPECT_EQ(db->schemaVersion, 1);
    // Stored values come back as stored: no constructor normalisation (currency "eur", number 0).
    const InvoiceProfile& p = db->profile;
    EXPECT_EQ(p.businessName, "Lumen Studio");
    EXPECT_EQ(p.email, "hello@lumen.example");
    EXPECT_EQ(p.paymentNotes, "Net 30");
    EXPECT_EQ(p.address, "12 Quay Street\nBristol");
    EXPECT_EQ(p.defaultHourlyRate, 95.5);
    EXPECT_EQ(p.defaultCurrency, "eur");
    EXPECT_EQ(p.defaultTaxRatePercent, 8.25);
    EXPECT_EQ(p.invoicePrefix, "LS-");
    EXPECT_EQ(p.nextInvoiceNumber, 0);

    ASSERT_EQ(db->entries.size(), 3u);
    const TimeEntry& first = db->entries[0];
    // The fixture holds this id in lower case; toString gives capitals, which is also the form the
    // encoder writes.
    EXPECT_EQ(first.id.toString(), "3F2504E0-4F89-11D3-9A0C-0305E82C3301");
    EXPECT_EQ(first.date, "2025-03-14");
    // The blanks around the name, the negative duration and the empty currency below are kept as
    // they stand: decoding checks the types but does not tidy such values.
    EXPECT_EQ(first.client, " Acme ");
    EXPECT_EQ(first.project, "Website");
    EXPECT_EQ(first.projectCode, "WEB-1");
    EXPECT_EQ(first.task, "Design");
    EXPECT_EQ(first.source, "timer");
    EXPECT_EQ(first.notes, "Homepage\nhero — “draft” ✓");
    EXPECT_EQ(first.durationSeconds, -5);
    EXPECT_EQ(first.hourlyRate, 120);
    EXPECT_EQ(first.currency, "");
    EXPECT_TRUE(first.billable);
    EXPECT_TRUE(first.invoiced);
    EXPECT_EQ(first.invoiceNumber, "LS-7");
    EXPECT_EQ(first.createdAt, at(2025, 3, 14, 9, 26, 53));
    EXPECT_EQ(db->entries[1].id.toString(), "9C5B94B1-35AD-49BB-B118-8E8FC24ABF80");
    EXPECT_EQ(db->entries[1].invoiceNumber, std::nullopt); // null
    EXPECT_EQ(db->entries[1].createdAt, at(2025, 3, 15, 8, 0, 0));
    EXPECT_EQ(db->entries[1].hourlyRate, 0.1);
    EXPECT_EQ(db->entries[1].source, "Harvest import");
    EXPECT_EQ(db->entries[2].invoiceNumber, std::nullopt); // missing
    EXPECT_EQ(db->entries[2].createdAt, at(2025, 3, 16, 5, 30, 0));
    EXPECT_EQ(db->entries[2].hourlyRate, 100);

    ASSERT_TRUE(db->activeTimer.has_value());
    ActiveTimer timer(at(2025, 3, 17, 8, 0, 0), "Acme", "Website", "Build", "running", 110.25, "", true);
    // Assigned after construction so that the expected currency is exactly the stored lower-case
    // text, whatever the constructor makes of its argument.
    timer.currency = "usd";
    EXPECT_EQ(*db->activeTimer, timer);
    EXPECT_EQ(db->rememberedRates,
              (std::map<std::string, double>{{"acme||website", 120}, {"beta||ops", 0.1}}));
    ASSERT_EQ(db->exportedInvoices.size(), 1u);
    const ExportedInvoiceRecord& r = db->exportedInvoices[0];
    EXPECT_EQ(r,
              ExportedInvoiceRecord(*Uuid::parse("A1B2C3D4-E5F6-4A7B-8C9D-0E1F2A3B4C5D"), "LS-7", "March 14",
                                    "Acme", 1.5, 194.85, "EUR", 1, at(2025, 3, 14, 18, 30, 0)));
}

TEST(DatabaseCodec, EncodedDocumentDecodesToEqualDocument) {
    AppDatabase db = AppDatabase::fresh();
    // A version other than 1 has to survive the round trip; the decoder neither refuses it nor
    // resets it.
    db.schemaVersion = 7;
    db.profile.address = "Line 1\nLine 2\t\"quoted\" \\ back";
    db.profile.defaultCurrency = "eur";
    db.profile.nextInvoiceNumber = std::numeric_limits<std::int64_t>::min();
    // This sum is 0.30000000000000004 and not 0.3, so it comes back equal only if the encoder
    // writes enough digits.
    db.entries.push_back(entry("", 0.1 + 0.2, std::nullopt));
    // The explicit length of 10 is needed because a plain literal would end at the zero byte after
    // "nul". The rate is negative zero, whose sign is checked separately below.
    db.entries.push_back(entry(std::string("nul\0inside", 10) + " \u2028 é 😀 \x01", -0.0, "INV-9"));
    db.entries.back().durationSeconds = std::numeric_limits<std::int64_t>::max();
    db.entries.back().createdAt = at(1969, 12, 31, 23, 59, 59);
    db.entries.back().currency = "usd ";
    // 5e-324 is the smallest positive double. The empty invoice number must stay distinct from an
    // absent one, so it has to be written as "" and not left out.
    db.entries.push_back(entry("x", 5e-324, ""));
    db.activeTimer = ActiveTimer(at(2024, 2, 29, 23, 0, 1), "Ünïcode", "P", "", "", 1e300, "CHF", false);
    db.rememberedRates = {{"acme||website", 120}, {"", 0}, {"zeta||", 1.0 / 3}};
    // The date is the last one on which a count of nanoseconds since 1970 in 64 bits still reaches
    // midnight, so it tests times close to that limit.
    db.exportedInvoices.emplace_back(Uuid::random(), "INV-1", "2025-01-01", "Acme", 2.5, 173.2, "USD", 3,
                                     at(2262, 4, 11, 0, 0, 0));

    std::optional<std::string> json = codec::encode(db);
    ASSERT_TRUE(json.has_value());
    std::optional<AppDatabase> back = codec::decode(*json);
    ASSERT_TRUE(back.has_value()) << *json;
    EXPECT_EQ(*back, db);
    // Comparing doubles treats -0.0 and 0.0 as equal, so the equality above would not notice a
    // lost sign.
    EXPECT_TRUE(std::signbit(back->entries[1].hourlyRate));
    EXPECT_EQ(codec::encode(*back), json); // stable: a second round gives the same bytes
}

TEST(DatabaseCodec, DoublesReadBackBitForBit) {
    std::mt19937_64 random(42);
    AppDatabase db = AppDatabase::fresh();
    // The generator's raw numbers are fixed by the standard, so the same 2000 values are tried
    // with any standard library.
    for (int i = 0; i < 2000; ++i) {
        double value;
        // Any 64 random bits form a double, but about one pattern in 2048 is an infinity or a NaN.
        // Those are drawn again, because a single one would make the encoder refuse the whole
        // document.
        do {
            value = std::bit_cast<double>(random());
        } while (!std::isfinite(value));
        db.rememberedRates["k" + std::to_string(i)] = value;
    }
    std::optional<AppDatabase> back = codec::decode(codec::encode(db).value());
    ASSERT_TRUE(back.has_value());
    for (const auto& [key, value] : db.rememberedRates) {
        // Compares the bits, since a comparison of values would accept 0.0 where -0.0 was stored.
        EXPECT_EQ(std::bit_cast<std::uint64_t>(back->rememberedRates.at(key)),
                  std::bit_cast<std::uint64_t>(value))
            << key;
    }
}

TEST(DatabaseCodec, WrittenFormSortsKeysAndLeavesOutAbsentMembers) {
    AppDatabase db = AppDatabase::fresh();
    db.entries.push_back(entry("n", 10, "INV-1"));
    db.entries.push_back(entry("n", 10, std::nullopt));
    // Parsed from lower case so that the search below shows the change to capitals in the text.
    db.entries[0].id = *Uuid::parse("3f2504e0-4f89-11d3-9a0c-0305e82c3301");
    // The order expected is that of the bytes: capital B (0x42) before a (0x61), then b, and last
    // the key starting with 0xC3. Sorting by a language's rules would give another order.
    db.rememberedRates = {{"b||x", 1}, {"B||x", 2}, {"a||y", 3}, {"\xC3\xA9||", 4}};
    db.exportedInvoices.emplace_back(Uuid::random(), "INV-1", "d", "c", 1, 1, "USD", 1, Instant{});

    std::string json = codec::encode(db).value();
    // An absent timer leaves no member at all, not one with the value null.
    EXPECT_EQ(json.find("activeTimer"), std::string::npos);
    EXPECT_NE(json.find("\"3F2504E0-4F89-11D3-9A0C-0305E82C3301\""), std::string::npos);
    EXPECT_NE(json.find("\"createdAt\": \"2025-03-14T09:26:53Z\""), std::string::npos);
    // Two blanks per level: "entries" stands at two and the opening brace of its first item at
    // four.
    EXPECT_NE(json.find("\n  \"entries\": [\n    {\n"), std::string::npos) << "pretty-printed";

    // The parser owns the memory behind the elements it returns. Parsing again makes the earlier
    // root invalid, which is why root is assigned anew for the second text.
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(json).value();
    EXPECT_EQ(root["entries"].at(0)["invoiceNumber"].get_string().value(), "INV-1");
    EXPECT_TRUE(root["entries"].at(1)["invoiceNumber"].error() == simdjson::NO_SUCH_FIELD);

    std::vector<std::vector<std::string>> orders;
    collectKeyOrders(root, orders);
    ASSERT_EQ(orders.size(), 7u); // two entries, the invoice, preferences, profile, rates and the root
    for (const auto& keys : orders) {
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << ::testing::PrintToString(keys);
    }
    // Without a timer "entries" is the first key of the root, so the lists of the two entries come
    // first. The second has one key fewer because its invoice number is absent.
    EXPECT_EQ(orders[0].size(), 15u);
    EXPECT_EQ(orders[1].size(), 14u);

    db.activeTimer = ActiveTimer(Instant{}, "c", "p", "t", "n", 1, "USD", true);
    const std::string withTimer = codec::encode(db).value();
    root = parser.parse(withTimer).value();
    orders.clear();
    collectKeyOrders(root, orders);
    for (const auto& keys : orders) {
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << ::testing::PrintToString(keys);
    }
    // The root is the last list collected, and activeTimer sorts ahead of its other keys.
    EXPECT_EQ(orders.back().front(), "activeTimer");
}

TEST(DatabaseCodec, AnyNonFiniteDoubleFailsTheEncoding) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        std::string name;
        // Changes one number of a document that is otherwise fit to encode.
        std::function<void(AppDatabase&)> spoil;
    };
    const Case cases[] = {
        {"infinite entry rate",
         [&](AppDatabase& db) {
             db.entries[0].hourlyRate = inf;
         }},
        {"NaN entry rate",
         [&](AppDatabase& db) {
             db.entries[0].hourlyRate = nan;
         }},
        {"infinite default rate",
         [&](AppDatabase& db) {
             db.profile.defaultHourlyRate = -inf;
         }},
        {"NaN tax rate",
         [&](AppDatabase& db) {
             db.profile.defaultTaxRatePercent = nan;
         }},
        {"infinite timer rate",
         [&](AppDatabase& db) {
             db.activeTimer->hourlyRate = inf;
         }},
        {"infinite remembered rate",
         [&](AppDatabase& db) {
             db.rememberedRates["a||b"] = inf;
         }},
        {"NaN invoice total",
         [&](AppDatabase& db) {
             db.exportedInvoices[0].totalAmount = nan;
         }},
        {"infinite invoice hours",
         [&](AppDatabase& db) {
             db.exportedInvoices[0].totalHours = inf;
         }},
    };
    // Each pass builds a new document, so one spoilt value cannot carry over into the next case.
    // The timer and the invoice have to be present because some of the changes reach into them.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        AppDatabase db = AppDatabase::fresh();
        db.entries.push_back(entry("n", 1, std::nullopt));
        db.activeTimer = ActiveTimer(Instant{}, "c", "p", "t", "n", 1, "USD", true);
        db.exportedInvoices.emplace_back(Uuid::random(), "INV-1", "d", "c", 1, 1, "USD", 1, Instant{});
        // Shows first that the document encodes as built, so that the failure after the change can
        // only come from that one value.
        ASSERT_TRUE(codec::encode(db).has_value());
        c.spoil(db);
        std::string whyNot;
        // JSON has no way to write an infinity or a NaN, so the encoder gives up on the whole
        // document and reports the reason through the pointer, which is optional.
        EXPECT_FALSE(codec::encode(db, &whyNot).has_value());
        EXPECT_EQ(whyNot, "a number in the document is not finite");
    }
}

TEST(DatabaseCodec, InvalidUtf8TextsAreWrittenAsValidJson) {
    AppDatabase db = AppDatabase::fresh();
    // 0xFF and 0xFE cannot occur in UTF-8 at all, and 0xC3 opens a pair that is never completed;
    // each becomes one U+FFFD. The invoice number holds the bytes of a surrogate, which UTF-8
    // forbids though they have the shape of a three-byte character.
    db.entries.push_back(entry("bad \xFF\xFE bytes \xC3", 1, "\xED\xA0\x80"));
    // The first two bytes of a three-byte character, cut off at the end of the text.
    db.profile.businessName = "trunc\xE2\x82";
    // Both keys mend to "a\uFFFD": one of them is kept, and the text stays valid JSON.
    db.rememberedRates = {{"a\xFF", 1}, {"a\xFE", 2}, {"z", 3}};
    std::string json = codec::encode(db).value();
    EXPECT_TRUE(text::isValidUtf8(json));
    std::optional<AppDatabase> back = codec::decode(json);
    ASSERT_TRUE(back.has_value()) << json;
    EXPECT_EQ(back->entries[0].notes, "bad \uFFFD\uFFFD bytes \uFFFD");
    // The expected text comes from the shared helper, so this ties the encoder to the same mending
    // rule without stating here how many marks a cut-off character leaves.
    EXPECT_EQ(back->profile.businessName, text::sanitizedUtf8("trunc\xE2\x82"));
    // Three keys went in and two come out, as the first two become the same text. Which of their
    // values stays is left open.
    EXPECT_EQ(back->rememberedRates.size(), 2u);
    EXPECT_EQ(back->rememberedRates.at("z"), 3);
    EXPECT_TRUE(back->rememberedRates.contains("a\uFFFD"));
}

TEST(DatabaseCodec, EncodingIgnoresTheProcessLocale) {
    AppDatabase db = AppDatabase::fresh();
    db.entries.push_back(entry("n", 1234.5, std::nullopt));
    db.rememberedRates["a||b"] = 0.25;
    // Encoded before the locale changes, so that it can serve as the reference text.
    const std::string plain = codec::encode(db).value();
    // German formatting uses a comma for the decimal point: 1234.5 would turn into 1234,5, which
    // in JSON is no longer one number. Decoding is checked under this locale as well.
    tt::ScopedGermanLocale german;
    TALLYLOOM_REQUIRE_GERMAN_LOCALE(german);
    EXPECT_EQ(codec::encode(db).value(), plain);
    EXPECT_NE(plain.find("1234.5"), std::string::npos);
    EXPECT_EQ(codec::decode(plain), db);
}

TEST(DatabaseCodec, PreferencesAreReadClampedAndDefaultWhenMissing) {
    struct Case {
        std::string name;
        std::string member; // the text after "preferences": or empty for no member
        // Empty where the whole document must be unreadable, which is a different outcome from
        // falling back to the defaults.
        std::optional<Preferences> expected;
    };
    // Whole numbers outside a range are pulled to its nearest end, 0 to 1440 minutes and 0 to 168
    // hours, so 1441 reads as 1440. The value 9000000000 does not fit into 32 bits and must be
    // clamped before any narrowing. Numbers written with a fraction or an exponent are refused
    // even when their value is whole, as with 7.0 and 1e1. A null is refused here, unlike for the
    // timer.
    const Case cases[] = {
        {"missing member", "", Preferences(10, 10)},
        {"stored values", "{\"idleMinutes\": 25, \"longTimerHours\": 0}", Preferences(25, 0)},
        {"empty object", "{}", Preferences(10, 10)},
        {"one member missing", "{\"longTimerHours\": 3}", Preferences(10, 3)},
        {"unknown member", "{\"idleMinutes\": 1, \"sound\": [true]}", Preferences(1, 10)},
        {"above the ranges", "{\"idleMinutes\": 1441, \"longTimerHours\": 9000000000}",
         Preferences(1440, 168)},
        {"below the ranges", "{\"idleMinutes\": -1, \"longTimerHours\": -9223372036854775808}",
         Preferences(0, 0)},
        {"fraction", "{\"idleMinutes\": 7.5}", std::nullopt},
        {"zero fraction", "{\"idleMinutes\": 7.0}", std::nullopt},
        {"exponent", "{\"longTimerHours\": 1e1}", std::nullopt},
        {"beyond 64 bits", "{\"idleMinutes\": 18446744073709551616}", std::nullopt},
        {"text", "{\"idleMinutes\": \"7\"}", std::nullopt},
        {"null value", "{\"idleMinutes\": null}", std::nullopt},
        {"null member", "null", std::nullopt},
        {"array member", "[10, 10]", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // An empty text stands for leaving the fixture as it is, without the member. Otherwise the
        // member is placed right after schemaVersion, with a comma that keeps the JSON valid.
        const std::string text = c.member.empty()
                                     ? fixtureText()
                                     : replaced(fixtureText(), "\"schemaVersion\": 1,",
                                                "\"schemaVersion\": 1, \"preferences\": " + c.member + ",");
        std::optional<AppDatabase> db = codec::decode(text);
        // A fatal check: if only one side has a value, the case ends before either is read.
        ASSERT_EQ(db.has_value(), c.expected.has_value());
        if (db) {
            EXPECT_EQ(db->preferences, *c.expected);
        }
    }
}

TEST(DatabaseCodec, PreferencesRoundTripAndClampOnConstruction) {
    EXPECT_EQ(Preferences(), Preferences(10, 10));
    // The constructor applies the same limits as the decoder, so 2000 minutes become 1440 and 200
    // hours become 168.
    EXPECT_EQ(Preferences(2000, 200), Preferences(1440, 168));
    EXPECT_EQ(Preferences(-5, -1).idleMinutes, 0);
    EXPECT_EQ(AppDatabase::fresh().preferences, Preferences());

    AppDatabase db = AppDatabase::fresh();
    // Takes the lowest value of one range and the highest of the other, which have to pass through
    // unchanged.
    db.preferences = Preferences(0, 168);
    const std::string json = codec::encode(db).value();
    EXPECT_NE(json.find("\"preferences\": {\n    \"idleMinutes\": 0,\n    \"longTimerHours\": 168\n  },"),
              std::string::npos)
        << json;
    EXPECT_EQ(codec::decode(json), db);
    AppDatabase other = db;
    // Sets the field directly, so just one value differs and the comparison must notice it.
    other.preferences.longTimerHours = 167;
    EXPECT_NE(other, db) << "preferences take part in equality";
}

TEST(DatabaseCodec, DateTimeForms) {
    struct Case {
        std::string_view name;
        std::string_view text;
        std::optional<Instant> expected;
    };
    // An offset is subtracted to reach UTC: 09:26:53+01:30 is 07:56:53, and midnight on 1 January
    // 1970 at +14:00 is 10:00 on the day before. The refusals cover wrong form, such as a missing
    // colon or lower-case letters, and parts that do not exist, such as 31 April or hour 24. The
    // year 9999 is well formed but gives no value instead of a wrapped one.
    const Case cases[] = {
        {"UTC", "2025-03-14T09:26:53Z", at(2025, 3, 14, 9, 26, 53)},
        {"positive offset", "2025-03-14T09:26:53+01:30", at(2025, 3, 14, 7, 56, 53)},
        {"negative zero offset", "2025-03-14T09:26:53-00:00", at(2025, 3, 14, 9, 26, 53)},
        {"leap day", "2024-02-29T00:00:00Z", at(2024, 2, 29, 0, 0, 0)},
        {"offset across the epoch", "1970-01-01T00:00:00+14:00", at(1969, 12, 31, 10, 0, 0)},
        {"fraction of a second", "2025-03-14T09:26:53.5Z", std::nullopt},
        {"no zone", "2025-03-14T09:26:53", std::nullopt},
        {"space for T", "2025-03-14 09:26:53Z", std::nullopt},
        {"lower-case letters", "2025-03-14t09:26:53z", std::nullopt},
        {"offset without colon", "2025-03-14T09:26:53+0100", std::nullopt},
        {"no seconds", "2025-03-14T09:26Z", std::nullopt},
        {"one-digit month", "2025-3-14T09:26:53Z", std::nullopt},
        {"29 February of a common year", "2023-02-29T00:00:00Z", std::nullopt},
        {"month 13", "2025-13-01T00:00:00Z", std::nullopt},
        {"31 April", "2025-04-31T00:00:00Z", std::nullopt},
        {"hour 24", "2025-03-14T24:00:00Z", std::nullopt},
        {"minute 60", "2025-03-14T09:60:00Z", std::nullopt},
        {"leap second", "2025-03-14T09:26:60Z", std::nullopt},
        {"offset of 24 hours", "2025-03-14T09:26:53+24:00", std::nullopt},
        {"signed year", "+2025-03-14T09:26:53Z", std::nullopt},
        {"beyond what an Instant holds", "9999-12-31T23:59:59Z", std::nullopt},
        {"empty", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(codec::parseDateTime(c.text), c.expected);
    }
    EXPECT_EQ(codec::formatDateTime(at(1969, 12, 31, 23, 59, 59)), "1969-12-31T23:59:59Z");
    // Sub-second parts are dropped, rounding down, also before 1970.
    EXPECT_EQ(codec::formatDateTime(at(2025, 3, 14, 9, 26, 53) + std::chrono::milliseconds(999)),
              "2025-03-14T09:26:53Z");
    // One millisecond before 1970 must round down to the last second of 1969. Cutting towards zero
    // would give 1970-01-01T00:00:00Z.
    EXPECT_EQ(codec::formatDateTime(Instant{} - std::chrono::milliseconds(1)), "1969-12-31T23:59:59Z");
}

TEST(DatabaseCodec, ByteOrderMarkIsAccepted) {
    // The three bytes are the UTF-8 form of U+FEFF, which some editors put at the start of a text
    // file.
    EXPECT_TRUE(codec::decode("\xEF\xBB\xBF" + fixtureText()).has_value());
}

TEST(DatabaseCodec, UnreadableDocuments) {
    // Each case replaces the first occurrence of one text in the fixture, so the searched text
    // often includes a neighbouring member to reach the right place.
    struct Case {
        std::string_view name;
        std::string_view from;
        std::string_view to;
    };
    // A renamed key turns a required member into an unknown one, which is ignored, so the failure
    // comes from what is now missing. Where an object is swapped for another type, an extra "x": {
    // takes over the old contents; the JSON stays valid and only the type is wrong. The uuid
    // without hyphens has zeros in their place and so keeps its 36 characters, which shows that
    // length alone is not enough.
    const Case cases[] = {
        {"missing schemaVersion", "\"schemaVersion\": 1,", ""},
        {"missing rememberedRates", "\"rememberedRates\"", "\"rememberedRatez\""},
        {"missing exportedInvoices", "\"exportedInvoices\"", "\"exported\""},
        {"missing profile member", "\"paymentNotes\": \"Net 30\",", ""},
        {"missing entry member", "\"projectCode\": \"WEB-1\",", ""},
        {"missing timer member", "\"task\": \"Build\",", ""},
        {"missing invoice member", "\"entryCount\": 1,", ""},
        {"text for integer", "\"durationSeconds\": -5", "\"durationSeconds\": \"-5\""},
        {"text for number", "\"hourlyRate\": 120,", "\"hourlyRate\": \"120\","},
        {"number for boolean", "\"billable\": true,\n      \"invoiced\": true",
         "\"billable\": 1,\n \"invoiced\": true"},
        {"number for text", "\"client\": \" Acme \"", "\"client\": 7"},
        {"number for invoice number", "\"invoiceNumber\": \"LS-7\",\n      \"source\"",
         "\"invoiceNumber\": 7,\n \"source\""},
        {"array for object", "\"rememberedRates\": {", "\"rememberedRates\": [], \"x\": {"},
        {"text rate", "\"beta||ops\": 0.1", "\"beta||ops\": \"0.1\""},
        {"fraction for integer", "\"durationSeconds\": 5400", "\"durationSeconds\": 5400.5"},
        {"zero fraction for integer", "\"durationSeconds\": 5400", "\"durationSeconds\": 5400.0"},
        {"exponent for integer", "\"nextInvoiceNumber\": 0", "\"nextInvoiceNumber\": 1e3"},
        {"integer out of range", "\"entryCount\": 1", "\"entryCount\": 9223372036854775808"},
        {"huge number", "\"hourlyRate\": 0.1", "\"hourlyRate\": 1e400"},
        {"huge timer rate", "\"hourlyRate\": 110.25", "\"hourlyRate\": -1e309"},
        {"invalid escape", "\"Net 30\"", "\"Net\\q30\""},
        {"truncated document", "\"pdfPath\": \"/tmp/x.pdf\"\n    }\n  ]\n}",
         "\"pdfPath\": \"/tmp/x.pdf\"\n    }\n"},
        {"null text", "\"client\": \"Beta\"", "\"client\": null"},
        {"null in profile", "\"email\": \"hello@lumen.example\"", "\"email\": null"},
        {"null history invoice number", "\"invoiceNumber\": \"LS-7\",\n      \"issueDate\"",
         "\"invoiceNumber\": null,\n \"issueDate\""},
        {"null date-time", "\"createdAt\": \"2025-03-14T09:26:53Z\"", "\"createdAt\": null"},
        {"fraction of a second", "\"createdAt\": \"2025-03-14T09:26:53Z\"",
         "\"createdAt\": \"2025-03-14T09:26:53.250Z\""},
        {"date-time without zone", "\"startedAt\": \"2025-03-17T08:00:00Z\"",
         "\"startedAt\": \"2025-03-17T08:00:00\""},
        {"date only", "\"exportedAt\": \"2025-03-14T18:30:00Z\"", "\"exportedAt\": \"2025-03-14\""},
        {"short uuid", "3f2504e0-4f89-11d3-9a0c-0305e82c3301", "3f2504e0-4f89-11d3-9a0c-0305e82c330"},
        {"uuid with a non-hex digit", "3f2504e0-4f89-11d3-9a0c-0305e82c3301",
         "3f2504e0-4f89-11d3-9a0c-0305e82c330g"},
        {"uuid without hyphens", "9C5B94B1-35AD-49BB-B118-8E8FC24ABF80",
         "9C5B94B1035AD049BB0B11808E8FC24ABF80"},
        {"braced uuid", "\"9C5B94B1-35AD-49BB-B118-8E8FC24ABF80\"", "\"{9C5B94B1-35AD-49BB-B118-8E8FC24A}\""},
        {"timer of wrong type", "\"activeTimer\": {", "\"activeTimer\": true, \"x\": {"},
        {"entry of wrong type", "\"entries\": [", "\"entries\": [3,"},
        {"bad JSON in unknown member", "\"color\": \"teal\"", "\"color\": [1,]"},
        {"invalid UTF-8", "Lumen Studio", "Lumen \xFF Studio"},
        {"unescaped control character", "Net 30", "Net\t30"},
    };
    // The unchanged fixture has to decode first; without this a broken fixture would let all the
    // cases below pass for the wrong reason.
    ASSERT_TRUE(codec::decode(fixtureText()).has_value());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_FALSE(codec::decode(replaced(fixtureText(), c.from, c.to)).has_value());
    }
    // A second value after the document is an error, even though each of the two would be valid by
    // itself.
    EXPECT_FALSE(codec::decode(fixtureText() + "{}").has_value()) << "trailing content";
    // Valid JSON, but the root has to be an object.
    EXPECT_FALSE(codec::decode("[]").has_value());
    EXPECT_FALSE(codec::decode("").has_value());
    // Zero bytes are not empty space in JSON, so a file filled with them is unreadable too.
    EXPECT_FALSE(codec::decode(std::string(5, '\0')).has_value());
}

TEST(DatabaseCodec, OptionalMembersMayBeMissingOrNull) {
    const std::string text = fixtureText();
    const auto timerStart = text.find("\"activeTimer\"");
    // Ends just past the first closing brace with a comma after the timer begins. This relies on
    // the timer holding no nested object and on another member following it.
    const auto timerEnd = text.find("},", timerStart) + 2;
    std::string withoutTimer = text;
    // The trailing comma goes along with the member, as two commas in a row would be invalid and
    // the test would fail for another reason.
    withoutTimer.erase(timerStart, timerEnd - timerStart);
    std::optional<AppDatabase> db = codec::decode(withoutTimer);
    ASSERT_TRUE(db.has_value());
    EXPECT_FALSE(db->activeTimer.has_value());

    std::string nullTimer = text;
    // Puts null in place of the object. The timer may be null or missing, and both read as no
    // timer.
    nullTimer.replace(timerStart, timerEnd - timerStart, "\"activeTimer\": null,");
    db = codec::decode(nullTimer);
    ASSERT_TRUE(db.has_value());
    EXPECT_FALSE(db->activeTimer.has_value());
}

// Valid JSON is never unreadable: whatever an unknown member holds is ignored, at any depth and
// with numbers of any size, while bad JSON in it still makes the document unreadable.
TEST(DatabaseCodec, UnknownMembersAreIgnoredWhateverValidJsonTheyHold) {
    struct Case {
        std::string name;
        // The text is inserted without quotes or checks, so it can be any fragment, valid or not.
        std::string value; // of the unknown member "color"
        bool readable;
    };
    // The nested values go far beyond the 1,024 levels that simdjson accepts by default, and 1e400
    // is beyond a double, yet both are valid JSON and must not cost the user the document. The
    // second half shows that skipping a value still means checking its grammar: a trailing comma,
    // a leading zero or an unknown escape is refused even though nobody reads the member.
    const Case cases[] = {
        {"2,000 deep", std::string(2000, '[') + std::string(2000, ']'), true},
        {"100,000 deep", std::string(100000, '[') + "{\"a\": 1e400}" + std::string(100000, ']'), true},
        {"objects 3,000 deep",
         [] {
             std::string v;
             for (int i = 0; i < 3000; ++i) {
                 v += "{\"k\": ";
             }
             return v + "null" + std::string(3000, '}');
         }(),
         true},
        {"1e400", "1e400", true},
        {"-1e400 in an array", "[-1e400, 1E+400, 0.5e-999]", true},
        {"an integer of 100 digits", std::string(100, '7'), true},
        {"a lone surrogate escape", "\"\\ud800 \\uDFFF\"", true},
        {"every escape", "\"\\\" \\\\ \\/ \\b \\f \\n \\r \\t \\u00e9\"", true},
        {"empty containers", "[{}, [], \"\", 0, -0, true, false, null]", true},
        {"white space everywhere", " [ 1 , { \"a\" : [ ] } ]\n\t", true},
        {"a trailing comma", "[1,]", false},
        {"two numbers", "[1 2]", false},
        {"a split literal", "tr ue", false},
        {"a member without colon", "{\"a\" 1}", false},
        {"a member without name", "{1: 2}", false},
        {"a comma before the first member", "{, \"a\": 1}", false},
        {"unclosed arrays", "[[[", false},
        {"a closing brace for an array", "[1}", false},
        {"a leading zero", "01", false},
        {"a bare fraction point", "1.", false},
        {"a bare minus", "-", false},
        {"an exponent without digits", "1e+", false},
        {"NaN", "NaN", false},
        {"an unknown escape", "\"\\x41\"", false},
        {"a short unicode escape", "\"\\u12G4\"", false},
        {"a single-quoted text", "'teal'", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string text = replaced(fixtureText(), "\"color\": \"teal\"", "\"color\": " + c.value);
        std::optional<AppDatabase> db = codec::decode(text);
        EXPECT_EQ(db.has_value(), c.readable);
        if (db) {
            // Equal to the plain fixture, so an ignored member leaves no trace in the document and
            // does not disturb the members around it.
            EXPECT_EQ(db, codec::decode(fixtureText()));
        }
    }
    // The leniency ends at known members: the same kind of long number that an ignored member may
    // hold makes a duration unreadable.
    std::string longDigits = replaced(fixtureText(), "\"durationSeconds\": 60",
                                      "\"durationSeconds\": " + std::string(100000, '9'));
    EXPECT_FALSE(codec::decode(longDigits).has_value()) << "an integer member beyond 64 bits";
}

// A number member takes any JSON number a double holds, as JavaScript reads it; one beyond the
// double range would poison every later save, so it stays unreadable.
TEST(DatabaseCodec, NumberMembersReadAnyNumberWithinTheDoubleRange) {
    struct Case {
        std::string name;
        std::string from;
        std::string to;
        std::optional<double> rate; // defaultHourlyRate as read, nothing for unreadable
    };
    // 2^64 is one more than the largest unsigned 64-bit integer, and as a power of two it is exact
    // in a double. A number too small for a double reads as zero and is accepted, while one too
    // large is refused: the limit lies just above 1.7976931348623157e308, so -1.8e308 already
    // fails.
    const Case cases[] = {
        {"an integer of 2^64", "95.5", "18446744073709551616", 18446744073709551616.0},
        {"1e20 as JavaScript writes it", "95.5", "100000000000000000000", 1e20},
        {"a negative integer beyond 64 bits", "95.5", "-100000000000000000000", -1e20},
        {"the largest double", "95.5", "1.7976931348623157e308", 1.7976931348623157e308},
        {"an underflow to zero", "95.5", "1e-400", 0.0},
        {"beyond the double range", "95.5", "1e400", std::nullopt},
        {"beyond the double range, negative", "95.5", "-1.8e308", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The first 95.5 in the fixture has to be the default hourly rate, as only the first
        // occurrence is replaced and that field is the one compared.
        std::optional<AppDatabase> db = codec::decode(replaced(fixtureText(), c.from, c.to));
        ASSERT_EQ(db.has_value(), c.rate.has_value());
        if (db) {
            EXPECT_EQ(db->profile.defaultHourlyRate, *c.rate);
            // Written back as a number that reads as the same double.
            EXPECT_EQ(codec::decode(codec::encode(*db).value()), db);
        }
    }
    // The same rule holds for the values of the rates map. The 30 digits are more than a double
    // can hold, so both the decoder and the literal below give the nearest one.
    std::optional<AppDatabase> rates = codec::decode(
        replaced(fixtureText(), "\"beta||ops\": 0.1", "\"beta||ops\": 123456789012345678901234567890"));
    ASSERT_TRUE(rates.has_value());
    EXPECT_EQ(rates->rememberedRates.at("beta||ops"), 123456789012345678901234567890.0);
}

TEST(DatabaseCodec, EscapedTextsAndNamesDecode) {
    std::string text = replaced(fixtureText(), "\"Net 30\"", "\"Net\\u002030 \\ud83d\\ude00 \\ud800\"");
    text = replaced(text, "\"businessName\"", "\"business\\u004eame\"");
    std::optional<AppDatabase> db = codec::decode(text);
    ASSERT_TRUE(db.has_value());
    // A lone surrogate is no character; it reads as U+FFFD, as bytes that are not UTF-8 do.
    EXPECT_EQ(db->profile.paymentNotes, "Net 30 \U0001F600 \uFFFD");
    EXPECT_EQ(db->profile.businessName, "Lumen Studio");
}

TEST(DatabaseCodec, EveryCharacterThatNeedsEscapingSurvivesAtAnyPosition) {
    // The zero character is built with a count, since a literal "\0" would convert to an empty
    // string. The list mixes characters that JSON requires to be escaped with some that may stand
    // as they are, such as 0x7F and the slash.
    const std::string specials[] = {"\"", "\\",     "\n", std::string(1, '\0'), "\x1F", "\x7F",
                                    "é",  "\u2028", "/"};
    AppDatabase db = AppDatabase::fresh();
    for (const std::string& special : specials) {
        // In a text of 17 letters the positions 0 to 17 cover the start, the end and both sides of
        // the 16th byte, where code that scans in blocks of 16 changes from one block to the next.
        for (std::size_t pos = 0; pos <= 17; ++pos) {
            std::string text(17, 'a');
            text.insert(pos, special);
            // The text serves as notes, as an invoice number and, below, as a key, so member
            // values and names are both covered. Nine characters at 18 positions give 162 entries
            // and as many different keys.
            db.entries.push_back(entry(text, 1, text));
            db.rememberedRates[text] = static_cast<double>(pos);
        }
    }
    std::string json = codec::encode(db).value();
    EXPECT_EQ(codec::decode(json), db);
}

// A large document reads as the same document small: size changes nothing but the size.
TEST(DatabaseCodec, LargeDocumentsReadAsSmallOnes) {
    // An unknown member of 17 MiB, complete with its comma, which the decoder has to read past
    // without any effect on the result.
    const std::string padding = "\"padding\": \"" + std::string(17 * 1024 * 1024, 'x') + "\",\n";
    // Puts the padding in front of the "comment" member. The fixture must have that member, and a
    // case must not remove it.
    auto large = [&](std::string text) {
        return replaced(std::move(text), "\"comment\":", padding + "\"comment\":");
    };
    const std::string base = fixtureText();
    struct Case {
        const char* name;
        std::string text;
    };
    // Cases that must be refused carry "invalid" at the start of their name, and the check below
    // reads that prefix, so the wording matters when adding one. The last case cuts off the final
    // 10 characters and opens a string that is not closed again.
    const Case cases[] = {
        {"as written", base},
        {"white space inside strings", replaced(base, "\"Net 30\"", "\"  Net \\\" \\\\\\\"  30 \\\\\"")},
        {"tabs and returns between tokens",
         replaced(base, "\"schemaVersion\": 1,", "\"schemaVersion\"\t\r\n :\r\n\t1\n\t,")},
        {"invalid: two numbers", replaced(base, "\"color\": \"teal\"", "\"color\": [1 2]")},
        {"invalid: two strings", replaced(base, "\"color\": \"teal\"", "\"color\": [\"a\" \"b\"]")},
        {"invalid: split literal", replaced(base, "\"color\": \"teal\"", "\"color\": tr ue")},
        {"invalid: unterminated string", base.substr(0, base.size() - 10) + "\"  }  "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<AppDatabase> small = codec::decode(c.text);
        std::optional<AppDatabase> big = codec::decode(large(c.text));
        // Two empty results count as equal, so for the invalid cases this says that both sizes are
        // refused; for the others it compares the whole documents.
        EXPECT_EQ(big, small);
        // Needed beside the comparison above, which would also hold if a valid text were refused
        // at both sizes.
        EXPECT_EQ(small.has_value(), std::string_view(c.name).substr(0, 7) != "invalid");
    }
}
