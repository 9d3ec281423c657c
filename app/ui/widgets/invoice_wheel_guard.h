#pragma once

#include <QObject>

class QWidget;

namespace tallyloom {

// Lets a pop-up picker inside a scrolling form take wheel turns only once it has the focus;
// otherwise the turn scrolls the form, so scrolling past a picker never changes its choice
// (which, for the invoice client, would reset the whole form).
class WheelGuard : public QObject {
    Q_OBJECT
public:
    static void install(QWidget* control);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    using QObject::QObject;
};

} // namespace tallyloom
