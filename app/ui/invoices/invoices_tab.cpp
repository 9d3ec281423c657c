/*
 * Lists the exported invoices with two filters, totals per currency and buttons that act on the
 * table's current row. Pickers and buttons do not touch the table: they call the ledger in
 * state_.invoices(), and the change comes back through signals_ to refresh(), which redraws rows,
 * pickers, totals and buttons together. While the tab is hidden, refresh() just sets stale_, and
 * showEvent() catches up. Actions find their invoice by id through currentInvoice(). Questions
 * open without blocking, so their answers arrive later in a finished handler that holds its own
 * copy of the id.
 */
#include "ui/invoices/invoices_tab.h"

#include "ui/invoices/invoice_list_model.h"
#include "ui/invoices/mark_paid_dialog.h"
#include "ui/widgets/focus_frame.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalBlocker>
#include <QTableView>
#include <QVBoxLayout>

namespace tallyloom {
namespace {

// The status filter's choices in the picker's order; nothing for every invoice.
const std::optional<InvoiceStatus> kStatusChoices[] = {
    std::nullopt, InvoiceStatus::sent, InvoiceStatus::overdue, InvoiceStatus::paid, InvoiceStatus::voided};

// A caption above a figure of one line per currency.
QWidget* figure(const QString& caption, QLabel*& value, const QString& name) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* label = new QLabel(caption);
    label->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(label, style::Ink::secondary);
    column->addWidget(label);
    // value refers to the caller's member, so the label made here is the one refreshTotals() later
    // writes to.
    value = new QLabel;
    value->setObjectName(name);
    value->setFont(style::font(style::TextStyle::title3, QFont::DemiBold));
    // Plain text keeps the line breaks that separate the currencies and rules out any reading of
    // the text as markup.
    value->setTextFormat(Qt::PlainText);
    value->setTextInteractionFlags(Qt::TextSelectableByMouse);
    label->setBuddy(value);
    column->addWidget(value);
    column->addStretch(1);
    return box;
}

// Makes the button without wiring it: buildActions() connects it and refreshActions() decides when
// it can be pressed.
QPushButton* actionButton(const QString& text, const QString& name, const QString& description) {
    auto* button = style::borderedButton(text, QString(), style::ControlSize::small);
    button->setObjectName(name);
    button->setAccessibleDescription(description);
    button->setAutoDefault(false);
    return button;
}

} // namespace

