#include "ui/time_log/time_log_range_filter.h"

#include "ui/desktop/state_texts.h"
#include "ui/widgets/day_field.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <algorithm>
#include <chrono>

namespace tallyloom {

namespace {

// The Reports tab's words for the same fields, in the same language.
QString reportsWord(const char* word) {
    return QCoreApplication::translate("tallyloom::ReportsTab", word);
}

} // namespace

const std::vector<ReportRange>& TimeLogRangeFilter::ranges() {
    // Everything first: the log shows all of its entries until the user narrows it.
    static const std::vector<ReportRange> order{
        ReportRange::allTime,   ReportRange::thisWeek,     ReportRange::lastWeek,
        ReportRange::thisMonth, ReportRange::lastMonth,    ReportRange::thisQuarter,
        ReportRange::thisYear,  ReportRange::last12Months, ReportRange::custom};
    return order;
}

// The names the Reports tab shows for the same choices.
QString TimeLogRangeFilter::rangeTitle(ReportRange range) {
    return stateText(reportRangeName(range));
}

TimeLogRangeFilter::TimeLogRangeFilter(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , signals_(new StateSignals(state, {Change::filters}, this)) {
    setObjectName(QStringLiteral("rangeFilterRow"));
    auto* row = new QHBoxLayout(this);
    // Under the filter bar, whose own padding is above it.
    row->setContentsMargins(12, 0, 12, 10);
    row->setSpacing(8);

    picker_ = new QComboBox;
    picker_->setObjectName(QStringLiteral("rangeFilter"));
    picker_->setAccessibleName(tr("Dates"));
    for (ReportRange range : ranges()) {
        picker_->addItem(rangeTitle(range));
    }
    // A picker is read by its value; the label says what the value is for.
    auto* label = new QLabel(tr("Dates"));
    label->setObjectName(QStringLiteral("rangeFilterLabel"));
    label->setBuddy(picker_);
    row->addWidget(label);
    row->addWidget(picker_);
    connect(picker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < ranges().size()) {
            state_.setFilterRange(ranges()[static_cast<std::size_t>(index)]);
        }
    });

    days_ = new QWidget;
    auto* days = new QHBoxLayout(days_);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(6);
    from_ = new DayField(QStringLiteral("rangeFilterFrom"), reportsWord("From"));
    to_ = new DayField(QStringLiteral("rangeFilterTo"), reportsWord("To"));
    connect(from_, &DayField::dayEdited, this,
            [this](const QString& day) { state_.setFilterFrom(str(day)); });
    connect(to_, &DayField::dayEdited, this, [this](const QString& day) { state_.setFilterTo(str(day)); });
    auto* fromLabel = new QLabel(reportsWord("From"));
    fromLabel->setBuddy(from_);
    days->addWidget(fromLabel);
    days->addWidget(from_);
    auto* through = new QLabel(reportsWord("to"));
    through->setBuddy(to_);
    style::setTextColor(through, style::Ink::secondary);
    days->addWidget(through);
    days->addWidget(to_);
    problem_ = new QLabel;
    problem_->setObjectName(QStringLiteral("rangeFilterProblem"));
    style::setTextColor(problem_, style::Ink::warning);
    row->addWidget(days_);
    row->addWidget(problem_);
    row->addStretch(1);

    // "This Week" and the others move at midnight, which no change of the state tells: the range
    // is set again then, so the log shows the new day's entries.
    midnight_ = new QTimer(this);
    midnight_->setObjectName(QStringLiteral("rangeFilterMidnight"));
    midnight_->setSingleShot(true);
    connect(midnight_, &QTimer::timeout, this, [this] { state_.setFilterRange(state_.filterRange()); });

    connect(signals_, &StateSignals::changed, this, &TimeLogRangeFilter::refresh);
    refresh();
}

void TimeLogRangeFilter::refresh() {
    const auto& order = ranges();
    const int index =
        static_cast<int>(std::find(order.begin(), order.end(), state_.filterRange()) - order.begin());
    if (picker_->currentIndex() != index) {
        QSignalBlocker quiet(picker_);
        picker_->setCurrentIndex(index);
    }
    const bool custom = state_.filterRange() == ReportRange::custom;
    days_->setVisible(custom);
    from_->showDay(state_.filterFrom());
    to_->showDay(state_.filterTo());
    const ReportRange range = state_.filterRange();
    if (range == ReportRange::allTime || range == ReportRange::custom) {
        midnight_->stop();
    } else {
        const QDateTime clock = QDateTime::fromMSecsSinceEpoch(
            std::chrono::duration_cast<std::chrono::milliseconds>(state_.now().time_since_epoch()).count());
        midnight_->start(static_cast<int>(std::clamp<qint64>(
            clock.msecsTo(QDateTime(clock.date().addDays(1), QTime(0, 0, 1))), 1000, 86'400'000)));
    }
    const std::optional<std::string> problem = state_.filterRangeProblem();
    problem_->setText(problem ? stateText(*problem) : QString());
    problem_->setVisible(custom && problem.has_value());
}

} // namespace tallyloom
