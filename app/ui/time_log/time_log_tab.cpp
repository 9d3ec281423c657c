#include "ui/time_log/time_log_tab.h"

#include "records/formatting.h"
#include "ui/desktop/qt_platform.h"
#include "ui/sheets/add_entry_sheet.h"
#include "ui/time_log/time_entry_delegate.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace tallyloom {

TimeLogTab::TimeLogTab(TallyloomAppState& state, QtPlatform& platform, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , platform_(platform)
    , signals_(new StateSignals(state, this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildFilterBar());
    column->addWidget(style::divider());

    body_ = new QStackedWidget;
    model_ = new TimeEntryListModel(this);
    list_ = new QListView;
    list_->setObjectName(QStringLiteral("entryList"));
    list_->setModel(model_);
    delegate_ = new TimeEntryDelegate(state_, list_);
    list_->setItemDelegate(delegate_);
    list_->setSelectionMode(QAbstractItemView::NoSelection);
    list_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list_->setFocusPolicy(Qt::NoFocus);
    list_->setFrameShape(QFrame::NoFrame);
    list_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    list_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    list_->setResizeMode(QListView::Adjust);
    list_->setMouseTracking(true);
    list_->setAttribute(Qt::WA_Hover);
    // Lays a long log out in slices so the window stays responsive while it fills.
    list_->setLayoutMode(QListView::Batched);
    list_->setBatchSize(500);
    list_->setContentsMargins(0, 6, 0, 6);
    body_->addWidget(list_);
    body_->addWidget(buildEmptyState());
    column->addWidget(body_, 1);

    column->addWidget(style::divider());
    column->addWidget(buildFooter());

    connect(signals_, &StateSignals::changed, this, &TimeLogTab::refresh);
    refresh();
}

QWidget* TimeLogTab::buildFilterBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(8);

    clientPicker_ = new QComboBox;
    clientPicker_->setObjectName(QStringLiteral("clientFilter"));
    clientPicker_->setAccessibleName(QStringLiteral("Client"));
    clientPicker_->setFixedWidth(165);
    connect(clientPicker_, &QComboBox::activated, this,
            [this](int index) { state_.setFilterClient(clientPicker_->itemText(index).toStdString()); });
    row->addWidget(clientPicker_);

    uninvoicedOnly_ = new QCheckBox(QStringLiteral("Uninvoiced only"));
    uninvoicedOnly_->setObjectName(QStringLiteral("uninvoicedOnly"));
    connect(uninvoicedOnly_, &QCheckBox::clicked, this,
            [this](bool on) { state_.setFilterUninvoicedOnly(on); });
    row->addWidget(uninvoicedOnly_);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("search"));
    search_->setPlaceholderText(QStringLiteral("Search client, project, notes…"));
    // Wide enough for the whole placeholder (and the clear button), at most 240.
    search_->setMinimumWidth(
        std::min(240, search_->fontMetrics().horizontalAdvance(search_->placeholderText()) + 36));
    search_->setMaximumWidth(240);
    search_->setClearButtonEnabled(true);
    connect(search_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setFilterSearch(text.toStdString()); });
    // The clear button changes the text without an edit.
    connect(search_, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text.isEmpty() && !state_.filterSearch().empty())
            state_.setFilterSearch({});
    });
    // The field grows to its 240 before the free space does.
    row->addWidget(search_, 100);
    row->addStretch(1);

    auto* import =
        style::borderedButton(QStringLiteral("Import Harvest CSV"), QStringLiteral("square.and.arrow.down"),
                              style::ControlSize::regular);
    import->setObjectName(QStringLiteral("importCsv"));
    connect(import, &QPushButton::clicked, this, [this] { state_.importHarvestCSV(); });
    row->addWidget(import);

    auto* backup = style::borderedButton(QStringLiteral("Backup CSV"), QStringLiteral("square.and.arrow.up"),
                                         style::ControlSize::regular);
    backup->setObjectName(QStringLiteral("backupCsv"));
    connect(backup, &QPushButton::clicked, this, [this] { state_.exportCSVBackup(); });
    row->addWidget(backup);

    auto* add = style::prominentButton(QStringLiteral("Add Entry"), QStringLiteral("plus"),
                                       style::ControlSize::regular);
    add->setObjectName(QStringLiteral("addEntry"));
    connect(add, &QPushButton::clicked, this, &TimeLogTab::openAddEntrySheet);
    row->addWidget(add);
    return bar;
}

