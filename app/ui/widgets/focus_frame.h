#pragma once

class QAbstractScrollArea;

namespace tallyloom {

// Draws the focus ring round a list or table while it holds the focus: such views mark only
// their current row, which shows nothing while there is none, or looks the same focused or not.
// The ring sits over the view's edge, so the view keeps its size.
void showFocusFrame(QAbstractScrollArea* view);

} // namespace tallyloom
