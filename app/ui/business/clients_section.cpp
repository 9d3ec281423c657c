/*
 * Shows the clients with their open hours and unpaid amounts, and edits the selected client's
 * record in place. The member edited_ holds the name of the client on show; a field edit looks its
 * record up by that name, alters a copy and hands the copy to the state. Changes to clients,
 * entries, invoices or the profile come back as refresh(), which redraws the list and then the
 * editor. That order matters, because the list settles which client edited_ names and the editor
 * reads it. While the panel is hidden, refresh() just sets stale_, and showEvent() catches up.
 */
#include "ui/business/clients_section.h"

#include "records/formatting.h"
#include "state/tallyloom_app_state.h"
#include "ui/business/business_tab.h"
#include "ui/business/invoice_option_controls.h"
#include "ui/widgets/invoice_growing_text_edit.h"
#include "ui/widgets/invoice_wheel_guard.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace tallyloom {
namespace {

using style::TextStyle;

QLabel* caption(const QString& text, QWidget* parent) {
    auto* label = new QLabel(text, parent);
    label->setFont(style::font(TextStyle::caption));
    label->setWordWrap(true);
    style::setTextColor(label, style::Ink::secondary);
    return label;
}

// A free function has no tr() of its own, so the translation context is spelled out. Another
// context string would miss the translations filed under this one and show the English source
// text.
QString onOff(bool on) {
    return on ? QCoreApplication::translate("tallyloom::ClientsSection", "On")
              : QCoreApplication::translate("tallyloom::ClientsSection", "Off");
}

// "Business default (US Letter)"; without a value, "Business default".
QString businessDefault(const QString& value) {
    return value.isEmpty()
               ? QCoreApplication::translate("tallyloom::ClientsSection", "Business default")
               : QCoreApplication::translate("tallyloom::ClientsSection", "Business default (%1)").arg(value);
}

// "€1,840.00 (€1,840.00 overdue), $200.00": one amount per currency.
QString owedText(const std::vector<InvoiceHistory::CurrencyTotals>& unpaid) {
    QStringList parts;
    for (const InvoiceHistory::CurrencyTotals& totals : unpaid) {
        // The two-argument arg() below fills both places in one pass, so a percent sign inside the
        // first amount could not be mistaken for a placeholder.
        QString part = uiMoney(totals.outstanding, totals.currency);
        if (totals.overdueCount > 0) {
            part = QCoreApplication::translate("tallyloom::ClientsSection", "%1 (%2 overdue)")
                       .arg(part, uiMoney(totals.overdue, totals.currency));
        }
        parts << part;
    }
    // A client with nothing unpaid gets a dash, so that the column does not look unfilled.
    return parts.isEmpty() ? QStringLiteral("\u2014") : parts.join(QStringLiteral(", "));
}

// An option picker over `values` whose first item leaves the choice to the business default.
template <typename T>
QComboBox* overrideBox(QWidget* parent, const char* name, const QString& label, const std::vector<T>& values,
                       QString (*title)(T)) {
    auto* box = new QComboBox(parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setAccessibleName(label);
    // Named before the first redraw, which fills in the default: screen readers list every item.
    box->addItem(businessDefault(QString()));
    // The value at position i becomes item i + 1, because item 0 is the business default. The show
    // and store functions in addOptionPickers() count on this offset.
    for (T value : values) {
        box->addItem(title(value));
    }
    WheelGuard::install(box);
    return box;
}

} // namespace

ClientsSection::ClientsSection(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    setObjectName(QStringLiteral("clientsSection"));
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    auto* title = new QLabel(tr("Clients"), this);
    title->setFont(style::font(TextStyle::headline));
    stack->addWidget(title);
    stack->addWidget(
        caption(tr("Bill-to details, defaults and invoice options per client, filled into new invoices. "
                   "Exporting an invoice adds its client here."),
                this));

    list_ = new QTreeWidget(this);
    list_->setObjectName(QStringLiteral("clientsList"));
    list_->setAccessibleName(tr("Clients"));
    list_->setColumnCount(3);
    list_->setHeaderLabels({tr("Client"), tr("Open hours"), tr("Outstanding")});
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setMinimumHeight(120);
    list_->setMaximumHeight(220);
    list_->header()->setStretchLastSection(true);
    list_->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    list_->header()->setSectionResizeMode(1, QHeaderView::ResizeToContents);
    list_->header()->setSectionResizeMode(2, QHeaderView::ResizeToContents);
    // Delete removes the selected client, as in every list.
    list_->installEventFilter(this);
    // The name is read from the item's stored data, not from its displayed text. refreshList()
    // silences this signal while it rebuilds and reselects, and sets edited_ itself.
    connect(list_, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* item) {
        edited_ = item != nullptr ? str(item->data(0, Qt::UserRole).toString()) : std::string();
        refreshEditor();
    });
    stack->addWidget(list_);
    empty_ =
        caption(tr("No clients yet. Add one of the time log's clients below, or export an invoice."), this);
    empty_->setObjectName(QStringLiteral("clientsEmpty"));
    stack->addWidget(empty_);

