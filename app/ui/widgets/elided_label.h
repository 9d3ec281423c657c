#pragma once

// Labels that show one line mostly show texts made one line first.
#include "ui/widgets/one_line_text.h"

#include <QString>
#include <QWidget>

namespace tallyloom {

// One line of text cut with "…" to the width it gets, so long names never widen a fixed panel.
class ElidedLabel : public QWidget {
    Q_OBJECT
public:
    explicit ElidedLabel(QWidget* parent = nullptr);
    explicit ElidedLabel(const QString& text, QWidget* parent = nullptr);

    QString text() const { return text_; }
    void setText(const QString& text);
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString text_;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
};

} // namespace tallyloom
