/*
 * Shows the time log as a filter bar, a date range row, a list or an empty state, and a footer of
 * totals. User actions go to the shared TallyloomAppState; its change signal comes back to
 * refresh(), which compares the state with the inputs last shown and, if they differ, has
 * refreshRows() update the footer, column widths and list. A cached set of figures per entry lets
 * small edits adjust the footer sums without adding up the log again. That cache runs parallel to
 * the stored entries by position, so it must take in their insertions and removals before it is
 * read. While the tab is hidden, refreshing is put off until it is shown.
 */
#include "ui/time_log/time_log_tab.h"

#include "records/formatting.h"
#include "ui/desktop/qt_platform.h"
#include "ui/sheets/add_entry_sheet.h"
#include "ui/time_log/time_entry_delegate.h"
#include "ui/time_log/time_entry_list_accessible.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_range_filter.h"
#include "ui/widgets/client_picker.h"
#include "ui/widgets/icon_only_when_narrow.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace tallyloom {

// Builds the column from top to bottom, then listens to the state. The list must exist before the
// delegate that is made with it, and the delegate before setRowHeight(), which asks it for the
// height.
TimeLogTab::TimeLogTab(TallyloomAppState& state, QtPlatform& platform, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , platform_(platform)
    , signals_(new StateSignals(
          state, {Change::entries, Change::entryTexts, Change::filters, Change::profile, Change::preferences},
          this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildFilterBar());
    // Needs no connection to this tab: it writes its range to state_, and the resulting
    // Change::filters brings refresh() here.
    column->addWidget(new TimeLogRangeFilter(state_));
    column->addWidget(style::divider());

    body_ = new QStackedWidget;
    model_ = new TimeEntryListModel(state_, this);
    installTimeEntryListAccessibility();
    list_ = new TimeEntryListView;
    list_->setObjectName(QStringLiteral("entryList"));
    list_->setAccessibleName(tr("Time entries"));
    list_->setModel(model_);
    delegate_ = new TimeEntryDelegate(list_);
    list_->setItemDelegate(delegate_);
    // Requests carry a single index, the current or the clicked row, so no selection is kept.
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFocusPolicy(Qt::StrongFocus);
    list_->setFrameShape(QFrame::NoFrame);
    // TimeEntryListView::alignToRows() divides the scroll bar's value by the row height in pixels,
    // which is right only in this mode.
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setMouseTracking(true);
    list_->setAttribute(Qt::WA_Hover);
    // Every row has the same height, so a reset lays out a long log without measuring its rows.
    list_->setRowHeight(delegate_->rowHeight());
    list_->setContentsMargins(0, 6, 0, 6);
    // The mouse (the row's painted buttons) and the keyboard (the list's keys) ask for the same
    // operations.
    const auto toggleInvoiced = [this](const QModelIndex& index) {
        // An index without a readable id is dropped here, so the state is asked only about a
        // parsed Uuid.
        if (const std::optional<Uuid> id = idAt(index)) {
            state_.toggleInvoiced(*id);
        }
    };
    const auto deleteEntry = [this](const QModelIndex& index) {
        if (const std::optional<Uuid> id = idAt(index)) {
            state_.deleteEntry(*id);
        }
    };
    connect(delegate_, &TimeEntryDelegate::toggleInvoicedRequested, this, toggleInvoiced);
    connect(list_, &TimeEntryListView::toggleInvoicedRequested, this, toggleInvoiced);
    connect(delegate_, &TimeEntryDelegate::deleteRequested, this, deleteEntry);
    connect(list_, &TimeEntryListView::deleteRequested, this, deleteEntry);
    connect(list_, &TimeEntryListView::entryActivated, this, [this](const QModelIndex& index) {
        if (const std::optional<Uuid> id = idAt(index)) {
            emit entryActivated(*id);
        }
    });
    // Return on a row leaves the tab as a signal and opens the editor through this connection, so
    // other listeners hear of it too. A double-click calls openEntryEditor() directly and does not
    // emit entryActivated.
    connect(this, &TimeLogTab::entryActivated, this, &TimeLogTab::openEntryEditor);
    connect(list_, &TimeEntryListView::entryDoubleClicked, this,
            [this](const QModelIndex& index, const QPoint& position) {
                // A quick second click on the row's badge or delete button is not a request to edit.
                const TimeEntryDelegate::RowGeometry parts =
                    delegate_->geometry(list_->visualRect(index), index);
                // The click position and visualRect() are both in viewport coordinates, so the
                // parts worked out from that rectangle can be tested against it directly.
                if (parts.badge.contains(position) || parts.remove.contains(position)) {
                    return;
                }
                if (const std::optional<Uuid> id = idAt(index)) {
                    openEntryEditor(*id);
                }
            });
    connect(list_, &TimeEntryListView::contextMenuRequested, this, &TimeLogTab::openRowMenu);
    body_->addWidget(list_);
    body_->addWidget(buildEmptyState());
    column->addWidget(body_, 1);

    column->addWidget(style::divider());
    column->addWidget(buildFooter());

    connect(signals_, &StateSignals::changed, this, &TimeLogTab::refresh);
    // The tab is not visible yet, so this only marks it stale; the first rows are read in
    // showEvent().
    refresh();
}

// The controls write to the state from signals that follow a user's action (activated, clicked,
// textEdited). refresh() can therefore set them from the state without the new value being written
// back as if the user had chosen it.
QWidget* TimeLogTab::buildFilterBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);

    clientPicker_ = new ClientPicker(state_);
    clientPicker_->setObjectName(QStringLiteral("clientFilter"));
    // A picker is read by its value; the label says what the value is for.
    auto* clientLabel = new QLabel(tr("Client"));
    clientLabel->setObjectName(QStringLiteral("clientFilterLabel"));
    clientLabel->setBuddy(clientPicker_);
    row->addWidget(clientLabel);
    connect(clientPicker_, &QComboBox::activated, this, [this](int index) {
        state_.setFilterClient(clientPicker_->itemData(index).toString().toStdString());
    });
    row->addWidget(clientPicker_);

    uninvoicedOnly_ = new QCheckBox(tr("Uninvoiced only"));
    uninvoicedOnly_->setObjectName(QStringLiteral("uninvoicedOnly"));
    connect(uninvoicedOnly_, &QCheckBox::clicked, this,
            [this](bool on) { state_.setFilterUninvoicedOnly(on); });
    row->addWidget(uninvoicedOnly_);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(tr("Search client, project, notes…"));
    // Wide enough for the whole placeholder (and the clear button), at most 240.
    search_->setMinimumWidth(
        std::min(240, search_->fontMetrics().horizontalAdvance(search_->placeholderText()) + 36));
    // With a placeholder 180 pixels wide the minimum is 216, leaving 24 to grow. At 230 the sum is
    // 266, so the minimum is capped at 240 and the field has a fixed width.
    search_->setMaximumWidth(240);
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setFilterSearch(text.toStdString()); });
    // The clear button changes the text without an edit.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        // setText() in refresh() also arrives here. By then the state's search is already empty if
        // the text is, so the second test keeps it from being set again.
        if (text.isEmpty() && !state_.filterSearch().empty()) {
            state_.setFilterSearch({});
        }
    });
    // The field grows to its 240 before the free space does.
    row->addWidget(search_, 100);
    row->addStretch(1);

    auto* import = style::borderedButton(tr("Import Harvest CSV"), QStringLiteral("square.and.arrow.down"),
                                         style::ControlSize::regular);
    import->setObjectName(QStringLiteral("importCsv"));
    connect(import, &QPushButton::clicked, this, [this] { state_.importHarvestCSV(); });
    row->addWidget(import);

    auto* backup = style::borderedButton(tr("Backup CSV"), QStringLiteral("square.and.arrow.up"),
                                         style::ControlSize::regular);
    backup->setObjectName(QStringLiteral("backupCsv"));
    connect(backup, &QPushButton::clicked, this, [this] { state_.exportCSVBackup(); });
    row->addWidget(backup);

    auto* add = style::prominentButton(tr("Add Entry"), QStringLiteral("plus"), style::ControlSize::regular);
    add->setObjectName(QStringLiteral("addEntry"));
    connect(add, &QPushButton::clicked, this, &TimeLogTab::openAddEntrySheet);
    row->addWidget(add);
    // With a large font the bar outgrows a narrow window; the two file buttons give way first.
    showIconsOnlyWhenNarrow(bar, {import, backup});
    return bar;
}

