#include "ui/time_log/time_entry_list_model.h"

#include "records/formatting.h"
#include "state/tallyloom_app_state.h"
#include "ui/widgets/one_line_text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/ui_formats.h"

#include <algorithm>

namespace tallyloom {

namespace {

// The position of a row whose entry the document no longer holds.
constexpr std::size_t kGone = kPositionGone;

// The index of the one row of `longer` whose removal gives `shorter`, or -1.
template <typename Rows> int singleExtraRow(const Rows& longer, const Rows& shorter) {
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

// One row moved: where from and where to (as QAbstractItemModel::beginMoveRows counts), or
// nothing when the lists differ otherwise.
std::optional<std::pair<int, int>> singleMovedRow(const std::vector<std::size_t>& before,
                                                  const std::vector<std::size_t>& after) {
    if (before.size() != after.size()) {
        return std::nullopt;
    }
    std::size_t first = 0;
    while (first < before.size() && before[first] == after[first]) {
        ++first;
    }
    if (first == before.size()) {
        return std::nullopt;
    }
    std::size_t last = before.size() - 1;
    while (before[last] == after[last]) {
        --last;
    }
    const auto span = static_cast<std::ptrdiff_t>(last - first);
    const auto b = before.begin() + static_cast<std::ptrdiff_t>(first);
    const auto a = after.begin() + static_cast<std::ptrdiff_t>(first);
    // Moved down: the row at `first` now stands at `last`.
    if (before[first] == after[last] && std::equal(b + 1, b + span + 1, a)) {
        return std::pair{static_cast<int>(first), static_cast<int>(last) + 1};
    }
    // Moved up: the row at `last` now stands at `first`.
    if (before[last] == after[first] && std::equal(b, b + span, a + 1)) {
        return std::pair{static_cast<int>(last), static_cast<int>(first)};
    }
    return std::nullopt;
}

} // namespace

TimeEntryListModel::TimeEntryListModel(const TallyloomAppState& state, QObject* parent)
    : QAbstractListModel(parent)
    , state_(state) {}

BlockedVector<Uuid> TimeEntryListModel::idsOf(const std::vector<std::size_t>& positions) const {
    // From the log's index of ids: reading a hundred thousand entries for theirs is what costs.
    const BlockedVector<Uuid>& all = state_.timeLog().entryIds();
    BlockedVector<Uuid> ids;
    for (std::size_t position : positions) {
        ids.push_back(all[position]);
    }
    return ids;
}

void TimeEntryListModel::setRows(const std::vector<std::size_t>& positions,
                                 const std::optional<EntryDeltas>& deltas) {
    if (deltas) {
        followDeltas(positions, *deltas);
        return;
    }
    // Without deltas the positions of two documents cannot be compared; the ids tell a removed or
    // added row from a new list. The rows around the change are first given their new positions:
    // while the view hears of it, every row but the one that goes or comes reads what it read
    // before.
    BlockedVector<Uuid> ids = idsOf(positions);
    if (ids == ids_) {
        positions_ = positions;
        refreshRows();
        return;
    }
    if (int removed = singleExtraRow(ids_, ids); removed >= 0) {
        const auto at = positions.begin() + removed;
        positions_.assign(positions.begin(), at);
        positions_.push_back(kGone);
        positions_.insert(positions_.end(), at, positions.end());
        beginRemoveRows({}, removed, removed);
        positions_ = positions;
        ids_ = std::move(ids);
        endRemoveRows();
        refreshRows(); // an edit may have touched the others too
        return;
    }
    if (int added = singleExtraRow(ids, ids_); added >= 0) {
        positions_ = positions;
        positions_.erase(positions_.begin() + added);
        beginInsertRows({}, added, added);
        positions_ = positions;
        ids_ = std::move(ids);
        endInsertRows();
        refreshRows();
        return;
    }
    beginResetModel();
    positions_ = positions;
    ids_ = std::move(ids);
    endResetModel();
}

void TimeEntryListModel::followDeltas(const std::vector<std::size_t>& positions, const EntryDeltas& deltas) {
    // The shown rows' positions in the document as it is now, in one pass over the rows; a row
    // whose entry went reads empty while the view hears of it.
    movePositions(positions_, deltas);
    const std::vector<std::size_t> touched = touchedPositions(deltas);
    // The rows before the first that differs stand as they were.
    const std::size_t common = static_cast<std::size_t>(
        std::mismatch(positions_.begin(), positions_.end(), positions.begin(), positions.end()).first -
        positions_.begin());
    if (common == positions_.size() && common == positions.size()) {
        rowsChanged(touched);
        return;
    }
    const auto rest = [](const std::vector<std::size_t>& rows, std::size_t from) {
        return rows.begin() + static_cast<std::ptrdiff_t>(from);
    };
    // An entry keeps its id through every edit, so the shown ids change as the rows do.
    if (positions_.size() == positions.size() + 1 &&
        std::equal(rest(positions_, common + 1), positions_.cend(), rest(positions, common),
                   positions.cend())) {
        const int removed = static_cast<int>(common);
        beginRemoveRows({}, removed, removed);
        positions_.erase(positions_.begin() + removed);
        ids_.erase(static_cast<std::size_t>(removed), 1);
        endRemoveRows();
        rowsChanged(touched);
        return;
    }
    if (positions.size() == positions_.size() + 1 &&
        std::equal(rest(positions_, common), positions_.cend(), rest(positions, common + 1),
                   positions.cend())) {
        const int added = static_cast<int>(common);
        beginInsertRows({}, added, added);
        positions_.insert(positions_.begin() + added, positions[common]);
        ids_.insert(common, 1, state_.timeLog().entryIds()[positions[common]]);
        endInsertRows();
        rowsChanged(touched);
        return;
    }
    if (std::optional<std::pair<int, int>> moved = singleMovedRow(positions_, positions)) {
        beginMoveRows({}, moved->first, moved->first, {}, moved->second);
        positions_ = positions;
        const auto from = static_cast<std::size_t>(moved->first);
        const Uuid id = ids_[from];
        ids_.erase(from, 1);
        // beginMoveRows counts the destination before the row left.
        const auto to = static_cast<std::size_t>(moved->second);
        ids_.insert(to > from ? to - 1 : to, 1, id);
        endMoveRows();
        rowsChanged(touched);
        return;
    }
    beginResetModel();
    ids_ = idsOf(positions);
    positions_ = positions;
    endResetModel();
}

void TimeEntryListModel::rowsChanged(const std::vector<std::size_t>& touched) {
    if (touched.empty()) {
        return;
    }
    int first = -1;
    int last = -1;
    const auto mark = [&](std::size_t row) {
        first = first < 0 ? static_cast<int>(row) : std::min(first, static_cast<int>(row));
        last = std::max(last, static_cast<int>(row));
    };
    if (touched.size() <= 8) {
        // A few entries: one plain search of the rows for each.
        for (std::size_t position : touched) {
            for (auto it = std::find(positions_.begin(), positions_.end(), position); it != positions_.end();
                 it = std::find(it + 1, positions_.end(), position)) {
                mark(static_cast<std::size_t>(it - positions_.begin()));
            }
        }
    } else {
        for (std::size_t row = 0; row < positions_.size(); ++row) {
            if (std::binary_search(touched.begin(), touched.end(), positions_[row])) {
                mark(row);
            }
        }
    }
    if (first >= 0) {
        emit dataChanged(index(first), index(last));
    }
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
