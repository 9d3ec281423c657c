#include "ui/sheets/add_entry_sheet.h"

#include "harvest/harvest_fields.h"
#include "records/formatting.h"
#include "records/number_text.h"
#include "records/text.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDate>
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

namespace {

std::string trimmed(const QLineEdit* field) {
    return std::string(text::trimWhiteSpace(field->text().toStdString()));
}

} // namespace

std::optional<std::int64_t> manualEntryDuration(std::string_view hoursText) {
    std::string text(hoursText);
    std::replace(text.begin(), text.end(), ',', '.');
    const std::optional<double> hours = numbers::readCDouble(text);
    if (!hours || !(*hours > 0))
        return std::nullopt;
    const double seconds = std::round(*hours * 3600.0);
    // 2^63: the first value a signed 64-bit count cannot hold.
    if (!std::isfinite(seconds) || seconds >= 9223372036854775808.0)
        return std::nullopt;
    return std::max<std::int64_t>(60, static_cast<std::int64_t>(seconds));
}

double manualEntryRate(std::string_view rateText, double defaultRate) {
    const std::optional<double> rate = TallyloomAppState::readRateText(rateText);
    if (!rate)
        return defaultRate;
    return *rate >= 0 ? *rate : 0.0;
}

AddEntrySheet::AddEntrySheet(TallyloomAppState& state, Platform& platform, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , platform_(platform)
    , dates_(std::make_unique<HarvestCSV::ImportDateReader>()) {
    setObjectName(QStringLiteral("addEntrySheet"));
    style::useAccentHighlight(this);
    setWindowTitle(QStringLiteral("Add Time Entry"));
    setWindowModality(Qt::WindowModal);
    setFixedWidth(kWidth);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);

    auto* title = new QLabel(QStringLiteral("Add Time Entry"));
    title->setFont(style::font(style::TextStyle::headline));
    column->addWidget(title);

    const auto field = [&](const QString& placeholder, const QString& name) {
        auto* edit = new QLineEdit;
        edit->setObjectName(name);
        edit->setPlaceholderText(placeholder);
        edit->setAccessibleName(placeholder);
        return edit;
    };
    date_ = field(QStringLiteral("Date (YYYY-MM-DD)"), QStringLiteral("date"));
    client_ = field(QStringLiteral("Client"), QStringLiteral("client"));
    project_ = field(QStringLiteral("Project"), QStringLiteral("project"));
    task_ = field(QStringLiteral("Task (optional)"), QStringLiteral("task"));
    notes_ = field(QStringLiteral("Notes (optional)"), QStringLiteral("notes"));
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
    calendarButton_->setToolTip(QStringLiteral("Pick a date"));
    calendarButton_->setAccessibleName(QStringLiteral("Pick a date"));
    calendarButton_->setAccessibleDescription(QStringLiteral("Opens a calendar to choose the entry's date"));
    dateRow->addWidget(calendarButton_);
    column->addLayout(dateRow);
    dateHint_ = new QLabel(QStringLiteral("Use a date such as 2025-03-14."));
    dateHint_->setObjectName(QStringLiteral("dateHint"));
    dateHint_->setFont(style::font(style::TextStyle::caption));
    style::setTextColor(dateHint_, style::Ink::secondary);
    // Its line stays reserved while hidden, so showing it does not squeeze the form.
    QSizePolicy hintPolicy = dateHint_->sizePolicy();
    hintPolicy.setRetainSizeWhenHidden(true);
    dateHint_->setSizePolicy(hintPolicy);
    dateHint_->setVisible(false);
    column->addWidget(dateHint_);
    for (QLineEdit* edit : {client_, project_, task_, notes_})
        column->addWidget(edit);

    auto* amounts = new QHBoxLayout;
    amounts->setSpacing(8);
    hours_ = field(QStringLiteral("Hours (e.g. 1.5)"), QStringLiteral("hours"));
    rate_ = field(QStringLiteral("Rate/hr"), QStringLiteral("rate"));
    currencyPicker_ = new QComboBox;
    currencyPicker_->setObjectName(QStringLiteral("currency"));
    currencyPicker_->setAccessibleName(QStringLiteral("Currency"));
    currencyPicker_->setFixedWidth(82);
    for (const std::string& code : Formatting::supportedCurrencies())
        currencyPicker_->addItem(qs(code));
    amounts->addWidget(hours_);
    amounts->addWidget(rate_);
    amounts->addWidget(currencyPicker_);
    column->addLayout(amounts);

    billable_ = new QCheckBox(QStringLiteral("Billable"));
    billable_->setObjectName(QStringLiteral("billable"));
    billable_->setChecked(true);
    column->addWidget(billable_);

    column->addSpacing(6);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    buttons->addStretch(1);
    auto* cancel = style::borderedButton(QStringLiteral("Cancel"), QString(), style::ControlSize::regular);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    saveButton_ =
        style::prominentButton(QStringLiteral("Save Entry"), QString(), style::ControlSize::regular);
    saveButton_->setObjectName(QStringLiteral("saveEntry"));
    saveButton_->setDefault(true);
    buttons->addWidget(cancel);
    buttons->addWidget(saveButton_);
    column->addLayout(buttons);

    // The form's start values; the rate and currency come from the business profile.
    const InvoiceProfile& profile = state_.db().profile;
    date_->setText(qs(Formatting::isoDate(platform_.now())));
    hours_->setText(QStringLiteral("1.0"));
    rate_->setText(qs(TallyloomAppState::rateFieldText(profile.defaultHourlyRate)));
    currency_ = profile.defaultCurrency;
    // A profile currency outside the offered codes stays chosen, with no option shown.
    currencyPicker_->setCurrentIndex(currencyPicker_->findText(qs(currency_), Qt::MatchExactly));

    connect(currencyPicker_, &QComboBox::activated, this,
            [this](int index) { currency_ = currencyPicker_->itemText(index).toStdString(); });
    connect(hours_, &QLineEdit::textChanged, this, &AddEntrySheet::updateSaveButton);
    connect(date_, &QLineEdit::textChanged, this, &AddEntrySheet::updateSaveButton);
    connect(calendarButton_, &QToolButton::clicked, this, &AddEntrySheet::pickDate);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(saveButton_, &QPushButton::clicked, this, &AddEntrySheet::save);
    updateSaveButton();
    client_->setFocus();
    setFixedHeight(sizeHint().height());
}