// The headline and hint stay blank here: refreshRows() words them according to whether the log has
// no entries at all or the filters hide them, and shows the buttons only in the first case.
QWidget* TimeLogTab::buildEmptyState() {
    emptyState_ = new QWidget;
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    auto* outer = new QVBoxLayout(emptyState_);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    column->setAlignment(Qt::AlignHCenter);
    column->addWidget(style::iconLabel(QStringLiteral("tray"), style::Ink::secondary, 36), 0,
                      Qt::AlignHCenter);

    emptyHeadline_ = new QLabel;
    emptyHeadline_->setObjectName(QStringLiteral("emptyHeadline"));
    emptyHeadline_->setFont(style::font(style::TextStyle::headline));
    emptyHeadline_->setAlignment(Qt::AlignCenter);
    column->addWidget(emptyHeadline_, 0, Qt::AlignHCenter);

    emptyHint_ = new QLabel;
    emptyHint_->setObjectName(QStringLiteral("emptyHint"));
    emptyHint_->setFont(style::font(style::TextStyle::subheadline));
    emptyHint_->setAlignment(Qt::AlignCenter);
    style::setTextColor(emptyHint_, style::Ink::secondary);
    column->addWidget(emptyHint_, 0, Qt::AlignHCenter);

    emptyButtons_ = new QWidget;
    auto* buttons = new QHBoxLayout(emptyButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto* import = style::prominentButton(tr("Import Harvest CSV…"), QString(), style::ControlSize::regular);
    import->setObjectName(QStringLiteral("emptyImport"));
    connect(import, &QPushButton::clicked, this, [this] { state_.importHarvestCSV(); });
    auto* add = style::borderedButton(tr("Add Entry"), QString(), style::ControlSize::regular);
    add->setObjectName(QStringLiteral("emptyAddEntry"));
    connect(add, &QPushButton::clicked, this, &TimeLogTab::openAddEntrySheet);
    buttons->addWidget(import);
    buttons->addWidget(add);
    column->addWidget(emptyButtons_, 0, Qt::AlignHCenter);

    outer->addLayout(column);
    outer->addStretch(1);
    return emptyState_;
}

// The totals text is filled in by refreshRows(), which also disables the invoice button when no
// row is shown. The folder text is set once, here.
QWidget* TimeLogTab::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);
    totals_ = new QLabel;
    totals_->setObjectName(QStringLiteral("footerTotals"));
    totals_->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(totals_, style::Ink::secondary);
    row->addWidget(totals_);
    row->addStretch(1);
    storedLocally_ =
        new QLabel(tr("Stored 100% locally in %1").arg(style::displayPath(state_.store().directoryURL())));
    storedLocally_->setObjectName(QStringLiteral("storedLocally"));
    // Longer languages and deep data folders take a second line in a narrow window.
    storedLocally_->setWordWrap(true);
    storedLocally_->setFont(style::font(style::TextStyle::caption2));
    style::setTextColor(storedLocally_, style::Ink::tertiary);
    row->addWidget(storedLocally_);
    row->addStretch(1);
    createInvoice_ = style::prominentButton(tr("Create Invoice from View"), QStringLiteral("doc.text.fill"),
                                            style::ControlSize::small);
    createInvoice_->setObjectName(QStringLiteral("createInvoice"));
    connect(createInvoice_, &QPushButton::clicked, this, [this] { state_.createInvoiceFromView(); });
    row->addWidget(createInvoice_);
    return footer;
}

