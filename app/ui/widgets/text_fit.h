#pragma once

#include <QFont>
#include <QString>

namespace tallyloom::style {

// The text as it shows wrapped at `width` in at most `maxLines` lines: whole when it fits,
// otherwise cut at the end of the last line with "…". Line breaks in the text are kept.
QString elideToLines(const QString& text, const QFont& font, int width, int maxLines);

} // namespace tallyloom::style
