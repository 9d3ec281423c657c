#pragma once

class QWidget;

namespace tallyloom {

// Qt leaves popup windows out of the application's accessibility tree: a screen reader then meets
// them only through focus events, and cannot browse to them. Windows marked here are children of
// the application like any other window, with the window role.
//
// installAccessibleWindows() must run once the QApplication exists and before anything asks for
// its accessibility interface (main does it first thing).
void installAccessibleWindows();
void keepInAccessibilityTree(QWidget* window);

} // namespace tallyloom
