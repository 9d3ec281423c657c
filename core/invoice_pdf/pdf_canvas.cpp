#include "invoice_pdf/pdf_canvas.h"

#include "invoice_pdf/pdf_compaction.h"

#include "records/text.h"

#include <array>
#include <cairo-pdf.h>
#include <cairo.h>
#include <cmath>
#include <fstream>
#include <gdk-pixbuf/gdk-pixbuf.h>
#include <hb-ot.h>
#include <librsvg/rsvg.h>
#include <mutex>
#include <pango/pangocairo.h>
#include <strings.h>
#include <unicode/translit.h>
#include <unicode/unistr.h>
#include <unordered_map>

namespace tallyloom::invoice_pdf {
namespace {

constexpr double kMaxMeasuredHeight = 2000;
constexpr char kGenericSans[] = "sans-serif";
// Pango measures in units of 1/1024 point; a tolerance of one unit keeps a line whose bottom sits
// exactly on the rectangle's edge.
constexpr int kFitTolerance = 1;

cairo_status_t appendBytes(void* closure, const unsigned char* data, unsigned int length) {
    auto* sink = static_cast<std::vector<std::uint8_t>*>(closure);
    try {
        sink->insert(sink->end(), data, data + length);
    } catch (...) {
        return CAIRO_STATUS_WRITE_ERROR;
    }
    return CAIRO_STATUS_SUCCESS;
}

// Pango rejects ill-formed UTF-8 and NUL bytes with a warning, and Cairo puts the whole surface in an
// error state for such metadata and for a noncharacter (U+FDD0..U+FDEF, U+xFFFE, U+xFFFF) in any
// text; U+FFFD stands in for them instead. Control characters other than tab and line feed would be
// drawn as boxes of hex digits, which also become their text: they are left out, and a carriage
// return (alone or before a line feed) is the line break it means.
std::string wellFormed(std::string_view s) {
    const std::string valid = text::isValidUtf8(s) ? std::string(s) : text::sanitizedUtf8(s);
    std::string out;
    out.reserve(valid.size());
    for (std::size_t pos = 0; pos < valid.size();) {
        const std::size_t start = pos;
        const char32_t c = text::decodeUtf8(valid, pos);
        if (c == '\r') {
            if (pos >= valid.size() || valid[pos] != '\n') {
                out.push_back('\n');
            }
        } else if ((c < 0x20 && c != '\t' && c != '\n') || (c >= 0x7F && c <= 0x9F)) {
            continue;
        } else if ((c >= 0xFDD0 && c <= 0xFDEF) || (c & 0xFFFE) == 0xFFFE) {
            out += "\xEF\xBF\xBD";
        } else {
            out.append(valid, start, pos - start);
        }
    }
    return out;
}

std::string chooseSansFamily(PangoFontMap* map, const std::string& preferred) {
    PangoFontFamily** families = nullptr;
    int count = 0;
    pango_font_map_list_families(map, &families, &count);
    bool found = false;
    for (int i = 0; i < count && !found; ++i) {
        found = strcasecmp(pango_font_family_get_name(families[i]), preferred.c_str()) == 0;
    }
    g_free(families);
    return found ? preferred : kGenericSans;
}

void setColour(cairo_t* cr, const Rgb& colour) {
    cairo_set_source_rgb(cr, colour.r, colour.g, colour.b);
}

void roundedRectPath(cairo_t* cr, const Rect& r, double radius) {
    double rad = std::min(radius, std::min(r.width, r.height) / 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, r.x + r.width - rad, r.y + rad, rad, -M_PI / 2, 0);
    cairo_arc(cr, r.x + r.width - rad, r.y + r.height - rad, rad, 0, M_PI / 2);
    cairo_arc(cr, r.x + rad, r.y + r.height - rad, rad, M_PI / 2, M_PI);
    cairo_arc(cr, r.x + rad, r.y + rad, rad, M_PI, 3 * M_PI / 2);
    cairo_close_path(cr);
}

int toPango(double points) {
    return static_cast<int>(std::lround(points * PANGO_SCALE));
}

bool isColourFont(PangoFont* font) {
    hb_font_t* hb = font != nullptr ? pango_font_get_hb_font(font) : nullptr;
    if (hb == nullptr) {
        return false;
    }
    hb_face_t* face = hb_font_get_face(hb);
    return hb_ot_color_has_png(face) || hb_ot_color_has_svg(face) || hb_ot_color_has_layers(face);
}

// The colour glyph images of one document, one per distinct run of glyphs. Cairo writes a surface
// it has seen before as a reference to the same image object, so an emoji that occurs a thousand
// times is embedded once.
class ColourImages {
public:
    ColourImages() = default;
    ColourImages(const ColourImages&) = delete;
    ColourImages& operator=(const ColourImages&) = delete;
    ~ColourImages() {
        for (auto& [key, image] : images_) {
            cairo_surface_destroy(image);
        }
    }

