/*
 * Builds the Reports tab and keeps it matching the application state, which holds the choices and
 * the report. A user's choice goes to a setter on the state; the change signal then leads to
 * refresh, which writes the new values back into the pickers, figures, chart and table. While
 * hidden, the tab only marks itself stale and catches up when shown. refresh compares the inputs
 * of the report with those last shown and skips the larger update when they are equal. A timer
 * started on each visible refresh brings the tab past midnight, and a click or Return on a
 * breakdown row opens its entries in the Time Log.
 */
#include "ui/reports/reports_tab.h"

#include "state/workspace_tab.h"
#include "ui/desktop/state_texts.h"
#include "ui/reports/report_chart.h"
#include "ui/reports/report_table_model.h"
#include "ui/widgets/client_picker.h"
#include "ui/widgets/day_field.h"
#include "ui/widgets/focus_frame.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>

namespace tallyloom {

namespace {

// Style sheets need the alpha spelled out, and QColor::name() leaves it out by default.
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// One of the four figures of the totals row: a caption above a value.
QWidget* figure(const QString& caption, QLabel*& value, const QString& name) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* label = new QLabel(caption);
    label->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(label, style::Ink::secondary);
    column->addWidget(label);
    value = new QLabel;
    value->setObjectName(name);
    value->setFont(style::font(style::TextStyle::title3, QFont::DemiBold));
    value->setTextFormat(Qt::PlainText);
    // Read as the caption, then the figure (its own text), each once; the caption labels it.
    label->setBuddy(value);
    column->addWidget(value);
    column->addStretch(1);
    return box;
}

// One line per currency with billable time, the profile's first; that currency at zero when
// there is none.
QString perCurrency(const Report& report, const std::string& currency, double ReportMoney::*amount) {
    QStringList lines;
    // The currencies are chosen by billable time, not by the amount asked for, so the billable,
    // open and invoiced figures have the same lines in the same order. A fully invoiced currency
    // still shows a zero under Open.
    for (const ReportMoney* money : ReportTableModel::billedCurrencies(report.totals, currency)) {
        lines << uiMoney(money->*amount, money->currency);
    }
    if (lines.isEmpty()) {
        lines << uiMoney(0, currency);
    }
    return lines.join(QLatin1Char('\n'));
}

// A label given the text it shows already would lay out its row again for nothing.
void setTextIfChanged(QLabel* label, const QString& text) {
    if (label->text() != text) {
        label->setText(text);
    }
}

std::chrono::weekday localeFirstDayOfWeek() {
    // Qt counts Monday as 1 through Sunday as 7; chrono takes 7 as Sunday too.
    return std::chrono::weekday(static_cast<unsigned>(QLocale::system().firstDayOfWeek()));
}

} // namespace

