/*
 * Puts together the invoice tab: a form with the candidate entries, a preview with the recent
 * exports beside it, and the export buttons below. The state holds the data: an edit goes from a
 * widget into the state, and the change the state reports comes back to refresh(), which writes
 * the state's values into the widgets. So that this circle does not feed itself, the Qt fields are
 * wired to signals that only user actions raise, such as textEdited and activated. While the tab
 * is hidden, refresh() just marks it stale, and showEvent() catches up.
 */
#include "ui/invoice/invoice_tab.h"

#include "records/formatting.h"
#include "records/text.h"
#include "state/workspace_tab.h"
#include "ui/invoice/draft_options_panel.h"
#include "ui/invoice/invoice_entry_list.h"
#include "ui/invoice/invoice_preview.h"
#include "ui/widgets/elided_label.h"
#include "ui/widgets/invoice_growing_text_edit.h"
#include "ui/widgets/invoice_wheel_guard.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QScrollArea>
#include <QSplitter>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyloom {

namespace {

using style::TextStyle;

// Least width of either pane. Their horizontal scroll bars are switched off, so whatever did not
// fit the width would be cut off with no way to reach it.
constexpr int kPaneMinimumWidth = 380;

// The placeholder disappears once there is text, so a screen reader gets its own name.
QLineEdit* textField(QWidget* parent, const char* name, const QString& placeholder, const QString& spoken) {
    auto* field = new QLineEdit(parent);
    field->setObjectName(QString::fromLatin1(name));
    field->setPlaceholderText(placeholder);
    field->setAccessibleName(spoken);
    field->setClearButtonEnabled(false);
    return field;
}

// Refreshing follows each keystroke, and QLineEdit::setText() moves the cursor to the end and
// clears the undo history. Skipping equal text lets the user go on typing in the middle of a word.
void setTextIfDifferent(QLineEdit* field, const std::string& value) {
    const QString text = qs(value);
    if (field->text() != text) {
        field->setText(text);
    }
}

// Comes without a parent; the widget or layout it is added to becomes its owner.
QHBoxLayout* row(int spacing) {
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(spacing);
    return layout;
}

QScrollArea* scrollingPane(QWidget* content, const char* name) {
    auto* pane = new QScrollArea;
    pane->setObjectName(QString::fromLatin1(name));
    // The scroll area takes ownership of the content. Being resizable, it fits the content to the
    // pane's width, so that wrapped labels and stretching fields follow the splitter.
    pane->setWidget(content);
    pane->setWidgetResizable(true);
    pane->setFrameShape(QFrame::NoFrame);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    pane->setMinimumWidth(kPaneMinimumWidth);
    // The pane itself shows nothing to focus; Tab goes straight to its fields.
    pane->setFocusPolicy(Qt::NoFocus);
    return pane;
}

// Blocks in a modal dialog until the user has answered, and turns the clicked button into an
// answer for exportInvoice().
InvoiceTab::SenderAnswer askAboutSender(QWidget* parent) {
    // A free function has no tr() of its own, so the texts name the InvoiceTab context and are
    // looked up together with those of the class.
    QMessageBox ask(QMessageBox::Warning,
                    QCoreApplication::translate("tallyloom::InvoiceTab", "Export Invoice"),
                    QCoreApplication::translate("tallyloom::InvoiceTab", "Your business name is empty."),
                    QMessageBox::NoButton, parent);
    ask.setInformativeText(QCoreApplication::translate(
        "tallyloom::InvoiceTab", "The invoice would come from “Your Business Name”, without your "
                                 "email or address. Add them in the Business tab first?"));
    QPushButton* open = ask.addButton(
        QCoreApplication::translate("tallyloom::InvoiceTab", "Open Business Tab"), QMessageBox::AcceptRole);
    QPushButton* anyway = ask.addButton(QCoreApplication::translate("tallyloom::InvoiceTab", "Export Anyway"),
                                        QMessageBox::DestructiveRole);
    // As the only button with a reject role it also answers Escape and the closing of the window.
    // Both end in the last return, so the export goes on only when its own button was pressed.
    ask.addButton(QMessageBox::Cancel);
    // Enter leads to filling in the missing details, not to the export.
    ask.setDefaultButton(open);
    ask.exec();
    if (ask.clickedButton() == open) {
        return InvoiceTab::SenderAnswer::openBusinessTab;
    }
    if (ask.clickedButton() == anyway) {
        return InvoiceTab::SenderAnswer::exportAnyway;
    }
    return InvoiceTab::SenderAnswer::cancel;
}

} // namespace

