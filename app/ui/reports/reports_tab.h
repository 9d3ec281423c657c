#pragma once

#include "state/tallyloom_app_state.h"

#include <QWidget>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QTableView;
class QTimer;

namespace tallyloom {

class ClientPicker;
class DayField;
class ReportChart;
class ReportTableModel;
class StateSignals;

// The Reports tab: the range and filter pickers, four totals, the hours chart and the breakdown
// table of the state's current report, and its CSV export. A row opens the Time Log filtered
// to its group.
class ReportsTab : public QWidget {
    Q_OBJECT
public:
    explicit ReportsTab(TallyloomAppState& state, QWidget* parent = nullptr);

    ReportChart* chart() const { return chart_; }
    ReportTableModel* model() const { return model_; }
    QTableView* table() const { return table_; }

    // Reads the state now when shown; a hidden tab only remembers to catch up when it is shown.
    void refresh();
    // Filters the Time Log to the group of the table's row and switches to it.
    void openRow(int row);

protected:
    void showEvent(QShowEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* buildChoices();
    QWidget* buildTotals();
    QWidget* buildBreakdownBar();
    void refreshChoices();
    void refreshReport();
    void refreshOutstanding();
    void applyRangeTextColor();

    TallyloomAppState& state_;
    StateSignals* signals_;
    QComboBox* rangePicker_ = nullptr;
    QWidget* customDays_ = nullptr;
    DayField* from_ = nullptr;
    DayField* to_ = nullptr;
    QLabel* rangeText_ = nullptr;
    bool rangeProblem_ = false; // the range text tells why Custom has no days
    ClientPicker* clientPicker_ = nullptr;
    QCheckBox* billableOnly_ = nullptr;
    QComboBox* groupingPicker_ = nullptr;
    QPushButton* export_ = nullptr;
    QLabel* totalHours_ = nullptr;
    QLabel* billableHours_ = nullptr;
    QLabel* billableAmount_ = nullptr;
    QLabel* openAmount_ = nullptr;
    QLabel* invoicedAmount_ = nullptr;
    QLabel* outstanding_ = nullptr;
    ReportChart* chart_ = nullptr;
    QWidget* breakdown_ = nullptr;
    QTableView* table_ = nullptr;
    ReportTableModel* model_ = nullptr;
    bool stale_ = true;
    QTimer* midnight_ = nullptr; // the local day's end, when the ranges move on

    // What the shown report was made of, compared in O(1) of the log's size: a running timer's
    // tick changes none of it, and the report's version moves only when its figures do (an edit
    // of an entry's notes leaves them).
    struct Inputs {
        std::uint64_t reportVersion = 0;
        ReportRange range = ReportRange::thisMonth;
        std::string from;
        std::string to;
        ReportGrouping grouping = ReportGrouping::client;
        std::string client;
        bool billableOnly = false;
        std::optional<ReportPeriod> period; // moves with the local day
        std::string currency;
        bool operator==(const Inputs&) const = default;
    };
    std::optional<Inputs> shown_;
};

} // namespace tallyloom