    // The run drawn at the scale onto a transparent image, its logical top at the image's top.
    cairo_surface_t* image(PangoFont* font, const PangoGlyphString* glyphs, const PangoRectangle& logical,
                           double scale) {
        // By the font's description, not its address: a font freed with its layouts may leave its
        // address to another.
        PangoFontDescription* description = pango_font_describe_with_absolute_size(font);
        char* name = pango_font_description_to_string(description);
        std::string key(name);
        g_free(name);
        pango_font_description_free(description);
        key.push_back('\0');
        for (int i = 0; i < glyphs->num_glyphs; ++i) {
            const PangoGlyphInfo& g = glyphs->glyphs[i];
            const int parts[] = {static_cast<int>(g.glyph), g.geometry.width, g.geometry.x_offset,
                                 g.geometry.y_offset};
            key.append(reinterpret_cast<const char*>(parts), sizeof parts);
        }
        auto [it, added] = images_.try_emplace(std::move(key), nullptr);
        if (!added) {
            return it->second;
        }
        double top = static_cast<double>(logical.y) / PANGO_SCALE;
        double width = static_cast<double>(logical.width) / PANGO_SCALE;
        double height = static_cast<double>(logical.height) / PANGO_SCALE;
        int pixelsWide = static_cast<int>(std::ceil(width * scale)) + 2;
        int pixelsHigh = static_cast<int>(std::ceil(height * scale)) + 2;
        cairo_surface_t* image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, pixelsWide, pixelsHigh);
        cairo_t* ic = cairo_create(image);
        cairo_scale(ic, scale, scale);
        cairo_move_to(ic, 0, -top);
        pango_cairo_show_glyph_string(ic, font, const_cast<PangoGlyphString*>(glyphs));
        cairo_destroy(ic);
        it->second = image;
        return image;
    }

private:
    std::unordered_map<std::string, cairo_surface_t*> images_;
};

// Cairo writes colour glyphs (emoji) into a PDF as bitmaps at one pixel a point and without their text.
// They are drawn here as 300 dpi images instead, and their characters go into the text layer on one
// all but transparent glyph of the plain font, so that search and copy find them.
void drawColourRun(cairo_t* cr, ColourImages& images, PangoLayout* layout, PangoGlyphItem* run, double x,
                   double baseline) {
    constexpr double kImageScale = 300.0 / 72;
    PangoFont* font = run->item->analysis.font;
    PangoRectangle logical;
    pango_glyph_string_extents(run->glyphs, font, nullptr, &logical);
    double top = static_cast<double>(logical.y) / PANGO_SCALE;
    cairo_surface_t* image = images.image(font, run->glyphs, logical, kImageScale);

    cairo_save(cr);
    cairo_translate(cr, x, baseline + top);
    cairo_scale(cr, 1 / kImageScale, 1 / kImageScale);
    // Cairo 1.16 lists the image in the page's resources once per paint, under the one name;
    // finish() rewrites the file, which leaves one entry.
    cairo_set_source_surface(cr, image, 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);

    PangoFont* plain =
        pango_context_load_font(pango_layout_get_context(layout), pango_layout_get_font_description(layout));
    hb_codepoint_t dot = 0;
    if (plain == nullptr || !hb_font_get_nominal_glyph(pango_font_get_hb_font(plain), '.', &dot)) {
        if (plain != nullptr) {
            g_object_unref(plain);
        }
        return;
    }
    cairo_save(cr);
    cairo_set_scaled_font(cr, pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(plain)));
    // Cairo leaves out a fully transparent drawing, and with it the text.
    cairo_pattern_t* source = cairo_get_source(cr);
    double r = 0;
    double g = 0;
    double b = 0;
    double a = 0;
    cairo_pattern_get_rgba(source, &r, &g, &b, &a);
    cairo_set_source_rgba(cr, r, g, b, 0.01);
    cairo_glyph_t glyph{dot, x, baseline};
    cairo_text_cluster_t cluster{run->item->length, 1};
    cairo_show_text_glyphs(cr, pango_layout_get_text(layout) + run->item->offset, run->item->length, &glyph,
                           1, &cluster, 1, cairo_text_cluster_flags_t{});
    cairo_restore(cr);
    g_object_unref(plain);
}

// One line with its left end at x and its baseline at y.
void drawLine(cairo_t* cr, ColourImages& images, PangoLayout* layout, PangoLayoutLine* line, double x,
              double baseline) {
    const char* text = pango_layout_get_text(layout);
    for (GSList* node = line->runs; node != nullptr; node = node->next) {
        auto* run = static_cast<PangoGlyphItem*>(node->data);
        double width = static_cast<double>(pango_glyph_string_get_width(run->glyphs)) / PANGO_SCALE;
        if (isColourFont(run->item->analysis.font)) {
            drawColourRun(cr, images, layout, run, x, baseline);
        } else {
            cairo_move_to(cr, x, baseline);
            pango_cairo_show_glyph_item(cr, text, run);
        }
        x += width;
    }
}

