#pragma once

#include "invoice_pdf/invoice_styles.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom::invoice_pdf {

struct DocumentInfo {
    std::string title;
    std::string author;
    std::string creator;
    // ISO 8601 with seconds and zone ("2025-03-14T09:30:00Z").
    std::string creationDate;
    // Written only when not empty.
    std::string subject{};
};

// One laid-out line of a text: its logical top and bottom in points from the text's top.
struct TextLine {
    double top;
    double bottom;
};

// A picture to draw from a file: a PNG or JPEG bitmap (a JPEG keeps its own bytes in the PDF) or an
// SVG drawing, which stays vector.
class PdfImage {
public:
    virtual ~PdfImage() = default;
    // The picture's own size; drawing scales it to a rectangle, so only the aspect counts.
    virtual double width() const = 0;
    virtual double height() const = 0;
};

struct ImageLoad {
    std::unique_ptr<PdfImage> image;
    std::string problem; // why there is no image, for the user
};

// A PDF written into memory, drawn in points from the top-left corner, with text laid out by
// Pango. Pages are implicit: drawing goes to the current page until endPage().
class PdfCanvas {
public:
    // Nothing when the PDF surface cannot be created. Texts use the preferred family where fontconfig
    // has it, else its "sans-serif".
    static std::unique_ptr<PdfCanvas> create(const DocumentInfo& info,
                                             const std::string& preferredFamily = "Inter",
                                             double pageWidth = kPageWidth, double pageHeight = kPageHeight);
    // A canvas that lays out and breaks pages as the PDF one does, measuring every text with the
    // same fonts, but draws nothing and writes no file: for checking the layout of many drafts
    // fast. Drawing calls only note where they would draw.
    static std::unique_ptr<PdfCanvas> createForLayout(const std::string& preferredFamily = "Inter",
                                                      double pageWidth = kPageWidth,
                                                      double pageHeight = kPageHeight);
    // Reads a PNG, JPEG or SVG file; a file that is missing, unreadable or of another kind gives a
    // problem instead.
    static ImageLoad loadImage(const std::filesystem::path& path);
    ~PdfCanvas();
    PdfCanvas(const PdfCanvas&) = delete;
    PdfCanvas& operator=(const PdfCanvas&) = delete;

    void fillRect(const Rect& rect, const Rgb& colour);
    void fillRoundedRect(const Rect& rect, double radius, const Rgb& colour);
    void strokeRoundedRect(const Rect& rect, double radius, const Rgb& colour, double lineWidth);
    void strokeLine(double x0, double y0, double x1, double y1, const Rgb& colour, double lineWidth);
    // One fill of all the rectangles (the modules of a QR code).
    void fillRects(const std::vector<Rect>& rects, const Rgb& colour);
    // The image scaled to fill the rectangle.
    void drawImage(const PdfImage& image, const Rect& rect);

    // Logical height of the text laid out at the width, line spacing included, at most 2000.
    double measureHeight(std::string_view text, const TextStyle& style, double width);
    // Draws from the rectangle's top, wrapping at its width; lines that would reach below its bottom
    // are left out.
    void drawText(std::string_view text, const TextStyle& style, const Rect& rect);
    // The same, drawn at the scale: laid out at the rectangle's width divided by it, so it fits the
    // rectangle.
    void drawText(std::string_view text, const TextStyle& style, const Rect& rect, double scale);

    // Every line of the text laid out at the width, however tall, for texts drawn a page at a time.
    std::vector<TextLine> lineExtents(std::string_view text, const TextStyle& style, double width);
    // Lines [first, last) of the text laid out at the width, the top of line `first` at y.
    void drawTextLines(std::string_view text, const TextStyle& style, double x, double y, double width,
                       std::size_t first, std::size_t last);

    // A one-line text (of a Paragraph::oneLineRight style) drawn when the page ends, at the one size
    // that every text of its column on the page fits its rectangle at: the column's figures then read
    // at one size, rather than the widest alone shrunk.
    void drawInColumn(std::size_t column, std::string_view text, const TextStyle& style, const Rect& rect);

    void endPage();
    // The document's bytes, or nothing when cairo reported an error at any point.
    std::optional<std::vector<std::uint8_t>> finish();

    // The pages ended so far.
    std::size_t pageCount() const;
    // The drawing calls whose rectangle or line was not finite or did not start on the page.
    std::size_t drawnOffPage() const;

    // The family that stands for the sans-serif interface font.
    const std::string& sansFamily() const { return sansFamily_; }

private:
    struct Impl;
    explicit PdfCanvas(std::unique_ptr<Impl> impl);
    static std::unique_ptr<PdfCanvas> withTextContext(std::unique_ptr<Impl> impl,
                                                      const std::string& preferredFamily);
    std::unique_ptr<Impl> impl_;
    std::string sansFamily_;
};

} // namespace tallyloom::invoice_pdf