// The three bars are built before the model and the table exist. Their handlers do reach the
// table, through currentInvoice(), but run only on a click, so the builders themselves must not
// call refreshActions() or anything else that reads table_.
InvoicesTab::InvoicesTab(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , signals_(new StateSignals(
          state, {Change::invoices, Change::invoiceList, Change::entries, Change::profile}, this)) {
    setObjectName(QStringLiteral("invoicesTab"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildFilters());
    column->addWidget(style::divider());
    column->addWidget(buildTotals());
    column->addWidget(buildActions());

    model_ = new InvoiceListModel(state_, this);
    table_ = new QTableView;
    table_->setObjectName(QStringLiteral("invoiceTable"));
    table_->setAccessibleName(tr("Invoices"));
    table_->setAccessibleDescription(
        tr("Press Return to open the invoice's PDF, or the menu key for its actions"));
    table_->setModel(model_);
    table_->setSelectionBehavior(QAbstractItemView::SelectRows);
    table_->setSelectionMode(QAbstractItemView::SingleSelection);
    table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab moves on to the next widget instead of stepping through the cells; the arrow keys still
    // move between rows.
    table_->setTabKeyNavigation(false);
    table_->setShowGrid(false);
    table_->setFrameShape(QFrame::NoFrame);
    table_->setWordWrap(false);
    table_->setTextElideMode(Qt::ElideMiddle);
    table_->verticalHeader()->hide();
    // Uniform rows: a list of 10,000 invoices never measures each one.
    table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // Row height is the font's height plus 10 pixels, so a font 16 pixels high gives rows of 26.
    // It is taken once, here, from the font the table has at this point.
    table_->verticalHeader()->setDefaultSectionSize(QFontMetrics(table_->font()).height() + 10);
    QHeaderView* header = table_->horizontalHeader();
    header->setSectionResizeMode(QHeaderView::Interactive);
    // The client column takes whatever width the others leave; those start at the sizes below and
    // can be dragged.
    header->setSectionResizeMode(InvoiceListModel::ClientColumn, QHeaderView::Stretch);
    header->resizeSection(InvoiceListModel::NumberColumn, 150);
    header->resizeSection(InvoiceListModel::IssuedColumn, 110);
    header->resizeSection(InvoiceListModel::DueColumn, 110);
    header->resizeSection(InvoiceListModel::TotalColumn, 130);
    header->resizeSection(InvoiceListModel::StatusColumn, 150);
    header->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table_->setContextMenuPolicy(Qt::CustomContextMenu);
    showFocusFrame(table_);
    // Lets eventFilter() see Return before the table does.
    table_->installEventFilter(this);
    connect(table_, &QTableView::customContextMenuRequested, this, &InvoicesTab::showContextMenu);
    // The press that begins a double click has already made its row current, so openPDF() needs no
    // index.
    connect(table_, &QTableView::doubleClicked, this, [this] { openPDF(); });
    // This has to follow setModel(), which gives the view a new selection model; a connection made
    // earlier would hang on the old one.
    connect(table_->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this] { refreshActions(); });
    column->addWidget(table_, 1);

    empty_ = new QLabel(tr("No invoices yet. Invoices you export from the Invoice tab appear here."));
    empty_->setObjectName(QStringLiteral("invoicesEmpty"));
    empty_->setAlignment(Qt::AlignCenter);
    empty_->setWordWrap(true);
    style::setTextColor(empty_, style::Ink::secondary);
    // The table and this label have the same stretch, and refresh() shows one of them at a time,
    // so whichever is visible fills the space.
    column->addWidget(empty_, 1);

    connect(signals_, &StateSignals::changed, this, [this] { refresh(); });
    // The tab is not visible yet during construction, so this call merely leaves stale_ set; the
    // first real fill comes from showEvent().
    refresh();
}

QWidget* InvoicesTab::buildFilters() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(8);
    auto* title = new QLabel(tr("Invoices"));
    title->setFont(style::font(style::TextStyle::headline));
    row->addWidget(title);
    row->addStretch(1);

    auto* status = new QLabel(tr("Status"));
    style::setTextColor(status, style::Ink::secondary);
    row->addWidget(status);
    statusPicker_ = new QComboBox;
    statusPicker_->setObjectName(QStringLiteral("invoiceStatusFilter"));
    statusPicker_->setAccessibleName(tr("Status"));
    // "All" stands for the nullopt at position 0 of kStatusChoices, so the loop starts at 1 and
    // never dereferences it. Picker rows and array positions must stay equal: 1 is Sent, 2
    // Overdue, 3 Paid, 4 Void.
    statusPicker_->addItem(tr("All"));
    for (std::size_t i = 1; i < std::size(kStatusChoices); ++i) {
        statusPicker_->addItem(InvoiceListModel::statusName(*kStatusChoices[i]));
    }
    status->setBuddy(statusPicker_);
    // activated reports the user's choices and not setCurrentIndex(), so refreshFilters() can move
    // the picker without setting the filter again.
    connect(statusPicker_, &QComboBox::activated, this, [this](int index) {
        if (index >= 0 && static_cast<std::size_t>(index) < std::size(kStatusChoices)) {
            state_.invoices().setStatusFilter(kStatusChoices[index]);
        }
    });
    row->addWidget(statusPicker_);

    auto* client = new QLabel(tr("Client"));
    style::setTextColor(client, style::Ink::secondary);
    row->addSpacing(8);
    row->addWidget(client);
    clientPicker_ = new QComboBox;
    clientPicker_->setObjectName(QStringLiteral("invoiceClientFilter"));
    clientPicker_->setAccessibleName(tr("Client"));
    clientPicker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    clientPicker_->setMinimumContentsLength(12);
    client->setBuddy(clientPicker_);
    connect(clientPicker_, &QComboBox::activated, this, [this](int index) {
        // The filter is passed on by name, not by row, because rows shift when the client list
        // changes. Row 0 is "All Clients" and sends an empty name instead of its label.
        state_.invoices().setClientFilter(index <= 0 ? std::string() : str(clientPicker_->itemText(index)));
    });
    row->addWidget(clientPicker_);
    return bar;
}