    auto* addRow = new QHBoxLayout;
    addRow->setContentsMargins(0, 0, 0, 0);
    addRow->setSpacing(8);
    addName_ = new QComboBox(this);
    addName_->setObjectName(QStringLiteral("clientsAddName"));
    addName_->setEditable(true);
    // Without this, Return would add the typed text to the drop-down as an item. The suggestions
    // come from refreshList() instead.
    addName_->setInsertPolicy(QComboBox::NoInsert);
    addName_->setAccessibleName(tr("New client"));
    addName_->lineEdit()->setPlaceholderText(tr("Client name, as the time log spells it"));
    addName_->lineEdit()->setAccessibleName(tr("New client"));
    addName_->setMinimumWidth(240);
    WheelGuard::install(addName_);
    // Return reaches the combo box's field twice; an empty field has nothing to add.
    connect(addName_->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        // A successful addClient() clears the field, so the second signal finds it empty and stops
        // here instead of trying to add a client without a name.
        if (!addName_->currentText().trimmed().isEmpty()) {
            addClient();
        }
    });
    addButton_ = style::borderedButton(tr("Add Client"), QString(), style::ControlSize::regular, this);
    addButton_->setObjectName(QStringLiteral("clientsAddButton"));
    connect(addButton_, &QPushButton::clicked, this, &ClientsSection::addClient);
    auto* addLabel = new QLabel(tr("New client"), this);
    addLabel->setBuddy(addName_);
    addRow->addWidget(addLabel);
    addRow->addWidget(addName_, 1);
    addRow->addWidget(addButton_);
    stack->addLayout(addRow);
    addProblem_ = new QLabel(this);
    addProblem_->setObjectName(QStringLiteral("clientsAddProblem"));
    addProblem_->setFont(style::font(TextStyle::caption));
    style::setFixedTextColor(addProblem_, style::warning());
    addProblem_->hide();
    stack->addWidget(addProblem_);

    // Has to come before the first refresh and the destructor, since both use the fields it
    // creates.
    stack->addWidget(buildEditor());

    // Entries and invoices matter for the hours and amounts in the rows, the profile for the
    // defaults quoted in the editor's first items and placeholders. The section owns the signal
    // object, so both go together.
    connect(
        new StateSignals(state_, {Change::clients, Change::entries, Change::invoices, Change::profile}, this),
        &StateSignals::changed, this, &ClientsSection::refresh);
    // The widget has not been shown at this point, so this call just marks it stale, and the first
    // showEvent() fills it.
    refresh();
}

ClientsSection::~ClientsSection() {
    // Tearing down the base QWidget moves the focus away, and the focused field would then emit
    // editingFinished into a half-destroyed section: commit what is being typed while it is whole.
    disconnect(tax_, &QLineEdit::editingFinished, this, nullptr);
    // A field that lost the focus has already committed its text through editingFinished, so
    // uncommitted text can be there just while it has the focus. The commit writes to state_,
    // which therefore has to outlive this widget.
    if (tax_->hasFocus()) {
        commitTax();
    }
}

