#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom::testing {

// One word as pdftotext -bbox places it: page from 1, box in points from the top-left corner.
struct PdfWord {
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
    double yMax = 0;
    std::string text;
};

// A run of words on one line that reads as the phrase.
struct PdfPhrase {
    int page = 0;
    double xMin = 0;
    double yMin = 0;
    double xMax = 0;
};

struct PdfTextLayout {
    int pageCount = 0;
    double pageWidth = 0;
    double pageHeight = 0;
    std::vector<PdfWord> words;

    // Every place where the phrase's words follow one another on one line as a text of their own
    // (no word right before or after them), on the page or, for page 0, on any page.
    std::vector<PdfPhrase> find(std::string_view phrase, int page = 0) const;
    // The only place of the phrase; fails the current test when there is not exactly one.
    std::optional<PdfPhrase> only(std::string_view phrase, int page = 0) const;

private:
    bool hasNeighbour(const PdfWord& word, bool before) const;
};

// Runs a shell command; its standard output, or nothing when it failed.
std::optional<std::string> runCommand(const std::string& command);

// pdftotext -bbox of the file.
PdfTextLayout readPdfText(const std::filesystem::path& pdf);

void writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes);

} // namespace tallyloom::testing
