#include "ui/widgets/style.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QEvent>
#include <QFocusEvent>
#include <QFontDatabase>
#include <QFrame>
#include <QHash>
#include <QIconEngine>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPalette>
#include <QProxyStyle>
#include <QPushButton>
#include <QStyle>
#include <QStyleFactory>
#include <QStyleOption>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <vector>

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

// Re-runs a widget's colouring when the application's palette changes. Qt tells the
// application object, not every widget (a widget with a style sheet keeps its own palette), so
// one hub listens there and runs every follower. Applying may itself change palettes
// (setPalette, setStyleSheet); the guard keeps that from looping.
class PaletteFollower;

class PaletteHub : public QObject {
public:
    static PaletteHub& instance() {
        static auto* hub = new PaletteHub;
        return *hub;
    }
    void add(PaletteFollower* follower) { followers_.push_back(follower); }
    void remove(PaletteFollower* follower) { std::erase(followers_, follower); }
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    PaletteHub()
        : QObject(qApp) {
        qApp->installEventFilter(this);
    }
    std::vector<PaletteFollower*> followers_;
};

class PaletteFollower : public QObject {
public:
    PaletteFollower(QWidget* widget, std::function<void()> apply)
        : QObject(widget)
        , apply_(std::move(apply)) {
        PaletteHub::instance().add(this);
        run();
    }
    ~PaletteFollower() override { PaletteHub::instance().remove(this); }

    void run() {
        if (applying_) {
            return;
        }
        applying_ = true;
        apply_();
        applying_ = false;
    }

private:
    std::function<void()> apply_;
    bool applying_ = false;
};