// Pango shapes the rest of a paragraph again for every line it breaks off, so laying out one long
// paragraph takes time that grows with the square of its length (a 40k-character word took seconds).
// Long paragraphs are therefore broken into lines here, a window of text at a time, with the layout's
// own settings, and a line feed is put at each break: Pango then sees only short paragraphs and breaks
// them exactly where it would have, and the line feeds draw nothing.
std::string withLongParagraphsBroken(PangoLayout* model, std::string text) {
    constexpr std::size_t kLongParagraph = 512;
    // Each window is laid out whole, at a cost that grows with its length times its line count, so it
    // spans about three lines: of the text's lines so far, or 256 bytes to begin with.
    constexpr std::size_t kFirstWindow = 256;
    constexpr std::size_t kLinesPerWindow = 3;
    bool anyLong = false;
    for (std::size_t start = 0; start < text.size() && !anyLong;) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        anyLong = end - start > kLongParagraph;
        start = end + 1;
    }
    if (!anyLong) {
        return text;
    }
    PangoLayout* scratch = pango_layout_copy(model);
    std::string out;
    out.reserve(text.size() + text.size() / 16);
    std::size_t pos = 0;
    std::size_t window = kFirstWindow;
    std::size_t linesKept = 0;
    while (pos < text.size()) {
        std::size_t end = std::min(pos + window, text.size());
        while (end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) {
            ++end;
        }
        bool last = end == text.size();
        pango_layout_set_text(scratch, text.data() + pos, static_cast<int>(end - pos));
        // Every line but the one holding the cut is where it would be in the whole text: its end was
        // chosen on text inside the window. The cut's line is laid out again at the next window's start.
        GSList* lines = pango_layout_get_lines_readonly(scratch);
        int count = static_cast<int>(g_slist_length(lines));
        int keep = last ? count : count - 1;
        if (keep < 1) {
            window *= 2; // one line holds the whole window
            continue;
        }
        GSList* node = lines;
        for (int i = 0; i < keep; ++i, node = node->next) {
            const auto* line = static_cast<const PangoLayoutLine*>(node->data);
            auto start = static_cast<std::size_t>(line->start_index);
            auto lineEnd = static_cast<std::size_t>(line->start_index + line->length);
            const auto* following =
                node->next != nullptr ? static_cast<const PangoLayoutLine*>(node->next->data) : nullptr;
            std::size_t next =
                following != nullptr ? static_cast<std::size_t>(following->start_index) : end - pos;
            out.append(text, pos + start, next - start);
            // A break Pango chose gets a line feed; a paragraph's end already has its separator.
            if (following != nullptr && next == lineEnd) {
                out += '\n';
            }
        }
        if (last) {
            break;
        }
        pos += static_cast<std::size_t>(static_cast<const PangoLayoutLine*>(node->data)->start_index);
        linesKept += static_cast<std::size_t>(keep);
        window = std::max<std::size_t>(64, kLinesPerWindow * out.size() / linesKept);
    }
    g_object_unref(scratch);
    return out;
}

// A text of Han characters alone is Chinese; whether it is written in traditional characters decides
// between the Taiwanese and the mainland faces. ICU's Traditional-Simplified transform changes only
// what it finds traditional.
bool isTraditionalChinese(std::string_view text) {
    static std::mutex mutex;
    static icu::Transliterator* toSimplified = [] {
        UErrorCode status = U_ZERO_ERROR;
        icu::Transliterator* t =
            icu::Transliterator::createInstance("Traditional-Simplified", UTRANS_FORWARD, status);
        return U_SUCCESS(status) ? t : nullptr;
    }();
    if (toSimplified == nullptr) {
        return false;
    }
    icu::UnicodeString original =
        icu::UnicodeString::fromUTF8(icu::StringPiece(text.data(), static_cast<std::int32_t>(text.size())));
    icu::UnicodeString converted = original;
    std::lock_guard lock(mutex);
    toSimplified->transliterate(converted);
    return converted != original;
}

// The language of a paragraph's Han characters, which fontconfig needs to pick the regional face of
// Noto Sans CJK (one font holds the Japanese, Korean and Chinese glyph forms): kana make it Japanese,
// hangul Korean, else Chinese. Nothing when the paragraph has no CJK characters.
const char* cjkLanguage(std::string_view paragraph) {
    bool han = false;
    bool kana = false;
    bool hangul = false;
    for (std::size_t pos = 0; pos < paragraph.size();) {
        if (static_cast<unsigned char>(paragraph[pos]) < 0xE1) {
            pos += static_cast<unsigned char>(paragraph[pos]) < 0x80 ? 1 : 2;
            continue;
        }
        char32_t c = text::decodeUtf8(paragraph, pos);
        kana = kana || (c >= 0x3040 && c <= 0x30FF) || (c >= 0x31F0 && c <= 0x31FF) ||
               (c >= 0xFF66 && c <= 0xFF9F);
        hangul = hangul || (c >= 0xAC00 && c <= 0xD7AF) || (c >= 0x1100 && c <= 0x11FF) ||
                 (c >= 0x3130 && c <= 0x318F);
        han = han || (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) ||
              (c >= 0xF900 && c <= 0xFAFF) || (c >= 0x20000 && c <= 0x3FFFF);
    }
    if (kana) {
        return "ja";
    }
    if (hangul) {
        return "ko";
    }
    if (han) {
        return isTraditionalChinese(paragraph) ? "zh-tw" : "zh-cn";
    }
    return nullptr;
}

// Tags each paragraph of the layout's text that holds CJK characters with its language.
void tagCjkParagraphs(PangoLayout* layout, std::string_view text) {
    PangoAttrList* attributes = nullptr;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = std::min(text.find('\n', start), text.size());
        if (const char* language = cjkLanguage(text.substr(start, end - start))) {
            if (attributes == nullptr) {
                PangoAttrList* own = pango_layout_get_attributes(layout);
                attributes = own != nullptr ? pango_attr_list_copy(own) : pango_attr_list_new();
            }
            PangoAttribute* tag = pango_attr_language_new(pango_language_from_string(language));
            tag->start_index = static_cast<guint>(start);
            tag->end_index = static_cast<guint>(end);
            pango_attr_list_insert(attributes, tag);
        }
        start = end + 1;
    }
    if (attributes != nullptr) {
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
    }
}

// A text laid out at a width, in Pango units. Pango's time for one layout also grows with the square of
// its paragraph count (it measures the rest of the text again for each paragraph), so a long text is
// laid out as a stack of layouts of a few kilobytes of whole paragraphs each.
struct LaidOutText {
    struct Line {
        PangoLayout* layout;
        PangoLayoutLine* line;
        int x; // left end from the text's left edge
        int top;
        int bottom;
        int baseline;
    };
    std::string text;
    int width = 0;
    std::vector<PangoLayout*> layouts;
    std::vector<Line> lines;
    int right = 0; // right end of the widest line

