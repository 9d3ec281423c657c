#pragma once

#include <QString>

namespace tallyloom {

// A text shown on a single line: every line break (LF, CR, CR LF, U+2028, U+2029) becomes one
// space. Notes imported from CSV often hold breaks, which a one-line label would otherwise draw
// over the line below or cut at the first break.
QString oneLineText(const QString& text);

} // namespace tallyloom
