#include "ui/time_log/time_entry_list_view.h"

#include <QHeaderView>
#include <QKeyEvent>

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

} // namespace tallyloom