    LaidOutText() = default;
    LaidOutText(const LaidOutText&) = delete;
    LaidOutText& operator=(const LaidOutText&) = delete;
    ~LaidOutText() {
        for (PangoLayout* layout : layouts) {
            g_object_unref(layout);
        }
    }
    int height() const { return lines.back().bottom; }
};

std::unique_ptr<LaidOutText> layOut(PangoLayout* model, std::string_view text, int pangoWidth) {
    constexpr std::size_t kPartBytes = 2048;
    auto out = std::make_unique<LaidOutText>();
    out->text.assign(text);
    out->width = pangoWidth;
    pango_layout_set_width(model, pangoWidth);
    const bool rightAligned = pango_layout_get_alignment(model) == PANGO_ALIGN_RIGHT;
    std::string shown = wellFormed(text);
    if (pangoWidth >= 0) {
        shown = withLongParagraphsBroken(model, std::move(shown));
    }
    int spacing = pango_layout_get_spacing(model);
    int offset = 0;
    std::size_t start = 0;
    while (true) {
        std::size_t end = shown.size();
        if (end - start > kPartBytes) {
            std::size_t feed = shown.rfind('\n', start + kPartBytes);
            if (feed == std::string::npos || feed < start) {
                feed = shown.find('\n', start + kPartBytes);
            }
            end = feed == std::string::npos ? shown.size() : feed;
        }
        PangoLayout* layout = pango_layout_copy(model);
        pango_layout_set_text(layout, shown.data() + start, static_cast<int>(end - start));
        tagCjkParagraphs(layout, std::string_view(shown).substr(start, end - start));
        out->layouts.push_back(layout);
        PangoLayoutIter* iter = pango_layout_get_iter(layout);
        do {
            PangoRectangle logical;
            pango_layout_iter_get_line_extents(iter, nullptr, &logical);
            PangoLayoutLine* line = pango_layout_iter_get_line_readonly(iter);
            PangoRectangle own;
            pango_layout_line_get_extents(line, nullptr, &own);
            // The paragraph's direction comes from its text, but the alignment stays that of the
            // rectangle: Pango would mirror it for a right-to-left paragraph.
            int x = rightAligned && pangoWidth >= 0 ? pangoWidth - own.width - own.x : 0;
            out->lines.push_back({layout, line, x, offset + logical.y, offset + logical.y + logical.height,
                                  offset + pango_layout_iter_get_baseline(iter)});
            out->right = std::max(out->right, x + own.x + own.width);
        } while (pango_layout_iter_next_line(iter));
        pango_layout_iter_free(iter);
        if (end >= shown.size()) {
            break;
        }
        // The next part's first line sits where Pango puts a paragraph after a line feed.
        offset = out->lines.back().bottom + spacing;
        start = end + 1;
    }
    return out;
}

// A bitmap, decoded once and drawn as often as needed.
class BitmapImage final : public PdfImage {
public:
    explicit BitmapImage(cairo_surface_t* surface)
        : surface_(surface) {}
    ~BitmapImage() override { cairo_surface_destroy(surface_); }
    BitmapImage(const BitmapImage&) = delete;
    BitmapImage& operator=(const BitmapImage&) = delete;
    double width() const override { return cairo_image_surface_get_width(surface_); }
    double height() const override { return cairo_image_surface_get_height(surface_); }
    cairo_surface_t* surface() const { return surface_; }

private:
    cairo_surface_t* surface_;
};

class SvgImage final : public PdfImage {
public:
    SvgImage(RsvgHandle* handle, double width, double height)
        : handle_(handle)
        , width_(width)
        , height_(height) {}
    ~SvgImage() override { g_object_unref(handle_); }
    SvgImage(const SvgImage&) = delete;
    SvgImage& operator=(const SvgImage&) = delete;
    double width() const override { return width_; }
    double height() const override { return height_; }
    RsvgHandle* handle() const { return handle_; }

private:
    RsvgHandle* handle_;
    double width_;
    double height_;
};

// A logo needs no more pixels than 300 dpi over its box gives; a larger picture is scaled down to
// this long side, so that a camera-sized photo neither fills the memory nor the file.
constexpr int kMaxBitmapSide = 1200;

// The pixbuf as a premultiplied ARGB surface, which is what Cairo draws.
cairo_surface_t* surfaceOf(GdkPixbuf* pixbuf) {
    const int width = gdk_pixbuf_get_width(pixbuf);
    const int height = gdk_pixbuf_get_height(pixbuf);
    const int channels = gdk_pixbuf_get_n_channels(pixbuf);
    const bool alpha = gdk_pixbuf_get_has_alpha(pixbuf);
    const int stride = gdk_pixbuf_get_rowstride(pixbuf);
    const guchar* pixels = gdk_pixbuf_read_pixels(pixbuf);
    cairo_surface_t* surface =
        cairo_image_surface_create(alpha ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, width, height);
    cairo_surface_flush(surface);
    unsigned char* out = cairo_image_surface_get_data(surface);
    const int outStride = cairo_image_surface_get_stride(surface);
    for (int y = 0; y < height; ++y) {
        const guchar* in = pixels + static_cast<std::ptrdiff_t>(y) * stride;
        auto* row = reinterpret_cast<std::uint32_t*>(out + static_cast<std::ptrdiff_t>(y) * outStride);
        for (int x = 0; x < width; ++x, in += channels) {
            std::uint32_t a = alpha ? in[3] : 255;
            auto premultiplied = [a](guchar c) {
                return (static_cast<std::uint32_t>(c) * a + 127) / 255;
            };
            row[x] = a << 24 | premultiplied(in[0]) << 16 | premultiplied(in[1]) << 8 | premultiplied(in[2]);
        }
    }
    cairo_surface_mark_dirty(surface);
    return surface;
}

