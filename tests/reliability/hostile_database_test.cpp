// database.json files no save would write. Each is either read as the document it holds or is
// unreadable, so load() returns the backup's document; none may crash, hang or exhaust memory.
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

using namespace tallyloom;
using namespace std::string_literals;
namespace fs = std::filesystem;
namespace support = tallyloom::testing;

namespace {

AppDatabase sample() {
    AppDatabase db = AppDatabase::fresh();
    db.profile.businessName = "Acme Studio";
    db.entries.emplace_back(*Uuid::parse("6F9619FF-8B86-4011-B42D-00C04FC964FF"), "2024-03-05", "Acme", "Web",
                            "", "Build", "notes", 5400, 95, "USD", true, false, std::nullopt, "manual",
                            std::chrono::sys_days{std::chrono::year{2024} / 3 / 5});
    db.rememberedRates["acme||web"] = 12.5;
    return db;
}

std::string replaced(std::string text, std::string_view from, std::string_view to) {
    auto at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    return at == std::string::npos ? text : text.replace(at, from.size(), to);
}

// The document text with `member` added as the first member of the top-level object.
std::string withLeadingMember(const std::string& text, const std::string& member) {
    return "{" + member + "," + text.substr(text.find('{') + 1);
}

// The document text with `member` added as the last member of the top-level object.
std::string withTrailingMember(const std::string& text, const std::string& member) {
    return text.substr(0, text.rfind('}')) + "," + member + "}";
}

struct Case {
    const char* name;
    std::function<std::string(const std::string& valid)> bytes;
    std::optional<AppDatabase> loads; // nothing: unreadable, so load() gives the backup's document
};

} // namespace

TEST(HostileDatabase, EachFileLoadsItsDocumentOrTheBackup) {
    const AppDatabase document = sample();
    AppDatabase withoutEntries = document;
    withoutEntries.entries.clear();
    AppDatabase withHugeRate = document;
    withHugeRate.rememberedRates["acme||web"] = 1e20;
    const std::string valid = *DatabaseCodec::encode(document);
    AppDatabase backup = AppDatabase::fresh();
    backup.profile.businessName = "From the backup";

    const std::vector<Case> cases = {
        {"the valid text itself", [](const std::string& v) { return v; }, document},
        // Valid JSON is never unreadable: an unknown member is ignored whatever it holds.
        {"10^5-deep nesting in an unknown member",
         [](const std::string& v) {
             return withLeadingMember(v, "\"zz\": " + std::string(100000, '[') + std::string(100000, ']'));
         },
         document},
        {"1e400 in an unknown member",
         [](const std::string& v) { return withLeadingMember(v, "\"zz\": 1e400"); }, document},
        {"bad JSON in an unknown member",
         [](const std::string& v) { return withLeadingMember(v, "\"zz\": [1,]"); }, std::nullopt},
        {"an integer beyond 64 bits for a rate",
         [&](const std::string& v) { return replaced(v, "12.5", "100000000000000000000"); }, withHugeRate},
        {"1e400", [](const std::string& v) { return replaced(v, "12.5", "1e400"); }, std::nullopt},
        {"NaN", [](const std::string& v) { return replaced(v, "12.5", "NaN"); }, std::nullopt},
        // Of duplicate members the last wins, as in JavaScript's JSON.parse, and each must be valid.
        {"a duplicate key", [](const std::string& v) { return withLeadingMember(v, "\"schemaVersion\": 7"); },
         document},
        {"a duplicate list replaces the first",
         [](const std::string& v) { return withTrailingMember(v, "\"entries\": []"); }, withoutEntries},
        {"a duplicate key of the wrong type",
         [](const std::string& v) { return withLeadingMember(v, "\"schemaVersion\": \"1\""); }, std::nullopt},
        {"invalid UTF-8 in a text",
         [](const std::string& v) { return replaced(v, "Acme Studio", "Acme \xFF"); }, std::nullopt},
        {"invalid UTF-8 in an unknown member",
         [](const std::string& v) { return withLeadingMember(v, "\"zz\": \"\xC0\xAF\""); }, std::nullopt},
        // Editors add one; it carries no meaning in UTF-8.
        {"a byte-order mark", [](const std::string& v) { return "\xEF\xBB\xBF" + v; }, document},
        {"a byte-order mark after white space", [](const std::string& v) { return " \xEF\xBB\xBF" + v; },
         std::nullopt},
        {"trailing junk", [](const std::string& v) { return v + "\n}"; }, std::nullopt},
        {"a NUL byte after the document", [](const std::string& v) { return v + "\0"s; }, std::nullopt},
        {"200 MB of white space around the document",
         [](const std::string& v) { return std::string(100 << 20, ' ') + v + std::string(100 << 20, '\n'); },
         document},
        {"200 MB of white space alone", [](const std::string&) { return std::string(200 << 20, '\t'); },
         std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        support::TempDir dir;
        ASSERT_TRUE(LocalDatabaseStore(dir / "database.json").save(backup));
        fs::rename(dir / "database.json", dir / "database.json.bak");
        support::writeFile(dir / "database.json", c.bytes(valid));
        EXPECT_EQ(LocalDatabaseStore(dir / "database.json").load(), c.loads.value_or(backup));
    }
}

// What a save acknowledges, a load returns, however large: here a text of over 256 MiB.
TEST(HostileDatabase, ADocumentOver256MiBLoadsBackAsSaved) {
    support::TempDir dir;
    AppDatabase document = sample();
    document.entries[0].notes = std::string((256u << 20) + 4096, 'n');
    ASSERT_TRUE(LocalDatabaseStore(dir / "database.json").save(document));
    ASSERT_GT(fs::file_size(dir / "database.json"), 256u << 20);
    EXPECT_TRUE(LocalDatabaseStore(dir / "database.json").load() == document);
}
