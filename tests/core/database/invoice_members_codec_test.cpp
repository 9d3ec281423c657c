/*
 * Checks how invoice settings, clients and invoice history pass through DatabaseCodec as JSON.
 * Most tests start from one fully populated document, encode it, and then either compare the
 * decoded result or edit the text before decoding. Together they separate three outcomes: absent
 * members take defaults, unknown choices fall back without losing the document, and wrong types or
 * missing required names make decode() return nothing.
 */
#include "database/database_codec.h"
#include "support/test_support.h"

#include <gtest/gtest.h>
#include <simdjson.h>

#include <algorithm>

using namespace tallyloom;
namespace tt = tallyloom::testing;
namespace codec = tallyloom::DatabaseCodec;

namespace {

std::string fixtureText() {
    return tt::readFile(std::filesystem::path(TALLYLOOM_FIXTURES_DIR) / "database" / "document.json");
}

// A document that uses every invoice member, each away from its default.
AppDatabase everyInvoiceMember() {
    // Several tests search the encoded text for values set here, such as the language, the
    // rounding and the client name. Changing one means changing those searches too.
    AppDatabase db = AppDatabase::fresh();
    InvoiceProfile& p = db.profile;
    p.vatId = "DE123456789";
    p.taxNumber = "12/345/67890";
    p.payment = {"DE89 3704 0044 0532 0130 00", "COBADEFFXXX", "Jane Doe"};
    p.logoFile = "logo.svg";
    p.invoiceOptions.paper = PaperSize::a4;
    p.invoiceOptions.language = InvoiceLanguage::de;
    p.invoiceOptions.grouping = LineGrouping::perProjectAndTask;
    p.invoiceOptions.rounding = TimeRounding::upTo15;
    p.invoiceOptions.printServicePeriod = true;
    p.invoiceOptions.reverseCharge = true;
    // The letters outside ASCII make the round trip cover multi-byte text, as the line break in
    // the client's address covers escaping.
    p.invoiceOptions.taxNote = "Gem\u00E4\u00DF \u00A7 19 UStG wird keine Umsatzsteuer berechnet.";
    p.invoiceOptions.paymentQrCode = false;
    p.invoiceOptions.attachFacturX = true;

    ClientRecord client;
    client.name = "Acme GmbH";
    client.email = "ap@acme.example";
    client.address = "Hauptstr. 1\n10115 Berlin";
    client.vatId = "DE987654321";
    client.defaultCurrency = "EUR";
    client.defaultTaxRatePercent = 19;
    client.buyerReference = "991-12345-67";
    client.invoiceOptions.language = InvoiceLanguage::fr;
    // An override that equals the default is still an override. It must be written out, so that it
    // isn't mistaken for a client with no setting of its own.
    client.invoiceOptions.rounding = TimeRounding::none;
    client.invoiceOptions.taxNote = "";
    client.invoiceOptions.reverseCharge = false;
    db.clients.upsert(client);
    // Only the name is set, which gives the tests a client whose options should be left out of the
    // JSON entirely.
    ClientRecord bare;
    bare.name = "beta";
    db.clients.upsert(bare);

    ExportedInvoiceRecord record(*Uuid::parse("3f2504e0-4f89-11d3-9a0c-0305e82c3301"), "R-7", "2026-12-01",
                                 "Acme GmbH", 2.5, 297.5, "EUR", 3, Instant{});
    record.dueDate = "2026-12-15";
    record.paymentState = PaymentState::paid;
    record.datePaid = "2026-12-14";
    record.archivedFileName = "R-7.pdf";
    InvoiceRecordDetails details;
    details.clientEmail = client.email;
    details.clientAddress = client.address;
    details.clientVatId = client.vatId;
    details.buyerReference = client.buyerReference;
    details.taxRatePercent = 19;
    details.notes = "Zahlbar in 14 Tagen";
    details.servicePeriod = ServicePeriod{"2026-11-01", "2026-11-30"};
    details.options = p.invoiceOptions;
    record.details = details;
    db.exportedInvoices.push_back(record);
    // Copies the paid record but drops its details, so the history holds one record with them and
    // one without. The fresh id keeps the two apart.
    ExportedInvoiceRecord voided = record;
    voided.id = Uuid::random();
    voided.paymentState = PaymentState::voided;
    voided.details.reset();
    db.exportedInvoices.push_back(voided);
    return db;
}

// Walks the whole tree, collecting keys separately for each object so that nested ones don't mix
// with their parent's. The order is by byte, so capitals come before small letters. Array items
// are visited, but their own order isn't judged, and a repeated key would pass as sorted.
void expectSortedKeys(simdjson::dom::element value) {
    if (value.is_object()) {
        std::vector<std::string> keys;
        const simdjson::dom::object members = value.get_object().value();
        for (auto member : members) {
            keys.emplace_back(member.key);
            expectSortedKeys(member.value);
        }
        EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end())) << ::testing::PrintToString(keys);
    } else if (value.is_array()) {
        const simdjson::dom::array items = value.get_array().value();
        for (auto item : items) {
            expectSortedKeys(item);
        }
    }
}

} // namespace

