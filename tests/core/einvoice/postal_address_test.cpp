/*
 * Checks how a free-form postal address is split into street lines, postcode, city, country code
 * and phone, and how a country is read from a VAT number. The address cases sit in a table that
 * one loop feeds to parsePostalAddress, so another address form needs one more row and no new
 * assertions. In both tests a part that can't be found is expected as an empty string.
 */
#include "einvoice/postal_address.h"

#include <gtest/gtest.h>

namespace tallyloom {
namespace {

TEST(PostalAddress, FreeLinesBecomeStreetPostcodeCityAndCountry) {
    struct Case {
        const char* name;
        const char* text;
        // Filled by position: three street lines, postcode, city, country code. Four street lines
        // must fit in three places, so the "c/o Studio" row expects the third and fourth joined as
        // "Hinterhaus, 2. OG".
        EInvoiceAddress expected;
        // The number without its label: "Tel. +49 30 1234567" gives "+49 30 1234567", and that
        // line must not turn up among the street lines.
        const char* phone;
    };
    const Case cases[] = {
        {"German",
         "Kastanienallee 12\n10435 Berlin\nDeutschland",
         {"Kastanienallee 12", "", "", "10435", "Berlin", "DE"},
         ""},
        {"one line with commas",
         "14 boulevard Voltaire, 75011 Paris, France",
         {"14 boulevard Voltaire", "", "", "75011", "Paris", "FR"},
         ""},
        {"Dutch postcode of two parts",
         "Keizersgracht 123\n1015 CJ Amsterdam\nNederland",
         {"Keizersgracht 123", "", "", "1015 CJ", "Amsterdam", "NL"},
         ""},
        {"British postcode after the city",
         "221B Baker Street\nLondon NW1 6XE\nUnited Kingdom",
         {"221B Baker Street", "", "", "NW1 6XE", "London", "GB"},
         ""},
        {"Spanish name",
         "Calle Mayor 1\n28013 Madrid\nEspaña",
         {"Calle Mayor 1", "", "", "28013", "Madrid", "ES"},
         ""},
        {"leading zero kept",
         "Via Roma 10\n00184 Roma\nItalia",
         {"Via Roma 10", "", "", "00184", "Roma", "IT"},
         ""},
        {"country code line",
         "Rue Haute 1\n1000 Bruxelles\nBE",
         {"Rue Haute 1", "", "", "1000", "Bruxelles", "BE"},
         ""},
        {"French name of Germany, any case",
         "Hauptstr. 1\n80331 München\nALLEMAGNE",
         {"Hauptstr. 1", "", "", "80331", "München", "DE"},
         ""},
        {"country prefix of the postcode and no country line",
         "Musterweg 1\nD-12345 Musterstadt",
         {"Musterweg 1", "", "", "12345", "Musterstadt", ""},
         ""},
        {"telephone line taken out",
         "Kastanienallee 12\nTel. +49 30 1234567\n10435 Berlin\nGermany",
         {"Kastanienallee 12", "", "", "10435", "Berlin", "DE"},
         "+49 30 1234567"},
        {"more street lines than three",
         "c/o Studio\nHauptstraße 5\nHinterhaus\n2. OG\n10115 Berlin\nGermany",
         {"c/o Studio", "Hauptstraße 5", "Hinterhaus, 2. OG", "10115", "Berlin", "DE"},
         ""},
        {"no postcode: the last line is the city",
         "Marktplatz 1\nVaduz\nLiechtenstein",
         {"Marktplatz 1", "", "", "", "Vaduz", "LI"},
         ""},
        {"blank lines and spaces",
         "  \n Kastanienallee 12 \n\n 10435 Berlin \n",
         {"Kastanienallee 12", "", "", "10435", "Berlin", ""},
         ""},
        {"empty", "", {}, ""},
    };
    for (const Case& c : cases) {
        // The EXPECT checks below don't stop the loop, so the trace is what ties a failure to its
        // row.
        SCOPED_TRACE(c.name);
        ParsedPostalAddress parsed = parsePostalAddress(c.text);
        EXPECT_EQ(parsed.address.lineOne, c.expected.lineOne);
        EXPECT_EQ(parsed.address.lineTwo, c.expected.lineTwo);
        EXPECT_EQ(parsed.address.lineThree, c.expected.lineThree);
        EXPECT_EQ(parsed.address.postcode, c.expected.postcode);
        EXPECT_EQ(parsed.address.city, c.expected.city);
        EXPECT_EQ(parsed.address.countryCode, c.expected.countryCode);
        EXPECT_EQ(parsed.phone, c.phone);
    }
}

TEST(PostalAddress, CountryOfVatId) {
    EXPECT_EQ(countryOfVatId("DE123456789"), "DE");
    EXPECT_EQ(countryOfVatId(" FR40123456824"), "FR");
    // Greek VAT numbers start with EL, while the ISO country code is GR, so the prefix can't
    // simply be copied out.
    EXPECT_EQ(countryOfVatId("EL123456789"), "GR");
    EXPECT_EQ(countryOfVatId("123456789"), "");
    // Two leading letters are not enough; they must stand for a known country.
    EXPECT_EQ(countryOfVatId("XX1"), "");
    EXPECT_EQ(countryOfVatId(""), "");
}

} // namespace
} // namespace tallyloom
