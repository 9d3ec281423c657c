#include "ui/time_log/time_entry_list_model.h"

#include <algorithm>

namespace tallyloom {

namespace {

bool sameIds(const std::vector<TimeEntry>& a, const std::vector<TimeEntry>& b) {
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [](const TimeEntry& x, const TimeEntry& y) { return x.id == y.id; });
}

// The index of the one row of `longer` whose removal gives `shorter`, or -1.
int singleExtraRow(const std::vector<TimeEntry>& longer, const std::vector<TimeEntry>& shorter) {
    if (longer.size() != shorter.size() + 1)
        return -1;
    std::size_t i = 0;
    while (i < shorter.size() && longer[i].id == shorter[i].id)
        ++i;
    for (std::size_t j = i; j < shorter.size(); ++j) {
        if (longer[j + 1].id != shorter[j].id)
            return -1;
    }
    return static_cast<int>(i);
}

} // namespace

void TimeEntryListModel::setEntries(std::vector<TimeEntry> entries) {
    if (entries == entries_)
        return;
    if (sameIds(entries, entries_)) {
        entries_ = std::move(entries);
        emit dataChanged(index(0), index(rowCount() - 1));
        return;
    }
    if (int removed = singleExtraRow(entries_, entries); removed >= 0) {
        beginRemoveRows({}, removed, removed);
        entries_ = std::move(entries);
        endRemoveRows();
        return;
    }
    if (int added = singleExtraRow(entries, entries_); added >= 0) {
        beginInsertRows({}, added, added);
        entries_ = std::move(entries);
        endInsertRows();
        return;
    }
    beginResetModel();
    entries_ = std::move(entries);
    endResetModel();
}

int TimeEntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(entries_.size());
}

QVariant TimeEntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    const TimeEntry& entry = entryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case Qt::AccessibleTextRole:
        return QString::fromStdString(entry.date + " " + entry.client + " · " + entry.project);
    case IdRole:
        return QString::fromStdString(entry.id.toString());
    default:
        return {};
    }
}

} // namespace tallyloom
