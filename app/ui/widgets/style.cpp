#include "ui/widgets/style.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QHash>
#include <QLabel>
#include <QPainter>
#include <QPalette>
#include <QPushButton>
#include <QSvgRenderer>

// Resources of a static library are only linked when something names them.
static void initTallyloomIcons() {
    Q_INIT_RESOURCE(tallyloom_icons);
}

namespace tallyloom::style {

namespace {

int pixelSize(TextStyle style) {
    switch (style) {
    case TextStyle::title3:
        return 16;
    case TextStyle::headline:
    case TextStyle::body:
        return 13;
    case TextStyle::subheadline:
        return 12;
    case TextStyle::caption:
        return 11;
    case TextStyle::caption2:
        return 10;
    }
    return 13;
}

int controlHeight(ControlSize size) {
    switch (size) {
    case ControlSize::small:
        return 22;
    case ControlSize::regular:
        return 26;
    case ControlSize::large:
        return 32;
    }
    return 26;
}

QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

void applyButtonShape(QPushButton* button, const QString& iconName, const QColor& iconColor,
                      ControlSize size) {
    const int height = controlHeight(size);
    button->setMinimumHeight(height);
    if (!iconName.isEmpty()) {
        const int side = size == ControlSize::small ? 12 : (size == ControlSize::large ? 15 : 14);
        button->setIcon(icon(iconName, iconColor));
        button->setIconSize(QSize(side, side));
    }
    QFont f = font(size == ControlSize::small ? TextStyle::caption : TextStyle::body,
                   size == ControlSize::large ? QFont::DemiBold : QFont::Normal);
    button->setFont(f);
    button->setCursor(Qt::PointingHandCursor);
}

} // namespace

QColor accent() {
    return QColor(48, 176, 199);
}
QColor warning() {
    return QColor(255, 149, 0);
}
QColor invoiced() {
    return QColor(52, 168, 83);
}
QColor destructive() {
    return QColor(224, 60, 49);
}

QColor withAlpha(QColor color, double alpha) {
    color.setAlphaF(static_cast<float>(alpha));
    return color;
}

QColor primaryText() {
    return QApplication::palette().color(QPalette::WindowText);
}
QColor secondaryText() {
    return withAlpha(primaryText(), 0.55);
}
QColor tertiaryText() {
    return withAlpha(primaryText(), 0.32);
}
QColor controlBackground() {
    return QApplication::palette().color(QPalette::Base);
}

QFont font(TextStyle style, QFont::Weight weight) {
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize(style));
    if (style == TextStyle::headline && weight == QFont::Normal)
        weight = QFont::DemiBold;
    f.setWeight(weight);
    return f;
}

QFont clockFont(int size, QFont::Weight weight) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(size);
    f.setWeight(weight);
    return f;
}

QPixmap iconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    static bool resourcesReady = (initTallyloomIcons(), true);
    (void)resourcesReady;
    const QString key =
        QStringLiteral("%1|%2|%3|%4").arg(name, color.name(QColor::HexArgb)).arg(size).arg(devicePixelRatio);
    static QHash<QString, QPixmap> cache;
    if (auto found = cache.constFind(key); found != cache.constEnd())
        return *found;

    const int side = qRound(size * devicePixelRatio);
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/icons/%1.svg").arg(name));
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer.render(&painter, QRectF(0, 0, side, side));
        // The drawings are black; keep their coverage and paint it in the wanted colour.
        painter.setCompositionMode(QPainter::CompositionMode_SourceIn);
        painter.fillRect(image.rect(), color);
    }
    QPixmap pixmap = QPixmap::fromImage(image);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon icon(const QString& name, const QColor& color) {
    QIcon result;
    for (int size : {16, 24, 32})
        result.addPixmap(iconPixmap(name, color, size, 2.0));
    return result;
}

QPushButton* prominentButton(const QString& text, const QString& iconName, ControlSize size,
                             QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    applyButtonShape(button, iconName, Qt::white, size);
    const QColor base = accent();
    button->setStyleSheet(
        QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                       " border-radius: 6px; padding: 0px %4px; }"
                       "QPushButton:hover { background: %2; }"
                       "QPushButton:pressed { background: %3; }"
                       "QPushButton:disabled { background: %5; color: rgba(255,255,255,0.8); }"
                       "QPushButton:focus { outline: none; }")
            .arg(base.name(), base.lighter(108).name(), base.darker(115).name())
            .arg(size == ControlSize::small ? 8 : 12)
            .arg(rgba(withAlpha(base, 0.45))));
    return button;
}

QPushButton* borderedButton(const QString& text, const QString& iconName, ControlSize size, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    applyButtonShape(button, iconName, primaryText(), size);
    return button;
}

QPushButton* linkButton(const QString& text, const QString& iconName, QColor color, QWidget* parent) {
    if (!color.isValid())
        color = accent();
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(font(TextStyle::caption));
    if (!iconName.isEmpty()) {
        button->setIcon(icon(iconName, color));
        button->setIconSize(QSize(13, 13));
    }
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; color: %1;"
                                         " padding: 2px 0px; text-align: left; }"
                                         "QPushButton:hover { text-decoration: underline; }")
                              .arg(rgba(color)));
    return button;
}

QPushButton* iconButton(const QString& iconName, const QColor& color, int iconSize, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon(iconName, color));
    button->setIconSize(QSize(iconSize, iconSize));
    button->setStyleSheet(
        QStringLiteral("QPushButton { border: none; background: transparent; padding: 2px; }"));
    return button;
}

QString literal(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

QFrame* divider(QWidget* parent) {
    auto* line = new QFrame(parent);
    line->setFrameShape(QFrame::NoFrame);
    line->setFixedHeight(1);
    line->setAutoFillBackground(true);
    QPalette palette = line->palette();
    palette.setColor(QPalette::Window, withAlpha(primaryText(), 0.12));
    line->setPalette(palette);
    return line;
}

QLabel* iconLabel(const QString& iconName, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(iconName, color, size));
    label->setFixedSize(size, size);
    return label;
}

void setTextColor(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

QString displayPath(const std::filesystem::path& path) {
    const QString text = QString::fromStdString(path.string());
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/")) {
        if (text == home)
            return QStringLiteral("~");
        if (text.startsWith(home + QLatin1Char('/')))
            return QStringLiteral("~") + text.mid(home.size());
    }
    return text;
}

} // namespace tallyloom::style
