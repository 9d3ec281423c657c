/*
 * A plain-text editor whose fixed height follows its number of wrapped lines between two limits.
 * Text changes and resizes both lead to fitHeight(), which counts the lines and takes the height
 * from heightForLines(), as the size hints do. A flag raised while the program sets the text keeps
 * textEdited for the other changes.
 */
#include "ui/widgets/invoice_growing_text_edit.h"

#include <QAbstractTextDocumentLayout>
#include <QScrollBar>
#include <QTextBlock>

#include <algorithm>
#include <cmath>

namespace tallyloom {

GrowingTextEdit::GrowingTextEdit(const QString& placeholder, int minLines, int maxLines, QWidget* parent)
    : QPlainTextEdit(parent)
    , minLines_(minLines)
    , maxLines_(std::max(minLines, maxLines))
    , visibleLines_(minLines) {
    setPlaceholderText(placeholder);
    setTabChangesFocus(true);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        fitHeight();
        if (!settingText_) {
            emit textEdited(toPlainText());
        }
    });
    fitHeight();
}

void GrowingTextEdit::setTextIfDifferent(const QString& text) {
    if (toPlainText() == text) {
        return;
    }
    // setPlainText() emits textChanged before it returns, so the flag has to be up during the
    // call; the height is still fitted.
    settingText_ = true;
    setPlainText(text);
    settingText_ = false;
}

int GrowingTextEdit::heightForLines(int lines) const {
    const QMargins margins = contentsMargins();
    const qreal documentMargin = document()->documentMargin();
    // For 3 lines with a spacing of 17 and a document margin of 4 this is 51 + 8 = 59, plus the
    // contents margins and the frame on both sides.
    return static_cast<int>(std::ceil(lines * fontMetrics().lineSpacing() + 2 * documentMargin)) +
           margins.top() + margins.bottom() + 2 * frameWidth();
}

void GrowingTextEdit::fitHeight() {
    // The plain-text layout measures its height in visual lines, wrapping included.
    const int lines = static_cast<int>(std::ceil(document()->documentLayout()->documentSize().height()));
    // With limits 2 and 6, one line gives 2 and nine give 6. The constructor raises a smaller
    // maximum to the minimum, as std::clamp needs ordered bounds.
    const int wanted = std::clamp(lines, minLines_, maxLines_);
    // Setting the height causes a resize that comes back here, and a height that already fits ends
    // the round.
    if (wanted != visibleLines_ || height() != heightForLines(wanted)) {
        visibleLines_ = wanted;
        setFixedHeight(heightForLines(wanted));
        updateGeometry();
    }
}

QSize GrowingTextEdit::sizeHint() const {
    return {QPlainTextEdit::sizeHint().width(), heightForLines(visibleLines_)};
}

QSize GrowingTextEdit::minimumSizeHint() const {
    return {QPlainTextEdit::minimumSizeHint().width(), heightForLines(minLines_)};
}

void GrowingTextEdit::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    // A new width re-wraps the text and can change how many lines it needs.
    fitHeight();
}

} // namespace tallyloom
