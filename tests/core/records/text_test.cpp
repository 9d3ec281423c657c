#include "records/text.h"

#include <gtest/gtest.h>

using namespace tallyloom;

TEST(Text, TrimSetsDifferOnlyInLineBreaks) {
    struct Case {
        const char* name;
        std::string input;
        std::string spaces;
        std::string whiteSpace;
    };
    const Case cases[] = {
        {"ASCII spaces", "  a b  ", "a b", "a b"},
        {"tab and Unicode space separators", "\t\u00A0\u3000x\u2009", "x", "x"},
        {"line feeds and CR LF", "\nx\r\n", "\nx\r\n", "x"},
        {"line separator and NEL", " \u2028 x \u0085", "\u2028 x \u0085", "x"},
        {"vertical tab and form feed", "\v\fx", "\v\fx", "x"},
        {"empty", "", "", ""},
        {"only spaces", " \t ", "", ""},
        {"zero-width space is not a space separator", "\u200Bx", "\u200Bx", "\u200Bx"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::trimSpaces(c.input), c.spaces);
        EXPECT_EQ(text::trimWhiteSpace(c.input), c.whiteSpace);
    }
}

TEST(Text, CaseMappingIsFullAndLocaleIndependent) {
    struct Case {
        const char* name;
        std::string input;
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {
        {"ASCII", "Acme CO", "acme co", "ACME CO"},
        {"sharp s grows", "Straße", "straße", "STRASSE"},
        {"dotted capital I without Turkish rules", "İSTANBUL", "i̇stanbul", "İSTANBUL"},
        {"accents and a ligature", "ÉCOLE ﬁ", "école ﬁ", "ÉCOLE FI"},
        {"Greek sigma", "ΣΟΦΟΣ", "σοφος", "ΣΟΦΟΣ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text::lowercased(c.input), c.lower);
        EXPECT_EQ(text::uppercased(c.input), c.upper);
    }
}

TEST(Text, InvalidUtf8ReadsAsReplacementCharacter) {
    const std::string bad = "a\xFF"
                            "b\xC3";
    EXPECT_FALSE(text::isValidUtf8(bad));
    EXPECT_TRUE(text::isValidUtf8("plain ✓"));
    EXPECT_EQ(text::sanitizedUtf8(bad), "a\uFFFD"
                                        "b\uFFFD");
    EXPECT_EQ(text::uppercased(bad), "A\uFFFD"
                                     "B\uFFFD");
    EXPECT_EQ(text::trimSpaces(" \xFF "), "\xFF");
    EXPECT_EQ(text::graphemeClusters(bad).size(), 4u);
    // Overlong encodings and surrogates are ill-formed too.
    EXPECT_FALSE(text::isValidUtf8("\xC0\xAF"));
    EXPECT_FALSE(text::isValidUtf8("\xED\xA0\x80"));
}

TEST(Text, GraphemeClustersJoinCombiningMarksAndEmojiSequences) {
    struct Case {
        const char* name;
        std::string input;
        std::vector<std::string> clusters;
    };
    const Case cases[] = {
        {"empty", "", {}},
        {"ASCII letters", "ab", {"a", "b"}},
        {"combining accent", "e\u0301x", {"e\u0301", "x"}},
        {"quote with a combining accent", "\"\u0301,", {"\"\u0301", ","}},
        {"CR LF is one character", "\r\n", {"\r\n"}},
        {"zero-width-joiner sequence", "👩‍💻!", {"👩‍💻", "!"}},
        {"flags", "🇩🇪🇫🇷", {"🇩🇪", "🇫🇷"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> got;
        for (std::string_view cluster : text::graphemeClusters(c.input)) {
            got.emplace_back(cluster);
        }
        EXPECT_EQ(got, c.clusters);
    }
    EXPECT_EQ(text::graphemeBoundaries("e\u0301x"), (std::vector<std::size_t>{0, 3, 4}));
}
