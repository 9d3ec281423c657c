#include "records/text.h"

#include <gtest/gtest.h>

using namespace tallyloom;

TEST(Text, TrimSetsDifferOnlyInLineBreaks) {
    struct Case {
        std::string input;
        std::string spaces;
        std::string whiteSpace;
    };
    const Case cases[] = {
        {"  a b  ", "a b", "a b"},
        {"\t\u00A0\u3000x\u2009", "x", "x"},
        {"\nx\r\n", "\nx\r\n", "x"},
        {" \u2028 x \u0085", "\u2028 x \u0085", "x"},
        {"\v\fx", "\v\fx", "x"},
        {"", "", ""},
        {" \t ", "", ""},
        {"\u200Bx", "\u200Bx", "\u200Bx"}, // zero-width space is not a space separator
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::trimSpaces(c.input), c.spaces) << c.input;
        EXPECT_EQ(text::trimWhiteSpace(c.input), c.whiteSpace) << c.input;
    }
}

TEST(Text, CaseMappingIsFullAndLocaleIndependent) {
    struct Case {
        std::string input;
        std::string lower;
        std::string upper;
    };
    const Case cases[] = {
        {"Acme CO", "acme co", "ACME CO"},    {"Straße", "straße", "STRASSE"},
        {"İSTANBUL", "i̇stanbul", "İSTANBUL"}, {"ÉCOLE ﬁ", "école ﬁ", "ÉCOLE FI"},
        {"ΣΟΦΟΣ", "σοφος", "ΣΟΦΟΣ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(text::lowercased(c.input), c.lower) << c.input;
        EXPECT_EQ(text::uppercased(c.input), c.upper) << c.input;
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
        std::string input;
        std::vector<std::string> clusters;
    };
    const Case cases[] = {
        {"", {}},
        {"ab", {"a", "b"}},
        {"e\u0301x", {"e\u0301", "x"}},
        {"\"\u0301,", {"\"\u0301", ","}},
        {"\r\n", {"\r\n"}},
        {"👩‍💻!", {"👩‍💻", "!"}},
        {"🇩🇪🇫🇷", {"🇩🇪", "🇫🇷"}},
    };
    for (const Case& c : cases) {
        std::vector<std::string> got;
        for (std::string_view cluster : text::graphemeClusters(c.input)) {
            got.emplace_back(cluster);
        }
        EXPECT_EQ(got, c.clusters) << c.input;
    }
    EXPECT_EQ(text::graphemeBoundaries("e\u0301x"), (std::vector<std::size_t>{0, 3, 4}));
}
