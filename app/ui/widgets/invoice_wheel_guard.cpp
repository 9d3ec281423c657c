#include "ui/widgets/invoice_wheel_guard.h"

#include <QEvent>
#include <QWidget>

namespace tallyloom {

void WheelGuard::install(QWidget* control) {
    control->setFocusPolicy(Qt::StrongFocus);
    control->installEventFilter(new WheelGuard(control));
}

bool WheelGuard::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Wheel) {
        if (auto* widget = qobject_cast<QWidget*>(watched); widget && !widget->hasFocus()) {
            // Ignored, the event goes on to the parents and reaches the scroll area.
            event->ignore();
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

} // namespace tallyloom