InvoiceTab::InvoiceTab(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    setObjectName(QStringLiteral("invoiceTab"));
    splitter_ = new QSplitter(Qt::Horizontal, this);
    splitter_->setChildrenCollapsible(false);
    splitter_->addWidget(scrollingPane(buildForm(), "invoiceFormPane"));
    splitter_->addWidget(scrollingPane(buildPreviewPane(), "invoicePreviewPane"));
    splitter_->setStretchFactor(0, 1);
    splitter_->setStretchFactor(1, 1);
    // Equal halves to start with; QSplitter scales these to the width it gets.
    splitter_->setSizes({1000, 1000});

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(splitter_, 1);
    layout->addWidget(style::divider(this));
    layout->addWidget(buildFooter());

    // The kinds of change are passed on, because refreshEntries() has the ticks read again only
    // when the invoice form is among them.
    connect(new StateSignals(state_,
                             {Change::entries, Change::entryTexts, Change::invoiceForm, Change::profile,
                              Change::invoices, Change::clients},
                             this),
            &StateSignals::changed, this, [this](Changes kinds) { refresh(kinds); });
    // Has to come last, as it relies on widgets from all three builders. A widget under
    // construction is not visible yet, so this call only marks the tab stale, and the first
    // showEvent() fills it.
    refresh();
}

