#pragma once

// Qt first: moc 6.4 cannot parse <concepts> when it meets it before Qt's own headers.
#include <QAbstractListModel>

#include "records/time_entry.h"

#include <vector>

namespace tallyloom {

// The rows of the Time Log: a copy of the state's filtered entries, replaced as a whole when
// they change. Small edits (one row gone, one row added on top, fields changed in place) are
// told to the view as such, so the list keeps its scroll position.
class TimeEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { IdRole = Qt::UserRole + 1 };

    using QAbstractListModel::QAbstractListModel;

    void setEntries(std::vector<TimeEntry> entries);
    const std::vector<TimeEntry>& entries() const { return entries_; }
    const TimeEntry& entryAt(int row) const { return entries_[static_cast<std::size_t>(row)]; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<TimeEntry> entries_;
};

} // namespace tallyloom
