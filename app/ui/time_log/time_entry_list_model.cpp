#include "ui/time_log/time_entry_list_model.h"

#include "records/formatting.h"
#include "state/tallyloom_app_state.h"
#include "ui/widgets/one_line_text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/ui_formats.h"

namespace tallyloom {

namespace {

// The position of a row whose entry the document no longer holds.
constexpr std::size_t kGone = static_cast<std::size_t>(-1);

// The index of the one row of `longer` whose removal gives `shorter`, or -1.
int singleExtraRow(const std::vector<Uuid>& longer, const std::vector<Uuid>& shorter) {
    if (longer.size() != shorter.size() + 1) {
        return -1;
    }
    std::size_t i = 0;
    while (i < shorter.size() && longer[i] == shorter[i]) {
        ++i;
    }
    for (std::size_t j = i; j < shorter.size(); ++j) {
        if (longer[j + 1] != shorter[j]) {
            return -1;
        }
    }
    return static_cast<int>(i);
}

} // namespace

TimeEntryListModel::TimeEntryListModel(const TallyloomAppState& state, QObject* parent)
    : QAbstractListModel(parent)
    , state_(state) {}

void TimeEntryListModel::setRows(std::vector<std::size_t> positions) {
    const EntryList& entries = state_.db().entries;
    std::vector<Uuid> ids;
    ids.reserve(positions.size());
    for (std::size_t position : positions) {
        ids.push_back(entries[position].id);
    }

    if (ids == ids_) {
        positions_ = std::move(positions);
        refreshRows();
        return;
    }
    // The document has already changed when the new rows arrive, so the rows around the change
    // are first given their new positions: while the view hears of it, every row but the one
    // that goes or comes reads what it read before.
    if (int removed = singleExtraRow(ids_, ids); removed >= 0) {
        const auto at = positions.begin() + removed;
        positions_.assign(positions.begin(), at);
        positions_.push_back(kGone);
        positions_.insert(positions_.end(), at, positions.end());
        beginRemoveRows({}, removed, removed);
        positions_ = std::move(positions);
        ids_ = std::move(ids);
        endRemoveRows();
        refreshRows(); // an edit may have touched the others too
        return;
    }
    if (int added = singleExtraRow(ids, ids_); added >= 0) {
        positions_ = positions;
        positions_.erase(positions_.begin() + added);
        beginInsertRows({}, added, added);
        positions_ = std::move(positions);
        ids_ = std::move(ids);
        endInsertRows();
        refreshRows();
        return;
    }
    beginResetModel();
    positions_ = std::move(positions);
    ids_ = std::move(ids);
    endResetModel();
}

void TimeEntryListModel::refreshRows() {
    if (!positions_.empty()) {
        emit dataChanged(index(0), index(rowCount() - 1));
    }
}

const TimeEntry& TimeEntryListModel::entryAt(int row) const {
    return state_.db().entries[positions_[static_cast<std::size_t>(row)]];
}

int TimeEntryListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(positions_.size());
}

QVariant TimeEntryListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole && role != Qt::AccessibleTextRole) {
        return {};
    }
    if (orientation == Qt::Horizontal) {
        return tr("Time entry");
    }
    if (section < 0 || section >= rowCount()) {
        return {};
    }
    return index(section).data(DateRole);
}

QVariant TimeEntryListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) {
        return {};
    }
    // Between a change of the document and the tab's catching up, a position may point past
    // the end; the row then reads empty for that moment rather than out of bounds.
    if (positions_[static_cast<std::size_t>(index.row())] >= state_.db().entries.size()) {
        return {};
    }
    const TimeEntry& entry = entryAt(index.row());
    switch (role) {
    case Qt::DisplayRole:
        return qs(entry.date + " " + entry.client + " · " + entry.project);
    case Qt::AccessibleTextRole:
        return accessibleText(entry);
    case Qt::AccessibleDescriptionRole:
        return tr("Space: %1. Delete: Delete entry.")
            .arg(entry.invoiced ? tr("Mark as open") : tr("Mark as invoiced"));
    case IdRole:
        return qs(entry.id.toString());
    case DateRole:
        return uiDate(entry.date);
    case ClientRole:
        return qs(entry.client);
    case ProjectRole:
        return qs(entry.project);
    case TaskRole:
        return qs(entry.task);
    case NotesRole:
        return oneLineText(qs(entry.notes));
    case HoursTextRole:
        return hoursText(entry);
    case RateTextRole:
        return rateText(entry);
    case AmountTextRole:
        return amountText(entry);
    case BadgeTextRole:
        return badgeText(entry);
    case InvoicedRole:
        return entry.invoiced;
    case ToggleActionNameRole:
        return entry.invoiced ? tr("Mark as open") : tr("Mark as invoiced");
    case DeleteActionNameRole:
        return tr("Delete entry");
    default:
        return {};
    }
}

QHash<int, QByteArray> TimeEntryListModel::roleNames() const {
    QHash<int, QByteArray> names = QAbstractListModel::roleNames();
    names.insert({{IdRole, "id"},
                  {DateRole, "date"},
                  {ClientRole, "client"},
                  {ProjectRole, "project"},
                  {TaskRole, "task"},
                  {NotesRole, "notes"},
                  {HoursTextRole, "hoursText"},
                  {RateTextRole, "rateText"},
                  {AmountTextRole, "amountText"},
                  {BadgeTextRole, "badgeText"},
                  {InvoicedRole, "invoiced"},
                  {ToggleActionNameRole, "toggleActionName"},
                  {DeleteActionNameRole, "deleteActionName"}});
    return names;
}

QString TimeEntryListModel::badgeText(const TimeEntry& entry) {
    if (!entry.invoiced) {
        return tr("Open");
    }
    return entry.invoiceNumber ? qs(*entry.invoiceNumber) : tr("Invoiced");
}

QString TimeEntryListModel::rateText(const TimeEntry& entry) {
    if (!entry.billable) {
        return tr("Non-bill");
    }
    return uiMoney(entry.hourlyRate, entry.currency) + QStringLiteral("/h");
}

QString TimeEntryListModel::hoursText(const TimeEntry& entry) {
    return uiHours(entry.hours()) + QStringLiteral(" h");
}

QString TimeEntryListModel::amountText(const TimeEntry& entry) {
    return uiMoney(entry.amount(), entry.currency);
}

QString TimeEntryListModel::accessibleText(const TimeEntry& entry) {
    QStringList parts{uiDate(entry.date), qs(entry.client) + QStringLiteral(" · ") + qs(entry.project)};
    if (!entry.task.empty()) {
        parts << qs(entry.task);
    }
    if (!entry.notes.empty()) {
        parts << oneLineText(qs(entry.notes));
    }
    parts << uiHours(entry.hours()) + tr(" hours") << amountText(entry);
    if (!entry.invoiced) {
        parts << tr("open");
    } else if (entry.invoiceNumber) {
        parts << tr("invoiced as ") + qs(*entry.invoiceNumber);
    } else {
        parts << tr("invoiced");
    }
    return parts.join(QStringLiteral(", ")) + QLatin1Char('.');
}

} // namespace tallyloom