// Creates the form once; refreshEditor() later fills it for whichever client is selected. The line
// edits save on textEdited, which typing emits and setText() does not, so filling them is not
// taken for an edit. The tax rate is the exception and saves when editing ends.
QWidget* ClientsSection::buildEditor() {
    editor_ = new QWidget(this);
    editor_->setObjectName(QStringLiteral("clientEditor"));
    auto* stack = new QVBoxLayout(editor_);
    stack->setContentsMargins(0, 4, 0, 0);
    stack->setSpacing(8);
    editorTitle_ = new QLabel(editor_);
    editorTitle_->setObjectName(QStringLiteral("clientEditorTitle"));
    editorTitle_->setFont(style::font(TextStyle::subheadline, QFont::DemiBold));
    stack->addWidget(editorTitle_);

    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(12);
    form->setVerticalSpacing(8);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    stack->addLayout(form);
    // Hands back the label so that a caller can adjust its row, as the billing address does to
    // keep its label at the top of a tall field.
    const auto addRow = [&](const QString& label, QWidget* field) {
        auto* lead = new QLabel(label, editor_);
        lead->setBuddy(field);
        form->addRow(lead, field);
        return lead;
    };
    // The inner lambda copies the member pointer, because it runs long after this function has
    // returned. Outer spaces are dropped on the way to the record: typing " x1 " stores "x1".
    const auto bindText = [this](QLineEdit* field, std::string ClientRecord::*member) {
        connect(field, &QLineEdit::textEdited, this, [this, member](const QString& text) {
            change([&](ClientRecord& record) { record.*member = str(text.trimmed()); });
        });
    };

    email_ = optionTextField(editor_, "clientEmail", tr("Billing email"), tr("billing@client.example"));
    bindText(email_, &ClientRecord::email);
    addRow(tr("Billing email"), email_);
    address_ = new GrowingTextEdit(tr("Billing address"), 2, 4, editor_);
    address_->setObjectName(QStringLiteral("clientAddress"));
    address_->setAccessibleName(tr("Billing address"));
    connect(address_, &GrowingTextEdit::textEdited, this, [this](const QString& text) {
        // Stored as typed, with its spaces and line breaks, unlike the single-line fields, which
        // are trimmed.
        change([&](ClientRecord& record) { record.address = str(text); });
    });
    form->setAlignment(addRow(tr("Billing address"), address_), Qt::AlignLeft | Qt::AlignTop);
    vatId_ = optionTextField(editor_, "clientVatId", tr("VAT ID"), tr("e.g. FR12345678901"));
    bindText(vatId_, &ClientRecord::vatId);
    addRow(tr("VAT ID"), vatId_);
    buyerReference_ = optionTextField(editor_, "clientBuyerReference", tr("Buyer reference"),
                                      tr("Leitweg-ID of public clients"));
    bindText(buyerReference_, &ClientRecord::buyerReference);
    addRow(tr("Buyer reference"), buyerReference_);

    currency_ = new QComboBox(editor_);
    currency_->setObjectName(QStringLiteral("clientCurrency"));
    currency_->setAccessibleName(tr("Default currency"));
    currency_->addItem(businessDefault(QString()));
    for (const std::string& code : Formatting::supportedCurrencies()) {
        currency_->addItem(qs(code), qs(code));
    }
    WheelGuard::install(currency_);
    // The signal activated follows a choice by the user, not setCurrentIndex(), so refreshEditor()
    // can set the box without writing back. Item 0 carries no data, so its code reads as empty and
    // removes the client's own currency.
    connect(currency_, &QComboBox::activated, this, [this](int index) {
        const QString code = currency_->itemData(index).toString();
        change([&](ClientRecord& record) {
            record.defaultCurrency = code.isEmpty() ? std::nullopt : std::optional<std::string>(str(code));
        });
    });
    addRow(tr("Default currency"), currency_);
    tax_ = optionTextField(editor_, "clientTax", tr("Default tax %"), QString());
    // Saved when editing ends and not per keystroke: on the way to 19 the field reads 1, which
    // would be stored as a rate, and commitTax() also rewrites the text, which would disturb the
    // typing.
    connect(tax_, &QLineEdit::editingFinished, this, &ClientsSection::commitTax);
    addRow(tr("Default tax %"), tax_);

    auto* optionsTitle = new QLabel(tr("Invoice options for this client"), editor_);
    optionsTitle->setFont(style::font(TextStyle::caption, QFont::DemiBold));
    form->addRow(optionsTitle);
    addOptionPickers(form, editor_);
    taxNote_ = optionTextField(editor_, "clientTaxNote", tr("Tax note"), QString());
    connect(taxNote_, &QLineEdit::textEdited, this, [this](const QString& text) {
        const std::string note = str(text.trimmed());
        // A blank note is stored as no override, so wiping the field hands the note back to the
        // business default.
        change([&](ClientRecord& record) {
            record.invoiceOptions.taxNote = note.empty() ? std::nullopt : std::optional<std::string>(note);
        });
    });
    addRow(tr("Tax note"), taxNote_);

    remove_ = style::borderedButton(tr("Remove Client…"), QString(), style::ControlSize::regular, editor_);
    remove_->setObjectName(QStringLiteral("clientRemoveButton"));
    connect(remove_, &QPushButton::clicked, this, &ClientsSection::removeEdited);
    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->addWidget(remove_);
    buttons->addStretch(1);
    stack->addLayout(buttons);
    return editor_;
}