// Creates and wires the fields but gives them no values; refreshForm() does that. The form has no
// parent until scrollingPane() takes it over.
QWidget* InvoiceTab::buildForm() {
    auto* form = new QWidget;
    auto* stack = new QVBoxLayout(form);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(12);

    auto* title = new QLabel(tr("Invoice Details"), form);
    title->setFont(style::font(TextStyle::headline));
    stack->addWidget(title);

    // Labels beside the fields, as the placeholders go once a field has text: "INV-1001 |
    // 2026-12-20 | 2027-01-03 | 0" alone would not say which is which.
    auto* fields = new QFormLayout;
    fields->setContentsMargins(0, 0, 0, 0);
    fields->setHorizontalSpacing(10);
    fields->setVerticalSpacing(8);
    fields->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    fields->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    // The buddy ties the label to its field, so that a mnemonic in the label's text moves the
    // focus there.
    const auto caption = [form](const QString& text, QWidget* buddy) {
        auto* label = new QLabel(text, form);
        label->setBuddy(buddy);
        return label;
    };

    auto* pickerRow = row(8);
    clientPicker_ = new QComboBox(form);
    clientPicker_->setObjectName(QStringLiteral("invoiceClientPicker"));
    clientPicker_->setAccessibleName(tr("Pick client"));
    clientPicker_->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    clientPicker_->setMinimumWidth(160);
    WheelGuard::install(clientPicker_);
    // activated is raised only by the user's choice. currentIndexChanged would also fire when
    // refreshClientPicker() refills the box, and would then overwrite the client in the state.
    connect(clientPicker_, &QComboBox::activated, this, [this](int index) {
        // Item 0 is "Select client…", whose value is the empty text.
        const std::string client =
            index <= 0 ? std::string() : pickerClients_.at(static_cast<std::size_t>(index - 1));
        // Item 1 stands for pickerClients_[0], item 3 for pickerClients_[2]. The name is a copy
        // and not a reference, since a refresh set off by this call may replace pickerClients_.
        state_.selectInvoiceClient(client);
    });
    auto* selectAll =
        style::borderedButton(tr("Select All Uninvoiced"), QString(), style::ControlSize::small, form);
    selectAll->setObjectName(QStringLiteral("selectAllUninvoicedButton"));
    connect(selectAll, &QPushButton::clicked, this, [this] { state_.selectAllUninvoiced(); });
    pickerRow->addWidget(clientPicker_);
    pickerRow->addWidget(selectAll);
    pickerRow->addStretch(1);
    fields->addRow(caption(tr("Client"), clientPicker_), pickerRow);

    clientName_ = textField(form, "invoiceClientName", tr("Client Name"), tr("Client name"));
    // The typed name is the client filter as well: refreshEntries() lists the entries of exactly
    // this client, and the picker shows the client when the name matches a known one.
    connect(clientName_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvClient(str(text)); });
    clientEmail_ = textField(form, "invoiceClientEmail", tr("Client Email (optional)"), tr("Client email"));
    connect(clientEmail_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvClientEmail(str(text)); });
    clientAddress_ =
        textField(form, "invoiceClientAddress", tr("Client Address (optional)"), tr("Client address"));
    connect(clientAddress_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvClientAddress(str(text)); });
    fields->addRow(caption(tr("Name"), clientName_), clientName_);
    fields->addRow(caption(tr("Email"), clientEmail_), clientEmail_);
    fields->addRow(caption(tr("Address"), clientAddress_), clientAddress_);

    number_ = textField(form, "invoiceNumber", tr("Invoice #"), tr("Invoice number"));
    connect(number_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvNumber(str(text)); });
    issueDate_ = textField(form, "invoiceIssueDate", tr("Issue YYYY-MM-DD"), tr("Issue date, YYYY-MM-DD"));
    connect(issueDate_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvIssueDate(str(text)); });
    dueDate_ = textField(form, "invoiceDueDate", tr("Due YYYY-MM-DD"), tr("Due date, YYYY-MM-DD"));
    connect(dueDate_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvDueDate(str(text)); });
    fields->addRow(caption(tr("Invoice #"), number_), number_);
    auto* datesRow = row(8);
    datesRow->addWidget(issueDate_, 1);
    datesRow->addWidget(caption(tr("Due"), dueDate_));
    datesRow->addWidget(dueDate_, 1);
    fields->addRow(caption(tr("Issued"), issueDate_), datesRow);

    auto* taxRow = row(8);
    currency_ = new QComboBox(form);
    currency_->setObjectName(QStringLiteral("invoiceCurrency"));
    currency_->setAccessibleName(tr("Currency"));
    // The item's text is the currency code itself. The handler below sends that text to the state,
    // and refreshForm() finds the item by it, so the items must not be reworded or translated.
    for (const std::string& code : Formatting::supportedCurrencies()) {
        currency_->addItem(qs(code));
    }
    WheelGuard::install(currency_);
    connect(currency_, &QComboBox::activated, this,
            [this](int index) { state_.selectInvoiceCurrency(str(currency_->itemText(index))); });
    tax_ = textField(form, "invoiceTax", tr("Tax %"), tr("Tax percent"));
    tax_->setFixedWidth(80);
    // Handed over as text, unparsed; making a rate of it is left to the state.
    connect(tax_, &QLineEdit::textEdited, this,
            [this](const QString& text) { state_.setInvTaxText(str(text)); });
    markInvoiced_ = new QCheckBox(tr("Mark entries invoiced"), form);
    markInvoiced_->setObjectName(QStringLiteral("invoiceMarkInvoiced"));
    // clicked and not toggled, since the setChecked() in refreshForm() would raise toggled and
    // send the state its own value back.
    connect(markInvoiced_, &QCheckBox::clicked, this,
            [this](bool checked) { state_.setInvMarkInvoiced(checked); });
    taxRow->addWidget(currency_);
    taxRow->addSpacing(4);
    taxRow->addWidget(caption(tr("Tax %"), tax_));
    taxRow->addWidget(tax_);
    // Beside the currency it depends on, so the form keeps its height.
    otherCurrencies_ = new ElidedLabel(form);
    otherCurrencies_->setObjectName(QStringLiteral("invoiceOtherCurrencies"));
    otherCurrencies_->setVisible(false);
    taxRow->addWidget(otherCurrencies_, 1);
    fields->addRow(caption(tr("Currency"), currency_), taxRow);
    // On a row of its own: beside the tax, a longer language's wording would widen the form past
    // its pane in a narrow window.
    auto* markRow = row(0);
    markRow->addWidget(markInvoiced_);
    markRow->addStretch(1);
    fields->addRow(QString(), markRow);

    notes_ = new GrowingTextEdit(tr("Payment notes / terms"), 2, 4, form);
    notes_->setObjectName(QStringLiteral("invoiceNotes"));
    notes_->setAccessibleName(tr("Payment notes / terms"));
    connect(notes_, &GrowingTextEdit::textEdited, this,
            [this](const QString& text) { state_.setInvNotes(str(text)); });
    QLabel* notesLabel = caption(tr("Notes"), notes_);
    fields->addRow(notesLabel, notes_);
    // Beside the first line of a field that grows downward, not its middle.
    fields->setAlignment(notesLabel, Qt::AlignRight | Qt::AlignTop);
    stack->addLayout(fields);

    draftOptions_ = new DraftOptionsPanel(state_, form);
    stack->addWidget(draftOptions_);

    stack->addWidget(style::divider(form));

    heading_ = new QLabel(form);
    heading_->setObjectName(QStringLiteral("invoiceLineItemsHeading"));
    heading_->setFont(style::font(TextStyle::subheadline, QFont::DemiBold));
    stack->addWidget(heading_);

    entryModel_ = new InvoiceEntryListModel(state_, this);
    entryList_ = new InvoiceEntryListView(form);
    entryList_->setModel(entryModel_);
    // The view reports just a row number. The tick is read from the model at that moment and its
    // opposite written through setData(), so the state's selection decides what a click does, not
    // anything the view remembers.
    connect(entryList_, &InvoiceEntryListView::rowToggled, this, [this](int index) {
        // The signal's number is checked against the current rows, as it is about to become a
        // model index.
        if (index < 0 || index >= entryModel_->rowCount()) {
            return;
        }
        const QModelIndex row = entryModel_->index(index);
        const bool checked = row.data(Qt::CheckStateRole).value<Qt::CheckState>() == Qt::Checked;
        entryModel_->setData(row, checked ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
    });
    stack->addWidget(entryList_);

    // Takes the list's place when there is nothing to list; refreshEntries() shows one of the two
    // and hides the other.
    noEntries_ =
        new QLabel(tr("No entries for this client yet. Add time or import a Harvest CSV first."), form);
    noEntries_->setObjectName(QStringLiteral("invoiceNoEntries"));
    noEntries_->setFont(style::font(TextStyle::caption));
    noEntries_->setWordWrap(true);
    style::setTextColor(noEntries_, style::Ink::secondary);
    stack->addWidget(noEntries_);
    // Takes up the height left over, so the fields stay together at the top of a tall pane.
    stack->addStretch(1);
    return form;
}