ReportsTab::ReportsTab(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , signals_(new StateSignals(
          state, {Change::entries, Change::entryTexts, Change::reportForm, Change::profile, Change::invoices},
          this)) {
    // Settled before the first report is read, since the bounds of a week depend on it; setting it
    // only on a difference avoids a needless change.
    if (state_.reportFirstDayOfWeek() != localeFirstDayOfWeek()) {
        state_.setReportFirstDayOfWeek(localeFirstDayOfWeek());
    }

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildChoices());
    column->addWidget(style::divider());
    column->addWidget(buildTotals());

    // Created without a parent; the layout below hands it to chartBox, and adding that to the
    // column hands both to the tab.
    chart_ = new ReportChart;
    auto* chartBox = new QWidget;
    auto* chartMargins = new QVBoxLayout(chartBox);
    chartMargins->setContentsMargins(12, 4, 16, 8);
    chartMargins->addWidget(chart_);
    column->addWidget(chartBox, 1);

    breakdown_ = new QWidget;
    auto* breakdownColumn = new QVBoxLayout(breakdown_);
    breakdownColumn->setContentsMargins(0, 0, 0, 0);
    breakdownColumn->setSpacing(0);
    breakdownColumn->addWidget(style::divider());
    breakdownColumn->addWidget(buildBreakdownBar());

    model_ = new ReportTableModel(this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("reportTable"));
    table_->setAccessibleName(tr("Breakdown"));
    table_->setAccessibleDescription(tr("Click a row or press Return to see its entries in the Time Log"));
    // Comes before the header setup below: a section has to exist before its resize mode can be
    // set, and the sections come from the model's columns.
    table_->setModel(model_);
    // A view does not take ownership of its delegate, so the table is made its parent.
    table_->setItemDelegateForColumn(ReportTableModel::ShareColumn, new ReportShareDelegate(table_));
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the table; within it the arrows move between the rows.
    table_->setTabKeyNavigation(false);
    showFocusFrame(table_);
    table_->setShowGrid(false);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table_->setMouseTracking(true);
    table_->viewport()->setCursor(Qt::PointingHandCursor);
    table_->verticalHeader()->hide();
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table_->verticalHeader()->setDefaultSectionSize(28);
    QHeaderView* header = table_->horizontalHeader();
    header->setHighlightSections(false);
    // The rows keep the report's own order, so the header offers no sorting.
    header->setSectionsClickable(false);
    // The group column takes what the fixed columns leave: they add up to 90 + 170 + 150 + 150 =
    // 560, so a view 900 pixels wide gives it 340. Long names are then elided in the middle, as
    // there is no horizontal scroll bar.
    header->setSectionResizeMode(ReportTableModel::GroupColumn, QHeaderView::Stretch);
    header->setSectionResizeMode(ReportTableModel::HoursColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(ReportTableModel::ShareColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(ReportTableModel::BillableColumn, QHeaderView::Fixed);
    header->setSectionResizeMode(ReportTableModel::OpenColumn, QHeaderView::Fixed);
    header->resizeSection(ReportTableModel::HoursColumn, 90);
    header->resizeSection(ReportTableModel::ShareColumn, 170);
    header->resizeSection(ReportTableModel::BillableColumn, 150);
    header->resizeSection(ReportTableModel::OpenColumn, 150);
    // Passed as a function because the colours are baked into the text, which has to be built
    // again when the palette changes.
    style::setStyleSheetFollowingPalette(table_, [] {
        return QStringLiteral(
                   "QTableView { border: none; background: transparent; color: %1;"
                   " selection-background-color: %3; selection-color: %1; }"
                   "QHeaderView { background: transparent; border: none; }"
                   "QHeaderView::section { border: none; background: transparent; padding: 4px 8px;"
                   " color: %2; }")
            .arg(style::primaryText().name(), rgba(style::secondaryText()),
                 rgba(style::withAlpha(style::accent(), 0.16)));
    });
    // Lets eventFilter see Return before the table does.
    table_->installEventFilter(this);
    // Tied to the click, not to the selection, so moving through the rows with the arrows does not
    // leave the tab.
    connect(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
        if (index.isValid()) {
            openRow(index.row());
        }
    });
    auto* tableBox = new QVBoxLayout;
    tableBox->setContentsMargins(8, 0, 12, 8);
    tableBox->addWidget(table_);
    breakdownColumn->addLayout(tableBox, 1);
    column->addWidget(breakdown_, 1);

    // "This Week" and the others move at midnight; nothing else may tell the tab so.
    midnight_ = new QTimer(this);
    // Fires once; refresh starts it again with the time left until the next midnight.
    midnight_->setSingleShot(true);
    connect(midnight_, &QTimer::timeout, this, &ReportsTab::refresh);

    connect(signals_, &StateSignals::changed, this, &ReportsTab::refresh);
    // The tab is not visible during construction, so this only marks it stale, and showEvent does
    // the first real fill.
    refresh();
}

QWidget* ReportsTab::buildChoices() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);

    rangePicker_ = new QComboBox;
    rangePicker_->setObjectName(QStringLiteral("reportRange"));
    rangePicker_->setAccessibleName(tr("Range"));
    // The picker holds no values of its own: an item's position is its position in
    // allReportRanges(), which both the handler below and refreshChoices rely on.
    for (ReportRange range : allReportRanges()) {
        rangePicker_->addItem(stateText(reportRangeName(range)));
    }
    // activated comes from a user's choice and not from setCurrentIndex, so refreshing the picker
    // does not write back into the state.
    connect(rangePicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < allReportRanges().size()) {
            state_.setReportRange(allReportRanges()[static_cast<std::size_t>(index)]);
        }
    });
    // Pickers are read by their values; visible labels say what each is for.
    auto* rangeLabel = new QLabel(tr("Range"));
    rangeLabel->setBuddy(rangePicker_);
    row->addWidget(rangeLabel);
    row->addWidget(rangePicker_);

    // The two day fields share one widget so that refreshChoices can show or hide them together.
    customDays_ = new QWidget;
    auto* days = new QHBoxLayout(customDays_);
    days->setContentsMargins(0, 0, 0, 0);
    days->setSpacing(6);
    from_ = new DayField(QStringLiteral("reportFrom"), tr("From"));
    to_ = new DayField(QStringLiteral("reportTo"), tr("To"));
    connect(from_, &DayField::dayEdited, this,
            [this](const QString& day) { state_.setReportFrom(str(day)); });
    connect(to_, &DayField::dayEdited, this, [this](const QString& day) { state_.setReportTo(str(day)); });
    days->addWidget(from_);
    auto* through = new QLabel(tr("to"));
    style::setTextColor(through, style::Ink::secondary);
    days->addWidget(through);
    days->addWidget(to_);
    row->addWidget(customDays_);

    rangeText_ = new QLabel;
    rangeText_->setObjectName(QStringLiteral("reportRangeText"));
    rangeText_->setTextFormat(Qt::PlainText);
    rangeText_->setFont(style::font(style::TextStyle::subheadline));
    // Sits after rangeText_ is assigned, as the callback works on that label. The colour also
    // depends on rangeProblem_, so it is set in a function that refreshReport can call too.
    style::followPalette(rangeText_, [this] { applyRangeTextColor(); });
    row->addWidget(rangeText_);
    row->addStretch(1);

    clientPicker_ = new ClientPicker(state_);
    clientPicker_->setObjectName(QStringLiteral("reportClient"));
    connect(clientPicker_, &QComboBox::activated, this,
            [this](int index) { state_.setReportClient(str(clientPicker_->itemData(index).toString())); });
    auto* clientLabel = new QLabel(tr("Client"));
    clientLabel->setBuddy(clientPicker_);
    row->addWidget(clientLabel);
    row->addWidget(clientPicker_);

    billableOnly_ = new QCheckBox(tr("Billable only"));
    billableOnly_->setObjectName(QStringLiteral("reportBillableOnly"));
    // clicked, unlike toggled, stays silent when refreshChoices calls setChecked.
    connect(billableOnly_, &QCheckBox::clicked, this, [this](bool on) { state_.setReportBillableOnly(on); });
    row->addWidget(billableOnly_);
    return bar;
}

