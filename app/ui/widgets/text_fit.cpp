#include "ui/widgets/text_fit.h"

#include <QFontMetrics>
#include <QTextLayout>
#include <QTextOption>

namespace tallyloom::style {

QString elideToLines(const QString& text, const QFont& font, int width, int maxLines) {
    if (width <= 0 || maxLines <= 0) {
        return text;
    }
    QString wrapped = text;
    wrapped.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout layout(wrapped, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int lines = 0;
    int lastStart = 0;
    bool more = false;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        if (lines == maxLines) {
            more = true;
            break;
        }
        line.setLineWidth(width);
        lastStart = line.textStart();
        ++lines;
    }
    layout.endLayout();
    if (!more) {
        return text;
    }
    // The kept lines as they were, then the rest squeezed into the last one.
    const QFontMetrics metrics(font);
    QString rest = text.mid(lastStart);
    rest.replace(QLatin1Char('\n'), QLatin1Char(' '));
    const QString head = text.left(lastStart);
    // A few pixels spare: the label that shows it wraps by its own rules.
    return head + metrics.elidedText(rest, Qt::ElideRight, width - 4);
}

} // namespace tallyloom::style
