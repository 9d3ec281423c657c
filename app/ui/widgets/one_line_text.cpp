#include "ui/widgets/one_line_text.h"

namespace tallyloom {

QString oneLineText(const QString& text) {
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n')) {
            continue; // CR LF is one break: its LF writes the space
        }
        const bool lineBreak =
            c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0x2028) || c == QChar(0x2029);
        out.append(lineBreak ? QChar(QLatin1Char(' ')) : c);
    }
    return out;
}

} // namespace tallyloom