// Turns each invoice option into a box plus an entry in pickers_ with two functions: one shows a
// record's override in the box, the other stores a chosen index in the overrides. refreshEditor()
// runs the first, the activated handler at the end runs the second. A new option needs one more
// call here, with its member in both the profile's options and the client's overrides.
void ClientsSection::addOptionPickers(QFormLayout* form, QWidget* parent) {
    const auto choice = [&]<typename T>(const char* name, const QString& label, const std::vector<T>& values,
                                        QString (*title)(T), T InvoiceOptions::*defaults,
                                        std::optional<T> InvoiceOptionOverrides::*member) {
        QComboBox* box = overrideBox(parent, name, label, values, title);
        auto* lead = new QLabel(label, parent);
        lead->setBuddy(box);
        form->addRow(lead, box);
        // Both functions keep a reference to the list of values, not a copy, so the lists passed
        // in below must live as long as this section. The member pointers and the title function
        // are copied.
        pickers_.push_back(
            {box,
             [&values, title, defaults, member](QComboBox* shown, const InvoiceOptions& profile,
                                                const InvoiceOptionOverrides& client) {
                 // Rewritten at each show, because the default it quotes changes with the profile.
                 shown->setItemText(0, businessDefault(title(profile.*defaults)));
                 // An override equal to the second value has position 1 in the list and is shown
                 // as item 2; no override shows item 0.
                 shown->setCurrentIndex((client.*member) ? indexOf(values, *(client.*member)) + 1 : 0);
             },
             [&values, member](InvoiceOptionOverrides& client, int index) {
                 // Reverses the offset: item 2 stores values.at(1), while item 0, or -1 for no
                 // item, clears the override.
                 client.*member = index <= 0 ? std::nullopt : std::optional<T>(values.at(index - 1));
             }});
    };
    choice("clientPaper", tr("Paper"), allPaperSizes(), &paperName, &InvoiceOptions::paper,
           &InvoiceOptionOverrides::paper);
    choice("clientLanguage", tr("Invoice language"), allInvoiceLanguages(), &languageName,
           &InvoiceOptions::language, &InvoiceOptionOverrides::language);
    choice("clientLines", tr("Lines"), allLineGroupings(), &groupingName, &InvoiceOptions::grouping,
           &InvoiceOptionOverrides::grouping);
    choice("clientRounding", tr("Rounding"), allTimeRoundings(), &roundingName, &InvoiceOptions::rounding,
           &InvoiceOptionOverrides::rounding);

    const auto yesNo = [&](const char* name, const QString& label, bool InvoiceOptions::*defaults,
                           std::optional<bool> InvoiceOptionOverrides::*member) {
        auto* box = new QComboBox(parent);
        box->setObjectName(QString::fromLatin1(name));
        box->setAccessibleName(label);
        // The order is fixed by the two functions below: item 0 is the default, 1 is On and 2 is
        // Off.
        box->addItems({businessDefault(QString()), onOff(true), onOff(false)});
        WheelGuard::install(box);
        auto* lead = new QLabel(label, parent);
        lead->setBuddy(box);
        form->addRow(lead, box);
        pickers_.push_back({box,
                            [defaults, member](QComboBox* shown, const InvoiceOptions& profile,
                                               const InvoiceOptionOverrides& client) {
                                shown->setItemText(0, businessDefault(onOff(profile.*defaults)));
                                const std::optional<bool>& set = client.*member;
                                // Tests first whether an override exists and then its value, so an
                                // explicit Off shows as item 2 and is not confused with the
                                // default.
                                shown->setCurrentIndex(!set ? 0 : (*set ? 1 : 2));
                            },
                            [member](InvoiceOptionOverrides& client, int index) {
                                client.*member = index <= 0 ? std::nullopt : std::optional<bool>(index == 1);
                            }});
    };
    yesNo("clientServicePeriod", tr("Service period"), &InvoiceOptions::printServicePeriod,
          &InvoiceOptionOverrides::printServicePeriod);
    yesNo("clientReverseCharge", tr("Reverse charge"), &InvoiceOptions::reverseCharge,
          &InvoiceOptionOverrides::reverseCharge);
    yesNo("clientPaymentQr", tr("Payment QR code"), &InvoiceOptions::paymentQrCode,
          &InvoiceOptionOverrides::paymentQrCode);
    yesNo("clientAttachFacturX", tr("E-invoice data (Factur-X)"), &InvoiceOptions::attachFacturX,
          &InvoiceOptionOverrides::attachFacturX);

    for (std::size_t i = 0; i < pickers_.size(); ++i) {
        // Captures the position and not a reference to the entry, so the handler does not depend
        // on where the entries are stored. The order of pickers_ must stay as it is from here on.
        connect(pickers_[i].box, &QComboBox::activated, this, [this, i](int index) {
            change([&](ClientRecord& record) { pickers_[i].store(record.invoiceOptions, index); });
        });
    }
}

