#pragma once

#include "ui_fixture.h"

#include <QApplication>
#include <QComboBox>
#include <QString>
#include <QWidget>

namespace tallyloom::testing {

// The child of that object name; a missing one ends the test program, naming it.
template <typename T> T* child(QWidget& parent, const char* name) {
    T* found = parent.findChild<T*>(QString::fromLatin1(name));
    if (!found) {
        qFatal("no child %s", name);
    }
    return found;
}

// Picks the item shown as `text`, as a click in the open list would.
inline void choose(QComboBox* box, const QString& text) {
    const int index = box->findText(text);
    if (index < 0) {
        qFatal("no item %s", qPrintable(text));
    }
    box->setCurrentIndex(index);
    emit box->activated(index);
    settle();
}

// The screenshot's name with "-2x" when the screen doubles pixels (QT_SCALE_FACTOR=2).
inline QString scaledName(const QString& name) {
    return qApp->devicePixelRatio() > 1.5 ? name + QStringLiteral("-2x") : name;
}

} // namespace tallyloom::testing
