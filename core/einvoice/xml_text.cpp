/*
 * Makes any byte string fit for XML text and attribute values. xmlEscaped walks through the input
 * one UTF-8 sequence at a time, using decode to validate each: markup characters become entities,
 * bytes that are not UTF-8 become a replacement character, and characters XML 1.0 cannot hold are
 * dropped.
 */
#include "einvoice/xml_text.h"

#include <cstdint>

namespace tallyloom {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The length of the well-formed UTF-8 sequence at the start of text and its code point, or 0.
std::size_t decode(std::string_view text, char32_t& codePoint) {
    auto byte = [&](std::size_t i) {
        return static_cast<std::uint8_t>(text[i]);
    };
    // Reads the first byte unconditionally, so text must not be empty; the caller's loop sees to
    // that.
    std::uint8_t lead = byte(0);
    if (lead < 0x80) {
        codePoint = lead;
        return 1;
    }
    std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 0;
    if (length == 0 || lead > 0xF4 || text.size() < length) {
        return 0;
    }
    // Keeps the payload bits of the lead byte: the mask is 0x1F for two bytes, 0x0F for three and
    // 0x07 for four.
    char32_t value = lead & (0x7F >> length);
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) {
            return 0;
        }
        value = (value << 6) | (byte(i) & 0x3F);
    }
    // Indexed by length. The bytes C0 AF decode to 0x2F, below the 0x80 that two bytes must reach,
    // and are refused.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        return 0; // overlong forms and surrogates are not UTF-8
    }
    codePoint = value;
    return length;
}

} // namespace

std::string xmlEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size() + text.size() / 8);
    while (!text.empty()) {
        char32_t c = 0;
        std::size_t length = decode(text, c);
        if (length == 0) {
            out += kReplacement;
            // Skips one byte only, so valid text right after a broken sequence survives: E2 82
            // followed by "A" gives two replacement characters and the "A".
            text.remove_prefix(1);
            continue;
        }
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        case '\r':
            out += "&#13;"; // a literal one would be read back as a line feed
            break;
        default:
            // Not even a character reference may name these in XML 1.0. The break leaves only the
            // switch, so the sequence is still consumed below.
            if ((c < 0x20 && c != '\t' && c != '\n') || c == 0xFFFE || c == 0xFFFF) {
                break;
            }
            out.append(text.substr(0, length));
        }
        text.remove_prefix(length);
    }
    return out;
}

} // namespace tallyloom
