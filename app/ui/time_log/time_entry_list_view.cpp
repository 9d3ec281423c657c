#include "ui/time_log/time_entry_list_view.h"

#include <QAccessible>
#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

#include <algorithm>

namespace tallyloom {

TimeEntryListView::TimeEntryListView(QWidget* parent)
    : QTableView(parent) {
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    verticalHeader()->setMinimumSectionSize(1);
    verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    // Tab leaves the list; within it the arrows move.
    setTabKeyNavigation(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
}

void TimeEntryListView::setRowHeight(int height) {
    verticalHeader()->setDefaultSectionSize(height);
}

void TimeEntryListView::keyPressEvent(QKeyEvent* event) {
    const QModelIndex current = currentIndex();
    // Shift+F10, the other context-menu key (the Menu key comes as a context-menu event).
    if (current.isValid() && event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        emit contextMenuRequested(current, viewport()->mapToGlobal(visualRect(current).center()));
        return;
    }
    if (current.isValid() && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        switch (event->key()) {
        case Qt::Key_Space:
            emit toggleInvoicedRequested(current);
            return;
        case Qt::Key_Delete:
        case Qt::Key_Backspace:
            emit deleteRequested(current);
            return;
        case Qt::Key_Return:
        case Qt::Key_Enter:
            emit entryActivated(current);
            return;
        default:
            break;
        }
    }
    QTableView::keyPressEvent(event);
    if (event->key() == Qt::Key_PageDown || event->key() == Qt::Key_PageUp || event->key() == Qt::Key_End ||
        event->key() == Qt::Key_Home) {
        alignToRows();
    }
}

void TimeEntryListView::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
    QAbstractItemView::currentChanged(current, previous);
    if (QAccessible::isActive() && current.isValid() && hasFocus()) {
        QAccessibleEvent event(this, QAccessible::Focus);
        event.setChild(current.row());
        QAccessible::updateAccessibility(&event);
    }
}

QModelIndex TimeEntryListView::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
    const int rows = model() ? model()->rowCount(rootIndex()) : 0;
    if (rows == 0) {
        return QTableView::moveCursor(action, modifiers);
    }
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    // Whole rows a page holds: a page moves by what the eye saw, not by a fraction of a row.
    const int page = std::max(1, viewport()->height() / std::max(1, rowHeight(0)));
    const auto at = [this](int row) {
        return model()->index(row, 0, rootIndex());
    };
    switch (action) {
    // One column: Home and End go to the first and the last entry, as in a list.
    case MoveHome:
        return at(0);
    case MoveEnd:
        return at(rows - 1);
    case MovePageDown:
        return at(std::min(rows - 1, current + page));
    case MovePageUp:
        return at(std::max(0, current - page));
    default:
        return QTableView::moveCursor(action, modifiers);
    }
}

void TimeEntryListView::alignToRows() {
    // Scrolling by pixels leaves the current row at the bottom edge with part of a row above;
    // after a page key the top row is whole (the end of the list may still show a part).
    QScrollBar* bar = verticalScrollBar();
    const int height = std::max(1, rowHeight(0));
    if (bar->value() == bar->maximum() || bar->value() % height == 0) {
        return;
    }
    const int current = currentIndex().isValid() ? currentIndex().row() : 0;
    const int down = std::min(bar->maximum(), (bar->value() / height + 1) * height);
    const int up = (bar->value() / height) * height;
    // The choice that keeps the current row in full view.
    const int currentTop = current * height;
    const bool fitsDown = currentTop >= down && currentTop + height <= down + viewport()->height();
    bar->setValue(fitsDown ? down : up);
}

void TimeEntryListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QTableView::mouseDoubleClickEvent(event);
    // The base class may have dropped the row (a click on its delete button); ask only for a
    // row still there.
    if (event->button() == Qt::LeftButton && index.isValid() && indexAt(at) == index) {
        emit entryDoubleClicked(index, at);
    }
}

void TimeEntryListView::contextMenuEvent(QContextMenuEvent* event) {
    QModelIndex index;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = indexAt(event->pos());
        if (index.isValid()) {
            setCurrentIndex(index);
        }
    } else {
        // From the keyboard: the current row, with the menu under it.
        index = currentIndex();
        if (index.isValid()) {
            global = viewport()->mapToGlobal(visualRect(index).center());
        }
    }
    if (!index.isValid()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    event->accept();
    emit contextMenuRequested(index, global);
}

} // namespace tallyloom