// Goes through the model's id text rather than the row number, so callers hold an id that still
// names the entry after rows move. Gives nullopt for an invalid index.
std::optional<Uuid> TimeLogTab::idAt(const QModelIndex& index) const {
    if (!index.isValid()) {
        return std::nullopt;
    }
    return Uuid::parse(index.data(TimeEntryListModel::IdRole).toString().toStdString());
}

namespace {

// Rounds up, so a text 41.2 pixels wide gets 42 and its last digit is not cut.
int textWidth(const QFont& font, const QString& text) {
    return static_cast<int>(std::ceil(QFontMetricsF(font).horizontalAdvance(text)));
}

} // namespace

// Copies what the footer needs from an entry, with the currency as an index into
// figureCurrencies_. With USD alone known, an EUR entry appends EUR and gets index 1. Indexes
// already handed out must stay valid, so currencies are only appended until refreshFigures()
// clears them together with the figures. The shown flag is left out: count() sets it.
TimeLogTab::EntryFigures TimeLogTab::figuresOf(const TimeEntry& entry) {
    auto found = std::find(figureCurrencies_.begin(), figureCurrencies_.end(), entry.currency);
    if (found == figureCurrencies_.end()) {
        // The insertion can move the storage, so the iterator it returns replaces the old one
        // before the index is computed from it.
        found = figureCurrencies_.insert(found, entry.currency);
    }
    return {entry.hours(), entry.amount(), entry.hourlyRate,
            static_cast<std::uint32_t>(found - figureCurrencies_.begin()), entry.billable};
}

