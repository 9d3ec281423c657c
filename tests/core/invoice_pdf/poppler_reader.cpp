/*
 * Reads a PDF's words and their positions back through poppler's pdftotext, so that tests can
 * check where text landed. readPdfText runs the tool through runCommand, picks the page and word
 * elements out of its output line by line and fills a PdfTextLayout. The queries then work on that
 * word list alone: find matches a phrase word by word and uses hasNeighbour to reject matches
 * inside a longer text, and only insists on a single match. Numbers that cannot be read become
 * NaN, which fails the position comparisons instead of passing as 0.
 */
#include "poppler_reader.h"

#include "records/number_text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace tallyloom::testing {
namespace {

std::string unescapeHtml(std::string s) {
    const std::pair<std::string_view, std::string_view> entities[] = {
        {"&lt;", "<"}, {"&gt;", ">"}, {"&quot;", "\""}, {"&#39;", "'"}, {"&apos;", "'"}, {"&amp;", "&"}};
    // The ampersand comes last, so that "&amp;lt;" ends as the text "&lt;" and is not decoded
    // twice into "<".
    for (const auto& [from, to] : entities) {
        for (std::size_t pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
            s.replace(pos, from.size(), to);
        }
    }
    return s;
}

// pdftotext writes C-locale numbers; std::stod would follow a German locale.
double number(const std::string& text) {
    return numbers::readCDouble(text).value_or(std::nan(""));
}

double attribute(const std::string& line, const std::string& name) {
    // The leading space and the =" after the name make the whole attribute name match, not the
    // tail of a longer one.
    std::string key = " " + name + "=\"";
    std::size_t start = line.find(key);
    if (start == std::string::npos) {
        return std::nan("");
    }
    start += key.size();
    return number(line.substr(start, line.find('"', start) - start));
}

std::vector<std::string> splitWords(std::string_view phrase) {
    std::vector<std::string> out;
    std::istringstream in{std::string(phrase)};
    for (std::string word; in >> word;) {
        out.push_back(word);
    }
    return out;
}

} // namespace

std::optional<std::string> runCommand(const std::string& command) {
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        return std::nullopt;
    }
    std::string out;
    char buffer[4096];
    // The pipe is drained before pclose, since a command with much output would otherwise block or
    // be cut off.
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        out.append(buffer, n);
    }
    int status = pclose(pipe);
    // Any status but a clean exit with 0 discards the output already read.
    if (status != 0) {
        return std::nullopt;
    }
    return out;
}

PdfTextLayout readPdfText(const std::filesystem::path& pdf) {
    PdfTextLayout layout;
    // Error messages are merged into the output; lines without a page or word element are skipped
    // below.
    std::optional<std::string> html = runCommand("pdftotext -bbox '" + pdf.string() + "' - 2>&1");
    EXPECT_TRUE(html.has_value()) << "pdftotext failed on " << pdf;
    if (!html) {
        return layout;
    }
    std::istringstream lines(*html);
    for (std::string line; std::getline(lines, line);) {
        if (line.find("<page ") != std::string::npos) {
            // Words take the count reached so far as their page, which works because a page's
            // element comes before its words. Width and height end up as those of the last page.
            ++layout.pageCount;
            layout.pageWidth = attribute(line, "width");
            layout.pageHeight = attribute(line, "height");
        } else if (std::size_t open = line.find("<word "); open != std::string::npos) {
            std::size_t start = line.find('>', open) + 1;
            std::size_t end = line.find("</word>", start);
            layout.words.push_back({layout.pageCount, attribute(line, "xMin"), attribute(line, "yMin"),
                                    attribute(line, "xMax"), attribute(line, "yMax"),
                                    unescapeHtml(line.substr(start, end - start))});
        }
    }
    return layout;
}

bool PdfTextLayout::hasNeighbour(const PdfWord& word, bool before) const {
    // Words of one text sit a space apart (at most about 4.5 points at 18 points); neighbouring
    // columns are 6 points apart or more.
    constexpr double kWordGap = 5;
    for (const PdfWord& other : words) {
        // The word itself is skipped by address, so callers pass an element of words, not a copy.
        if (other.page != word.page || std::abs(other.yMin - word.yMin) >= 0.5 || &other == &word) {
            continue;
        }
        double gap = before ? word.xMin - other.xMax : other.xMin - word.xMax;
        // The small negative bound lets boxes that touch count despite rounding. A word ending at
        // 100 has a neighbour starting at 103, but not one at 106.
        if (gap >= -0.01 && gap < kWordGap) {
            return true;
        }
    }
    return false;
}

std::vector<PdfPhrase> PdfTextLayout::find(std::string_view phrase, int page) const {
    std::vector<std::string> wanted = splitWords(phrase);
    std::vector<PdfPhrase> out;
    // Without this, a blank phrase would make the index of the last word below run before the
    // first.
    if (wanted.empty()) {
        return out;
    }
    // Adding on the left avoids an unsigned wrap when the page holds fewer words than the phrase.
    for (std::size_t i = 0; i + wanted.size() <= words.size(); ++i) {
        const PdfWord& first = words[i];
        const PdfWord& last = words[i + wanted.size() - 1];
        if (page != 0 && first.page != page) {
            continue;
        }
        bool match = true;
        for (std::size_t k = 0; k < wanted.size() && match; ++k) {
            const PdfWord& w = words[i + k];
            match = w.text == wanted[k] && w.page == first.page && std::abs(w.yMin - first.yMin) < 0.5;
        }
        // Searching for "Website" therefore skips the one in "Website — Design", where the dash
        // follows a space later.
        if (match && !hasNeighbour(first, true) && !hasNeighbour(last, false)) {
            out.push_back({first.page, first.xMin, first.yMin, last.xMax});
        }
    }
    return out;
}

std::optional<PdfPhrase> PdfTextLayout::only(std::string_view phrase, int page) const {
    std::vector<PdfPhrase> found = find(phrase, page);
    EXPECT_EQ(found.size(), 1u) << "occurrences of \"" << phrase << "\" on page " << page;
    // The failure above does not stop the caller, so it must check the result before using it.
    if (found.size() != 1) {
        return std::nullopt;
    }
    return found.front();
}

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

} // namespace tallyloom::testing