std::string readAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

ImageLoad loadBitmap(const std::filesystem::path& path, const std::string& bytes, bool jpeg) {
    GError* error = nullptr;
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_file(path.c_str(), &error);
    if (pixbuf == nullptr) {
        std::string problem = error != nullptr ? error->message : "unknown image format";
        g_clear_error(&error);
        return {nullptr, problem};
    }
    GdkPixbuf* upright = gdk_pixbuf_apply_embedded_orientation(pixbuf);
    g_object_unref(pixbuf);
    const int width = gdk_pixbuf_get_width(upright);
    const int height = gdk_pixbuf_get_height(upright);
    const int longest = std::max(width, height);
    bool scaled = longest > kMaxBitmapSide;
    if (scaled) {
        double factor = static_cast<double>(kMaxBitmapSide) / longest;
        GdkPixbuf* smaller =
            gdk_pixbuf_scale_simple(upright, std::max(1, static_cast<int>(width * factor)),
                                    std::max(1, static_cast<int>(height * factor)), GDK_INTERP_BILINEAR);
        g_object_unref(upright);
        upright = smaller;
    }
    cairo_surface_t* surface = surfaceOf(upright);
    const bool turned = gdk_pixbuf_get_option(upright, "orientation") != nullptr;
    g_object_unref(upright);
    // A JPEG drawn at its own size and orientation goes into the PDF as its own bytes, not as
    // decoded pixels many times larger.
    if (jpeg && !scaled && !turned) {
        auto* copy = static_cast<unsigned char*>(g_memdup2(bytes.data(), bytes.size()));
        cairo_surface_set_mime_data(surface, CAIRO_MIME_TYPE_JPEG, copy, bytes.size(), g_free, copy);
    }
    return {std::make_unique<BitmapImage>(surface), {}};
}

ImageLoad loadSvg(const std::string& bytes) {
    GError* error = nullptr;
    RsvgHandle* handle =
        rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(bytes.data()), bytes.size(), &error);
    if (handle == nullptr) {
        std::string problem = error != nullptr ? error->message : "not an SVG drawing";
        g_clear_error(&error);
        return {nullptr, problem};
    }
    rsvg_handle_set_dpi(handle, 72);
    gdouble width = 0;
    gdouble height = 0;
    if (!rsvg_handle_get_intrinsic_size_in_pixels(handle, &width, &height)) {
        // Without a width and height of its own, the drawing's view box gives the aspect.
        RsvgRectangle viewport{0, 0, 1000, 1000};
        RsvgRectangle ink{};
        RsvgRectangle logical{};
        if (rsvg_handle_get_geometry_for_layer(handle, nullptr, &viewport, &ink, &logical, nullptr)) {
            width = logical.width;
            height = logical.height;
        }
    }
    if (!(width > 0) || !(height > 0)) {
        g_object_unref(handle);
        return {nullptr, "the drawing has no size"};
    }
    return {std::make_unique<SvgImage>(handle, width, height), {}};
}

} // namespace

struct PdfCanvas::Impl {
    std::vector<std::uint8_t> bytes;
    cairo_surface_t* surface = nullptr;
    cairo_t* cr = nullptr;
    PangoContext* context = nullptr;
    std::string sansFamily;
    // Per style a layout holding its settings, and the two texts it laid out last: rows repeat the same
    // few styles, a text measured for a row's height is then drawn without being laid out again, and a
    // text drawn a page at a time survives the banner and footer drawn between its pages.
    std::unordered_map<const TextStyle*, PangoLayout*> models;
    std::unordered_map<const TextStyle*, std::array<std::unique_ptr<LaidOutText>, 2>> recent;
    struct ColumnText {
        std::unique_ptr<LaidOutText> laid;
        const TextStyle* style;
        Rect rect;
    };
    std::vector<std::vector<ColumnText>> columns;
    ColourImages colourImages;
    bool layoutOnly = false;
    double pageWidth = 0;
    double pageHeight = 0;
    std::size_t pages = 0;
    std::size_t offPage = 0;

    // Notes where a drawing call would draw; true when it is to draw nothing.
    bool onlyNote(double x, double y, double width, double height) {
        const bool finite =
            std::isfinite(x) && std::isfinite(y) && std::isfinite(width) && std::isfinite(height);
        // Half a point of rounding either way.
        if (!finite || x < -0.5 || y < -0.5 || x > pageWidth + 0.5 || y > pageHeight + 0.5) {
            ++offPage;
        }
        return layoutOnly;
    }
    bool onlyNote(const Rect& rect) { return onlyNote(rect.x, rect.y, rect.width, rect.height); }

    ~Impl() {
        columns.clear();
        recent.clear();
        for (auto& [style, model] : models) {
            g_object_unref(model);
        }
        if (context != nullptr) {
            g_object_unref(context);
        }
        if (cr != nullptr) {
            cairo_destroy(cr);
        }
        if (surface != nullptr) {
            cairo_surface_destroy(surface);
        }
    }

