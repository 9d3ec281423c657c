#pragma once

#include "einvoice/e_invoice.h"

#include <string>
#include <string_view>

namespace tallyloom {

// An address typed as free lines ("Kastanienallee 12↵10435 Berlin↵Deutschland"), taken apart
// the way e-invoices want it.
struct ParsedPostalAddress {
    EInvoiceAddress address;
    // A line that is a telephone number ("Tel. +49 30 1234567"), which is no part of the address.
    std::string phone;
};

// The last line names the country when it is an ISO 3166 code or a country's name in English,
// German, French, Spanish, Italian or Dutch; the last line that starts (or, in the British
// form, ends) with a postcode gives postcode and city; the lines before are the street lines.
// One line with commas counts as its comma-separated parts. Without a country line the
// country code stays empty.
ParsedPostalAddress parsePostalAddress(std::string_view text);

// The ISO 3166 code a VAT id's prefix stands for ("DE123…" is DE, Greece's "EL" is GR), or empty.
std::string countryOfVatId(std::string_view vatId);

} // namespace tallyloom