// From top to bottom: the logo warning, the preview and the recent exports. refreshPreview() fills
// all three and hides the first and last when they have nothing to say.
QWidget* InvoiceTab::buildPreviewPane() {
    auto* pane = new QWidget;
    auto* stack = new QVBoxLayout(pane);
    stack->setContentsMargins(16, 16, 16, 16);
    stack->setSpacing(14);

    logoProblem_ = new QLabel(pane);
    logoProblem_->setObjectName(QStringLiteral("invoiceLogoProblem"));
    logoProblem_->setFont(style::font(TextStyle::caption));
    logoProblem_->setWordWrap(true);
    style::setFixedTextColor(logoProblem_, style::warning());
    logoProblem_->hide();
    stack->addWidget(logoProblem_);
    preview_ = new InvoicePreview(pane);
    stack->addWidget(preview_);

    history_ = new QWidget(pane);
    history_->setObjectName(QStringLiteral("invoiceHistory"));
    auto* historyStack = new QVBoxLayout(history_);
    historyStack->setContentsMargins(0, 0, 0, 0);
    historyStack->setSpacing(8);
    historyStack->addWidget(style::divider(history_));
    auto* heading = new QLabel(tr("Recent Exported Invoices"), history_);
    heading->setFont(style::font(TextStyle::caption, QFont::DemiBold));
    style::setTextColor(heading, style::Ink::secondary);
    historyStack->addWidget(heading);
    // A fixed set of rows, reused on each refresh. Exports beyond historyRows_.size() are not
    // listed.
    for (HistoryRow& line : historyRows_) {
        line.row = new QWidget(history_);
        line.row->setObjectName(QStringLiteral("invoiceHistoryRow"));
        auto* layout = row(8);
        line.row->setLayout(layout);
        line.number = new QLabel(line.row);
        line.number->setObjectName(QStringLiteral("historyNumber"));
        line.number->setFont(style::font(TextStyle::caption, QFont::Medium));
        line.client = new ElidedLabel(line.row);
        line.client->setObjectName(QStringLiteral("historyClient"));
        line.client->setFont(style::font(TextStyle::caption));
        line.figures = new QLabel(line.row);
        line.figures->setObjectName(QStringLiteral("historyFigures"));
        line.figures->setFont(style::font(TextStyle::caption2));
        style::setTextColor(line.figures, style::Ink::secondary);
        layout->addWidget(line.number);
        // The client's name takes the spare width and is the part that gives way in a narrow pane,
        // ahead of the number and the figures.
        layout->addWidget(line.client, 1);
        layout->addWidget(line.figures);
        historyStack->addWidget(line.row);
    }
    stack->addWidget(history_);
    stack->addStretch(1);
    return pane;
}