QWidget* InvoicesTab::buildTotals() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("invoiceTotals"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 12, 16, 8);
    row->setSpacing(36);
    row->addWidget(figure(tr("Outstanding"), outstanding_, QStringLiteral("invoicesOutstanding")));
    row->addWidget(figure(tr("Overdue"), overdue_, QStringLiteral("invoicesOverdue")));
    row->addWidget(figure(tr("Paid"), paid_, QStringLiteral("invoicesPaid")));
    // The colour is computed inside the callback, not once beforehand, so each run of it measures
    // contrast against the window background of that moment.
    style::followPalette(overdue_, [this] {
        style::setFixedTextColor(
            overdue_, style::readableOn(style::warning(), style::windowBackground(), style::kTextContrast));
    });
    style::followPalette(paid_, [this] {
        style::setFixedTextColor(
            paid_, style::readableOn(style::invoiced(), style::windowBackground(), style::kTextContrast));
    });
    row->addStretch(1);
    return bar;
}

QWidget* InvoicesTab::buildActions() {
    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("invoiceActions"));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 4, 16, 8);
    row->setSpacing(6);
    markPaid_ = actionButton(tr("Mark as Paid…"), QStringLiteral("invoiceMarkPaid"),
                             tr("Records the day the chosen invoice was paid"));
    markUnpaid_ = actionButton(tr("Mark as Unpaid"), QStringLiteral("invoiceMarkUnpaid"),
                               tr("Counts the chosen invoice as outstanding again"));
    void_ = actionButton(tr("Void…"), QStringLiteral("invoiceVoid"),
                         tr("Cancels the chosen invoice and opens its entries again"));
    openPDF_ = actionButton(tr("Open PDF"), QStringLiteral("invoiceOpenPDF"),
                            tr("Opens the archived copy of the chosen invoice"));
    showInFolder_ = actionButton(tr("Show in Folder"), QStringLiteral("invoiceShowInFolder"),
                                 tr("Shows the archived copy in the file manager"));
    duplicate_ = actionButton(tr("Duplicate as New Draft"), QStringLiteral("invoiceDuplicate"),
                              tr("Starts a new invoice for the same client in the Invoice tab"));
    // The first group changes the payment state of an invoice; the second, after the gap, works
    // with its copy or starts a draft from it.
    for (QPushButton* button : {markPaid_, markUnpaid_, void_}) {
        row->addWidget(button);
    }
    row->addSpacing(12);
    for (QPushButton* button : {openPDF_, showInFolder_, duplicate_}) {
        row->addWidget(button);
    }
    row->addStretch(1);
    connect(markPaid_, &QPushButton::clicked, this, &InvoicesTab::markPaid);
    connect(markUnpaid_, &QPushButton::clicked, this, &InvoicesTab::markUnpaid);
    connect(void_, &QPushButton::clicked, this, &InvoicesTab::voidInvoice);
    connect(openPDF_, &QPushButton::clicked, this, &InvoicesTab::openPDF);
    connect(showInFolder_, &QPushButton::clicked, this, &InvoicesTab::showInFolder);
    connect(duplicate_, &QPushButton::clicked, this, &InvoicesTab::duplicateAsDraft);
    return bar;
}

// Gives out an id and not the record, because an id stays good across reloads and while a dialog
// is open. It is empty when no row is current or the row no longer leads to a record.
std::optional<Uuid> InvoicesTab::currentInvoice() const {
    const QModelIndex current = table_->currentIndex();
    const ExportedInvoiceRecord* record = current.isValid() ? model_->recordAt(current.row()) : nullptr;
    return record ? std::optional<Uuid>(record->id) : std::nullopt;
}

void InvoicesTab::selectInvoice(const Uuid& id) {
    const int row = model_->rowOf(id);
    // An invoice the current rows leave out changes nothing here; refresh() then picks a row
    // itself.
    if (row >= 0) {
        table_->setCurrentIndex(model_->index(row, InvoiceListModel::NumberColumn));
        table_->scrollTo(table_->currentIndex());
    }
}

