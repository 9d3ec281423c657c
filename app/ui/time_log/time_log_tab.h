#pragma once

#include "state/blocked_vector.h"
#include "state/tallyloom_app_state.h"
#include "ui/sheets/add_entry_sheet.h"

#include <QPointer>
#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;

namespace tallyloom {

class ClientPicker;
class QtPlatform;
class StateSignals;
class TimeEntryDelegate;
class TimeEntryListModel;
class TimeEntryListView;

// The Time Log: filters and commands, the filtered entries, an empty state and the totals.
class TimeLogTab : public QWidget {
    Q_OBJECT
public:
    TimeLogTab(TallyloomAppState& state, QtPlatform& platform, QWidget* parent = nullptr);

    // Opens the add-entry sheet over this window (or brings the open one forward).
    void openAddEntrySheet();
    // Opens the sheet on the entry to correct it (or brings the open sheet forward).
    void openEntryEditor(const Uuid& id);
    // Copies the entry and opens the copy in the editor.
    void duplicateAndEdit(const Uuid& id);
    // The row's menu: Edit Entry…, Duplicate Entry, Mark as Invoiced / Mark as Open, Delete Entry.
    // Runs until a choice or a click elsewhere, then carries out the choice.
    void openRowMenu(const QModelIndex& index, const QPoint& globalPosition);
    // The open add-entry or edit sheet, if any.
    AddEntrySheet* addEntrySheet() const { return sheet_; }

    TimeEntryListView* list() const { return list_; }
    TimeEntryListModel* model() const { return model_; }
    TimeEntryDelegate* delegate() const { return delegate_; }

    // Reads the state now when shown; a hidden tab only remembers to catch up when it is shown.
    void refresh();

signals:
    // Return on the list's current row.
    void entryActivated(const Uuid& id);
    // The row menu is on screen (lets a test choose in it; it closes with the choice).
    void rowMenuOpened(QMenu* menu);

protected:
    void showEvent(QShowEvent* event) override;

private:
    QWidget* buildFilterBar();
    QWidget* buildEmptyState();
    QWidget* buildFooter();
    void refreshRows(bool filtersChanged, const std::optional<EntryDeltas>& deltas);
    std::optional<Uuid> idAt(const QModelIndex& index) const;
    bool bringSheetForward();
    void showSheet(AddEntrySheet* sheet);

    TallyloomAppState& state_;
    QtPlatform& platform_;
    StateSignals* signals_;
    ClientPicker* clientPicker_ = nullptr;
    QCheckBox* uninvoicedOnly_ = nullptr;
    QLineEdit* search_ = nullptr;
    QStackedWidget* body_ = nullptr;
    TimeEntryListView* list_ = nullptr;
    TimeEntryListModel* model_ = nullptr;
    TimeEntryDelegate* delegate_ = nullptr;
    QWidget* emptyState_ = nullptr;
    QLabel* emptyHeadline_ = nullptr;
    QLabel* emptyHint_ = nullptr;
    QWidget* emptyButtons_ = nullptr;
    QLabel* totals_ = nullptr;
    QLabel* storedLocally_ = nullptr;
    QPushButton* createInvoice_ = nullptr;
    QPointer<AddEntrySheet> sheet_;
    bool stale_ = true;

    // What the rows and totals were last computed from, compared in O(1) of the log's size: the
    // tick of a running timer changes none of it, and the entries' generation tells every edit.
    struct Inputs {
        std::uint64_t entriesGeneration = 0;
        std::string filterClient;
        bool filterUninvoicedOnly = false;
        std::string filterSearch;
        std::string currency;
        // The days of the date range (they move at midnight), and the range for a Custom one in error.
        std::optional<ReportPeriod> period;
        ReportRange range = ReportRange::allTime;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> shown_;

    // The figures the footer adds up, one compact record per entry in stored order, rebuilt only
    // when the entries change: summing them over the shown rows then reads a small array
    // instead of a hundred thousand scattered entries on every keystroke.
    struct EntryFigures {
        double hours = 0;
        double amount = 0;
        double rate = 0;
        std::uint32_t currency = 0; // index into figureCurrencies_
        bool billable = false;
        bool shown = false; // counted in sums_
    };
    BlockedVector<EntryFigures> figures_;
    std::vector<std::string> figureCurrencies_;
    std::optional<std::uint64_t> figuresGeneration_;
    EntryFigures figuresOf(const TimeEntry& entry);
    // Brings the figures up to the entries; with `followSums` the footer's sums follow the
    // entries the deltas touched, else they are added up again over `shown`.
    void refreshFigures(bool followSums, const std::vector<std::size_t>& shown);

    // The footer's figures over the shown rows. An edit adjusts them by the entries it touched
    // rather than adding up every shown row again; the extremes (which set the figure columns'
    // widths) are found again only when an entry holding one leaves.
    struct CurrencySums {
        std::size_t rows = 0;
        std::size_t billableRows = 0;
        long double total = 0;
        double maxAmount = 0, minAmount = 0, maxRate = 0, minRate = 0;
    };
    struct FooterSums {
        std::size_t rows = 0;
        long double hours = 0;
        double maxHours = 0;
        bool extremesStale = false;
        std::vector<CurrencySums> perCurrency; // by figureCurrencies_
    };
    FooterSums sums_;
    void count(EntryFigures& figures);
    void uncount(EntryFigures& figures);
    void sumAgain(const std::vector<std::size_t>& shown);
    void findExtremesAgain(const std::vector<std::size_t>& shown);
};

} // namespace tallyloom
