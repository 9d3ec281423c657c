#pragma once

#include "records/instant.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

// The name Factur-X and ZUGFeRD readers look for, and the profile written here.
inline constexpr std::string_view kFacturXFileName = "factur-x.xml";
inline constexpr std::string_view kFacturXConformanceLevel = "EN 16931";

struct FacturXPDFResult {
    std::optional<std::vector<std::uint8_t>> bytes;
    std::string error; // why there are no bytes
};

// Turns the renderer's PDF into a PDF/A-3b Factur-X invoice: the XML embedded as factur-x.xml
// with AFRelationship /Alternative (the value Factur-X 1.07 sets for the profiles that carry
// the full invoice, BASIC and up; MINIMUM and BASIC WL use /Data) and listed in the catalog's
// /AF, XMP metadata that repeats the document information and declares PDF/A-3 conformance B and
// the Factur-X extension schema (INVOICE, factur-x.xml, version 1.0, EN 16931), an sRGB output
// intent and a document ID. The document's dates become `when`, so the information dictionary
// and the XMP packet agree to the second. Every object is changed through qpdf; no byte of the
// renderer's output is patched by hand.
FacturXPDFResult attachFacturX(const std::vector<std::uint8_t>& pdf, std::string_view xml, Instant when);

} // namespace tallyloom