TEST(InvoiceMembersCodec, EveryMemberRoundTripsInKeyOrder) {
    const AppDatabase db = everyInvoiceMember();
    const std::string json = codec::encode(db).value();
    const std::optional<AppDatabase> back = codec::decode(json);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, db);
    // The lookup ignores letter case and the trailing space, so this finds the client stored as
    // "Acme GmbH".
    EXPECT_EQ(back->clients.find("ACME GMBH ")->buyerReference, "991-12345-67");
    // Encoding again must give the same bytes, which is stricter than equal values: an unstable
    // member order or number format would fail here.
    EXPECT_EQ(codec::encode(*back).value(), json);

    // The parser owns the memory that parsed elements point into, so it has to outlive root.
    simdjson::dom::parser parser;
    simdjson::dom::element root = parser.parse(json).value();
    expectSortedKeys(root);
    EXPECT_EQ(root["profile"]["invoiceOptions"]["language"].get_string().value(), "de");
    EXPECT_EQ(root["profile"]["invoiceOptions"]["roundingMinutes"].get_int64().value(), 15);
    // Index 1 is the voided record. Its state is spelled "void" in the JSON, unlike the
    // enumerator.
    EXPECT_EQ(root["exportedInvoices"].at(1)["paymentState"].get_string().value(), "void");
    // Overrides keep "set to the default" apart from "not set".
    EXPECT_EQ(root["clients"].at(0)["invoiceOptions"]["roundingMinutes"].get_int64().value(), 0);
    EXPECT_EQ(root["clients"].at(0)["invoiceOptions"]["taxNote"].get_string().value(), "");
    EXPECT_TRUE(root["clients"].at(1)["invoiceOptions"].error() == simdjson::NO_SUCH_FIELD);
}

TEST(InvoiceMembersCodec, DocumentsWithoutThemKeepTheirFormAndDefaults) {
    // A plain document writes none of the new members, so its bytes stay as before.
    AppDatabase plain = AppDatabase::fresh();
    // Uses only the constructor's arguments, leaving later members untouched. Its short texts
    // can't contain any of the names searched for below.
    plain.exportedInvoices.emplace_back(Uuid::random(), "INV-1", "d", "c", 1, 1, "USD", 1, Instant{});
    const std::string json = codec::encode(plain).value();
    // These are substring searches over the whole text. The closing quote after payment limits
    // that one to text where the word ends there, so a longer key that starts with it doesn't
    // match.
    for (const char* name : {"clients", "invoiceOptions", "payment\"", "vatId", "taxNumber", "logoFile",
                             "dueDate", "paymentState", "datePaid", "archivedFileName", "details"}) {
        EXPECT_EQ(json.find(name), std::string::npos) << name;
    }

    // The hand-written document of the first version loads with every new member at its default.
    const std::optional<AppDatabase> old = codec::decode(fixtureText());
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->clients.empty());
    EXPECT_EQ(old->profile.invoiceOptions, InvoiceOptions{});
    EXPECT_EQ(old->profile.payment, PaymentDetails{});
    // Without this, an empty history would skip the loop and the test would pass having checked no
    // record.
    ASSERT_FALSE(old->exportedInvoices.empty());
    for (const ExportedInvoiceRecord& record : old->exportedInvoices) {
        EXPECT_EQ(record.paymentState, PaymentState::sent);
        EXPECT_EQ(record.datePaid, "");
        EXPECT_EQ(record.dueDate, "");
        EXPECT_FALSE(record.details);
    }
}