    PangoLayout* newLayout(const TextStyle& style) const {
        PangoLayout* layout = pango_layout_new(context);
        PangoFontDescription* font = pango_font_description_new();
        // Fontconfig's fallback from Inter sets Arabic and Hebrew in DejaVu Sans; the Noto faces,
        // drawn to match the other scripts' Noto fonts, are asked for by name. After the generic
        // family they would come first, as its members bind weakly.
        std::string families =
            sansFamily == kGenericSans ? sansFamily : sansFamily + ",Noto Sans Arabic,Noto Sans Hebrew";
        pango_font_description_set_family(font, families.c_str());
        pango_font_description_set_weight(font, static_cast<PangoWeight>(style.weight));
        pango_font_description_set_size(font, toPango(style.size));
        pango_layout_set_font_description(layout, font);
        pango_font_description_free(font);

        PangoAttrList* attributes = pango_attr_list_new();
        if (style.letterSpacing != 0) {
            pango_attr_list_insert(attributes, pango_attr_letter_spacing_new(toPango(style.letterSpacing)));
        }
        if (style.font == FontKind::digits) {
            pango_attr_list_insert(attributes, pango_attr_font_features_new("tnum"));
        }
        // A word broken between characters shows exactly its own characters; a hyphen drawn at the break
        // would read as part of the word (an account number, a URL).
        pango_attr_list_insert(attributes, pango_attr_insert_hyphens_new(FALSE));
        pango_layout_set_attributes(layout, attributes);

        // A line is as tall as the plain font makes it, whatever fallback font a character takes:
        // Noto Sans Arabic's ascent and descent span twice its size, which would push the line out of
        // its rectangle (and so off the page) in a one-line cell.
        pango_layout_set_text(layout, "Ag", 2);
        PangoRectangle plain;
        pango_layout_get_extents(layout, nullptr, &plain);
        pango_attr_list_insert(attributes, pango_attr_line_height_new_absolute(plain.height));
        pango_layout_set_attributes(layout, attributes);
        pango_attr_list_unref(attributes);
        pango_layout_set_text(layout, "", 0);

        pango_layout_set_wrap(layout, PANGO_WRAP_WORD_CHAR);
        // Each paragraph takes its direction from its first strong character, so that the full stop of
        // an Arabic or Hebrew sentence ends it on the left; layOut() keeps the alignment absolute.
        pango_layout_set_auto_dir(layout, TRUE);
        bool right = style.paragraph == Paragraph::rightAligned || style.paragraph == Paragraph::oneLineRight;
        pango_layout_set_alignment(layout, right ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT);
        if (style.paragraph == Paragraph::wrapped) {
            pango_layout_set_spacing(layout, toPango(1.8));
        }
        return layout;
    }

    PangoLayout* model(const TextStyle& style) {
        PangoLayout*& model = models[&style];
        if (model == nullptr) {
            model = newLayout(style);
        }
        return model;
    }

    // Each column's texts at the largest scale, at most 1, at which all of them fit their rectangles.
    void drawColumns() {
        for (std::vector<ColumnText>& column : columns) {
            double scale = 1;
            for (const ColumnText& text : column) {
                double width = static_cast<double>(text.laid->right) / PANGO_SCALE;
                if (width > text.rect.width) {
                    scale = std::min(scale, text.rect.width / width);
                }
            }
            for (const ColumnText& text : column) {
                const LaidOutText& laid = *text.laid;
                double width = static_cast<double>(laid.right) / PANGO_SCALE;
                setColour(cr, text.style->colour);
                if (scale == 1) {
                    drawLines(laid, 0, linesFitting(laid, text.rect.height),
                              text.rect.x + text.rect.width - width, text.rect.y);
                    continue;
                }
                cairo_save(cr);
                cairo_translate(cr, text.rect.x, text.rect.y);
                cairo_scale(cr, scale, scale);
                drawLines(laid, 0, linesFitting(laid, text.rect.height / scale),
                          text.rect.width / scale - width, 0);
                cairo_restore(cr);
            }
            column.clear();
        }
    }

    const LaidOutText& laidOut(std::string_view text, const TextStyle& style, double width) {
        // Without a width Pango never wraps; drawText() then aligns the line to the right edge itself.
        int pangoWidth = style.paragraph == Paragraph::oneLineRight ? -1 : toPango(width);
        auto& slots = recent[&style];
        for (std::size_t i = 0; i < slots.size(); ++i) {
            if (slots[i] && slots[i]->width == pangoWidth && slots[i]->text == text) {
                std::swap(slots[0], slots[i]);
                return *slots[0];
            }
        }
        slots[1] = layOut(model(style), text, pangoWidth);
        std::swap(slots[0], slots[1]);
        return *slots[0];
    }

    // Lines [first, last) with the top of line `first` at y; x is the text's left edge.
    void drawLines(const LaidOutText& laid, std::size_t first, std::size_t last, double x, double y) {
        if (first >= last) {
            return;
        }
        double top = static_cast<double>(laid.lines[first].top) / PANGO_SCALE;
        for (std::size_t i = first; i < last; ++i) {
            const LaidOutText::Line& line = laid.lines[i];
            drawLine(cr, colourImages, line.layout, line.line, x + static_cast<double>(line.x) / PANGO_SCALE,
                     y - top + static_cast<double>(line.baseline) / PANGO_SCALE);
        }
    }

    // The lines from the first that fit the height whole: a clipped text never leaves half a line (or
    // hidden text that a reader would still extract).
    static std::size_t linesFitting(const LaidOutText& laid, double height) {
        int limit = toPango(height) + kFitTolerance;
        std::size_t count = 0;
        while (count < laid.lines.size() && laid.lines[count].bottom <= limit) {
            ++count;
        }
        return count;
    }
};

PdfCanvas::PdfCanvas(std::unique_ptr<Impl> impl)
    : impl_(std::move(impl)) {
    sansFamily_ = impl_->sansFamily;
}

PdfCanvas::~PdfCanvas() = default;

