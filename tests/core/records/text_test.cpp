/*
 * Checks the Unicode text helpers against fixed examples and, where they take shortcuts, against
 * ICU. The tables cover trimming, case mapping, ill-formed UTF-8 and the splitting of text into
 * user-visible characters. The exhaustive tests walk all code points, or a large set of short byte
 * sequences, and stop at the first disagreement, so one mistake gives one message instead of a
 * flood.
 */
#include "records/text.h"

#include <gtest/gtest.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>

using namespace tallyloom;

// Both functions remove tabs and Unicode space separators at the two ends; trimWhiteSpace also
// removes line breaks. In the row with U+2028, trimSpaces takes the first space, stops at the
// separator and so keeps the space behind it.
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

// A mapping may change the number of characters: ß becomes SS, the ligature becomes FI, and İ
// becomes i followed by a combining dot. The result can also depend on position, as the last sigma
// of a word has its own lower-case form.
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
    // 0xFF can't occur in UTF-8, and 0xC3 starts a two-byte character that never ends. The literal
    // is split because b is a hexadecimal digit and would join the escape.
    const std::string bad = "a\xFF"
                            "b\xC3";
    EXPECT_FALSE(text::isValidUtf8(bad));
    EXPECT_TRUE(text::isValidUtf8("plain ✓"));
    EXPECT_EQ(text::sanitizedUtf8(bad), "a\uFFFD"
                                        "b\uFFFD");
    EXPECT_EQ(text::uppercased(bad), "A\uFFFD"
                                     "B\uFFFD");
    // Unlike the case functions, trimming hands back the bytes it keeps unchanged, so the bad byte
    // is not replaced.
    EXPECT_EQ(text::trimSpaces(" \xFF "), "\xFF");
    // Each bad byte is a cluster of its own beside a and b.
    EXPECT_EQ(text::graphemeClusters(bad).size(), 4u);
    // Overlong encodings and surrogates are ill-formed too.
    EXPECT_FALSE(text::isValidUtf8("\xC0\xAF"));
    // These three bytes would decode to U+D800, the first surrogate.
    EXPECT_FALSE(text::isValidUtf8("\xED\xA0\x80"));
}

// isSpace skips ICU outside the places space separators live; ICU still agrees on every code point.
TEST(Text, SpacesAgreeWithIcuOnEveryCodePoint) {
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        // ICU classes the tab as a control character, so it is added to the separators by hand.
        const bool icu = c == U'\t' || u_charType(static_cast<UChar32>(c)) == U_SPACE_SEPARATOR;
        if (text::isSpace(c) != icu) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c);
            break;
        }
    }
}

// Trimming skips decoding where no space can begin; every code point at either end still
// goes exactly when it is a space (or white space).
TEST(Text, TrimmingAgreesWithThePropertiesOnEveryCodePoint) {
    for (char32_t c = 1; c <= 0x10FFFF; ++c) {
        // Surrogates have no UTF-8 form, so they can't be put into a text.
        if (c >= 0xD800 && c <= 0xDFFF) {
            continue;
        }
        std::string one;
        text::appendUtf8(one, c);
        // The code point stands at both ends because the two ends are trimmed by separate scans,
        // and either could be wrong alone.
        const std::string framed = one + "x" + one;
        const std::string_view spaces = text::trimSpaces(framed);
        const std::string_view white = text::trimWhiteSpace(framed);
        // The first two tests compare trimming with the property. The last two accept nothing but
        // a full trim or an untouched text, which catches a character removed at one end only.
        if ((spaces == "x") != text::isSpace(c) || (white == "x") != text::isWhiteSpace(c) ||
            (spaces != "x" && spaces != framed) || (white != "x" && white != framed)) {
            ADD_FAILURE() << "U+" << std::hex << static_cast<std::uint32_t>(c);
            break;
        }
    }
}

// The validator takes its own fast path; ICU's decoder is the judge of every short sequence,
// at the start, in the middle and at the end of a text, and after a run of ASCII.
TEST(Text, Utf8ValidatorAgreesWithIcu) {
    auto icuValid = [](std::string_view s) {
        const auto* bytes = reinterpret_cast<const uint8_t*>(s.data());
        int32_t i = 0;
        while (i < static_cast<int32_t>(s.size())) {
            UChar32 c;
            // U8_NEXT moves the index past what it read and gives a negative value for an
            // ill-formed sequence.
            U8_NEXT(bytes, i, static_cast<int32_t>(s.size()), c);
            if (c < 0) {
                return false;
            }
        }
        return true;
    };
    // The frames put the sequence alone, between letters, after 17 ASCII bytes and before 16, so
    // it is met both inside and outside a long ASCII run.
    const std::string frames[][2] = {
        {"", ""}, {"a", "b"}, {"0123456789abcdefg", ""}, {"", "0123456789abcdef"}};
    auto check = [&](std::string_view sequence) {
        for (const auto& frame : frames) {
            const std::string text = frame[0] + std::string(sequence) + frame[1];
            if (text::isValidUtf8(text) != icuValid(text)) {
                ADD_FAILURE() << "disagree on " << ::testing::PrintToString(text);
                return false;
            }
        }
        return true;
    };
    // Third and fourth bytes come from this list of values on or near the bounds in the UTF-8
    // rules, for example 0x9F and 0xA0, which divide the second bytes allowed after 0xE0 and 0xED.
    // Four-byte tries stay at 16 * 256 * 20 * 20, about 1.6 million, instead of 268 million.
    const unsigned char edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0,
                                   0xC1, 0xC2, 0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5, 0xFF};
    for (int a = 0x80; a <= 0xFF; ++a) {
        for (int b = 0; b <= 0xFF; ++b) {
            const char two[] = {static_cast<char>(a), static_cast<char>(b)};
            // The length is passed because a byte may be zero, which would end a C string. ASSERT
            // leaves the whole test at the first disagreement.
            ASSERT_TRUE(check(std::string_view(two, 2)));
            // A lead byte below 0xE0 never starts a character of three bytes, so longer sequences
            // would add nothing new; the same holds below for four bytes and 0xF0.
            if (a < 0xE0) {
                continue;
            }
            for (unsigned char c : edges) {
                const char three[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c)};
                ASSERT_TRUE(check(std::string_view(three, 3)));
                if (a < 0xF0) {
                    continue;
                }
                for (unsigned char d : edges) {
                    const char four[] = {static_cast<char>(a), static_cast<char>(b), static_cast<char>(c),
                                         static_cast<char>(d)};
                    ASSERT_TRUE(check(std::string_view(four, 4)));
                }
            }
        }
    }
}

// A cluster is what a reader sees as one character, however many code points it has. Flags are the
// odd case: the four regional indicators must pair up from the left into two flags.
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
    // Boundaries are byte offsets and include both the start and the end: e takes one byte and the
    // accent two, so x begins at 3 and the text ends at 4.
    EXPECT_EQ(text::graphemeBoundaries("e\u0301x"), (std::vector<std::size_t>{0, 3, 4}));
}
