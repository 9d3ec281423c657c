/*
 * Builds the dialog for typing a block of work by hand or correcting an entry of the log, and
 * hands the result to the app state. Both constructors run build first, fill the fields, and then
 * fix the height. From there each change of the date or hours re-judges the save button, and a
 * change of the rate re-judges its hint. A save turns the fields into an EntryForm, checks text
 * lengths, then adds or updates, and the dialog closes only once the state has accepted the form.
 * When editing, the stored date and seconds are kept beside the fields, so untouched values are
 * not rewritten through their text.
 */
#include "ui/sheets/add_entry_sheet.h"

#include "harvest/harvest_fields.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"
#include "state/text_limits.h"
#include "ui/desktop/state_texts.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <algorithm>
#include <cmath>

namespace tallyloom {

AddEntrySheet::AddEntrySheet(TallyloomAppState& state, Platform& platform, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , platform_(platform)
    , dates_(std::make_unique<HarvestCSV::ImportDateReader>()) {
    // Must come before the fields are filled: it creates the widgets, and its connections are live
    // from then on. Setting the date below already runs updateSaveButton, which reads the hours
    // field and the save button too.
    build();
    // The form's start values; the rate and currency come from the business profile.
    const InvoiceProfile& profile = state_.db().profile;
    date_->setText(qs(Formatting::isoDate(platform_.now())));
    hours_->setText(QStringLiteral("1.0"));
    rate_->setText(qs(TallyloomAppState::rateFieldText(profile.defaultHourlyRate)));
    // The currency lives in currency_, and the picker merely shows it; enteredForm reads the
    // member, never the picker.
    currency_ = profile.defaultCurrency;
    // A profile currency outside the offered codes stays chosen, with no option shown.
    currencyPicker_->setCurrentIndex(currencyPicker_->findText(qs(currency_), Qt::MatchExactly));

    updateSaveButton();
    client_->setFocus();
    // The height is fixed to the present content. Hint lines are counted even while hidden, but a
    // note shown later needs the height set again.
    setFixedHeight(sizeHint().height());
}

// Takes the id rather than a reference to the entry, so the sheet can stay open while the log
// changes; the entry is looked up here for its values and found again by its id when saving.
// editing_ is set in the initializer list because build reads it.
AddEntrySheet::AddEntrySheet(TallyloomAppState& state, Platform& platform, const Uuid& entryId,
                             QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , platform_(platform)
    , editing_(entryId)
    , dates_(std::make_unique<HarvestCSV::ImportDateReader>()) {
    build();
    const auto& entries = state_.db().entries;
    const auto found =
        std::find_if(entries.begin(), entries.end(), [&](const TimeEntry& e) { return e.id == entryId; });
    if (found != entries.end()) {
        fillFrom(*found);
    } else {
        // Gone before the sheet opened (an undo, say): there is nothing to correct.
        problem_->setText(tr("This entry is no longer in the time log."));
        problem_->setVisible(true);
    }
    updateSaveButton();
    if (found == entries.end()) {
        // Has to follow updateSaveButton, which judges the fields alone, knows nothing of a
        // missing entry, and would overwrite this.
        saveButton_->setEnabled(false);
    }
    client_->setFocus();
    // The client is selected, so typing replaces it at once.
    client_->selectAll();
    setFixedHeight(sizeHint().height());
}

// Creates the widgets and connections for both constructors. The differences for an edit (heading,
// button text, the code field) depend on editing_. Widgets made without a parent are taken over by
// the dialog through the layouts.
void AddEntrySheet::build() {
    setObjectName(QStringLiteral("addEntrySheet"));
    style::useAccentHighlight(this);
    const QString heading = editing_ ? tr("Edit Entry") : tr("Add Time Entry");
    setWindowTitle(heading);
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);

    auto* title = new QLabel(heading);
    title->setObjectName(QStringLiteral("sheetTitle"));
    title->setFont(style::font(style::TextStyle::headline));
    column->addWidget(title);

    const auto note = [&](const QString& name) {
        auto* label = new QLabel;
        label->setObjectName(name);
        label->setFont(style::font(style::TextStyle::caption));
        label->setWordWrap(true);
        // Plain text, so that an invoice number holding markup characters is shown as written; a
        // QLabel would otherwise guess whether its text is rich.
        label->setTextFormat(Qt::PlainText);
        // A hidden label takes no room in the column, so showing a note makes the sheet taller.
        // Code that shows one after construction must fix the height again.
        label->setVisible(false);
        column->addWidget(label);
        return label;
    };
    // Only an edit can meet these: an invoiced entry, or one that left the log.
    invoiceNote_ = note(QStringLiteral("invoiceNote"));
    style::setTextColor(invoiceNote_, style::Ink::secondary);
    problem_ = note(QStringLiteral("entryProblem"));
    style::setTextColor(problem_, style::Ink::warning);

    const auto field = [&](const QString& placeholder, const QString& name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setPlaceholderText(placeholder);
        // The accessible name stays when the placeholder disappears behind typed text.
        edit->setAccessibleName(placeholder);
        return edit;
    };
    date_ = field(tr("Date (YYYY-MM-DD)"), QStringLiteral("date"));
    client_ = field(tr("Client"), QStringLiteral("client"));
    project_ = field(tr("Project"), QStringLiteral("project"));
    task_ = field(tr("Task (optional)"), QStringLiteral("task"));
    notes_ = field(tr("Notes (optional)"), QStringLiteral("notes"));
    // Labels beside the fields: the placeholders go once a field has text, and "2.5 | 90 | EUR"
    // alone would not say which is which.
    auto* form = new QFormLayout;
    form->setContentsMargins(0, 0, 0, 0);
    form->setHorizontalSpacing(10);
    form->setVerticalSpacing(8);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    const auto labelled = [&](const QString& label, QWidget* buddy, QLayout* fieldRow = nullptr) {
        auto* caption = new QLabel(label);
        // The buddy is named separately from the row's content, because a row may be a layout
        // (date with calendar button, rate with currency) and a layout cannot take focus.
        caption->setBuddy(buddy);
        if (fieldRow) {
            form->addRow(caption, fieldRow);
        } else {
            form->addRow(caption, buddy);
        }
    };
    // A hint under a field, in a line of its own that stays while the hint is hidden, so that
    // showing it does not move the form (a form layout closes up around a hidden row).
    const auto hint = [&](const QString& text, const QString& name) {
        auto* line = new QWidget;
        auto* holder = new QVBoxLayout(line);
        holder->setContentsMargins(0, 0, 0, 0);
        auto* label = new QLabel(text, line);
        label->setObjectName(name);
        label->setFont(style::font(style::TextStyle::caption));
        label->setWordWrap(true);
        style::setTextColor(label, style::Ink::secondary);
        label->setVisible(false);
        holder->addWidget(label);
        // Measured from the label's caption font, so it must come after the font is set. The row
        // is appended here, which means hint has to be called right after the labelled call of the
        // field it belongs to.
        line->setFixedHeight(QFontMetrics(label->font()).lineSpacing());
        form->addRow(QString(), line);
        return label;
    };

    // The date takes typing in any form the CSV import reads, or a pick from the calendar.
    auto* dateRow = new QHBoxLayout;
    dateRow->setSpacing(6);
    dateRow->addWidget(date_, 1);
    calendarButton_ = new QToolButton;
    calendarButton_->setObjectName(QStringLiteral("pickDate"));
    calendarButton_->setIconSize(QSize(16, 16));
    style::followPalette(calendarButton_, [this] {
        calendarButton_->setIcon(style::icon(QStringLiteral("calendar"), style::primaryText()));
    });
    calendarButton_->setToolTip(tr("Pick a date"));
    calendarButton_->setAccessibleName(tr("Pick a date"));
    calendarButton_->setAccessibleDescription(tr("Opens a calendar to choose the entry's date"));
    dateRow->addWidget(calendarButton_);
    labelled(tr("Date"), date_, dateRow);
    dateHint_ = hint(tr("Use a date such as 2025-03-14."), QStringLiteral("dateHint"));
    labelled(tr("Client"), client_);
    labelled(tr("Project"), project_);
    // code_ stays null while adding. enteredForm tests for that; fillFrom does not need to, as it
    // runs only for an edit.
    if (editing_) {
        // A new entry has no code; one imported with a code keeps it editable.
        code_ = field(tr("Project code (optional)"), QStringLiteral("projectCode"));
        labelled(tr("Code"), code_);
    }
    labelled(tr("Task"), task_);
    labelled(tr("Notes"), notes_);

    hours_ = field(tr("Hours (e.g. 1.5)"), QStringLiteral("hours"));
    rate_ = field(tr("Rate/hr"), QStringLiteral("rate"));
    currencyPicker_ = new QComboBox;
    currencyPicker_->setObjectName(QStringLiteral("currency"));
    currencyPicker_->setAccessibleName(tr("Currency"));
    currencyPicker_->setFixedWidth(82);
    for (const std::string& code : Formatting::supportedCurrencies()) {
        currencyPicker_->addItem(qs(code));
    }
    labelled(tr("Hours"), hours_);
    auto* rateRow = new QHBoxLayout;
    rateRow->setSpacing(8);
    rateRow->addWidget(rate_, 1);
    auto* currencyLabel = new QLabel(tr("Currency"));
    currencyLabel->setBuddy(currencyPicker_);
    rateRow->addWidget(currencyLabel);
    rateRow->addWidget(currencyPicker_);
    labelled(tr("Rate/hr"), rate_, rateRow);
    rateHint_ = hint(QString(), QStringLiteral("rateHint"));

    billable_ = new QCheckBox(tr("Billable"));
    billable_->setObjectName(QStringLiteral("billable"));
    billable_->setChecked(true);
    form->addRow(QString(), billable_);
    column->addLayout(form);

    column->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* cancel = style::borderedButton(tr("Cancel"), QString(), style::ControlSize::regular);
    cancel->setObjectName(QStringLiteral("cancel"));
    // Push buttons in a QDialog are auto-default, so Cancel would otherwise take the default role
    // from the save button while it has focus.
    cancel->setAutoDefault(false);
    saveButton_ = style::prominentButton(editing_ ? tr("Save Changes") : tr("Save Entry"), QString(),
                                         style::ControlSize::regular);
    saveButton_->setObjectName(QStringLiteral("saveEntry"));
    saveButton_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton_);
    column->addLayout(buttons);

    // activated fires only on the user's choice, not on setCurrentIndex. This keeps a currency
    // outside the list: findText gives -1, the picker shows nothing, and currency_ is untouched.
    // With currentIndexChanged, the empty text of index -1 could replace it.
    connect(currencyPicker_, &QComboBox::activated, this,
            [this](int index) { currency_ = currencyPicker_->itemText(index).toStdString(); });
    connect(hours_, &QLineEdit::textChanged, this, &AddEntrySheet::updateSaveButton);
    connect(date_, &QLineEdit::textChanged, this, &AddEntrySheet::updateSaveButton);
    // The rate leads to a hint only and never blocks saving, unlike the date and hours above.
    connect(rate_, &QLineEdit::textChanged, this, &AddEntrySheet::updateRateHint);
    connect(calendarButton_, &QToolButton::clicked, this, &AddEntrySheet::pickDate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton_, &QPushButton::clicked, this, &AddEntrySheet::save);
}

// Fills the fields from the entry and remembers what enteredDate and enteredForm later compare
// them with. Needs build to have run with editing_ set, since it writes to code_.
void AddEntrySheet::fillFrom(const TimeEntry& entry) {
    const EntryForm form = EntryForm::fromEntry(entry);
    // Recorded before the date is put in its field: that change runs enteredDate, which compares
    // the text with originalDate_.
    originalDate_ = entry.date;
    originalHoursText_ = qs(form.hoursText);
    originalDuration_ = entry.durationSeconds;
    date_->setText(qs(form.date));
    client_->setText(qs(form.client));
    project_->setText(qs(form.project));
    code_->setText(qs(form.projectCode));
    task_->setText(qs(form.task));
    notes_->setText(qs(form.notes));
    hours_->setText(originalHoursText_);
    rate_->setText(qs(form.rateText));
    currency_ = form.currency;
    // A currency outside the offered codes stays chosen, with no option shown.
    currencyPicker_->setCurrentIndex(currencyPicker_->findText(qs(currency_), Qt::MatchExactly));
    billable_->setChecked(form.billable);
    // An invoiced entry can still be edited; the note just tells the user. A missing and an empty
    // invoice number both get the wording without a number.
    if (entry.invoiced) {
        invoiceNote_->setText(entry.invoiceNumber && !entry.invoiceNumber->empty()
                                  ? tr("This entry is on invoice %1; the exported PDF will not change.")
                                        .arg(qs(*entry.invoiceNumber))
                                  : tr("This entry is marked as invoiced; it stays marked."));
        invoiceNote_->setVisible(true);
    }
}

// Defined here because the header only forward-declares ImportDateReader, and the unique_ptr needs
// the complete type to delete it.
AddEntrySheet::~AddEntrySheet() = default;

// Tries three cases in order: the untouched stored date, an empty field, then the import reader.
// The first compares the exact text, so even an added space sends an old date through the reader.
std::optional<std::string> AddEntrySheet::enteredDate() {
    const std::string typed = date_->text().toStdString();
    // An edited entry's date, left as it was, is kept as stored even in a form the reader
    // does not know (an old import): only a date the user types must be readable.
    if (editing_ && !originalDate_.empty() && typed == originalDate_) {
        return originalDate_;
    }
    if (text::trimWhiteSpace(typed).empty()) {
        // The clock is read on each call, so a field left empty gets the day on which the save
        // happens, not the day the sheet was opened.
        return Formatting::isoDate(platform_.now());
    }
    return dates_->read(typed);
}

// Judges the date and hours together, so it serves changes of either. An empty date counts as
// readable (it means today) and shows no hint.
void AddEntrySheet::updateSaveButton() {
    const bool dateReadable = enteredDate().has_value();
    dateHint_->setVisible(!dateReadable);
    saveButton_->setEnabled(dateReadable &&
                            EntryForm::durationFromHoursText(hours_->text().toStdString()).has_value());
}

void AddEntrySheet::updateRateHint() {
    // An empty rate quietly means the profile's default; typed text that is no rate says so.
    const std::string typed = rate_->text().toStdString();
    const bool unreadable =
        !text::trimWhiteSpace(typed).empty() && !TallyloomAppState::readRateText(typed).has_value();
    if (unreadable) {
        rateHint_->setText(
            tr("Not a number: the default rate, %1, is used.")
                .arg(qs(TallyloomAppState::rateFieldText(state_.db().profile.defaultHourlyRate))));
    }
    rateHint_->setVisible(unreadable);
}

// Runs the calendar as a menu and returns once it closes. The calendar belongs to the widget
// action and the action to the local menu, so both are gone when this returns.
void AddEntrySheet::pickDate() {
    QMenu popup(this);
    auto* calendar = new QCalendarWidget(&popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setGridVisible(false);
    if (const std::optional<std::string> day = enteredDate()) {
        calendar->setSelectedDate(QDate::fromString(qs(*day), Qt::ISODate));
    }
    auto* holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);
    // Keyboard activation and a plain click are separate signals, so both are handled; if both
    // arrive, the same date is written twice without harm. Setting the text also refreshes the
    // save button. Capturing popup by reference works because exec keeps this function on the
    // stack.
    connect(calendar, &QCalendarWidget::activated, &popup, [this, &popup](QDate day) {
        date_->setText(day.toString(Qt::ISODate));
        popup.close();
    });
    connect(calendar, &QCalendarWidget::clicked, &popup, [this, &popup](QDate day) {
        date_->setText(day.toString(Qt::ISODate));
        popup.close();
    });
    // Emitted before exec, which blocks until the menu closes. A listener must not keep the
    // pointer beyond that.
    emit calendarOpened(calendar);
    popup.exec(calendarButton_->mapToGlobal(QPoint(0, calendarButton_->height())));
    date_->setFocus(Qt::PopupFocusReason);
}

// Collects the fields without judging them; the caller passes a date that enteredDate has already
// read.
EntryForm AddEntrySheet::enteredForm(std::string date) const {
    EntryForm form;
    form.date = std::move(date);
    form.client = client_->text().toStdString();
    form.project = project_->text().toStdString();
    if (code_) {
        form.projectCode = code_->text().toStdString();
    }
    form.task = task_->text().toStdString();
    form.notes = notes_->text().toStdString();
    form.hoursText = hours_->text().toStdString();
    // Hours left as shown keep the entry's exact seconds, which the shown text only rounds.
    if (editing_ && hours_->text() == originalHoursText_) {
        // If 5000 seconds were shown as 1.39, reading that text back would give 5004. The
        // comparison is by text, so retyping 1.5 as 1.50 counts as a change.
        form.durationSeconds = originalDuration_;
    }
    form.rateText = rate_->text().toStdString();
    form.currency = currency_;
    form.billable = billable_->isChecked();
    return form;
}

void AddEntrySheet::save() {
    // save is public and can be called without a click. The button's state also covers an entry
    // found missing, which the field checks below would not notice.
    if (!saveButton_->isEnabled()) {
        return;
    }
    const std::optional<std::int64_t> duration =
        EntryForm::durationFromHoursText(hours_->text().toStdString());
    std::optional<std::string> day = enteredDate();
    if (!duration || !day) {
        return;
    }
    const EntryForm form = enteredForm(std::move(*day));
    // Checked before the state is touched, so a text that is too long leaves the log as it was and
    // the sheet open for shortening it.
    if (std::optional<std::string> tooLong =
            textLimits::problem({form.client, form.project, form.projectCode, form.task, form.notes})) {
        problem_->setText(stateText(*tooLong));
        problem_->setVisible(true);
        setFixedHeight(sizeHint().height());
        return;
    }
    if (editing_) {
        if (!state_.updateEntry(*editing_, form)) {
            // The entry left the log while the sheet was open; what was typed stays on screen.
            problem_->setText(tr("This entry is no longer in the time log; nothing was saved."));
            problem_->setVisible(true);
            saveButton_->setEnabled(false);
            setFixedHeight(sizeHint().height());
            return;
        }
    } else if (!state_.addEntry(form)) {
        return;
    }
    // Reached only after the state took the form; each refusal above returns with the sheet still
    // open.
    accept();
}

} // namespace tallyloom
