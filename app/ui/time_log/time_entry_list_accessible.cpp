/*
 * Presents the Time Log's list to assistive technology as a list whose children are its rows. Qt
 * asks the installed factory for the view's interface and gets a list object, which hands out row
 * objects by number, screen point or keyboard focus. A row object holds just the view and a row
 * number; it resolves them to a model index on each call and reads names, state and actions
 * through that index. Actions go out as the view's own signals, so nothing here changes an entry.
 */
#include "ui/time_log/time_entry_list_accessible.h"

#include "ui/desktop/state_texts.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/widgets/qt_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHash>
#include <QPointer>

namespace tallyloom {

namespace {

// One row. It reads its row afresh on every call, so it needs no news of the model's changes; a
// row past the end reads as gone.
class RowAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    RowAccessible(TimeEntryListView* view, int row)
        : view_(view)
        , row_(row) {}

    // Validity follows the model: the same object turns invalid when the list shrinks to or below
    // its row number, and valid again when the list grows past it.
    bool isValid() const override { return index().isValid(); }
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    QString text(QAccessible::Text kind) const override {
        const QModelIndex at = index();
        switch (kind) {
        case QAccessible::Name:
            return at.data(Qt::AccessibleTextRole).toString();
        case QAccessible::Description:
            return at.data(Qt::AccessibleDescriptionRole).toString();
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override {
        const QModelIndex at = index();
        if (!at.isValid()) {
            return {};
        }
        // visualRect answers in the viewport's coordinates, so the viewport, not the view, has to
        // do the mapping to the screen.
        const QRect area = view_->visualRect(at);
        return QRect(view_->viewport()->mapToGlobal(area.topLeft()), area.size());
    }
    QAccessible::Role role() const override { return QAccessible::ListItem; }
    QAccessible::State state() const override {
        QAccessible::State state;
        const QModelIndex at = index();
        if (!at.isValid()) {
            state.invalid = true;
            return state;
        }
        state.focusable = true;
        // Keyboard focus belongs to the view as a whole; a row counts as focused while the view
        // has it and the row is the current one.
        state.focused = view_->hasFocus() && view_->currentIndex().row() == row_;
        if (!view_->isVisible() || !view_->viewport()->rect().intersects(view_->visualRect(at))) {
            state.invisible = true;
            state.offscreen = true;
        }
        return state;
    }
    // The action interface is the second base class, so its address differs from that of the
    // object; the static_cast adjusts the pointer before it becomes void*.
    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface*>(this)
                                                    : nullptr;
    }

    QStringList actionNames() const override {
        const QModelIndex at = index();
        if (!at.isValid()) {
            return {};
        }
        const bool invoiced = at.data(TimeEntryListModel::InvoicedRole).toBool();
        return {QString::fromLatin1(rowAction::edit),
                QString::fromLatin1(invoiced ? rowAction::markOpen : rowAction::markInvoiced),
                QString::fromLatin1(rowAction::remove)};
    }
    // The names are the row menu's and the undo steps' words, translated with them.
    QString localizedActionName(const QString& action) const override { return stateText(str(action)); }
    QStringList keyBindingsForAction(const QString& action) const override {
        if (action == QLatin1String(rowAction::edit)) {
            return {QStringLiteral("Return")};
        }
        if (action == QLatin1String(rowAction::remove)) {
            return {QStringLiteral("Delete")};
        }
        if (action == QLatin1String(rowAction::markInvoiced) ||
            action == QLatin1String(rowAction::markOpen)) {
            return {QStringLiteral("Space")};
        }
        return {};
    }
    void doAction(const QString& action) override {
        const QModelIndex at = index();
        // An action the row no longer offers (the entry's state changed since it was read) does nothing.
        if (!at.isValid() || !actionNames().contains(action)) {
            return;
        }
        if (action == QLatin1String(rowAction::edit)) {
            emit view_->entryActivated(at);
        } else if (action == QLatin1String(rowAction::remove)) {
            emit view_->deleteRequested(at);
        } else {
            // Only the two marking actions reach this branch, and the check above let through just
            // the one that fits the entry's state. A late "Mark as Invoiced" on an invoiced row is
            // dropped there; otherwise this toggle would reopen the entry.
            emit view_->toggleInvoicedRequested(at);
        }
    }

private:
    // Every read of the row starts here. A destroyed view, a view without a model or a row out of
    // range (row 5 of 5 rows) gives an invalid index, which callers must expect.
    QModelIndex index() const {
        if (!view_ || !view_->model() || row_ < 0 || row_ >= view_->model()->rowCount(view_->rootIndex())) {
            return {};
        }
        return view_->model()->index(row_, 0, view_->rootIndex());
    }

    QPointer<TimeEntryListView> view_;
    int row_;
};

// The list: its children are the rows, made on demand and kept, one per row number.
class ListAccessible : public QAccessibleWidget {
public:
    explicit ListAccessible(TimeEntryListView* view)
        : QAccessibleWidget(view, QAccessible::List) {}
    ~ListAccessible() override {
        // The rows have no QObject whose end would make Qt drop them, so the list deletes those it
        // registered.
        for (QAccessible::Id id : std::as_const(rows_)) {
            QAccessible::deleteAccessibleInterface(id);
        }
    }

    int childCount() const override {
        QAbstractItemModel* model = view()->model();
        return model ? model->rowCount(view()->rootIndex()) : 0;
    }
    QAccessibleInterface* child(int index) const override {
        // Checked before the lookup, because rows_ keeps objects for numbers past the end after
        // the list shrinks; they are handed out again once it grows.
        if (index < 0 || index >= childCount()) {
            return nullptr;
        }
        if (auto found = rows_.constFind(index); found != rows_.constEnd()) {
            return QAccessible::accessibleInterface(*found);
        }
        auto* row = new RowAccessible(view(), index);
        // Registering passes the row to Qt's cache, which holds it until it is deleted by id;
        // rows_ stores that id, not the pointer.
        rows_.insert(index, QAccessible::registerAccessibleInterface(row));
        return row;
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child) {
            return -1;
        }
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        // Searches by value among the rows made so far, not the whole list. A foreign interface,
        // or a row now past the end, gives -1.
        for (auto it = rows_.constBegin(); it != rows_.constEnd(); ++it) {
            if (it.value() == id) {
                return it.key() < childCount() ? it.key() : -1;
            }
        }
        return -1;
    }
    QAccessibleInterface* childAt(int x, int y) const override {
        const QModelIndex at = view()->indexAt(view()->viewport()->mapFromGlobal(QPoint(x, y)));
        return at.isValid() ? child(at.row()) : nullptr;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return view()->hasFocus() && current.isValid() ? child(current.row()) : nullptr;
    }

private:
    TimeEntryListView* view() const { return static_cast<TimeEntryListView*>(widget()); }

    mutable QHash<int, QAccessible::Id> rows_;
};

QAccessibleInterface* listAccessible(const QString& className, QObject* object) {
    // Qt tries the factories with the class name of the object and then of its base classes;
    // returning null for other names leaves those objects to Qt's remaining factories.
    if (className == QLatin1String(TimeEntryListView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<TimeEntryListView*>(object)) {
            return new ListAccessible(view);
        }
    }
    return nullptr;
}

} // namespace

void installTimeEntryListAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(listAccessible);
        return true;
    }();
    (void)installed;
}

} // namespace tallyloom