// Adds one entry to the footer sums and marks it shown. It must not be in the sums already, or it
// would count twice.
void TimeLogTab::count(EntryFigures& entry) {
    entry.shown = true;
    ++sums_.rows;
    sums_.hours += entry.hours;
    sums_.maxHours = std::max(sums_.maxHours, entry.hours);
    if (sums_.perCurrency.size() <= entry.currency) {
        sums_.perCurrency.resize(entry.currency + 1);
    }
    // Taken after the resize above, which can move the elements.
    CurrencySums& sums = sums_.perCurrency[entry.currency];
    ++sums.rows;
    sums.total += entry.amount;
    // Both extremes start at zero: amounts of 120 and -30 give a maximum of 120 and a minimum of
    // -30, while 120 alone leaves the minimum at 0.
    sums.maxAmount = std::max(sums.maxAmount, entry.amount);
    sums.minAmount = std::min(sums.minAmount, entry.amount);
    if (entry.billable) {
        ++sums.billableRows;
        sums.maxRate = std::max(sums.maxRate, entry.rate);
        sums.minRate = std::min(sums.minRate, entry.rate);
    }
}

// The reverse of count(). The entry must still hold the figures that were added, so call this
// before overwriting or erasing it. Sums can be taken back by subtraction but a maximum cannot, so
// losing an extreme only raises extremesStale, and findExtremesAgain() does one pass after all the
// edits.
void TimeLogTab::uncount(EntryFigures& entry) {
    entry.shown = false;
    // Extremes start at zero, so only a row that holds one away from zero moves it.
    const auto holds = [](double extreme, double value) {
        // Exact comparison works because an extreme is a copy of some row's value, not a computed
        // one. With amounts 100 and 50, taking out 50 leaves the maximum alone; taking out 100
        // marks it stale, and the later pass finds 50.
        return extreme != 0 && value == extreme;
    };
    --sums_.rows;
    sums_.hours = sums_.rows == 0 ? 0 : sums_.hours - entry.hours;
    sums_.extremesStale |= holds(sums_.maxHours, entry.hours);
    CurrencySums& sums = sums_.perCurrency[entry.currency];
    --sums.rows;
    // Back to an exact zero when the last row goes, so no rounding is left over.
    sums.total = sums.rows == 0 ? 0 : sums.total - entry.amount;
    sums_.extremesStale |= holds(sums.maxAmount, entry.amount) || holds(sums.minAmount, entry.amount);
    if (entry.billable) {
        --sums.billableRows;
        sums_.extremesStale |= holds(sums.maxRate, entry.rate) || holds(sums.minRate, entry.rate);
    }
}

