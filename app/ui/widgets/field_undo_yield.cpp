/*
 * An application-wide event filter catches the ShortcutOverride event that Qt sends to the focused
 * widget before it matches a key with shortcuts. For an undo or redo key in its window, it finds
 * the editor behind the widget and asks whether that editor's history has a step. If it has, the
 * event goes on to the field, which can claim the key; if not, the event ends here unaccepted and
 * the shortcuts get the key.
 */
#include "ui/widgets/field_undo_yield.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

namespace tallyloom {

namespace {

bool lineEditHas(const QLineEdit* edit, bool undo) {
    if (!edit || edit->isReadOnly()) {
        return false;
    }
    return undo ? edit->isUndoAvailable() : edit->isRedoAvailable();
}

bool documentHas(const QTextDocument* document, bool readOnly, bool undo) {
    if (!document || readOnly) {
        return false;
    }
    return undo ? document->isUndoAvailable() : document->isRedoAvailable();
}

} // namespace

FieldUndoYield::FieldUndoYield(QWidget* window)
    : QObject(window)
    , window_(window) {
    // Filtering at the application also covers fields added to the window later.
    qApp->installEventFilter(this);
}

FieldUndoYield::~FieldUndoYield() {
    qApp->removeEventFilter(this);
}

bool FieldUndoYield::fieldHasOwnStep(QWidget* field, bool undo) {
    if (auto* edit = qobject_cast<QLineEdit*>(field)) {
        return lineEditHas(edit, undo);
    }
    if (auto* text = qobject_cast<QTextEdit*>(field)) {
        return documentHas(text->document(), text->isReadOnly(), undo);
    }
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field)) {
        return documentHas(plain->document(), plain->isReadOnly(), undo);
    }
    // Spin boxes, date fields and editable combo boxes keep their text in a line edit inside.
    if (qobject_cast<QAbstractSpinBox*>(field) || qobject_cast<QComboBox*>(field)) {
        // A combo box that is not editable has no line edit, so the search gives null and the
        // answer is false.
        return lineEditHas(field->findChild<QLineEdit*>(), undo);
    }
    // A text viewport (a QTextEdit's) receives the keys for its editor.
    if (QWidget* parent = field ? field->parentWidget() : nullptr;
        parent && (qobject_cast<QTextEdit*>(parent) || qobject_cast<QPlainTextEdit*>(parent))) {
        return fieldHasOwnStep(parent, undo);
    }
    return false;
}

bool FieldUndoYield::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::ShortcutOverride || !window_ || !watched->isWidgetType()) {
        return false;
    }
    auto* key = static_cast<QKeyEvent*>(event);
    const bool undo = key->matches(QKeySequence::Undo);
    if (!undo && !key->matches(QKeySequence::Redo)) {
        return false;
    }
    auto* field = static_cast<QWidget*>(watched);
    // A dialog is a window of its own, so its fields keep Qt's usual handling.
    if (field->window() != window_ || fieldHasOwnStep(field, undo)) {
        return false;
    }
    // Not taken by the field: the key goes on to the window's shortcuts.
    event->ignore();
    // True keeps the event from the field, whose own handler would accept it and so claim the key.
    return true;
}

} // namespace tallyloom
