/*
 * A factory registered with QAccessible hands out a replacement node for the application and a
 * window-role node for windows that carry a dynamic property. Marking a window sets that property
 * and registers the factory on first use. The application node looks through the top-level widgets
 * afresh at each query, so no list is kept that could go stale. Its three overrides must agree on
 * one order of children, or an index would lead to a different window than the one it was asked
 * for.
 */
#include "ui/widgets/accessible_windows.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QAccessibleWidget>
#include <QApplication>
#include <QWidget>

namespace tallyloom {

namespace {

const char* const kKeep = "tallyloomAccessibleWindow";

bool kept(const QWidget* widget) {
    return widget->isWindow() && widget->property(kKeep).toBool();
}

// The marked popups, which Qt's own list of the application's windows leaves out.
QWidgetList keptPopups() {
    QWidgetList popups;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // A popup without a native window handle has not been created on screen yet, so it is
        // passed over.
        if (kept(widget) && widget->windowType() == Qt::Popup && widget->windowHandle()) {
            popups.append(widget);
        }
    }
    return popups;
}

// The application's node: Qt's windows first, then the marked popups.
class ApplicationAccessible : public QAccessibleApplication {
public:
    int childCount() const override {
        return QAccessibleApplication::childCount() + static_cast<int>(keptPopups().size());
    }
    QAccessibleInterface* child(int index) const override {
        const int windows = QAccessibleApplication::childCount();
        if (index < windows) {
            return QAccessibleApplication::child(index);
        }
        const QWidgetList popups = keptPopups();
        // With 2 windows from Qt and 1 marked popup, index 2 gives 0, the popup, and index 3 gives
        // 1, past the end, so null.
        const qsizetype at = index - windows;
        return at < popups.size() ? QAccessible::queryAccessibleInterface(popups.at(at)) : nullptr;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        const int index = QAccessibleApplication::indexOfChild(child);
        if (index >= 0 || !child || !child->object()) {
            return index;
        }
        const qsizetype at = keptPopups().indexOf(child->object());
        return at < 0 ? -1 : QAccessibleApplication::childCount() + static_cast<int>(at);
    }
};

QAccessibleInterface* accessibleWindow(const QString& className, QObject* object) {
    // Qt asks a factory about each class name from the most derived up, so a subclass of
    // QApplication gets here too, when the walk reaches its base.
    if (object == qApp && className == QLatin1String("QApplication")) {
        return new ApplicationAccessible;
    }
    auto* widget = qobject_cast<QWidget*>(object);
    // Only for the most derived class, so a window's own interface comes first where it has one.
    if (widget && kept(widget) && className == QLatin1String(object->metaObject()->className())) {
        return new QAccessibleWidget(widget, QAccessible::Window);
    }
    return nullptr;
}

} // namespace

void installAccessibleWindows() {
    static const bool installed = [] {
        QAccessible::installFactory(accessibleWindow);
        return true;
    }();
    (void)installed;
}

void keepInAccessibilityTree(QWidget* window) {
    installAccessibleWindows();
    window->setProperty(kKeep, true);
}

} // namespace tallyloom
