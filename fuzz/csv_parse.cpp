// parseRFC4180 on arbitrary bytes: total, deterministic, and faithful to what it was given.
#include "fuzz_support.h"
#include "harvest/harvest_csv.h"
#include "records/text.h"

#include <string>
#include <vector>

using namespace tallyloom;
using Rows = std::vector<std::vector<std::string>>;

namespace {

std::string normalizedLineEnds(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r') {
            out += '\n';
            if (i + 1 < text.size() && text[i + 1] == '\n') {
                ++i;
            }
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string joined(const Rows& rows) {
    std::string out;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r > 0) {
            out += '\n';
        }
        for (std::size_t f = 0; f < rows[r].size(); ++f) {
            if (f > 0) {
                out += ',';
            }
            out += rows[r][f];
        }
    }
    return out;
}

// Every field quoted, every row ended: the one form in which no row or field can vanish.
std::string quotedEverywhere(const Rows& rows) {
    std::string out;
    for (const auto& row : rows) {
        for (std::size_t f = 0; f < row.size(); ++f) {
            if (f > 0) {
                out += ',';
            }
            out += '"';
            for (char c : row[f]) {
                out += c;
                if (c == '"') {
                    out += '"';
                }
            }
            out += '"';
        }
        out += '\n';
    }
    return out;
}

// A quote next to a combining mark or a prepended character is ordinary text to the reader, so
// quoting such a field cannot protect it; the re-parse check leaves fields out whose quotes, or
// whose ends (where the added quotes go), touch a non-ASCII byte.
bool quotesStandAlone(const Rows& rows) {
    auto nonAscii = [](char c) {
        return static_cast<unsigned char>(c) >= 0x80;
    };
    for (const auto& row : rows) {
        for (const auto& field : row) {
            if (!field.empty() && (nonAscii(field.front()) || nonAscii(field.back()))) {
                return false;
            }
            for (std::size_t i = 0; i < field.size(); ++i) {
                if (field[i] == '"' &&
                    ((i > 0 && nonAscii(field[i - 1])) || (i + 1 < field.size() && nonAscii(field[i + 1])))) {
                    return false;
                }
            }
        }
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    Rows rows = HarvestCSV::parseRFC4180(text);
    TALLYLOOM_FUZZ_CHECK(rows == HarvestCSV::parseRFC4180(text), "same input, different rows");

    std::size_t fieldBytes = 0;
    for (const auto& row : rows) {
        TALLYLOOM_FUZZ_CHECK(!row.empty(), "a row without fields");
        for (const auto& field : row) {
            TALLYLOOM_FUZZ_CHECK(field.find('\r') == std::string::npos, "carriage return survived");
            fieldBytes += field.size();
        }
    }
    if (!text::isValidUtf8(text)) {
        return 0;
    }
    TALLYLOOM_FUZZ_CHECK(fieldBytes <= text.size(), "fields hold more than the input");

    std::string normalized = normalizedLineEnds(text);
    if (normalized.find('"') == std::string::npos) {
        // Without quotes, the rows are exactly the text cut at commas and line feeds.
        std::string expected = normalized;
        if (!expected.empty() && expected.back() == '\n') {
            expected.pop_back();
        }
        TALLYLOOM_FUZZ_CHECK(joined(rows) == expected, expected);
    }
    if (quotesStandAlone(rows)) {
        Rows again = HarvestCSV::parseRFC4180(quotedEverywhere(rows));
        TALLYLOOM_FUZZ_CHECK(again == rows, "quoting every field changed the rows");
    }
    return 0;
}
