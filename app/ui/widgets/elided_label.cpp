#include "ui/widgets/elided_label.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

namespace tallyloom {

ElidedLabel::ElidedLabel(QWidget* parent)
    : QWidget(parent) {
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

ElidedLabel::ElidedLabel(const QString& text, QWidget* parent)
    : ElidedLabel(parent) {
    setText(text);
}

void ElidedLabel::setText(const QString& text) {
    if (text == text_) {
        return;
    }
    text_ = text;
    updateGeometry();
    update();
}

void ElidedLabel::setAlignment(Qt::Alignment alignment) {
    alignment_ = alignment;
    update();
}

QSize ElidedLabel::sizeHint() const {
    // A label that elides asks for little: the full text's width would push a fixed-width
    // panel or a narrow column wider than it may be. The layout's stretch gives it the room.
    const QFontMetricsF metrics(font());
    const double full = std::ceil(metrics.horizontalAdvance(text_));
    const double modest = std::ceil(metrics.averageCharWidth() * 8);
    return {static_cast<int>(std::min(full, modest)), static_cast<int>(std::ceil(metrics.height()))};
}

QSize ElidedLabel::minimumSizeHint() const {
    const QFontMetrics metrics(font());
    return {metrics.horizontalAdvance(QStringLiteral("…")), metrics.height()};
}

void ElidedLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::WindowText));
    const QString shown = fontMetrics().elidedText(text_, Qt::ElideRight, width());
    painter.drawText(rect(), static_cast<int>(alignment_), shown);
}

} // namespace tallyloom
