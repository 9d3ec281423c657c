#pragma once

// Qt first: moc 6.4 cannot parse <concepts> when it meets it before Qt's own headers.
#include <QAbstractListModel>

#include "records/time_entry.h"
#include "records/uuid.h"
#include "state/blocked_vector.h"
#include "state/state_changes.h"

#include <cstddef>
#include <optional>
#include <vector>

namespace tallyloom {

class TallyloomAppState;

// The rows of the Time Log: positions into the state's entries, read on demand, so a log of a
// hundred thousand entries is held once, by the state. Small edits (one row gone, one row added,
// fields changed in place) are told to the view as such, so the list keeps its scroll position.
// Everything a row shows is a role, so a delegate or a proxy needs no access to this class.
class TimeEntryListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        DateRole,
        ClientRole,
        ProjectRole,
        TaskRole,
        NotesRole, // on one line: breaks shown as spaces
        HoursTextRole,
        RateTextRole,
        AmountTextRole,
        BadgeTextRole,
        InvoicedRole,
        // What the row's two icon buttons do, for assistive technology and tooltips.
        ToggleActionNameRole,
        DeleteActionNameRole,
    };

    explicit TimeEntryListModel(const TallyloomAppState& state, QObject* parent = nullptr);

    // Shows the entries at these positions of the state's document, in this order. The
    // positions must be valid for the document as it is now. `deltas`, when known, are what
    // changed in the entries since the rows shown were set: the rows they touch are then told to
    // the view as changed, removed, added or moved, and the others are left alone. Without them
    // the list starts over.
    void setRows(const std::vector<std::size_t>& positions, const std::optional<EntryDeltas>& deltas);
    // Tells the view that the shown entries' fields may have changed in place.
    void refreshRows();

    // The entry shown in `row`, read from the state's document.
    const TimeEntry& entryAt(int row) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    // The one column is "Time entry"; rows are headed by their date, so a screen reader names a
    // row by something of it rather than by its number.
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QHash<int, QByteArray> roleNames() const override;

    static QString badgeText(const TimeEntry& entry);
    static QString rateText(const TimeEntry& entry);
    static QString hoursText(const TimeEntry& entry);
    static QString amountText(const TimeEntry& entry);
    // The row read as one sentence: date, client and project, task, notes, hours, amount, status.
    static QString accessibleText(const TimeEntry& entry);

private:
    void followDeltas(const std::vector<std::size_t>& positions, const EntryDeltas& deltas);
    // Tells the view that the rows showing these positions (sorted) changed in place.
    void rowsChanged(const std::vector<std::size_t>& touched);
    BlockedVector<Uuid> idsOf(const std::vector<std::size_t>& positions) const;

    const TallyloomAppState& state_;
    std::vector<std::size_t> positions_;
    // The shown ids, to tell a removed or added row from a new list after a change that came
    // without deltas (positions of two documents cannot be compared).
    BlockedVector<Uuid> ids_;
};

} // namespace tallyloom
