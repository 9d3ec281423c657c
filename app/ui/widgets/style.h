#pragma once

#include <QColor>
#include <QFont>
#include <QIcon>
#include <QPixmap>
#include <QString>

#include <filesystem>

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

enum class TextStyle { body, title3, headline, subheadline, caption, caption2 };
QFont font(TextStyle style, QFont::Weight weight = QFont::Normal);
// The running clocks: a fixed-pitch face so the width does not jump with the seconds.
QFont clockFont(int pixelSize, QFont::Weight weight);

// One of our own symbols (ui/icons/<name>.svg) drawn in one colour.
QPixmap iconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio = 2.0);
QIcon icon(const QString& name, const QColor& color);

enum class ControlSize { small, regular, large };
// Filled button in the accent colour (white text), for the main action of a group.
QPushButton* prominentButton(const QString& text, const QString& iconName, ControlSize size,
                             QWidget* parent = nullptr);
// Standard bordered push button.
QPushButton* borderedButton(const QString& text, const QString& iconName, ControlSize size,
                            QWidget* parent = nullptr);
// Borderless text button, in `color` (the accent when invalid).
QPushButton* linkButton(const QString& text, const QString& iconName, QColor color = QColor(),
                        QWidget* parent = nullptr);
// Borderless icon-only button.
QPushButton* iconButton(const QString& iconName, const QColor& color, int iconSize,
                        QWidget* parent = nullptr);

// A label for a button or menu item shown as written: "&" would otherwise mark a mnemonic.
QString literal(QString text);

QFrame* divider(QWidget* parent = nullptr);
QLabel* iconLabel(const QString& iconName, const QColor& color, int size, QWidget* parent = nullptr);
void setTextColor(QWidget* widget, const QColor& color);

// The path with the home folder written as "~", as users read it in messages.
QString displayPath(const std::filesystem::path& path);

} // namespace tallyloom::style