ImageLoad PdfCanvas::loadImage(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        return {nullptr, "no file at " + path.string()};
    }
    std::string bytes = readAll(path);
    if (bytes.empty()) {
        return {nullptr, "the file is empty or cannot be read"};
    }
    if (bytes.starts_with("\x89PNG\r\n\x1A\n")) {
        return loadBitmap(path, bytes, false);
    }
    if (bytes.starts_with("\xFF\xD8\xFF")) {
        return loadBitmap(path, bytes, true);
    }
    if (bytes.find("<svg") != std::string::npos) {
        return loadSvg(bytes);
    }
    return {nullptr, "not a PNG, JPEG or SVG file"};
}

std::unique_ptr<PdfCanvas> PdfCanvas::create(const DocumentInfo& info, const std::string& preferredFamily,
                                             double pageWidth, double pageHeight) {
    auto impl = std::make_unique<Impl>();
    impl->bytes.reserve(64 * 1024);
    impl->pageWidth = pageWidth;
    impl->pageHeight = pageHeight;
    impl->surface = cairo_pdf_surface_create_for_stream(appendBytes, &impl->bytes, pageWidth, pageHeight);
    if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    const std::pair<cairo_pdf_metadata_t, const std::string&> metadata[] = {
        {CAIRO_PDF_METADATA_TITLE, info.title},
        {CAIRO_PDF_METADATA_AUTHOR, info.author},
        {CAIRO_PDF_METADATA_CREATOR, info.creator},
        {CAIRO_PDF_METADATA_CREATE_DATE, info.creationDate}};
    for (const auto& [key, value] : metadata) {
        cairo_pdf_surface_set_metadata(impl->surface, key, wellFormed(value).c_str());
    }
    if (!info.subject.empty()) {
        cairo_pdf_surface_set_metadata(impl->surface, CAIRO_PDF_METADATA_SUBJECT,
                                       wellFormed(info.subject).c_str());
    }

    return withTextContext(std::move(impl), preferredFamily);
}

std::unique_ptr<PdfCanvas> PdfCanvas::createForLayout(const std::string& preferredFamily, double pageWidth,
                                                      double pageHeight) {
    auto impl = std::make_unique<Impl>();
    impl->layoutOnly = true;
    impl->pageWidth = pageWidth;
    impl->pageHeight = pageHeight;
    // A surface of one pixel for Pango's context: the font options set below, not the surface,
    // decide the metrics, so texts measure as on the PDF surface.
    impl->surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    if (cairo_surface_status(impl->surface) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    return withTextContext(std::move(impl), preferredFamily);
}

std::unique_ptr<PdfCanvas> PdfCanvas::withTextContext(std::unique_ptr<Impl> impl,
                                                      const std::string& preferredFamily) {
    impl->cr = cairo_create(impl->surface);
    if (cairo_status(impl->cr) != CAIRO_STATUS_SUCCESS) {
        return nullptr;
    }
    impl->context = pango_cairo_create_context(impl->cr);
    // pangocairo assumes 96 dpi; at 72 a Pango size is a size in points.
    pango_cairo_context_set_resolution(impl->context, 72);
    cairo_font_options_t* options = cairo_font_options_create();
    // Hinted metrics and rounded glyph positions snap widths and heights to whole points.
    cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
    pango_cairo_context_set_font_options(impl->context, options);
    cairo_font_options_destroy(options);
    pango_context_set_round_glyph_positions(impl->context, FALSE);
    // The default language follows the process locale; fixing it keeps font choice and line breaking
    // the same for every user.
    pango_context_set_language(impl->context, pango_language_from_string("en-us"));
    pango_context_set_base_dir(impl->context, PANGO_DIRECTION_LTR);
    impl->sansFamily = chooseSansFamily(pango_context_get_font_map(impl->context), preferredFamily);
    return std::unique_ptr<PdfCanvas>(new PdfCanvas(std::move(impl)));
}

void PdfCanvas::fillRect(const Rect& rect, const Rgb& colour) {
    if (impl_->onlyNote(rect)) {
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, colour);
    cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    cairo_fill(cr);
}

void PdfCanvas::fillRoundedRect(const Rect& rect, double radius, const Rgb& colour) {
    if (impl_->onlyNote(rect)) {
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, colour);
    roundedRectPath(cr, rect, radius);
    cairo_fill(cr);
}

void PdfCanvas::strokeRoundedRect(const Rect& rect, double radius, const Rgb& colour, double lineWidth) {
    if (impl_->onlyNote(rect)) {
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, colour);
    cairo_set_line_width(cr, lineWidth);
    roundedRectPath(cr, rect, radius);
    cairo_stroke(cr);
}

void PdfCanvas::strokeLine(double x0, double y0, double x1, double y1, const Rgb& colour, double lineWidth) {
    if (impl_->onlyNote(std::min(x0, x1), std::min(y0, y1), std::abs(x1 - x0), std::abs(y1 - y0))) {
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, colour);
    cairo_set_line_width(cr, lineWidth);
    cairo_move_to(cr, x0, y0);
    cairo_line_to(cr, x1, y1);
    cairo_stroke(cr);
}

void PdfCanvas::fillRects(const std::vector<Rect>& rects, const Rgb& colour) {
    if (impl_->layoutOnly) {
        for (const Rect& rect : rects) {
            impl_->onlyNote(rect);
        }
        return;
    }
    cairo_t* cr = impl_->cr;
    setColour(cr, colour);
    for (const Rect& rect : rects) {
        cairo_rectangle(cr, rect.x, rect.y, rect.width, rect.height);
    }
    cairo_fill(cr);
}

void PdfCanvas::drawImage(const PdfImage& image, const Rect& rect) {
    if (impl_->onlyNote(rect)) {
        return;
    }
    cairo_t* cr = impl_->cr;
    cairo_save(cr);
    cairo_translate(cr, rect.x, rect.y);
    cairo_scale(cr, rect.width / image.width(), rect.height / image.height());
    if (const auto* bitmap = dynamic_cast<const BitmapImage*>(&image)) {
        cairo_set_source_surface(cr, bitmap->surface(), 0, 0);
        // Scaled smoothly on screen, not as blocks of pixels.
        cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_GOOD);
        cairo_paint(cr);
    } else if (const auto* svg = dynamic_cast<const SvgImage*>(&image)) {
        RsvgRectangle viewport{0, 0, svg->width(), svg->height()};
        rsvg_handle_render_document(svg->handle(), cr, &viewport, nullptr);
    }
    cairo_restore(cr);
}