void InvoicesTab::refresh() {
    // Skips the work for a hidden tab, however many changes arrive; showEvent() makes up for them
    // with a single refresh.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    // Must be read before reload(), whose reset clears the current index.
    const std::optional<Uuid> current = currentInvoice();
    model_->reload();
    if (current) {
        selectInvoice(*current);
    }
    // Reached with no valid index when nothing was current before or when that invoice is not
    // among the new rows. The first row takes over, so the buttons have an invoice to work on.
    if (!table_->currentIndex().isValid() && model_->rowCount() > 0) {
        table_->setCurrentIndex(model_->index(0, InvoiceListModel::NumberColumn));
    }
    // Asks the whole history, not the filtered rows: a filter that matches nothing shows an empty
    // table, not the "No invoices yet" text.
    const bool any = !state_.db().exportedInvoices.empty();
    table_->setVisible(any);
    empty_->setVisible(!any);
    refreshFilters();
    refreshTotals();
    // Needed even though currentRowChanged calls it too: a reset clears the current row without
    // that signal, so a list that has become empty would otherwise leave the buttons enabled.
    refreshActions();
}

void InvoicesTab::refreshFilters() {
    const std::optional<InvoiceStatus>& status = state_.invoices().statusFilter();
    // The comparison is between optionals, so no filter matches the nullopt at 0 and overdue, for
    // example, gives 2, the same row as in the picker.
    const auto found = std::find(std::begin(kStatusChoices), std::end(kStatusChoices), status);
    const int index = static_cast<int>(found - std::begin(kStatusChoices));
    if (statusPicker_->currentIndex() != index) {
        QSignalBlocker quiet(statusPicker_);
        statusPicker_->setCurrentIndex(index);
    }
    QStringList clients{tr("All Clients")};
    for (const std::string& name : state_.invoices().clients()) {
        clients << qs(name);
    }
    const QString chosen = qs(state_.invoices().clientFilter());
    QStringList shown;
    for (int i = 0; i < clientPicker_->count(); ++i) {
        shown << clientPicker_->itemText(i);
    }
    QSignalBlocker quiet(clientPicker_);
    // The items are replaced just when the names differ, so a refresh caused by a payment or an
    // entry leaves the picker's list as it is.
    if (shown != clients) {
        clientPicker_->clear();
        clientPicker_->addItems(clients);
    }
    // Names are compared trimmed and without regard to case, so a filter of " acme " selects
    // "Acme". With no match the picker stays at 0, "All Clients"; if several names match, the last
    // one wins.
    int at = 0;
    for (int i = 1; i < clients.size(); ++i) {
        if (clients[i].trimmed().compare(chosen.trimmed(), Qt::CaseInsensitive) == 0) {
            at = i;
        }
    }
    clientPicker_->setCurrentIndex(at);
}

void InvoicesTab::refreshTotals() {
    QStringList outstanding;
    QStringList overdue;
    QStringList paid;
    for (const InvoiceLedger::Totals& line : state_.invoices().totals()) {
        // The counts decide, not the amounts, so a currency whose only paid invoice has a total of
        // zero still gets its line. With one open invoice in EUR and two paid in USD, Outstanding
        // shows the EUR line and Paid the USD line.
        if (line.outstandingCount > 0) {
            outstanding << uiMoney(line.outstanding, line.currency);
        }
        if (line.overdueCount > 0) {
            overdue << uiMoney(line.overdue, line.currency);
        }
        if (line.paidCount > 0) {
            paid << uiMoney(line.paid, line.currency);
        }
    }
    // A figure without any line shows zero in the profile's default currency, which is why the
    // constructor also subscribes to profile changes.
    const QString none = uiMoney(0, state_.db().profile.defaultCurrency);
    outstanding_->setText(outstanding.isEmpty() ? none : outstanding.join(QLatin1Char('\n')));
    overdue_->setText(overdue.isEmpty() ? none : overdue.join(QLatin1Char('\n')));
    paid_->setText(paid.isEmpty() ? none : paid.join(QLatin1Char('\n')));
}