// Adds up the shown rows from nothing, for when the filters changed or the old sums cannot be
// followed.
void TimeLogTab::sumAgain(const std::vector<std::size_t>& shown) {
    // Flags are cleared on all entries, not just those in the new list: a row the new filter hides
    // would otherwise keep its flag and be subtracted later without having been added.
    figures_.forEach([](std::size_t, EntryFigures& entry) { entry.shown = false; });
    sums_ = FooterSums{};
    sums_.perCurrency.resize(figureCurrencies_.size());
    for (std::size_t position : shown) {
        count(figures_[position]);
    }
}

// Recomputes only the extremes; row counts and totals were kept right by count() and uncount().
// They go back to zero first, the same start that count() relies on.
void TimeLogTab::findExtremesAgain(const std::vector<std::size_t>& shown) {
    sums_.maxHours = 0;
    for (CurrencySums& sums : sums_.perCurrency) {
        sums.maxAmount = sums.minAmount = sums.maxRate = sums.minRate = 0;
    }
    for (std::size_t position : shown) {
        const EntryFigures& entry = figures_[position];
        sums_.maxHours = std::max(sums_.maxHours, entry.hours);
        CurrencySums& sums = sums_.perCurrency[entry.currency];
        sums.maxAmount = std::max(sums.maxAmount, entry.amount);
        sums.minAmount = std::min(sums.minAmount, entry.amount);
        if (entry.billable) {
            sums.maxRate = std::max(sums.maxRate, entry.rate);
            sums.minRate = std::min(sums.minRate, entry.rate);
        }
    }
    sums_.extremesStale = false;
}

// Brings the cached figures up to the state's entries and the sums up to the shown rows.
// followSums says the present sums were made under the same filters and may be adjusted; otherwise
// they are added up again from `shown`.
void TimeLogTab::refreshFigures(bool followSums, const std::vector<std::size_t>& shown) {
    // The entries are unchanged. If just the filters moved, the figures stand and only the sums
    // are redone; if neither did, as when the default currency changes, the sums stand too.
    if (figuresGeneration_ == state_.entriesGeneration()) {
        if (!followSums) {
            sumAgain(shown);
        }
        return;
    }
    const EntryList& entries = state_.db().entries;
    // Small changes are followed in place: the records of the entries they touch are read again,
    // and leave the sums with their old figures and join them with their new ones.
    if (const std::optional<EntryDeltas> deltas =
            figuresGeneration_ ? state_.document().entryDeltasSince(*figuresGeneration_) : std::nullopt) {
        // Replayed in order, so each position must be one in the list as the earlier deltas left
        // it. With figures A, B, C, removing position 1 leaves A, C; inserting one at 0 then gives
        // blank, A, C, and the blank is filled in by the second loop.
        for (const EntryDelta& delta : *deltas) {
            if (delta.kind == EntryDelta::Kind::inserted) {
                figures_.insert(delta.position, delta.count, EntryFigures{});
            } else if (delta.kind == EntryDelta::Kind::removed) {
                // Removed rows leave the sums before their figures are erased, the last moment
                // their old values are known. When the sums will be rebuilt anyway, the loop is
                // skipped.
                for (std::size_t i = delta.position; followSums && i < delta.position + delta.count; ++i) {
                    if (figures_[i].shown) {
                        uncount(figures_[i]);
                    }
                }
                figures_.erase(delta.position, delta.count);
            }
        }
        const EntryLog& log = state_.timeLog();
        // Runs after all the insertions and removals, because only then does a position mean the
        // same entry in figures_ and in entries.
        for (std::size_t position : touchedPositions(*deltas)) {
            EntryFigures& entry = figures_[position];
            // Subtracts the old figures, under the old currency index, before the next assignment
            // replaces them and resets the flag.
            if (followSums && entry.shown) {
                uncount(entry);
            }
            entry = figuresOf(entries[position]);
            // An edit can move an entry into or out of the filter, so the filter is asked again
            // rather than the old flag trusted.
            if (followSums && log.passesFilters(position)) {
                count(entry);
            }
        }
    } else {
        // No deltas are to be had, on the first run for one, so each entry is read again.
        // Currencies go with the figures, since the indexes point into them.
        figures_.clear();
        figureCurrencies_.clear();
        for (const TimeEntry& entry : entries) {
            figures_.push_back(figuresOf(entry));
        }
        // The rebuilt figures carry no shown flags, so the old sums can no longer be adjusted.
        followSums = false;
    }
    figuresGeneration_ = state_.entriesGeneration();
    if (!followSums) {
        sumAgain(shown);
    } else if (sums_.extremesStale) {
        // sumAgain() finds the extremes as it counts, so this pass is needed only when the sums
        // were followed.
        findExtremesAgain(shown);
    }
}

