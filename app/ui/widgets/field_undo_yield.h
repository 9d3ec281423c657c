#pragma once

#include <QObject>
#include <QPointer>

class QWidget;

namespace tallyloom {

// Ctrl+Z and Ctrl+Shift+Z belong to the focused text field while it has a step of its own to
// take back or repeat, and to the window's Edit menu otherwise: a text field claims the keys
// whether or not it can use them, which would leave the program's undo dead whenever a field has
// the focus, an empty one included. Watches the application's key events for one window.
class FieldUndoYield : public QObject {
    Q_OBJECT
public:
    explicit FieldUndoYield(QWidget* window);
    ~FieldUndoYield() override;

    // Whether `field` (the focus widget) has a step of its own for the undo or the redo key.
    static bool fieldHasOwnStep(QWidget* field, bool undo);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPointer<QWidget> window_;
};

} // namespace tallyloom
