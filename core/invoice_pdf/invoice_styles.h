#pragma once

// The fixed palette and text styles of the invoice. Every text on an invoice uses exactly one of
// these styles; sizes and letter spacing are in points.
namespace tallyloom::invoice_pdf {

struct Rgb {
    double r;
    double g;
    double b;
};

// (x, y) is the top-left corner in page points, y growing downward.
struct Rect {
    double x;
    double y;
    double width;
    double height;
};

enum class FontKind { sans, digits };
// Numbers follow the CSS/OpenType scale, which is also what Pango uses.
enum class Weight { regular = 400, semibold = 600, bold = 700 };
// oneLineRight keeps money on one line at the rectangle's right edge, scaled down when wider than the
// rectangle: wrapped, "CHF 12,345.67" would break after the code and hide the amount below it.
enum class Paragraph { plain, rightAligned, wrapped, oneLineRight };

struct TextStyle {
    FontKind font;
    double size;
    Weight weight;
    Rgb colour;
    Paragraph paragraph;
    double letterSpacing;
};

inline constexpr double kPageWidth = 612;
inline constexpr double kPageHeight = 792;

inline constexpr Rgb kInkColor{0.06, 0.09, 0.16};
inline constexpr Rgb kMutedColor{0.39, 0.45, 0.55};
inline constexpr Rgb kAccentColor{0.05, 0.58, 0.53};
inline constexpr Rgb kRuleColor{0.89, 0.91, 0.94};
inline constexpr Rgb kPanelColor{0.97, 0.98, 0.99};

// clang-format off
inline constexpr TextStyle kBusinessNameStyle {FontKind::sans,   19,  Weight::bold,     kInkColor,   Paragraph::plain,        0};
inline constexpr TextStyle kTitleStyle        {FontKind::sans,   26,  Weight::bold,     kInkColor,   Paragraph::rightAligned, 0};
inline constexpr TextStyle kCaptionStyle      {FontKind::sans,   8.5, Weight::semibold, kMutedColor, Paragraph::plain,        0.8};
inline constexpr TextStyle kCaptionRightStyle {FontKind::sans,   8.5, Weight::semibold, kMutedColor, Paragraph::rightAligned, 0.8};
inline constexpr TextStyle kDetailStyle       {FontKind::sans,   8.5, Weight::regular,  kMutedColor, Paragraph::wrapped,      0};
inline constexpr TextStyle kDescriptionStyle  {FontKind::sans,   9.5, Weight::semibold, kInkColor,   Paragraph::wrapped,      0};
inline constexpr TextStyle kMetaValueStyle    {FontKind::digits, 10.5, Weight::semibold, kInkColor,  Paragraph::rightAligned, 0};
inline constexpr TextStyle kClientNameStyle   {FontKind::sans,   12.5, Weight::semibold, kInkColor,  Paragraph::wrapped,      0};
inline constexpr TextStyle kAmountDueStyle    {FontKind::digits, 18,  Weight::bold,     kInkColor,   Paragraph::oneLineRight, 0};
inline constexpr TextStyle kSummaryStyle      {FontKind::sans,   8,   Weight::regular,  kMutedColor, Paragraph::rightAligned, 0};
inline constexpr TextStyle kContinuationStyle {FontKind::sans,   8.5, Weight::regular,  kMutedColor, Paragraph::rightAligned, 0};
inline constexpr TextStyle kFooterStyle       {FontKind::sans,   7.5, Weight::regular,  kMutedColor, Paragraph::plain,        0};
inline constexpr TextStyle kFooterRightStyle  {FontKind::sans,   7.5, Weight::regular,  kMutedColor, Paragraph::rightAligned, 0};

inline constexpr TextStyle kDateCellStyle     {FontKind::digits, 9.5, Weight::regular,  kMutedColor, Paragraph::plain,        0};
inline constexpr TextStyle kCellStyle         {FontKind::digits, 9.5, Weight::regular,  kInkColor,   Paragraph::oneLineRight, 0};
inline constexpr TextStyle kTotalsLabelStyle  {FontKind::sans,   9.5, Weight::regular,  kMutedColor, Paragraph::rightAligned, 0};
inline constexpr TextStyle kTotalLabelStyle   {FontKind::sans,   10,  Weight::bold,     kInkColor,   Paragraph::rightAligned, 0};
inline constexpr TextStyle kGrandTotalStyle   {FontKind::digits, 15,  Weight::bold,     kInkColor,   Paragraph::oneLineRight, 0};
// clang-format on

} // namespace tallyloom::invoice_pdf