// Updates what depends on the shown rows: footer, column widths, list and empty state.
// filtersChanged means the rows answer a new question; deltas, when present, tell the model which
// entries changed.
void TimeLogTab::refreshRows(bool filtersChanged, const std::optional<EntryDeltas>& deltas) {
    const std::vector<std::size_t>& positions = state_.timeLog().shownPositions();
    // The sums follow an edit only under the same filters they were added up with.
    refreshFigures(!filtersChanged && deltas.has_value(), positions);
    const std::string& defaultCurrency = state_.db().profile.defaultCurrency;
    // An edited entry that the filters hide can add a currency without passing through count(),
    // leaving the sums shorter than figureCurrencies_. The loops below index both with the same
    // number.
    sums_.perCurrency.resize(figureCurrencies_.size());
    const std::vector<CurrencySums>& perCurrency = sums_.perCurrency;
    bool anyNonBillable = false;
    for (const CurrencySums& sums : perCurrency) {
        anyNonBillable |= sums.rows > sums.billableRows;
    }

    // One billable total per currency the billable rows use, the profile's first; a log in
    // one currency reads as it always did, in the profile's currency.
    std::vector<std::size_t> billed;
    // Collects indexes rather than names, so the sort below can reorder them without disturbing
    // the pairing of currencies and sums.
    for (std::size_t c = 0; c < perCurrency.size(); ++c) {
        if (perCurrency[c].billableRows > 0) {
            billed.push_back(c);
        }
    }
    std::sort(billed.begin(), billed.end(), [&](std::size_t a, std::size_t b) {
        return billedCurrencyComesFirst(figureCurrencies_[a], figureCurrencies_[b], defaultCurrency);
    });
    QString billable;
    // With nothing billable this shows zero in the profile's currency. With USD and EUR rows and
    // EUR as the default, the other branch joins two totals, EUR first; they are never added
    // together.
    if (billed.empty() || (billed.size() == 1 && figureCurrencies_[billed.front()] == defaultCurrency)) {
        billable = uiMoney(billed.empty() ? 0.0 : static_cast<double>(perCurrency[billed.front()].total),
                           defaultCurrency);
    } else {
        QStringList totals;
        for (std::size_t c : billed) {
            totals << uiMoney(static_cast<double>(perCurrency[c].total), figureCurrencies_[c]);
        }
        billable = totals.join(QStringLiteral(" · "));
    }
    totals_->setText(tr("%n entries · %1 hrs · Billable %2", nullptr, int(positions.size()))
                         .arg(uiHours(static_cast<double>(sums_.hours)), billable));

    // The figure columns fit their widest texts: formatting the extremes is enough, as digits
    // share one width.
    TimeEntryDelegate::FigureWidths widths;
    widths.hours = textWidth(delegate_->hoursFont(), uiHours(sums_.maxHours) + QStringLiteral(" h"));
    // Non-billable rows need room for this word in the rate column, even if it is wider than every
    // rate.
    if (anyNonBillable) {
        widths.rate = textWidth(delegate_->rateFont(), QStringLiteral("Non-bill"));
    }
    for (std::size_t c = 0; c < perCurrency.size(); ++c) {
        const CurrencySums& f = perCurrency[c];
        if (f.rows == 0) {
            continue;
        }
        const std::string& currency = figureCurrencies_[c];
        // The minimum is measured too, because a negative amount can be the longer text. A
        // currency without shown rows was skipped above, so a hidden entry does not widen the
        // column.
        for (double amount : {f.maxAmount, f.minAmount}) {
            widths.amount =
                std::max(widths.amount, textWidth(delegate_->amountFont(), uiMoney(amount, currency)));
        }
        if (f.billableRows == 0) {
            continue;
        }
        for (double rate : {f.maxRate, f.minRate}) {
            widths.rate = std::max(widths.rate, textWidth(delegate_->rateFont(),
                                                          uiMoney(rate, currency) + QStringLiteral("/h")));
        }
    }
    delegate_->setFigureTextWidths(widths);

    const bool empty = positions.empty();
    createInvoice_->setEnabled(!empty);
    model_->setRows(positions, deltas);
    // A new filter shows a new list: start it at its top row, not at the old scroll offset.
    if (filtersChanged) {
        list_->scrollToTop();
    }

    if (empty) {
        // Looks at the whole log, not the shown rows, to tell a filter that matches nothing from a
        // log with nothing in it.
        const bool logHasEntries = !state_.db().entries.empty();
        emptyHeadline_->setText(logHasEntries ? tr("No entries match your filter")
                                              : tr("No time entries yet"));
        emptyHint_->setText(logHasEntries ? tr("Try clearing the search box or unchecking Uninvoiced only.")
                                          : tr("Start the menu bar timer, add an entry, or import a Harvest "
                                               "Detailed Time Report CSV."));
        emptyButtons_->setVisible(!logHasEntries);
        body_->setCurrentWidget(emptyState_);
    } else {
        body_->setCurrentWidget(list_);
    }
}