QWidget* InvoiceTab::buildFooter() {
    // Under both panes, so the export is at hand however long the form or the preview grows.
    auto* footer = new QWidget(this);
    footer->setObjectName(QStringLiteral("invoiceFooter"));
    auto* bar = row(8);
    bar->setContentsMargins(16, 10, 16, 10);
    footer->setLayout(bar);
    bar->addStretch(1);
    exportXMLButton_ =
        style::borderedButton(tr("Export E-Invoice XML…"), QString(), style::ControlSize::large, footer);
    exportXMLButton_->setObjectName(QStringLiteral("exportEInvoiceXMLButton"));
    exportXMLButton_->setToolTip(tr("XRechnung for public-sector clients, with their Leitweg-ID"));
    connect(exportXMLButton_, &QPushButton::clicked, this, [this] { state_.exportEInvoiceXML(); });
    bar->addWidget(exportXMLButton_);
    exportButton_ = style::prominentButton(tr("Export PDF Invoice…"), QStringLiteral("arrow.down.doc.fill"),
                                           style::ControlSize::large, footer);
    exportButton_->setObjectName(QStringLiteral("exportInvoiceButton"));
    // 380 − 32 = 348 pixels: the least width of a pane without the 16-pixel margins on its two
    // sides.
    exportButton_->setMinimumWidth(kPaneMinimumWidth - 32);
    connect(exportButton_, &QPushButton::clicked, this, &InvoiceTab::exportInvoice);
    bar->addWidget(exportButton_);
    return footer;
}

