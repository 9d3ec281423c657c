#pragma once

#include <QList>
#include <QString>

class QPushButton;
class QWidget;

namespace tallyloom {

// Shows `buttons` with their icons alone while `bar` is narrower than its controls need with
// every text shown (a large font at a narrow window), so nothing overlaps. The texts stay as
// tooltips and accessible names, and come back once the bar is wide enough again.
void showIconsOnlyWhenNarrow(QWidget* bar, const QList<QPushButton*>& buttons);

} // namespace tallyloom