bool PaletteHub::eventFilter(QObject* watched, QEvent* event) {
    if (watched == qApp && event->type() == QEvent::ApplicationPaletteChange) {
        // A follower's work may create or destroy others; run those that were there.
        const std::vector<PaletteFollower*> now = followers_;
        for (PaletteFollower* follower : now) {
            if (std::find(followers_.begin(), followers_.end(), follower) != followers_.end()) {
                follower->run();
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

// Sets the "keyboardFocus" property while the focus came by keyboard (Tab, a shortcut), so a
// style sheet draws the ring then and not after every click, as the platform styles do.
class KeyboardFocusMarker : public QObject {
public:
    explicit KeyboardFocusMarker(QWidget* widget)
        : QObject(widget) {
        widget->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            const bool keyboard = event->type() == QEvent::FocusIn &&
                                  (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                                   reason == Qt::ShortcutFocusReason ||
                                   widget->window()->testAttribute(Qt::WA_KeyboardFocusChange));
            if (widget->property("keyboardFocus").toBool() != keyboard) {
                widget->setProperty("keyboardFocus", keyboard);
                widget->style()->unpolish(widget);
                widget->style()->polish(widget);
                widget->update();
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

double channel(double value) {
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

void followWithIcon(QAbstractButton* button, const QString& iconName, std::function<QColor()> ink);

void applyButtonShape(QPushButton* button, const QString& iconName, std::function<QColor()> iconColor,
                      ControlSize size) {
    const int height = controlHeight(size);
    button->setMinimumHeight(height);
    if (!iconName.isEmpty()) {
        const int side = size == ControlSize::small ? 12 : (size == ControlSize::large ? 15 : 14);
        followWithIcon(button, iconName, iconColor);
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
// Faint enough to rank below the primary text, strong enough for 4.5:1 on the window and on
// the control background in light and dark palettes.
QColor secondaryText() {
    return withAlpha(primaryText(), 0.66);
}
QColor tertiaryText() {
    return withAlpha(primaryText(), 0.58);
}
QColor controlBackground() {
    return QApplication::palette().color(QPalette::Base);
}
QColor windowBackground() {
    return QApplication::palette().color(QPalette::Window);
}

double relativeLuminance(const QColor& color) {
    const QColor rgb = color.toRgb();
    return 0.2126 * channel(rgb.redF()) + 0.7152 * channel(rgb.greenF()) + 0.0722 * channel(rgb.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor over(const QColor& ink, const QColor& background) {
    const double a = ink.alphaF();
    const auto mix = [a](double top, double bottom) {
        return top * a + bottom * (1.0 - a);
    };
    return QColor::fromRgbF(static_cast<float>(mix(ink.redF(), background.redF())),
                            static_cast<float>(mix(ink.greenF(), background.greenF())),
                            static_cast<float>(mix(ink.blueF(), background.blueF())));
}

QColor readableOn(const QColor& ink, const QColor& background, double ratio) {
    QColor shown = over(ink, background);
    if (contrastRatio(shown, background) >= ratio) {
        return shown;
    }
    // Away from the background's side of the scale: darker on light, lighter on dark.
    const bool darken = contrastRatio(background, Qt::black) >= contrastRatio(background, Qt::white);
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    shown.getHslF(&hue, &saturation, &lightness, &alpha);
    for (int step = 0; step < 100; ++step) {
        lightness = std::clamp(lightness + (darken ? -0.01f : 0.01f), 0.0f, 1.0f);
        shown = QColor::fromHslF(hue, saturation, lightness);
        if (contrastRatio(shown, background) >= ratio) {
            break;
        }
    }
    return shown;
}

QColor filledAccent() {
    return readableOn(accent(), Qt::white, 4.5);
}
QColor accentText() {
    return readableOn(readableOn(accent(), windowBackground()), controlBackground());
}
QColor disabledFill() {
    return over(withAlpha(primaryText(), 0.10), windowBackground());
}
QColor disabledFillText() {
    return readableOn(withAlpha(primaryText(), 0.6), disabledFill());
}
namespace {

// 3:1 for a ring, with a margin for the anti-aliased edge of a rounded one.
constexpr double kRingContrast = 3.4;

// `ink` moved away from the window's side of the scale until it stands out from `face` too.
QColor ringFor(QColor ink, const QColor& face) {
    const QColor window = windowBackground();
    const bool darken = contrastRatio(window, Qt::black) >= contrastRatio(window, Qt::white);
    float hue = 0, saturation = 0, lightness = 0, alpha = 0;
    ink.getHslF(&hue, &saturation, &lightness, &alpha);
    for (int step = 0; step < 100 && (contrastRatio(ink, window) < kRingContrast ||
                                      contrastRatio(ink, face) < kRingContrast);
         ++step) {
        lightness = std::clamp(lightness + (darken ? -0.01f : 0.01f), 0.0f, 1.0f);
        ink = QColor::fromHslF(hue, saturation, lightness);
    }
    return ink;
}

} // namespace

QColor focusRing() {
    // Against the window and a plain control's face, which sit on the same side of the scale.
    return ringFor(over(accent(), windowBackground()), QApplication::palette().color(QPalette::Button));
}

QColor focusRingOn(const QColor& face) {
    return ringFor(focusRing(), face);
}
QColor badgeFill(const QColor& tone, const QColor& background, bool hovered) {
    return over(withAlpha(tone, hovered ? 0.28 : 0.15), background);
}
QColor badgeText(const QColor& tone, const QColor& background, bool hovered) {
    // Small medium-weight text on a tint: its strokes are thin enough for anti-aliasing to take
    // a whole step of contrast, hence the wider margin.
    return readableOn(tone, badgeFill(tone, background, hovered), kTextContrast + 1.0);
}

QColor color(Ink ink) {
    switch (ink) {
    case Ink::primary:
        return primaryText();
    case Ink::secondary:
        return secondaryText();
    case Ink::tertiary:
        return tertiaryText();
    case Ink::accent:
        return accent();
    case Ink::accentText:
        return accentText();
    case Ink::warning:
        return warning();
    case Ink::invoiced:
        return invoiced();
    case Ink::destructive:
        return destructive();
    }
    return primaryText();
}

void markKeyboardFocus(QWidget* widget) {
    new KeyboardFocusMarker(widget);
}

void followPalette(QWidget* widget, std::function<void()> apply) {
    new PaletteFollower(widget, std::move(apply));
}

namespace {

// A follower that replaces the widget's earlier one of the same `key`, so a colour set again
// and again (a label that turns from secondary to warning and back) keeps only the last.
void followPaletteAs(QWidget* widget, const char* key, std::function<void()> apply) {
    const QString name = QString::fromLatin1(key);
    for (QObject* old : widget->findChildren<QObject*>(name, Qt::FindDirectChildrenOnly)) {
        if (dynamic_cast<PaletteFollower*>(old)) {
            delete old;
        }
    }
    if (apply) {
        (new PaletteFollower(widget, std::move(apply)))->setObjectName(name);
    }
}

// Keeps a button's icon drawn in the palette's current colour, until someone else gives the
// button another icon.
void followWithIcon(QAbstractButton* button, const QString& iconName, std::function<QColor()> ink) {
    auto setBy = std::make_shared<qint64>(0);
    followPaletteAs(button, "tallyloom-icon", [button, iconName, ink, setBy] {
        if (*setBy != 0 && button->icon().cacheKey() != *setBy) {
            return;
        }
        button->setIcon(icon(iconName, ink()));
        *setBy = button->icon().cacheKey();
    });
}

} // namespace

void setStyleSheetFollowingPalette(QWidget* widget, std::function<QString()> sheet) {
    followPalette(widget, [widget, sheet = std::move(sheet)] {
        const QString text = sheet();
        if (widget->styleSheet() != text) {
            widget->setStyleSheet(text);
        }
    });
}

void useAccentHighlight(QWidget* window) {
    followPalette(window, [window] {
        QPalette palette = window->palette();
        palette.setColor(QPalette::Highlight, filledAccent());
        palette.setColor(QPalette::HighlightedText, Qt::white);
        // Placeholders are a field's only label while it is empty: readable, not faint.
        const QColor placeholder = QApplication::palette().color(QPalette::PlaceholderText);
        palette.setColor(
            QPalette::PlaceholderText,
            readableOn(placeholder, QApplication::palette().color(QPalette::Base), kTextContrast));
        if (palette != window->palette()) {
            window->setPalette(palette);
        }
    });
}

namespace {

// Menus and the lists of pickers are windows of their own, which take the application's palette
// rather than their window's: each one gets the accent as it opens.
class PopupAccent : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            if (widget->isWindow() &&
                (qobject_cast<QMenu*>(widget) || widget->inherits("QComboBoxPrivateContainer"))) {
                QPalette palette = widget->palette();
                palette.setColor(QPalette::Highlight, filledAccent());
                palette.setColor(QPalette::HighlightedText, Qt::white);
                if (palette != widget->palette()) {
                    widget->setPalette(palette);
                }
            }
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

namespace {

// The platform style draws focus outlines in the palette's highlight, which here is the accent
// fill that white text reads on; on a dark window that fill is too dark to see as a ring. Drawn
// with focus, a control gets the focus ring's colour as its highlight instead.
class FocusRingStyle : public QProxyStyle {
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override {
        if (!(option->state & State_HasFocus)) {
            return QProxyStyle::drawPrimitive(element, option, painter, widget);
        }
        // Copied as its own type, so the primitive still sees all of it (QStyleOption has no
        // virtual destructor, so the copy lives on the stack).
        if (const auto* frame = qstyleoption_cast<const QStyleOptionFrame*>(option)) {
            return drawRinged(element, *frame, painter, widget);
        }
        if (const auto* button = qstyleoption_cast<const QStyleOptionButton*>(option)) {
            return drawRinged(element, *button, painter, widget);
        }
        if (const auto* focus = qstyleoption_cast<const QStyleOptionFocusRect*>(option)) {
            return drawRinged(element, *focus, painter, widget);
        }
        drawRinged(element, *option, painter, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override {
        if (!(option->state & State_HasFocus) || (control != CC_ComboBox && control != CC_SpinBox)) {
            return QProxyStyle::drawComplexControl(control, option, painter, widget);
        }
        if (control == CC_ComboBox) {
            QStyleOptionComboBox ringed(*qstyleoption_cast<const QStyleOptionComboBox*>(option));
            ringed.palette.setColor(QPalette::Highlight, focusRing());
            return QProxyStyle::drawComplexControl(control, &ringed, painter, widget);
        }
        QStyleOptionSpinBox ringed(*qstyleoption_cast<const QStyleOptionSpinBox*>(option));
        ringed.palette.setColor(QPalette::Highlight, focusRing());
        QProxyStyle::drawComplexControl(control, &ringed, painter, widget);
    }

private:
    template <typename Option>
    void drawRinged(PrimitiveElement element, const Option& option, QPainter* painter,
                    const QWidget* widget) const {
        Option ringed(option);
        ringed.palette.setColor(QPalette::Highlight, focusRing());
        QProxyStyle::drawPrimitive(element, &ringed, painter, widget);
    }
};

} // namespace

void useFocusRingStyle() {
    if (!qApp || dynamic_cast<FocusRingStyle*>(QApplication::style())) {
        return;
    }
    QApplication::setStyle(new FocusRingStyle(QStyleFactory::create(QApplication::style()->name())));
}

void useAccentHighlightInPopups() {
    static PopupAccent* filter = nullptr;
    if (filter || !qApp) {
        return;
    }
    filter = new PopupAccent(qApp);
    qApp->installEventFilter(filter);
}

QFont font(TextStyle style, QFont::Weight weight) {
    QFont f = QApplication::font();
    f.setPixelSize(pixelSize(style));
    if (style == TextStyle::headline && weight == QFont::Normal) {
        weight = QFont::DemiBold;
    }
    f.setWeight(weight);
    return f;
}

QFont clockFont(int size, QFont::Weight weight) {
    QFont f = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    f.setPixelSize(size);
    f.setWeight(weight);
    return f;
}

namespace {

// One symbol drawn in one colour, `side` device pixels square.
QPixmap renderedIcon(const QString& name, const QColor& color, int side) {
    static bool resourcesReady = (initTallyloomIcons(), true);
    (void)resourcesReady;
    const QString key = QStringLiteral("%1|%2|%3").arg(name, color.name(QColor::HexArgb)).arg(side);
    static QHash<QString, QPixmap> cache;
    if (auto found = cache.constFind(key); found != cache.constEnd()) {
        return *found;
    }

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
    cache.insert(key, pixmap);
    return pixmap;
}

// Draws the symbol from its SVG at whatever size and scale is asked, so icons stay sharp at
// any screen scale; a second colour for the checked state, a faded one when disabled.
class TintedSvgIconEngine : public QIconEngine {
public:
    TintedSvgIconEngine(QString name, QColor color, QColor checked)
        : name_(std::move(name))
        , color_(std::move(color))
        , checked_(std::move(checked)) {}

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override {
        return scaledPixmap(size, mode, state, 1.0);
    }
    QPixmap scaledPixmap(const QSize& size, QIcon::Mode mode, QIcon::State state, qreal scale) override {
        QColor ink = state == QIcon::On && checked_.isValid() ? checked_ : color_;
        if (mode == QIcon::Disabled) {
            ink.setAlphaF(ink.alphaF() * 0.4f);
        }
        QPixmap result = renderedIcon(name_, ink, std::max(1, std::min(size.width(), size.height())));
        result.setDevicePixelRatio(scale);
        return result;
    }
    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override {
        const qreal scale = painter->device() ? painter->device()->devicePixelRatio() : 1.0;
        const int side = std::min(rect.width(), rect.height());
        const QPixmap drawn = scaledPixmap(QSize(side, side) * scale, mode, state, scale);
        painter->drawPixmap(
            QRect(rect.x() + (rect.width() - side) / 2, rect.y() + (rect.height() - side) / 2, side, side),
            drawn);
    }
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override {
        return {QSize(16, 16), QSize(24, 24), QSize(32, 32), QSize(48, 48), QSize(64, 64), QSize(128, 128)};
    }
    QIconEngine* clone() const override { return new TintedSvgIconEngine(*this); }
    QString key() const override { return QStringLiteral("tallyloom-tinted-svg"); }

private:
    QString name_;
    QColor color_;
    QColor checked_;
};

} // namespace

QPixmap iconPixmap(const QString& name, const QColor& color, int size, qreal devicePixelRatio) {
    QPixmap pixmap = renderedIcon(name, color, qRound(size * devicePixelRatio));
    pixmap.setDevicePixelRatio(devicePixelRatio);
    return pixmap;
}

QIcon icon(const QString& name, const QColor& color) {
    return QIcon(new TintedSvgIconEngine(name, color, QColor()));
}

QIcon icon(const QString& name, const QColor& color, const QColor& checkedColor) {
    return QIcon(new TintedSvgIconEngine(name, color, checkedColor));
}

qreal sharpRatio() {
    return std::max<qreal>(2.0, qApp ? qApp->devicePixelRatio() : 1.0);
}

QPushButton* prominentButton(const QString& text, const QString& iconName, ControlSize size,
                             QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    applyButtonShape(
        button, iconName, [] { return QColor(Qt::white); }, size);
    // The fill is a deeper teal than the accent so the white label reads at 4.5:1; the
    // transparent border keeps the label still when the focus ring takes its place.
    const int padding = size == ControlSize::small ? 6 : 10;
    markKeyboardFocus(button);
    setStyleSheetFollowingPalette(button, [padding] {
        const QColor fill = filledAccent();
        return QStringLiteral("QPushButton { background: %1; color: white; border: 2px solid transparent;"
                              " border-radius: 6px; padding: 0px %4px; }"
                              "QPushButton:hover { background: %2; }"
                              "QPushButton:pressed { background: %3; }"
                              "QPushButton:disabled { background: %5; color: %6; }"
                              "QPushButton[keyboardFocus=\"true\"] { border-color: %7; }")
            .arg(fill.name(), fill.darker(110).name(), fill.darker(125).name())
            .arg(padding)
            .arg(disabledFill().name(), disabledFillText().name(), focusRingOn(fill).name());
    });
    return button;
}

QPushButton* borderedButton(const QString& text, const QString& iconName, ControlSize size, QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    applyButtonShape(
        button, iconName, [] { return primaryText(); }, size);
    return button;
}

namespace {

QPushButton* linkButtonIn(const QString& text, const QString& iconName, std::function<QColor()> ink,
                          QWidget* parent) {
    auto* button = new QPushButton(text, parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(font(TextStyle::caption));
    if (!iconName.isEmpty()) {
        followWithIcon(button, iconName, ink);
        button->setIconSize(QSize(13, 13));
    }
    markKeyboardFocus(button);
    setStyleSheetFollowingPalette(button, [ink] {
        return QStringLiteral("QPushButton { border: 1px solid transparent; border-radius: 3px;"
                              " background: transparent; color: %1; padding: 1px 0px; text-align: left; }"
                              "QPushButton:hover { text-decoration: underline; }"
                              "QPushButton[keyboardFocus=\"true\"] { border-color: %2; }")
            .arg(rgba(ink()), focusRing().name());
    });
    return button;
}

} // namespace

namespace {

QPushButton* makeIconButton(const QString& iconName, const QColor& color, int iconSize, QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(icon(iconName, color));
    button->setIconSize(QSize(iconSize, iconSize));
    markKeyboardFocus(button);
    setStyleSheetFollowingPalette(button, [] {
        return QStringLiteral("QPushButton { border: 1px solid transparent; border-radius: 3px;"
                              " background: transparent; padding: 1px; }"
                              "QPushButton[keyboardFocus=\"true\"] { border-color: %1; }")
            .arg(focusRing().name());
    });
    return button;
}

QLabel* makeIconLabel(const QString& iconName, const QColor& color, int size, QWidget* parent) {
    auto* label = new QLabel(parent);
    label->setPixmap(iconPixmap(iconName, color, size, sharpRatio()));
    label->setFixedSize(size, size);
    return label;
}

void paintText(QWidget* widget, const QColor& color) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    palette.setColor(QPalette::Text, color);
    palette.setColor(QPalette::ButtonText, color);
    widget->setPalette(palette);
}

} // namespace

QPushButton* linkButton(const QString& text, const QString& iconName, Ink ink, QWidget* parent) {
    return linkButtonIn(
        text, iconName, [ink] { return color(ink); }, parent);
}

QPushButton* editLinkButton(QWidget* parent) {
    auto* button = new QPushButton(parent);
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(font(TextStyle::caption));
    followWithIcon(button, QStringLiteral("pencil"), [] { return color(Ink::accentText); });
    button->setIconSize(QSize(11, 11));
    button->setLayoutDirection(Qt::RightToLeft); // the pencil after the text it edits
    markKeyboardFocus(button);
    // The focused look trades a pixel of padding for a two-pixel ring, so the size stays and
    // the ring keeps clear of the text.
    setStyleSheetFollowingPalette(button, [] {
        return QStringLiteral(
                   "QPushButton { border: 1px solid transparent; border-radius: 5px;"
                   " background: transparent; color: %1; padding: 2px 6px; }"
                   "QPushButton:hover { background: %2; text-decoration: underline; }"
                   "QPushButton:pressed { background: %3; }"
                   "QPushButton[keyboardFocus=\"true\"] { border: 2px solid %4; padding: 1px 5px; }")
            .arg(color(Ink::accentText).name(), rgba(withAlpha(accent(), 0.14)),
                 rgba(withAlpha(accent(), 0.24)), focusRing().name());
    });
    return button;
}

QPushButton* iconButton(const QString& iconName, Ink ink, int iconSize, QWidget* parent) {
    QPushButton* button = makeIconButton(iconName, color(ink), iconSize, parent);
    followWithIcon(button, iconName, [ink] { return color(ink); });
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
    followPalette(line, [line] {
        QPalette palette = line->palette();
        palette.setColor(QPalette::Window, withAlpha(primaryText(), 0.12));
        line->setPalette(palette);
    });
    return line;
}

QLabel* iconLabel(const QString& iconName, Ink ink, int size, QWidget* parent) {
    QLabel* label = makeIconLabel(iconName, color(ink), size, parent);
    followPalette(label, [label, iconName, ink, size] {
        label->setPixmap(iconPixmap(iconName, color(ink), size, sharpRatio()));
    });
    return label;
}

void setTextColor(QWidget* widget, Ink ink) {
    followPaletteAs(widget, "tallyloom-text-colour", [widget, ink] {
        // The tones are drawn for icons and fills; as text they take the shade that reads on the
        // window, with room for what anti-aliasing takes from thin strokes.
        const bool tone =
            ink == Ink::warning || ink == Ink::invoiced || ink == Ink::destructive || ink == Ink::accent;
        paintText(widget, tone ? readableOn(color(ink), windowBackground(), kTextContrast) : color(ink));
    });
}

void setFixedTextColor(QWidget* widget, const QColor& color) {
    followPaletteAs(widget, "tallyloom-text-colour", nullptr);
    paintText(widget, color);
}

QString displayPath(const std::filesystem::path& path) {
    const QString text = QString::fromStdString(path.string());
    const QString home = QDir::homePath();
    if (!home.isEmpty() && home != QLatin1String("/")) {
        if (text == home) {
            return QStringLiteral("~");
        }
        if (text.startsWith(home + QLatin1Char('/'))) {
            return QStringLiteral("~") + text.mid(home.size());
        }
    }
    return text;
}

} // namespace tallyloom::style
