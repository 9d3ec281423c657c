/*
 * Recognises a logo's picture format from its leading bytes and gives the matching file name. The
 * size limit is tested before any content, then the two fixed binary signatures, and only then the
 * XML prolog walk for SVG. The string views are narrowed in place, so nothing is copied.
 */
#include "records/logo_file.h"

namespace tallyloom {
namespace {

bool startsWith(std::string_view text, std::string_view prefix) {
    // substr shortens the count at the end of the text, so a text shorter than the prefix compares
    // unequal instead of failing.
    return text.substr(0, prefix.size()) == prefix;
}

void skipXmlSpace(std::string_view& text) {
    while (!text.empty() && (text[0] == ' ' || text[0] == '\t' || text[0] == '\r' || text[0] == '\n')) {
        text.remove_prefix(1);
    }
}

// Whether the first element of the XML text is <svg>, past its prolog.
bool isSvg(std::string_view text) {
    if (startsWith(text, "\xEF\xBB\xBF")) {
        text.remove_prefix(3);
    }
    while (true) {
        skipXmlSpace(text);
        std::string_view close;
        if (startsWith(text, "<?")) {
            close = "?>";
        } else if (startsWith(text, "<!--")) {
            // Has to be tested before "<!", which also matches a comment and would end it at the
            // first '>' inside it.
            close = "-->";
        } else if (startsWith(text, "<!")) {
            close = ">";
        } else {
            break;
        }
        const std::size_t end = text.find(close);
        if (end == std::string_view::npos) {
            return false;
        }
        text.remove_prefix(end + close.size());
    }
    // The length test protects text[4], the character after the name: "<svg>" passes, while
    // "<svgx>" is another element.
    if (!startsWith(text, "<svg") || text.size() < 5) {
        return false;
    }
    const char next = text[4];
    return next == ' ' || next == '>' || next == '\t' || next == '\r' || next == '\n' || next == '/';
}

} // namespace

std::optional<LogoKind> logoKind(std::string_view bytes) {
    if (bytes.empty() || bytes.size() > kMaxLogoBytes) {
        return std::nullopt;
    }
    if (startsWith(bytes, "\x89PNG\r\n\x1A\n")) {
        return LogoKind::png;
    }
    if (startsWith(bytes, "\xFF\xD8\xFF")) {
        return LogoKind::jpeg;
    }
    if (isSvg(bytes)) {
        return LogoKind::svg;
    }
    return std::nullopt;
}

std::string logoFileName(LogoKind kind) {
    switch (kind) {
    case LogoKind::png:
        return "logo.png";
    case LogoKind::jpeg:
        return "logo.jpg";
    case LogoKind::svg:
        break;
    }
    return "logo.svg";
}

} // namespace tallyloom