void ClientsSection::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // Qt already counts the widget as visible when it delivers this event, so refresh() does its
    // full work here.
    if (stale_) {
        refresh();
    }
}

bool ClientsSection::eventFilter(QObject* watched, QEvent* event) {
    if (watched == list_ && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // The filter sits on the list alone, so these keys keep their usual meaning in the text
        // fields. With no client selected the key passes on to the tree.
        if ((key == Qt::Key_Delete || key == Qt::Key_Backspace) && !edited_.empty()) {
            removeEdited();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void ClientsSection::refresh() {
    // The balances read every entry: a hidden Business tab does not pay for them on each change.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    refreshList();
    refreshEditor();
}

void ClientsSection::refreshList() {
    const auto& balances = state_.clients().balances();
    std::vector<std::string> names;
    names.reserve(balances.size());
    for (const InvoiceHistory::ClientBalance& balance : balances) {
        names.push_back(balance.name);
    }
    // Rows are recreated just when the names or their order differ. If a time entry changes
    // nothing but a client's hours, the items stay and get new texts below.
    if (names != listed_) {
        // Clearing the list changes its current item. Unblocked, that signal would overwrite
        // edited_ and the selection could not be restored further down.
        const QSignalBlocker quiet(list_);
        list_->clear();
        for (const std::string& name : names) {
            auto* item = new QTreeWidgetItem(list_);
            item->setData(0, Qt::UserRole, qs(name));
        }
        listed_ = std::move(names);
    }
    QTreeWidgetItem* current = nullptr;
    for (int row = 0; row < list_->topLevelItemCount(); ++row) {
        // Row and balance share an index because the rows were made from these names in this
        // order. Sorting the widget itself would pair clients with the wrong figures.
        const InvoiceHistory::ClientBalance& balance = balances[static_cast<std::size_t>(row)];
        QTreeWidgetItem* item = list_->topLevelItem(row);
        item->setText(0, qs(balance.name));
        item->setText(1, uiHours(balance.openHours));
        item->setTextAlignment(1, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(2, owedText(balance.unpaid));
        if (balance.name == edited_) {
            current = item;
        }
    }
    // The client stays selected across changes; a removed one gives way to the first.
    if (current == nullptr && list_->topLevelItemCount() > 0) {
        current = list_->topLevelItem(0);
    }
    {
        // Blocked so that reselecting does not redraw the editor from within the list update;
        // refresh() does that once afterwards.
        const QSignalBlocker quiet(list_);
        list_->setCurrentItem(current);
    }
    // The silenced handler did not do this. It matters when the first client replaced a removed
    // one; with no rows the name becomes empty and the editor hides.
    edited_ = current != nullptr ? str(current->data(0, Qt::UserRole).toString()) : std::string();
    list_->setVisible(!listed_.empty());
    empty_->setVisible(listed_.empty());

    // Clearing the box wipes its text, and the first item added to an empty box becomes its text.
    // A half-typed name is therefore kept aside and put back after the suggestions are renewed.
    const QString typed = addName_->currentText();
    addName_->clear();
    for (const std::string& name : state_.clients().clientsWithoutRecord()) {
        addName_->addItem(qs(name));
    }
    addName_->setEditText(typed);
}

// Looks the record up afresh at each call and gives null when no client is selected or none is
// found under that name. Callers should ask again after an update instead of keeping the pointer.
const ClientRecord* ClientsSection::editedRecord() const {
    return edited_.empty() ? nullptr : state_.db().clients.find(edited_);
}

void ClientsSection::refreshEditor() {
    const ClientRecord* record = editedRecord();
    editor_->setVisible(record != nullptr);
    if (record == nullptr) {
        return;
    }
    // A copy, so that the fields are all filled from the same values whatever happens to the
    // stored record meanwhile.
    const ClientRecord shown = *record;
    const InvoiceProfile& profile = state_.db().profile;
    editorTitle_->setText(qs(shown.name));
    showStoredText(email_, qs(shown.email));
    address_->setTextIfDifferent(qs(shown.address));
    showStoredText(vatId_, qs(shown.vatId));
    showStoredText(buyerReference_, qs(shown.buyerReference));
    currency_->setItemText(0, businessDefault(qs(profile.defaultCurrency)));
    // findData() gives -1 for a code that is not in the list; max() turns that into item 0, so the
    // box is not left blank.
    currency_->setCurrentIndex(
        shown.defaultCurrency ? std::max(0, currency_->findData(qs(*shown.defaultCurrency))) : 0);
    // The default appears as a placeholder and the text stays empty, so it is not mistaken for a
    // rate of the client's own and saved as one.
    tax_->setPlaceholderText(businessDefault(BusinessTab::decimalText(profile.defaultTaxRatePercent)));
    showStoredText(tax_, shown.defaultTaxRatePercent ? BusinessTab::decimalText(*shown.defaultTaxRatePercent)
                                                     : QString());
    for (const OptionPicker& picker : pickers_) {
        picker.show(picker.box, profile.invoiceOptions, shown.invoiceOptions);
    }
    taxNote_->setPlaceholderText(profile.invoiceOptions.taxNote.empty()
                                     ? tr("None")
                                     : businessDefault(qs(profile.invoiceOptions.taxNote)));
    showStoredText(taxNote_, qs(shown.invoiceOptions.taxNote.value_or(std::string())));
    remove_->setAccessibleName(tr("Remove %1").arg(qs(shown.name)));
}

// The editor's fields all save through here. The edit works on a copy of the whole record, so
// members it does not touch keep their values. Without a record, for instance after a removal,
// nothing happens.
void ClientsSection::change(const std::function<void(ClientRecord&)>& edit) {
    const ClientRecord* stored = editedRecord();
    if (stored == nullptr) {
        return;
    }
    ClientRecord record = *stored;
    edit(record);
    state_.clients().updateClient(record);
}

void ClientsSection::commitTax() {
    const ClientRecord* stored = editedRecord();
    if (stored == nullptr) {
        return;
    }
    const QString text = tax_->text().trimmed();
    // Empty leaves the rate to the business default; text that is not a number changes nothing.
    if (text.isEmpty()) {
        change([](ClientRecord& record) { record.defaultTaxRatePercent.reset(); });
    } else if (const std::optional<double> value = BusinessTab::readDecimal(text)) {
        // The condition asks whether a number was read, not whether it is nonzero. A typed 0 is
        // thus stored as this client's own rate, while an empty field stores none.
        change([&](ClientRecord& record) { record.defaultTaxRatePercent = *value; });
    }
    // The update may have replaced the record, so the earlier pointer is not reused. The field
    // then shows what is stored: with 19 stored, typing "abc" leaves the record alone and brings
    // 19 back.
    stored = editedRecord();
    tax_->setText(stored != nullptr && stored->defaultTaxRatePercent
                      ? BusinessTab::decimalText(*stored->defaultTaxRatePercent)
                      : QString());
}

void ClientsSection::addClient() {
    const QString name = addName_->currentText().trimmed();
    if (const std::optional<std::string> problem = state_.clients().addClient(str(name))) {
        // The typed name stays in the field, so that it can be corrected.
        addProblem_->setText(qs(*problem));
        addProblem_->show();
        return;
    }
    addProblem_->hide();
    // Must come before refresh(), which saves and restores whatever text the field holds.
    addName_->setEditText(QString());
    if (const ClientRecord* added = state_.db().clients.find(str(name))) {
        // refreshList() compares names exactly, so the selection takes the name from the record
        // and not from the typed text.
        edited_ = added->name;
    }
    // Called directly instead of waiting for the state's signal, so that the editor already shows
    // the new client when its email field takes the focus.
    refresh();
    email_->setFocus();
}

void ClientsSection::removeEdited() {
    const ClientRecord* record = editedRecord();
    if (record == nullptr) {
        return;
    }
    // Copied before asking: the dialog runs its own event loop, in which the state can change and
    // leave the record pointer stale. The removal below goes by this name for the same reason.
    const QString name = qs(record->name);
    // When askBeforeRemoving_ is set, its answer replaces the dialog; otherwise the lambda asks
    // and is called on the spot.
    const bool remove = askBeforeRemoving_ ? askBeforeRemoving_(this, name) : [&] {
        QMessageBox ask(QMessageBox::Question, tr("Remove Client"), tr("Remove %1 from Clients?").arg(name),
                        QMessageBox::NoButton, this);
        ask.setInformativeText(tr("Its bill-to details and invoice options are forgotten; its time entries "
                                  "and invoices stay. You can undo this."));
        QPushButton* yes = ask.addButton(tr("Remove"), QMessageBox::DestructiveRole);
        ask.addButton(QMessageBox::Cancel);
        // Return on a freshly opened dialog thus cancels; removing takes a deliberate choice.
        ask.setDefaultButton(QMessageBox::Cancel);
        ask.exec();
        // Compares the button itself, so closing the dialog any other way counts as a refusal.
        return ask.clickedButton() == yes;
    }();
    if (remove) {
        state_.clients().removeClient(str(name));
        // Keeps the keyboard in the list, since the editor with its remove button hides when the
        // last client goes.
        list_->setFocus();
    }
}

} // namespace tallyloom