AddEntrySheet::~AddEntrySheet() = default;

std::optional<std::string> AddEntrySheet::enteredDate() {
    const std::string typed = date_->text().toStdString();
    if (text::trimWhiteSpace(typed).empty())
        return Formatting::isoDate(platform_.now());
    return dates_->read(typed);
}

void AddEntrySheet::updateSaveButton() {
    const bool dateReadable = enteredDate().has_value();
    dateHint_->setVisible(!dateReadable);
    saveButton_->setEnabled(dateReadable && manualEntryDuration(hours_->text().toStdString()).has_value());
}

void AddEntrySheet::pickDate() {
    QMenu popup(this);
    auto* calendar = new QCalendarWidget(&popup);
    calendar->setObjectName(QStringLiteral("calendar"));
    calendar->setGridVisible(false);
    if (const std::optional<std::string> day = enteredDate())
        calendar->setSelectedDate(QDate::fromString(qs(*day), Qt::ISODate));
    auto* holder = new QWidgetAction(&popup);
    holder->setDefaultWidget(calendar);
    popup.addAction(holder);
    connect(calendar, &QCalendarWidget::activated, &popup, [this, &popup](QDate day) {
        date_->setText(day.toString(Qt::ISODate));
        popup.close();
    });
    connect(calendar, &QCalendarWidget::clicked, &popup, [this, &popup](QDate day) {
        date_->setText(day.toString(Qt::ISODate));
        popup.close();
    });
    emit calendarOpened(calendar);
    popup.exec(calendarButton_->mapToGlobal(QPoint(0, calendarButton_->height())));
    date_->setFocus(Qt::PopupFocusReason);
}

void AddEntrySheet::save() {
    const std::optional<std::int64_t> duration = manualEntryDuration(hours_->text().toStdString());
    std::optional<std::string> day = enteredDate();
    if (!duration || !day)
        return;
    const Instant now = platform_.now();
    const double rate = manualEntryRate(rate_->text().toStdString(), state_.db().profile.defaultHourlyRate);
    std::string date = std::move(*day);
    std::string client = trimmed(client_);
    if (client.empty())
        client = TallyloomAppState::kUnassignedClient;
    std::string project = trimmed(project_);
    if (project.empty())
        project = TallyloomAppState::kGeneralProject;

    const TimeEntry entry(Uuid::random(), std::move(date), std::move(client), std::move(project), "",
                          trimmed(task_), trimmed(notes_), *duration, rate, currency_, billable_->isChecked(),
                          false, std::nullopt, "manual", now);
    state_.changeDatabase([&entry](AppDatabase& db) {
        db.entries.insert(db.entries.begin(), entry);
        db.rememberedRates[AppDatabase::rateKey(entry.client, entry.project)] = entry.hourlyRate;
    });
    state_.showBanner("Added " + Formatting::hoursString(entry.hours()) + " hrs for " + entry.client + ".",
                      false);
    accept();
}

} // namespace tallyloom