// The single way the state reaches the tab. It may be called at any time: hidden, it just notes
// that it is stale, and with equal inputs it returns without touching the list.
void TimeLogTab::refresh() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Holds what the shown rows and footer are compared by. A new value that should cause a redraw
    // has to be part of this, or the equality test below returns early.
    Inputs now{state_.entriesGeneration(),
               state_.filterClient(),
               state_.filterUninvoicedOnly(),
               state_.filterSearch(),
               state_.db().profile.defaultCurrency,
               state_.filterPeriod(),
               state_.filterRange()};
    if (shown_ && *shown_ == now) {
        return;
    }
    // The period is compared besides the range because "this week" can keep its name while its
    // days move, as when TimeLogRangeFilter sets the range again at midnight.
    const bool filtersChanged = !shown_ || shown_->filterClient != now.filterClient ||
                                shown_->filterUninvoicedOnly != now.filterUninvoicedOnly ||
                                shown_->filterSearch != now.filterSearch || shown_->period != now.period ||
                                shown_->range != now.range;
    // What changed in the entries since the rows were set, so that the list redraws those rows.
    const std::optional<EntryDeltas> deltas =
        shown_ ? state_.document().entryDeltasSince(shown_->entriesGeneration) : std::nullopt;
    // Replaced only now: the comparison and the deltas above need the previous inputs and their
    // generation.
    shown_ = std::move(now);
    clientPicker_->showClient(state_.filterClient());
    if (uninvoicedOnly_->isChecked() != state_.filterUninvoicedOnly()) {
        uninvoicedOnly_->setChecked(state_.filterUninvoicedOnly());
    }
    // While the user types, the field already matches the state and is left alone; setText() would
    // move the cursor to the end.
    if (search_->text() != qs(state_.filterSearch())) {
        search_->setText(qs(state_.filterSearch()));
    }
    refreshRows(filtersChanged, deltas);
}