TEST(InvoiceMembersCodec, ChoicesOfALaterVersionReadAsDefaults) {
    std::string json = codec::encode(everyInvoiceMember()).value();
    // Every occurrence: the profile's options and the history's copy of them.
    auto replace = [&](std::string_view from, std::string_view to) {
        ASSERT_NE(json.find(from), std::string::npos) << from;
        // Resumes behind the inserted text, so a replacement that contained its own search text
        // couldn't loop forever.
        for (auto pos = json.find(from); pos != std::string::npos; pos = json.find(from, pos + to.size())) {
            json.replace(pos, from.size(), to);
        }
    };
    replace("\"language\": \"de\"", "\"language\": \"pt\"");
    // Alters the profile and the first record's details. The client's override is written as 0, so
    // it doesn't match and stays as it was.
    replace("\"roundingMinutes\": 15", "\"roundingMinutes\": 7");
    replace("\"paymentState\": \"paid\"", "\"paymentState\": \"disputed\"");
    replace("\"language\": \"fr\"", "\"language\": \"sv\"");
    // Also plants an unknown member holding a nested object and array, which the decoder has to
    // skip as a whole.
    replace("\"paper\": \"a4\"", "\"paper\": \"legal\", \"futureOption\": {\"x\": [1]}");
    const std::optional<AppDatabase> db = codec::decode(json);
    ASSERT_TRUE(db);
    EXPECT_EQ(db->profile.invoiceOptions.language, InvoiceLanguage::en);
    EXPECT_EQ(db->profile.invoiceOptions.rounding, TimeRounding::none);
    EXPECT_EQ(db->profile.invoiceOptions.paper, PaperSize::usLetter);
    EXPECT_EQ(db->exportedInvoices[0].paymentState, PaymentState::sent);
    EXPECT_EQ(db->exportedInvoices[0].details->options.language, InvoiceLanguage::en);
    // For a client, an unknown language leaves the override unset. Reading it as English, as the
    // profile does, would turn it into an explicit choice.
    EXPECT_FALSE(db->clients.find("acme gmbh")->invoiceOptions.language);
}

TEST(InvoiceMembersCodec, WrongTypesAndMissingNamesAreUnreadable) {
    const std::string json = codec::encode(everyInvoiceMember()).value();
    // Each replacement leaves the text valid JSON, so the refusal must come from the codec's own
    // checks. The clients case, for example, moves the old array under another key to keep the
    // brackets balanced.
    struct Case {
        const char* name;
        const char* from;
        const char* to;
    } cases[] = {
        {"language as a number", "\"language\": \"de\"", "\"language\": 3"},
        {"rounding with a fraction", "\"roundingMinutes\": 15", "\"roundingMinutes\": 15.5"},
        {"reverse charge as text", "\"reverseCharge\": true", "\"reverseCharge\": \"yes\""},
        {"a client without its name", "\"name\": \"Acme GmbH\"", "\"nickname\": \"Acme GmbH\""},
        {"clients as an object", "\"clients\": [", "\"clients\": {\"x\": 1}, \"was\": ["},
        {"a period without its end", "\"to\": \"2026-11-30\"", "\"until\": \"2026-11-30\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy for each case keeps the faults from adding up, so a refusal can be traced
        // to the one named in the trace.
        std::string broken = json;
        // Only the first match is changed. For reverseCharge that is the history's copy: the
        // client's value is false, and sorted keys put exportedInvoices before profile.
        const auto pos = broken.find(c.from);
        ASSERT_NE(pos, std::string::npos);
        broken.replace(pos, std::strlen(c.from), c.to);
        EXPECT_FALSE(codec::decode(broken));
    }
}

TEST(InvoiceMembersCodec, ClientsOfTheSameKeyKeepTheLastSpelling) {
    std::string json = codec::encode(AppDatabase::fresh()).value();
    // A fresh document has no clients member, so one is spliced in ahead of entries. The inserted
    // text ends in a comma to keep the JSON valid.
    const auto pos = json.find("\"entries\"");
    json.insert(pos,
                "\"clients\": [{\"name\": \"acme\", \"email\": \"old@x\"}, {\"name\": \" ACME \", \"email\": "
                "\"new@x\", \"defaultCurrency\": null}],\n  ");
    const std::optional<AppDatabase> db = codec::decode(json);
    ASSERT_TRUE(db);
    // Both names reduce to one key once case and outer spaces are ignored. The later client wins,
    // its name is kept exactly as written, spaces included, and its null currency reads as not
    // set.
    ASSERT_EQ(db->clients.size(), 1u);
    EXPECT_EQ(db->clients.find("Acme")->name, " ACME ");
    EXPECT_EQ(db->clients.find("Acme")->email, "new@x");
    EXPECT_FALSE(db->clients.find("Acme")->defaultCurrency);
}