QWidget* ReportsTab::buildTotals() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("reportTotals"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 8);
    row->setSpacing(36);
    row->addWidget(figure(tr("Total Hours"), totalHours_, QStringLiteral("reportTotalHours")));
    row->addWidget(figure(tr("Billable Hours"), billableHours_, QStringLiteral("reportBillableHours")));
    row->addWidget(figure(tr("Billable Amount"), billableAmount_, QStringLiteral("reportBillableAmount")));
    // Open and invoiced side by side: together they are the billable amount.
    auto* money = new QWidget;
    auto* pair = new QHBoxLayout(money);
    pair->setContentsMargins(0, 0, 0, 0);
    pair->setSpacing(16);
    pair->addWidget(figure(tr("Open"), openAmount_, QStringLiteral("reportOpenAmount")));
    pair->addWidget(figure(tr("Invoiced"), invoicedAmount_, QStringLiteral("reportInvoicedAmount")));
    // As text the tones take the shade that reads on the window.
    style::setTextColor(openAmount_, style::Ink::warning);
    style::setTextColor(invoicedAmount_, style::Ink::invoiced);
    row->addWidget(money);
    // What exported invoices still owe, as of today whatever the range: sent and not yet paid.
    row->addWidget(figure(tr("Outstanding"), outstanding_, QStringLiteral("reportOutstanding")));
    outstanding_->setToolTip(tr("Exported invoices not yet paid, as of today"));
    row->addStretch(1);
    return bar;
}