// Works from the stored payment state, not from the status that depends on the day. Sent allows
// marking as paid and voiding, paid allows marking as unpaid and voiding, and voided allows none
// of the three; the copy and draft buttons need just a record.
void InvoicesTab::refreshActions() {
    const std::optional<Uuid> id = currentInvoice();
    const ExportedInvoiceRecord* record = id ? state_.invoices().find(*id) : nullptr;
    // The fallback enables nothing, since each line below tests the record as well.
    const PaymentState payment = record ? record->paymentState : PaymentState::sent;
    markPaid_->setEnabled(record && payment == PaymentState::sent);
    markUnpaid_->setEnabled(record && payment == PaymentState::paid);
    void_->setEnabled(record && payment != PaymentState::voided);
    openPDF_->setEnabled(record != nullptr);
    showInFolder_->setEnabled(record != nullptr);
    duplicate_->setEnabled(record != nullptr);
}

void InvoicesTab::markPaid() {
    const std::optional<Uuid> id = currentInvoice();
    // One dialog at a time. The dialog deletes itself on closing, so markPaidDialog_ must read as
    // null afterwards or the next click would stop here.
    if (!id || markPaidDialog_) {
        return;
    }
    markPaidDialog_ = new MarkPaidDialog(state_, *id, window());
    markPaidDialog_->setAttribute(Qt::WA_DeleteOnClose);
    markPaidDialog_->setWindowModality(Qt::WindowModal);
    // open() returns at once; the dialog was given the state and the id and carries on by itself.
    markPaidDialog_->open();
}

void InvoicesTab::markUnpaid() {
    if (const std::optional<Uuid> id = currentInvoice()) {
        state_.invoices().markUnpaid(*id);
    }
}

void InvoicesTab::voidInvoice() {
    const std::optional<Uuid> id = currentInvoice();
    const ExportedInvoiceRecord* record = id ? state_.invoices().find(*id) : nullptr;
    // question_ is shared with the missing-copy question, so neither can open over the other.
    if (!record || question_) {
        return;
    }
    // Counted before asking, for the wording alone: 0 leaves the entries out, 1 uses the singular,
    // and 3 reads "its 3 time entries".
    const std::size_t entries = state_.invoices().entryCount(*id);
    auto* ask = new QMessageBox(QMessageBox::Warning, tr("Void Invoice"),
                                tr("Void invoice %1?").arg(qs(record->invoiceNumber)), QMessageBox::NoButton,
                                window());
    ask->setObjectName(QStringLiteral("voidQuestion"));
    ask->setInformativeText(
        (entries == 0   ? tr("It stays in the list, marked void.")
         : entries == 1 ? tr("It stays in the list, marked void, and its time entry goes back to open so it "
                             "can be invoiced again.")
                        : tr("It stays in the list, marked void, and its %1 time entries go back to open so "
                             "they can be invoiced again.")
                              .arg(entries)) +
        QLatin1Char(' ') + tr("Its number is not given out again. You can undo this."));
    QPushButton* confirm = ask->addButton(tr("Void Invoice"), QMessageBox::DestructiveRole);
    confirm->setObjectName(QStringLiteral("confirmVoid"));
    QPushButton* cancel = ask->addButton(QMessageBox::Cancel);
    // Return picks Cancel, so voiding takes a deliberate press of the other button.
    ask->setDefaultButton(cancel);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowModality(Qt::WindowModal);
    // The handler runs after this function has returned, so it captures a copy of the id. It does
    // not keep the record pointer, which a change of the history could invalidate in the meantime.
    const Uuid invoice = *id;
    connect(ask, &QMessageBox::finished, this, [this, ask, confirm, invoice] {
        // finished arrives for every way of closing the box; comparing the clicked button lets
        // Cancel and Escape pass without effect. The box still exists here because deletion on
        // close is deferred to the event loop.
        if (ask->clickedButton() == confirm) {
            state_.invoices().voidInvoice(invoice);
        }
    });
    question_ = ask;
    ask->open();
}

void InvoicesTab::openPDF() {
    useArchivedCopy(CopyAction::open);
}

void InvoicesTab::showInFolder() {
    useArchivedCopy(CopyAction::show);
}

