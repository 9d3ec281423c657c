#include "ui/time_log/time_entry_list_view.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>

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
}

void TimeEntryListView::mouseDoubleClickEvent(QMouseEvent* event) {
    const QPoint at = event->position().toPoint();
    const QModelIndex index = indexAt(at);
    QTableView::mouseDoubleClickEvent(event);
    // The base class may have dropped the row (a click on its delete button); ask only for a
    // row still there.
    if (event->button() == Qt::LeftButton && index.isValid() && indexAt(at) == index)
        emit entryDoubleClicked(index, at);
}

void TimeEntryListView::contextMenuEvent(QContextMenuEvent* event) {
    QModelIndex index;
    QPoint global = event->globalPos();
    if (event->reason() == QContextMenuEvent::Mouse) {
        index = indexAt(event->pos());
        if (index.isValid())
            setCurrentIndex(index);
    } else {
        // From the keyboard: the current row, with the menu under it.
        index = currentIndex();
        if (index.isValid())
            global = viewport()->mapToGlobal(visualRect(index).center());
    }
    if (!index.isValid()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    event->accept();
    emit contextMenuRequested(index, global);
}

} // namespace tallyloom