QWidget* ReportsTab::buildBreakdownBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 8, 12, 8);
    row->setSpacing(8);
    auto* title = new QLabel(tr("Breakdown"));
    title->setFont(style::font(style::TextStyle::headline));
    row->addWidget(title);
    row->addStretch(1);
    auto* by = new QLabel(tr("Group by"));
    style::setTextColor(by, style::Ink::secondary);
    row->addWidget(by);
    groupingPicker_ = new QComboBox;
    groupingPicker_->setObjectName(QStringLiteral("reportGrouping"));
    groupingPicker_->setAccessibleName(tr("Group by"));
    // As with the ranges, an item's position is its only link to the grouping it stands for.
    for (ReportGrouping grouping : allReportGroupings()) {
        groupingPicker_->addItem(stateText(reportGroupingName(grouping)));
    }
    by->setBuddy(groupingPicker_);
    connect(groupingPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < allReportGroupings().size()) {
            state_.setReportGrouping(allReportGroupings()[static_cast<std::size_t>(index)]);
        }
    });
    row->addWidget(groupingPicker_);
    export_ = style::borderedButton(tr("Export Report CSV…"), QStringLiteral("square.and.arrow.up"),
                                    style::ControlSize::regular);
    export_->setObjectName(QStringLiteral("exportReport"));
    export_->setAccessibleDescription(tr("Saves the breakdown table as a CSV file"));
    connect(export_, &QPushButton::clicked, this, [this] { state_.exportReportCSV(); });
    row->addWidget(export_);
    return bar;
}

// Copies the state's choices into the controls. It must not set off the handlers that write to the
// state, or a refresh would start another change.
void ReportsTab::refreshChoices() {
    const auto& ranges = allReportRanges();
    const int range =
        static_cast<int>(std::find(ranges.begin(), ranges.end(), state_.reportRange()) - ranges.begin());
    if (rangePicker_->currentIndex() != range) {
        // Keeps the combo box from announcing an index that the state already holds.
        QSignalBlocker quiet(rangePicker_);
        rangePicker_->setCurrentIndex(range);
    }
    customDays_->setVisible(state_.reportRange() == ReportRange::custom);
    from_->showDay(state_.reportFrom());
    to_->showDay(state_.reportTo());
    clientPicker_->showClient(state_.reportClient());
    if (billableOnly_->isChecked() != state_.reportBillableOnly()) {
        billableOnly_->setChecked(state_.reportBillableOnly());
    }
    const auto& groupings = allReportGroupings();
    const int grouping = static_cast<int>(
        std::find(groupings.begin(), groupings.end(), state_.reportGrouping()) - groupings.begin());
    if (groupingPicker_->currentIndex() != grouping) {
        QSignalBlocker quiet(groupingPicker_);
        groupingPicker_->setCurrentIndex(grouping);
    }
}

void ReportsTab::refreshReport() {
    const Report& report = state_.currentReport();
    // A problem with the range takes the place of the dates in the label; the figures, chart and
    // table below are still filled from the current report.
    const std::optional<std::string> problem = state_.reportRangeProblem();
    if (problem) {
        setTextIfChanged(rangeText_, stateText(*problem));
    } else {
        // All Time shows the days its entries span; with no dated entry it has none to show.
        const bool noSpan = report.period.allTime && report.buckets.empty();
        setTextIfChanged(rangeText_, noSpan ? stateText(reportRangeName(ReportRange::allTime))
                                            : uiDate(dayText(report.period.from)) + QStringLiteral(" – ") +
                                                  uiDate(dayText(report.period.to)));
    }

    // Recoloured only when the label switches between dates and a problem, not on each refresh.
    if (rangeProblem_ != problem.has_value()) {
        rangeProblem_ = problem.has_value();
        applyRangeTextColor();
    }

    const std::string& currency = state_.db().profile.defaultCurrency;
    setTextIfChanged(totalHours_, uiHours(report.totalHours) + tr(" hrs"));
    setTextIfChanged(billableHours_, uiHours(report.billableHours) + tr(" hrs"));
    setTextIfChanged(billableAmount_, perCurrency(report, currency, &ReportMoney::billableAmount));
    setTextIfChanged(openAmount_, perCurrency(report, currency, &ReportMoney::openAmount));
    setTextIfChanged(invoicedAmount_, perCurrency(report, currency, &ReportMoney::invoicedAmount));

    // The chart and the model take their data by value, so they keep their own copies and do not
    // depend on the state's report staying as it is.
    chart_->setBuckets(report.buckets, report.bucketSize, report.isEmpty());
    model_->setReport(report.rows, report.totalHours, state_.reportGrouping(), currency);
    // An empty report hides the table together with its grouping picker and export button, leaving
    // the room to the chart's empty state.
    breakdown_->setVisible(!report.isEmpty());
}