double PdfCanvas::measureHeight(std::string_view text, const TextStyle& style, double width) {
    const LaidOutText& laid = impl_->laidOut(text, style, width);
    return std::min(static_cast<double>(laid.height()) / PANGO_SCALE, kMaxMeasuredHeight);
}

std::vector<TextLine> PdfCanvas::lineExtents(std::string_view text, const TextStyle& style, double width) {
    const LaidOutText& laid = impl_->laidOut(text, style, width);
    std::vector<TextLine> out;
    out.reserve(laid.lines.size());
    for (const LaidOutText::Line& line : laid.lines) {
        out.push_back(
            {static_cast<double>(line.top) / PANGO_SCALE, static_cast<double>(line.bottom) / PANGO_SCALE});
    }
    return out;
}

void PdfCanvas::drawText(std::string_view text, const TextStyle& style, const Rect& rect) {
    drawText(text, style, rect, 1);
}

void PdfCanvas::drawText(std::string_view text, const TextStyle& style, const Rect& rect, double scale) {
    if (text.empty() || !(scale > 0)) {
        return;
    }
    if (impl_->layoutOnly && scale != 1) {
        impl_->laidOut(text, style, rect.width / scale);
        impl_->onlyNote(rect);
        return;
    }
    cairo_t* cr = impl_->cr;
    if (scale != 1) {
        cairo_save(cr);
        cairo_translate(cr, rect.x, rect.y);
        cairo_scale(cr, scale, scale);
        drawText(text, style, {0, 0, rect.width / scale, rect.height / scale}, 1);
        cairo_restore(cr);
        return;
    }
    const LaidOutText& laid = impl_->laidOut(text, style, rect.width);
    if (impl_->onlyNote(rect)) {
        return;
    }
    setColour(cr, style.colour);
    double x = rect.x;
    if (style.paragraph == Paragraph::oneLineRight) {
        double width = static_cast<double>(laid.right) / PANGO_SCALE;
        if (width > rect.width) {
            double shrink = rect.width / width;
            cairo_save(cr);
            cairo_translate(cr, rect.x, rect.y);
            cairo_scale(cr, shrink, shrink);
            impl_->drawLines(laid, 0, Impl::linesFitting(laid, rect.height / shrink), 0, 0);
            cairo_restore(cr);
            return;
        }
        x = rect.x + rect.width - width;
    }
    impl_->drawLines(laid, 0, Impl::linesFitting(laid, rect.height), x, rect.y);
}

void PdfCanvas::drawTextLines(std::string_view text, const TextStyle& style, double x, double y, double width,
                              std::size_t first, std::size_t last) {
    const LaidOutText& laid = impl_->laidOut(text, style, width);
    if (impl_->onlyNote(x, y, width, 0)) {
        return;
    }
    setColour(impl_->cr, style.colour);
    impl_->drawLines(laid, first, std::min(last, laid.lines.size()), x, y);
}

void PdfCanvas::drawInColumn(std::size_t column, std::string_view text, const TextStyle& style,
                             const Rect& rect) {
    if (text.empty()) {
        return;
    }
    if (impl_->columns.size() <= column) {
        impl_->columns.resize(column + 1);
    }
    impl_->columns[column].push_back({layOut(impl_->model(style), text, -1), &style, rect});
}

void PdfCanvas::endPage() {
    ++impl_->pages;
    if (impl_->layoutOnly) {
        for (auto& column : impl_->columns) {
            for (const Impl::ColumnText& text : column) {
                impl_->onlyNote(text.rect);
            }
            column.clear();
        }
        return;
    }
    impl_->drawColumns();
    cairo_show_page(impl_->cr);
}

std::size_t PdfCanvas::pageCount() const {
    return impl_->pages;
}

std::size_t PdfCanvas::drawnOffPage() const {
    return impl_->offPage;
}

std::optional<std::vector<std::uint8_t>> PdfCanvas::finish() {
    if (impl_->layoutOnly) {
        return std::nullopt; // there is no document to give
    }
    cairo_status_t drawing = cairo_status(impl_->cr);
    cairo_destroy(impl_->cr);
    impl_->cr = nullptr;
    cairo_surface_finish(impl_->surface);
    cairo_status_t writing = cairo_surface_status(impl_->surface);
    if (drawing != CAIRO_STATUS_SUCCESS || writing != CAIRO_STATUS_SUCCESS) {
        return std::nullopt;
    }
    return compactedPdf(std::move(impl_->bytes));
}

} // namespace tallyloom::invoice_pdf

#if defined(__SANITIZE_ADDRESS__)
// Fontconfig keeps the fonts it matched for Pango's per-thread font map until the process ends, and
// LeakSanitizer reports that cache at exit in every program that renders an invoice. It does not grow
// with the number of renders. Cairo 1.16 loses 768 bytes in cairo_surface_finish() when it embeds a
// CID-keyed CFF font (Noto Sans CJK); libcairo has no frame pointers, so the report names only the
// library. Leaks of our own Pango objects are still reported; those of Cairo objects are not.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\nleak:libcairo.so\n";
}
#endif