// Tries the action straight away and asks only if the ledger reports the copy as missing; any
// other outcome ends the matter here. If the user agrees to regenerate, the same action is tried
// once more.
void InvoicesTab::useArchivedCopy(CopyAction action) {
    const std::optional<Uuid> id = currentInvoice();
    if (!id || question_) {
        return;
    }
    // action is captured by value because the finished handler keeps its own copy of this lambda
    // and runs it after the function has returned.
    const auto use = [this, action](const Uuid& invoice) {
        return action == CopyAction::open ? state_.invoices().openPDF(invoice)
                                          : state_.invoices().showInFolder(invoice);
    };
    if (use(*id) != InvoiceLedger::CopyOutcome::missing) {
        return;
    }
    const ExportedInvoiceRecord* record = state_.invoices().find(*id);
    auto* ask = new QMessageBox(QMessageBox::Warning, tr("Invoice Copy Missing"),
                                tr("The archived copy of %1 is missing.").arg(qs(record->invoiceNumber)),
                                QMessageBox::NoButton, window());
    ask->setObjectName(QStringLiteral("missingCopyQuestion"));
    ask->setInformativeText(tr("Regenerate it from the time entries that carry its number and the details "
                               "kept with the invoice? The new copy is marked as regenerated in its "
                               "document properties."));
    QPushButton* regenerate = ask->addButton(tr("Regenerate"), QMessageBox::AcceptRole);
    regenerate->setObjectName(QStringLiteral("confirmRegenerate"));
    ask->addButton(QMessageBox::Cancel);
    // Unlike in voidInvoice(), the default is to go ahead: Return regenerates the copy.
    ask->setDefaultButton(regenerate);
    ask->setAttribute(Qt::WA_DeleteOnClose);
    ask->setWindowModality(Qt::WindowModal);
    const Uuid invoice = *id;
    connect(ask, &QMessageBox::finished, this, [this, ask, regenerate, invoice, use] {
        // The action is repeated only if regenerate() reports success. The result of this second
        // try is not examined, so a copy still missing does not bring the question up again.
        if (ask->clickedButton() == regenerate && state_.invoices().regenerate(invoice)) {
            use(invoice);
        }
    });
    question_ = ask;
    ask->open();
}

void InvoicesTab::duplicateAsDraft() {
    // Without a current invoice nothing happens; otherwise the ledger does all the work from the
    // id.
    if (const std::optional<Uuid> id = currentInvoice()) {
        state_.invoices().duplicateAsDraft(*id);
    }
}

void InvoicesTab::showContextMenu(const QPoint& at) {
    const QModelIndex index = table_->indexAt(at);
    // The row under the pointer becomes current first. That runs refreshActions() through
    // currentRowChanged, so the button states copied into the menu below belong to this row. A
    // click beside the rows keeps the row that was current.
    if (index.isValid()) {
        table_->setCurrentIndex(index);
    }
    if (!currentInvoice()) {
        return;
    }
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("invoiceContextMenu"));
    // The menu mirrors the buttons in text, enabled state and effect: choosing an item clicks its
    // button, so a change to an action in buildActions() reaches both. The separator before
    // openPDF_ marks the same two groups as in the bar.
    for (QPushButton* button : {markPaid_, markUnpaid_, void_, openPDF_, showInFolder_, duplicate_}) {
        if (button == openPDF_) {
            menu.addSeparator();
        }
        QAction* item = menu.addAction(button->text());
        item->setEnabled(button->isEnabled());
        connect(item, &QAction::triggered, button, &QPushButton::click);
    }
    // A point that hits no row, as can happen with the menu key, puts the menu at the middle of
    // the current row's cell. Both points are in viewport coordinates, hence the mapping through
    // the viewport.
    const QPoint where = index.isValid() ? at : table_->visualRect(table_->currentIndex()).center();
    menu.exec(table_->viewport()->mapToGlobal(where));
}

void InvoicesTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt marks the widget visible before it delivers this event, so refresh() gets past its own
    // visibility test. With stale_ unset, nothing changed while the tab was hidden and the table
    // is kept as it is.
    if (stale_) {
        refresh();
    }
}

bool InvoicesTab::eventFilter(QObject* watched, QEvent* event) {
    if (watched == table_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // Key_Return is the main key and Key_Enter the one on the number pad. Returning true keeps
        // the key from the table, which would otherwise handle it as well.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            openPDF();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace tallyloom