void ReportsTab::applyRangeTextColor() {
    QPalette palette = rangeText_->palette();
    palette.setColor(QPalette::WindowText,
                     rangeProblem_ ? style::readableOn(style::warning(), style::windowBackground())
                                   : style::secondaryText());
    // Setting a palette sends a palette change event, and this function also runs on palette
    // changes; without the comparison it could keep calling itself.
    if (palette != rangeText_->palette()) {
        rangeText_->setPalette(palette);
    }
}

void ReportsTab::refresh() {
    // Changes that arrive while hidden collapse into one refresh on the next show. The timer is
    // not restarted here either, so a hidden tab wakes at most once more.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Runs ahead of the comparison below because invoices are not among the inputs compared there:
    // a payment can change this figure while the report stays the same.
    refreshOutstanding();
    const QDateTime clock = QDateTime::fromMSecsSinceEpoch(
        std::chrono::duration_cast<std::chrono::milliseconds>(state_.now().time_since_epoch()).count());
    // Aims one second past midnight so that the date has surely changed: at 23:59:30 it waits
    // 31,000 ms. The limits of one second and one day prevent a tight loop and a long overshoot;
    // firing early, as on a day of 25 hours, just starts it again. It has to run before the early
    // return below, or an unchanged report would leave the timer stopped.
    midnight_->start(static_cast<int>(std::clamp<qint64>(
        clock.msecsTo(QDateTime(clock.date().addDays(1), QTime(0, 0, 1))), 1000, 86'400'000)));
    // A new client in the log changes the picker's list, whether or not the report moved.
    clientPicker_->showClient(state_.reportClient());
    // What the shown report depends on, in the order of the struct's fields. The period is listed
    // besides the chosen range because it moves on its own: with weeks starting on Monday, "This
    // Week" covers new days after Sunday midnight though no choice or entry changed.
    Inputs now{state_.reports().reportVersion(),
               state_.reportRange(),
               state_.reportFrom(),
               state_.reportTo(),
               state_.reportGrouping(),
               state_.reportClient(),
               state_.reportBillableOnly(),
               state_.currentReportPeriod(),
               state_.db().profile.defaultCurrency};
    // shown_ is empty until the first visible refresh, so that one always goes through.
    if (shown_ && *shown_ == now) {
        return;
    }
    shown_ = std::move(now);
    refreshChoices();
    refreshReport();
}

void ReportsTab::refreshOutstanding() {
    QStringList lines;
    // Follows the chosen client but not the chosen range.
    for (const InvoiceHistory::CurrencyTotals& line : state_.invoices().outstanding(state_.reportClient())) {
        lines << uiMoney(line.outstanding, line.currency);
    }
    if (lines.isEmpty()) {
        lines << uiMoney(0, state_.db().profile.defaultCurrency);
    }
    setTextIfChanged(outstanding_, lines.join(QLatin1Char('\n')));
}

void ReportsTab::openRow(int row) {
    // rowAt() throws for a row out of range, so it is checked first.
    if (row < 0 || row >= model_->rowCount()) {
        return;
    }
    // The grouping comes from the model, not from the state, so that it belongs to the row on
    // screen.
    state_.showReportRowInTimeLog(model_->rowAt(row), model_->grouping());
}

void ReportsTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Without a change since the tab was last filled, showing it again costs nothing.
    if (stale_) {
        refresh();
    }
}

bool ReportsTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if ((key == Qt::Key_Return || key == Qt::Key_Enter) && table_->currentIndex().isValid()) {
            openRow(table_->currentIndex().row());
            // Consumes the key so that the table does not handle it as well; other keys, and
            // Return without a current row, pass on as usual.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tallyloom
