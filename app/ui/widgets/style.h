#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <filesystem>
#include <functional>

class QFrame;
class QLabel;
class QPushButton;
class QWidget;

// The look every view shares: one accent, the warning and invoiced colours, the text styles
// and the button kinds. Sizes are in device-independent pixels.
namespace tallyloom::style {

QColor accent();      // teal: running timer, primary actions, success
QColor warning();     // orange: errors, open entries
QColor invoiced();    // green: invoiced entries
QColor destructive(); // red: destructive icons
QColor withAlpha(QColor color, double alpha);

QColor primaryText();
QColor secondaryText();
QColor tertiaryText();
QColor controlBackground();
QColor windowBackground();

// Text contrast as WCAG 2 measures it: ratios run from 1 (none) to 21 (black on white); body
// text needs 4.5, large text (18 px, or 14 px bold) 3.
double relativeLuminance(const QColor& color);
double contrastRatio(const QColor& a, const QColor& b);
// `ink` painted over an opaque `background`, as the eye sees a translucent colour.
QColor over(const QColor& ink, const QColor& background);
// `ink` made darker (or, on a dark background, lighter) in its own hue until it reaches
// `ratio` against `background`; unchanged when it already does.
QColor readableOn(const QColor& ink, const QColor& background, double ratio = 4.5);
// What text colours are designed for: 4.5:1 and a margin, as anti-aliasing lightens thin
// strokes on screen.
constexpr double kTextContrast = 5.0;

// The accent where it carries text: the fill behind white button labels, and the accent used
// as a text colour on the window. The plain accent is too light for either.
QColor filledAccent();
QColor accentText();
// The colours of a filled button that cannot be pressed: still readable, clearly inactive.
QColor disabledFill();
QColor disabledFillText();
// The keyboard-focus ring every focusable control draws.
QColor focusRing();
// The ring round a control with a face of its own (a filled button): 3:1 against it and the window.
QColor focusRingOn(const QColor& face);
// A row's status pill ("Open", "Invoiced"): a tint of `tone` over the row's `background`, and
// its text in the tone's hue, readable on that tint (hovered pills are a deeper tint).
QColor badgeFill(const QColor& tone, const QColor& background, bool hovered = false);
QColor badgeText(const QColor& tone, const QColor& background, bool hovered = false);

// A colour by its role, looked up again whenever the palette changes.
enum class Ink { primary, secondary, tertiary, accent, accentText, warning, invoiced, destructive };
QColor color(Ink ink);

// Runs `apply` now and again whenever the palette changes (a light/dark switch while the app
// runs), so colours baked into style sheets, icons and palettes follow it.
void followPalette(QWidget* widget, std::function<void()> apply);
// Sets the widget's style sheet from `sheet`, now and on every palette change.
void setStyleSheetFollowingPalette(QWidget* widget, std::function<QString()> sheet);
// Lets a style sheet tell keyboard focus from a click: the widget's "keyboardFocus" property is
// true while the focus came by Tab or a shortcut (select it with [keyboardFocus="true"]).
void markKeyboardFocus(QWidget* widget);
// Gives a window the accent as its highlight, which the platform style draws focus rings and
// selections with.
void useAccentHighlight(QWidget* window);
// The same for every menu and picker list of the application, as each opens.
void useAccentHighlightInPopups();
// Focus outlines the platform style draws (fields, pickers, check boxes, plain buttons) in the
// focus ring's colour, which stands out from the window and from the control's face.
void useFocusRingStyle();

enum class TextStyle { body, title3, headline, subheadline, caption, caption2 };
QFont font(TextStyle style, QFont::Weight weight = QFont::Normal);
// The running clocks: a fixed-pitch face so the width does not jump with the seconds.
QFont clockFont(int pixelSize, QFont::Weight weight);

// One of our own symbols (ui/icons/<name>.svg) drawn in one colour.
QPixmap iconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 2.0);
// Drawn from the SVG at the size and screen scale each use asks for; optionally in a second
// colour while checked.
QIcon icon(const QString& name, const QColor& color);
QIcon icon(const QString& name, const QColor& color, const QColor& checkedColor);
// The pixel ratio to pre-render pictures at: the screen's, and at least 2.
qreal sharpRatio();

enum class ControlSize { small, regular, large };
// Filled button in the accent colour (white text), for the main action of a group.
QPushButton* prominentButton(const QString& text, const QString& iconName, ControlSize size,
                             QWidget* parent = nullptr);
// Standard bordered push button.
QPushButton* borderedButton(const QString& text, const QString& iconName, ControlSize size,
                            QWidget* parent = nullptr);
// Borderless text button in a role's colour, kept current as the palette changes.
QPushButton* linkButton(const QString& text, const QString& iconName, Ink ink = Ink::accentText,
                        QWidget* parent = nullptr);
// Borderless icon-only button; give it an accessible name, since it shows no text.
// A link-like button that opens an editor for the value it shows ("Started 9:05"): accent
// text, a pencil after it, a tint under the pointer.
QPushButton* editLinkButton(QWidget* parent = nullptr);
QPushButton* iconButton(const QString& iconName, Ink ink, int iconSize, QWidget* parent = nullptr);

// A label for a button or menu item shown as written: "&" would otherwise mark a mnemonic.
QString literal(QString text);

QFrame* divider(QWidget* parent = nullptr);
QLabel* iconLabel(const QString& iconName, Ink ink, int size, QWidget* parent = nullptr);
// Text in a role's colour, kept current as the palette changes.
void setTextColor(QWidget* widget, Ink ink);
// Text in a colour of no role, which stays as given (a printed page's fixed ink).
void setFixedTextColor(QWidget* widget, const QColor& color);

// The path with the home folder written as "~", as users read it in messages.
QString displayPath(const std::filesystem::path& path);

} // namespace tallyloom::style