// Holds the PDF export back with a question when the business name is empty or only white space,
// so that "   " counts as empty. Choosing the Business tab switches there and exports nothing: the
// user comes back and presses the button again. Export anyway falls through to the export.
void InvoiceTab::exportInvoice() {
    if (text::trimWhiteSpace(state_.db().profile.businessName).empty()) {
        // A function set in askAboutSender_ answers in place of the modal dialog.
        const SenderAnswer answer = askAboutSender_ ? askAboutSender_(this) : askAboutSender(this);
        if (answer == SenderAnswer::openBusinessTab) {
            state_.setSelectedTab(WorkspaceTab::profile);
            return;
        }
        if (answer == SenderAnswer::cancel) {
            return;
        }
    }
    state_.exportInvoicePDF();
}

// Brings the widgets in line with the state. The picker, form and preview read everything they
// show each time; only refreshEntries() looks at the kinds of change, and it decides for itself
// whether the rows need work.
void InvoiceTab::refresh(Changes kinds) {
    // False also when a parent is hidden, so a tab behind another one does no work for changes
    // made elsewhere.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    // What was missed while hidden is unknown: everything is read again.
    if (stale_) {
        kinds = Changes::document() | Change::invoiceForm;
    }
    stale_ = false;
    refreshClientPicker();
    refreshForm();
    refreshEntries(kinds);
    refreshPreview();
    // The layouts this changed settle now, nested ones included, so that the window paints once
    // with its final geometry instead of once per layout that catches up.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
}

// Refills the box only when the known clients have changed, then selects the item for the client
// in the state.
void InvoiceTab::refreshClientPicker() {
    std::vector<std::string> clients = state_.knownClients();
    // The count matters on the first run without any clients: both lists are then empty and so
    // equal, yet the "Select client…" item still has to be added.
    if (clients != pickerClients_ || clientPicker_->count() == 0) {
        pickerClients_ = std::move(clients);
        clientPicker_->clear();
        clientPicker_->addItem(tr("Select client…"));
        for (const std::string& client : pickerClients_) {
            clientPicker_->addItem(qs(client));
        }
    }
    // −1 leaves the box with nothing selected, for a client typed by hand who is not among the
    // known ones.
    int current = -1;
    const std::string& client = state_.invClient();
    if (client.empty()) {
        current = 0;
    } else if (auto found = std::find(pickerClients_.begin(), pickerClients_.end(), client);
               found != pickerClients_.end()) {
        // One further on than in the vector, because item 0 is "Select client…": the client at
        // position 2 is item 3.
        current = static_cast<int>(found - pickerClients_.begin()) + 1;
    }
    clientPicker_->setCurrentIndex(current);
}

void InvoiceTab::refreshForm() {
    setTextIfDifferent(clientName_, state_.invClient());
    setTextIfDifferent(clientEmail_, state_.invClientEmail());
    setTextIfDifferent(clientAddress_, state_.invClientAddress());
    setTextIfDifferent(number_, state_.invNumber());
    setTextIfDifferent(issueDate_, state_.invIssueDate());
    setTextIfDifferent(dueDate_, state_.invDueDate());
    setTextIfDifferent(tax_, state_.invTaxText());
    // findText() gives −1 for a currency that is not in the list. The box then shows no choice,
    // while the state keeps its value.
    currency_->setCurrentIndex(currency_->findText(qs(state_.invCurrency()), Qt::MatchExactly));
    const std::string others = state_.invoiceOtherCurrenciesText();
    otherCurrencies_->setText(qs(others));
    otherCurrencies_->setVisible(!others.empty());
    markInvoiced_->setChecked(state_.invMarkInvoiced());
    notes_->setTextIfDifferent(qs(state_.invNotes()));
}

// The widget already counts as visible when this event arrives, so refresh() gets past its own
// check. A tab that missed nothing while hidden is shown as it was.
void InvoiceTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (stale_) {
        refresh();
    }
}

// Positions of the rows the list should show: the chosen client's entries, or the log by date when
// no client is set. Their order has to be the one followDeltas() works by, latest day first and
// stored order within a day, or rows it inserts later would land in the wrong place.
std::vector<std::size_t> InvoiceTab::candidatePositions() const {
    const std::string& client = state_.invClient();
    if (!client.empty()) {
        return state_.timeLog().entriesOfClient(client, false, true);
    }
    return state_.timeLog().entriesByDate();
}

