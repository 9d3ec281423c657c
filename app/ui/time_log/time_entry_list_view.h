#pragma once

#include <QTableView>

namespace tallyloom {

// The Time Log's list: one column of rows of one height. A table view keeps its row heights as a
// plain array of equal sections, so a new list of a hundred thousand rows is laid out at once,
// where a list view walks every row. It takes the keyboard: Up and Down move the current row, Home and End go
// to the first and the last, PageUp and PageDown move by the whole rows a page shows, Space asks to toggle
// its invoiced state, Delete asks to delete it and Return reports it as activated. The row buttons' clicks
// arrive as the same requests, so the owner carries out one operation whichever way the user asked. A
// double-click and the context menu (right button, the Menu key or Shift+F10 on the current row) are reported
// with the row they are for.
class TimeEntryListView : public QTableView {
    Q_OBJECT
public:
    explicit TimeEntryListView(QWidget* parent = nullptr);

    // The height every row gets.
    void setRowHeight(int height);

signals:
    void toggleInvoicedRequested(const QModelIndex& index);
    void deleteRequested(const QModelIndex& index);
    void entryActivated(const QModelIndex& index);
    // `position` in the viewport, so the owner can tell a row's buttons from the rest of it.
    void entryDoubleClicked(const QModelIndex& index, const QPoint& position);
    // `globalPosition`: where the menu opens.
    void contextMenuRequested(const QModelIndex& index, const QPoint& globalPosition);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    // Tells assistive technology of the new current row as a child of the list (the rows are its
    // accessible children, see time_entry_list_accessible.h), not as a table cell.
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
    QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void alignToRows();
};

} // namespace tallyloom
