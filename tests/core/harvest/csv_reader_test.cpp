/*
 * Pins down how HarvestCSV::parseRFC4180 turns raw bytes into rows of fields. Two tables cover
 * quoting, line endings and separators that carry combining marks, and a further test covers
 * invalid UTF-8. The last test compares the reader with referenceParse, a plain second reader kept
 * here, on random text. A change to a reading rule therefore has to be made in the tables and in
 * referenceParse alike.
 */
#include "harvest/harvest_csv.h"
#include "records/text.h"

#include <gtest/gtest.h>
#include <random>

namespace tallyloom {
namespace {

using Rows = std::vector<std::vector<std::string>>;

struct ReaderCase {
    std::string name;
    std::string input;
    Rows expected;
};

// A quote opens quoting only at the start of a field. In "a"b"c" the second quote closes, b is
// added as plain text, and the later quotes find a field that is no longer empty, so they stay as
// text: ab"c". A row also needs some content or a line end to exist, which is why a lone "" gives
// no row while a blank line gives one empty field.
TEST(CsvReader, QuotingAndLineEndings) {
    const std::vector<ReaderCase> cases{
        {"empty text", "", {}},
        {"two rows", "a,b\nc,d", {{"a", "b"}, {"c", "d"}}},
        {"trailing line feed adds no row", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"blank line is one empty field", "a\n\nb", {{"a"}, {""}, {"b"}}},
        {"trailing comma", "a,", {{"a", ""}}},
        {"lone comma", ",", {{"", ""}}},
        {"doubled quotes", "\"x, \"\"y\"\"\"", {{"x, \"y\""}}},
        {"quoted line feed", "\"a\nb\",c", {{"a\nb", "c"}}},
        {"quoted CRLF becomes LF", "\"a\r\nb\"", {{"a\nb"}}},
        {"quoted lone CR becomes LF", "\"a\rb\"", {{"a\nb"}}},
        {"CRLF rows", "a,b\r\nc\r\n", {{"a", "b"}, {"c"}}},
        {"lone CR ends a row", "a\rb", {{"a"}, {"b"}}},
        {"CR CR LF is a blank row", "a\r\r\nb", {{"a"}, {""}, {"b"}}},
        {"quote inside unquoted field", "ab\"c", {{"ab\"c"}}},
        {"text after closing quote", "\"ab\"cd", {{"abcd"}}},
        {"quote after closing quote is literal", "\"a\"b\"c\"", {{"ab\"c\""}}},
        {"space defeats quoting", " \"a,b\"", {{" \"a", "b\""}}},
        {"unterminated quote runs to the end", "\"abc\ndef", {{"abc\ndef"}}},
        {"unterminated quote keeps commas", "x,\"a,b", {{"x", "a,b"}}},
        {"empty quoted field alone", "\"\"", {}},
        {"empty quoted field after a row", "x\n\"\"", {{"x"}}},
        {"empty quoted field in a row", "a,\"\"", {{"a", ""}}},
        {"quote as last character closes", "\"a\"", {{"a"}}},
        {"surrounding spaces kept", " a , b ", {{" a ", " b "}}},
        {"byte-order mark kept", "\xEF\xBB\xBFh,i", {{"\xEF\xBB\xBFh", "i"}}},
        {"ragged rows", "a,b,c\nd\n", {{"a", "b", "c"}, {"d"}}},
        {"non-ASCII text",
         "Caf\xC3\xA9,\xE2\x84\x96"
         "3",
         {{"Caf\xC3\xA9", "\xE2\x84\x96"
                          "3"}}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HarvestCSV::parseRFC4180(c.input), c.expected);
    }
}

TEST(CsvReader, SpecialCharactersJoinedToMarksAreText) {
    const std::string acute = "\xCC\x81";           // U+0301 combining acute accent (Extend)
    const std::string prepend = "\xD8\x80";         // U+0600 Arabic number sign (Prepend)
    const std::string spacingMark = "\xE0\xA4\x83"; // U+0903 Devanagari sign visarga (SpacingMark)
    // A comma or quote has its special meaning only when it is a whole grapheme cluster. In "a""
    // plus accent, the last quote belongs to the accent's cluster, so the quote before it closes
    // the field instead of forming a doubled quote, and the following comma separates. A line feed
    // never joins a neighbouring mark, so it ends the row in both line feed cases.
    const std::vector<ReaderCase> cases{
        {"comma with following mark", "a," + acute + "b", {{"a," + acute + "b"}}},
        {"comma after prepend mark", "a" + prepend + ",b", {{"a" + prepend + ",b"}}},
        {"comma with spacing mark", "a," + spacingMark, {{"a," + spacingMark}}},
        {"opening quote with mark", "\"" + acute + "a,b", {{"\"" + acute + "a", "b"}}},
        {"closing quote with mark stays inside", "\"a\"" + acute + ",b\"", {{"a\"" + acute + ",b"}}},
        {"second of a doubled quote with mark closes", "\"a\"\"" + acute + ",b", {{"a\"" + acute, "b"}}},
        {"mark after line feed starts the next row", "a\n" + acute + "b", {{"a"}, {acute + "b"}}},
        {"prepend before line feed still ends the row", "a" + prepend + "\nb", {{"a" + prepend}, {"b"}}},
    };
    for (const ReaderCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(HarvestCSV::parseRFC4180(c.input), c.expected);
    }
}

TEST(CsvReader, InvalidUtf8ReadsAsReplacementCharacter) {
    const std::string fffd = "\xEF\xBF\xBD";
    // C3 opens a two-byte sequence that the quote can't complete, so only C3 is replaced and the
    // quote still closes the field. ED A0 80 would encode a surrogate, which UTF-8 forbids, and
    // gives three replacement characters, one for each byte.
    EXPECT_EQ(HarvestCSV::parseRFC4180("a\xFF,\"b\xC3\"\n\xED\xA0\x80"),
              (Rows{{"a" + fffd, "b" + fffd}, {fffd + fffd + fffd}}));
    // A lead byte at the very end, and one just before a quote, neither swallows the quote.
    EXPECT_EQ(HarvestCSV::parseRFC4180("\"x\xE2\",y\xE2"), (Rows{{"x" + fffd, "y" + fffd}}));
}

// The reader's rules applied literally, one grapheme cluster at a time.
Rows referenceParse(std::string_view raw) {
    std::string text = text::sanitizedUtf8(raw);
    // Line ends are unified before the split into clusters, because CR LF forms a single cluster
    // that would not equal "\n" below.
    std::string normal;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            normal.push_back('\n');
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            normal.push_back(text[i]);
        }
    }
    // These are views, so the text they point into has to stay alive and unchanged until the loop
    // ends.
    std::vector<std::string_view> chars = text::graphemeClusters(normal);
    Rows rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    for (std::size_t i = 0; i < chars.size(); ++i) {
        std::string_view c = chars[i];
        if (quoted) {
            // The pair has to be tested before the single quote; otherwise the first half of a
            // doubled quote would close the field.
            if (c == "\"" && i + 1 < chars.size() && chars[i + 1] == "\"") {
                field += '"';
                ++i;
            } else if (c == "\"") {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == "\"" && field.empty()) {
            quoted = true;
        } else if (c == ",") {
            row.push_back(std::move(field));
            // A moved-from string has an unspecified value, and the next field must start empty,
            // both for its text and for the test that lets a quote open it.
            field.clear();
        } else if (c == "\n") {
            row.push_back(std::move(field));
            field.clear();
            rows.push_back(std::move(row));
            row.clear();
        } else {
            field += c;
        }
    }
    // Adds the last row when no line feed ended it. For "a," the field is empty but the row
    // already holds "a", so the result is {"a", ""}; after a final line feed both are empty and
    // nothing is added.
    if (!field.empty() || !row.empty()) {
        row.push_back(std::move(field));
        rows.push_back(std::move(row));
    }
    return rows;
}

TEST(CsvReader, AgreesWithClusterByClusterReadingOnRandomText) {
    // Quotes and commas are listed twice to be drawn twice as often. Neighbouring pieces can also
    // combine, such as a CR followed by a line feed, or a mark attaching to a comma.
    const std::vector<std::string> pieces{"\"",
                                          "\"",
                                          ",",
                                          ",",
                                          "\n",
                                          "\r",
                                          "a",
                                          " ",
                                          "\xCC\x81",
                                          "\xD8\x80",
                                          "\xE2\x80\x8D",
                                          "\xE0\xA4\x83",
                                          "\xC3\xA9",
                                          "\xFF",
                                          "\xE2",
                                          "\xF0\x9F\x91\x8D",
                                          "\xEF\xBB\xBF"};
    std::mt19937 random(20240205);
    std::uniform_int_distribution<std::size_t> pick(0, pieces.size() - 1);
    // Counts pieces, not bytes; zero gives the empty input.
    std::uniform_int_distribution<int> length(0, 24);
    for (int round = 0; round < 4000; ++round) {
        std::string input;
        for (int n = length(random); n > 0; --n) {
            input += pieces[pick(random)];
        }
        ASSERT_EQ(HarvestCSV::parseRFC4180(input), referenceParse(input)) << "input: " << input;
    }
}

} // namespace
} // namespace tallyloom
