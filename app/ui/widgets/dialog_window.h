#pragma once

#include <QWidget>

namespace tallyloom {

// A dialog of one of our windows: no taskbar button of its own, and only a close button in its
// title bar (a question or a small editor has nothing to minimise or maximise). Call before the
// dialog is first shown.
inline void makeDialogWindow(QWidget* dialog, QWidget* owner) {
    if (owner && dialog->parentWidget() != owner) {
        dialog->setParent(owner);
    }
    dialog->setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                           Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
}

} // namespace tallyloom