// Catches up on changes that came while hidden. Qt already counts the widget as visible during
// this event, so refresh() does not turn back at its visibility test.
void TimeLogTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        refresh();
    }
}

void TimeLogTab::openAddEntrySheet() {
    if (!bringSheetForward()) {
        showSheet(new AddEntrySheet(state_, platform_, window()));
    }
}

void TimeLogTab::openEntryEditor(const Uuid& id) {
    if (!bringSheetForward()) {
        showSheet(new AddEntrySheet(state_, platform_, id, window()));
    }
}

// Looks for an open sheet before copying, so a request that only raises that sheet does not leave
// a new duplicate in the log.
void TimeLogTab::duplicateAndEdit(const Uuid& id) {
    if (bringSheetForward()) {
        return;
    }
    if (const std::optional<Uuid> copy = state_.duplicateEntry(id)) {
        showSheet(new AddEntrySheet(state_, platform_, *copy, window()));
    }
}

bool TimeLogTab::bringSheetForward() {
    // One sheet at a time over the window: a second request brings the open one forward.
    if (!sheet_) {
        return false;
    }
    sheet_->raise();
    sheet_->activateWindow();
    return true;
}

// Call only after bringSheetForward() has returned false, or the reference to an open sheet is
// lost. The sheet deletes itself on closing, and sheet_ has to read as null from then on, since
// that is how the next request knows it may open one.
void TimeLogTab::showSheet(AddEntrySheet* sheet) {
    sheet_ = sheet;
    sheet_->setAttribute(Qt::WA_DeleteOnClose);
    sheet_->open();
}

// Takes the entry's id before the menu opens and acts on that afterwards. exec() runs its own
// event loop, in which the rows can change, so the index is not used once it returns.
void TimeLogTab::openRowMenu(const QModelIndex& index, const QPoint& globalPosition) {
    const std::optional<Uuid> id = idAt(index);
    if (!id) {
        return;
    }
    const bool invoiced = index.data(TimeEntryListModel::InvoicedRole).toBool();
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("rowMenu"));
    QAction* edit = menu.addAction(tr("Edit Entry…"));
    QAction* duplicate = menu.addAction(tr("Duplicate Entry"));
    QAction* toggle = menu.addAction(invoiced ? tr("Mark as Open") : tr("Mark as Invoiced"));
    menu.addSeparator();
    QAction* remove = menu.addAction(tr("Delete Entry"));
    remove->setIcon(style::icon(QStringLiteral("trash"), style::destructive()));
    edit->setObjectName(QStringLiteral("editEntry"));
    duplicate->setObjectName(QStringLiteral("duplicateEntry"));
    toggle->setObjectName(QStringLiteral("toggleInvoiced"));
    remove->setObjectName(QStringLiteral("deleteEntry"));
    // The choice is carried out once the menu is gone, so a sheet it opens is not under it.
    QAction* chosen = nullptr;
    for (QAction* action : menu.actions()) {
        connect(action, &QAction::triggered, &menu, [&chosen, action] { chosen = action; });
    }
    // Emitted before exec(), which blocks until the menu closes. The menu lives on this function's
    // stack, so a listener must not keep the pointer.
    emit rowMenuOpened(&menu);
    menu.exec(globalPosition);
    // Dismissing the menu leaves `chosen` null, which matches none of the actions, so nothing is
    // done.
    if (chosen == edit) {
        openEntryEditor(*id);
    } else if (chosen == duplicate) {
        duplicateAndEdit(*id);
    } else if (chosen == toggle) {
        state_.toggleInvoiced(*id);
    } else if (chosen == remove) {
        state_.deleteEntry(*id);
    }
}

} // namespace tallyloom
