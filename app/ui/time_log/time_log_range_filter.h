#pragma once

#include "state/tallyloom_app_state.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QTimer;

namespace tallyloom {

class DayField;
class StateSignals;

// The Time Log's date range, a row of its own under the filter bar (which has no room left for
// it at the narrowest window): a labelled picker of the Reports tab's ranges (All Time first,
// filtering nothing) and, for Custom, the first and last day beside it. Reads and writes the
// state's filterRange, filterFrom and filterTo.
class TimeLogRangeFilter : public QWidget {
    Q_OBJECT
public:
    explicit TimeLogRangeFilter(TallyloomAppState& state, QWidget* parent = nullptr);

    // The ranges in the picker's order.
    static const std::vector<ReportRange>& ranges();
    static QString rangeTitle(ReportRange range);

    QComboBox* picker() const { return picker_; }

private:
    void refresh();

    TallyloomAppState& state_;
    StateSignals* signals_;
    QComboBox* picker_ = nullptr;
    QWidget* days_ = nullptr;
    DayField* from_ = nullptr;
    DayField* to_ = nullptr;
    QLabel* problem_ = nullptr;
    QTimer* midnight_ = nullptr;
};

} // namespace tallyloom