QWidget* TimeLogTab::buildEmptyState() {
    emptyState_ = new QWidget;
    emptyState_->setObjectName(QStringLiteral("emptyState"));
    auto* outer = new QVBoxLayout(emptyState_);
    outer->addStretch(1);
    auto* column = new QVBoxLayout;
    column->setSpacing(12);
    column->setAlignment(Qt::AlignHCenter);
    column->addWidget(style::iconLabel(QStringLiteral("tray"), style::secondaryText(), 36), 0,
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
    style::setTextColor(emptyHint_, style::secondaryText());
    column->addWidget(emptyHint_, 0, Qt::AlignHCenter);

    emptyButtons_ = new QWidget;
    auto* buttons = new QHBoxLayout(emptyButtons_);
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(10);
    auto* import =
        style::prominentButton(QStringLiteral("Import Harvest CSV…"), QString(), style::ControlSize::regular);
    import->setObjectName(QStringLiteral("emptyImport"));
    connect(import, &QPushButton::clicked, this, [this] { state_.importHarvestCSV(); });
    auto* add = style::borderedButton(QStringLiteral("Add Entry"), QString(), style::ControlSize::regular);
    add->setObjectName(QStringLiteral("emptyAddEntry"));
    connect(add, &QPushButton::clicked, this, &TimeLogTab::openAddEntrySheet);
    buttons->addWidget(import);
    buttons->addWidget(add);
    column->addWidget(emptyButtons_, 0, Qt::AlignHCenter);

    outer->addLayout(column);
    outer->addStretch(1);
    return emptyState_;
}

QWidget* TimeLogTab::buildFooter() {
    auto* footer = new QWidget;
    auto* row = new QHBoxLayout(footer);
    row->setContentsMargins(14, 8, 14, 8);
    row->setSpacing(8);
    totals_ = new QLabel;
    totals_->setObjectName(QStringLiteral("footerTotals"));
    totals_->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(totals_, style::secondaryText());
    row->addWidget(totals_);
    row->addStretch(1);
    storedLocally_ = new QLabel(
        QStringLiteral("Stored 100% locally in %1").arg(style::displayPath(state_.store().directoryURL())));
    storedLocally_->setObjectName(QStringLiteral("storedLocally"));
    storedLocally_->setFont(style::font(style::TextStyle::caption2));
    style::setTextColor(storedLocally_, style::tertiaryText());
    row->addWidget(storedLocally_);
    row->addStretch(1);
    createInvoice_ = style::prominentButton(QStringLiteral("Create Invoice from View"),
                                            QStringLiteral("doc.text.fill"), style::ControlSize::small);
    createInvoice_->setObjectName(QStringLiteral("createInvoice"));
    connect(createInvoice_, &QPushButton::clicked, this, [this] { state_.createInvoiceFromView(); });
    row->addWidget(createInvoice_);
    return footer;
}

void TimeLogTab::refreshClientPicker() {
    std::vector<std::string> clients = state_.knownClients();
    if (!pickerFilled_ || clients != pickerClients_) {
        pickerFilled_ = true;
        pickerClients_ = std::move(clients);
        QSignalBlocker quiet(clientPicker_);
        clientPicker_->clear();
        clientPicker_->addItem(qs(std::string(TallyloomAppState::kAllClients)));
        for (const std::string& client : pickerClients_)
            clientPicker_->addItem(qs(client));
    }
    // A filter naming a client that is no longer listed shows no choice, as the filter still applies.
    const int index =
        clientPicker_->findText(qs(state_.filterClient()), Qt::MatchExactly | Qt::MatchCaseSensitive);
    if (clientPicker_->currentIndex() != index) {
        QSignalBlocker quiet(clientPicker_);
        clientPicker_->setCurrentIndex(index);
    }
}

bool TimeLogTab::inputsUnchanged() const {
    const AppDatabase& db = state_.db();
    return shown_ && shown_->filterUninvoicedOnly == state_.filterUninvoicedOnly() &&
           shown_->filterClient == state_.filterClient() && shown_->filterSearch == state_.filterSearch() &&
           shown_->currency == db.profile.defaultCurrency && shown_->entries == db.entries;
}

void TimeLogTab::refresh() {
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    if (inputsUnchanged())
        return;
    shown_ = Inputs{state_.db().entries, state_.filterClient(), state_.filterUninvoicedOnly(),
                    state_.filterSearch(), state_.db().profile.defaultCurrency};
    refreshClientPicker();
    if (uninvoicedOnly_->isChecked() != state_.filterUninvoicedOnly())
        uninvoicedOnly_->setChecked(state_.filterUninvoicedOnly());
    if (search_->text() != qs(state_.filterSearch()))
        search_->setText(qs(state_.filterSearch()));

    std::vector<TimeEntry> entries = state_.filteredEntries();
    double hours = 0;
    double amount = 0;
    for (const TimeEntry& entry : entries) {
        hours += entry.hours();
        amount += entry.amount();
    }
    totals_->setText(QStringLiteral("%1 entries · %2 hrs · Billable %3")
                         .arg(entries.size())
                         .arg(qs(Formatting::hoursString(hours)),
                              qs(Formatting::money(amount, state_.db().profile.defaultCurrency))));
    const bool empty = entries.empty();
    createInvoice_->setEnabled(!empty);
    model_->setEntries(std::move(entries));

    if (empty) {
        const bool logHasEntries = !state_.db().entries.empty();
        emptyHeadline_->setText(logHasEntries ? QStringLiteral("No entries match your filter")
                                              : QStringLiteral("No time entries yet"));
        emptyHint_->setText(
            logHasEntries ? QStringLiteral("Try clearing the search box or unchecking Uninvoiced only.")
                          : QStringLiteral("Start the menu bar timer, add an entry, or import a Harvest "
                                           "Detailed Time Report CSV."));
        emptyButtons_->setVisible(!logHasEntries);
        body_->setCurrentWidget(emptyState_);
    } else {
        body_->setCurrentWidget(list_);
    }
}

void TimeLogTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_)
        refresh();
}

void TimeLogTab::openAddEntrySheet() {
    if (sheet_) {
        sheet_->raise();
        sheet_->activateWindow();
        return;
    }
    sheet_ = new AddEntrySheet(state_, platform_, window());
    sheet_->setAttribute(Qt::WA_DeleteOnClose);
    sheet_->open();
}

} // namespace tallyloom