// Does as little as the change allows. For a first run or another client the rows are set anew;
// for the same client with changed entries they follow the deltas; with the same client and
// generation they stay as they are, and at most the ticks are read again.
void InvoiceTab::refreshEntries(Changes kinds) {
    // Counts the selection in the state, not the rows of the list.
    heading_->setText(tr("Line Items (%1 selected)").arg(state_.invSelectedEntryIDs().size()));
    const std::string& client = state_.invClient();
    // Noted together with the client once the rows are up to date, so that the next call can ask
    // for exactly the changes made since.
    const std::uint64_t generation = state_.entriesGeneration();
    if (!candidates_ || candidates_->client != client) {
        entryModel_->setRows(candidatePositions(), !client.empty());
    } else if (candidates_->entriesGeneration != generation) {
        // The same client's rows follow the change of the entries; a change without deltas (a
        // restore, a merge) or too large to follow sets them again.
        const std::optional<EntryDeltas> deltas =
            state_.document().entryDeltasSince(candidates_->entriesGeneration);
        // Must accept the same entries that candidatePositions() lists. Otherwise rows that
        // followed a change would differ from rows set anew from the same log.
        const auto belongs = [&client](const TimeEntry& entry) {
            return client.empty() || entry.client == client;
        };
        if (!deltas || !entryModel_->followDeltas(*deltas, belongs)) {
            entryModel_->setRows(candidatePositions(), !client.empty());
        }
    }
    // A tick belongs to the state's selection and not to the row, so it can change while the
    // entries and their generation stay the same. The view has to be told separately.
    if (kinds.has(Change::invoiceForm)) {
        entryModel_->refreshTicks();
    }
    // Recorded on every path. If an old generation stayed here, the next refresh would apply the
    // same deltas to the rows a second time.
    candidates_ = Candidates{generation, client};
    const bool any = entryModel_->rowCount() > 0;
    entryList_->setVisible(any);
    noEntries_->setVisible(!any);
}

// One draft serves the preview, the options panel and the export buttons, so that they agree with
// each other.
void InvoiceTab::refreshPreview() {
    const InvoiceDraft draft = state_.currentInvoiceDraft();
    preview_->showDraft(draft);
    draftOptions_->showDraft(draft);
    // The export goes on without the logo; the user hears why before the client sees it.
    const std::string& logoProblem = state_.invoice().logoProblem();
    logoProblem_->setVisible(!logoProblem.empty());
    if (!logoProblem.empty()) {
        logoProblem_->setText(
            tr("The logo will be left out of this invoice: %1. Choose it again in the Business tab.")
                .arg(qs(logoProblem)));
    }
    // The exports are offered only for a draft with entries; exportInvoice() does not look at the
    // entries itself.
    exportButton_->setEnabled(!draft.entries.empty());
    exportXMLButton_->setEnabled(!draft.entries.empty());

    const auto& exported = state_.db().exportedInvoices;
    history_->setVisible(!exported.empty());
    // Takes the records from the front of the list, so showing the latest exports relies on their
    // being stored first. With 2 exports, rows 0 and 1 are filled and the rest hidden.
    for (std::size_t i = 0; i < historyRows_.size(); ++i) {
        HistoryRow& line = historyRows_[i];
        const bool shown = i < exported.size();
        line.row->setVisible(shown);
        if (!shown) {
            continue;
        }
        const ExportedInvoiceRecord& record = exported[i];
        line.number->setText(qs(record.invoiceNumber));
        line.client->setText(qs(record.clientName));
        line.figures->setText(uiMoney(record.totalAmount, record.currency) + QStringLiteral(" \u00B7 ") +
                              uiDate(record.issueDate));
    }
}

} // namespace tallyloom
