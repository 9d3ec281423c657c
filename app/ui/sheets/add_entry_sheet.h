#pragma once

#include "state/tallyloom_app_state.h"

#include <QDialog>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

class QCalendarWidget;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace tallyloom {

namespace HarvestCSV {
class ImportDateReader;
}

// The window-modal sheet in which a block of work is typed by hand, or an entry of the log is
// corrected. Its form is its own; only a save touches the state.
class AddEntrySheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

    // A new entry, the form starting from today and the business profile.
    AddEntrySheet(TallyloomAppState& state, Platform& platform, QWidget* parent = nullptr);
    // The entry `entryId` of the log, every field pre-filled from it ("Edit Entry").
    AddEntrySheet(TallyloomAppState& state, Platform& platform, const Uuid& entryId,
                  QWidget* parent = nullptr);
    ~AddEntrySheet() override;

    // The entry being edited; nothing while adding.
    const std::optional<Uuid>& editedEntry() const { return editing_; }

    // Adds (or updates) the entry, saves, reports and closes; does nothing while the hours or the
    // date are invalid.
    void save();
    // Opens the calendar to pick the date (the field also takes typing).
    void pickDate();

signals:
    // The calendar pop-up is on screen (lets a test pick in it; it closes with the pick).
    void calendarOpened(QCalendarWidget* calendar);

private:
    void build();
    void fillFrom(const TimeEntry& entry);
    void updateSaveButton();
    void updateRateHint();
    EntryForm enteredForm(std::string date) const;
    // The typed date as "yyyy-MM-dd" (read by the CSV import's rules), today when the field is
    // empty, nothing when it cannot be read.
    std::optional<std::string> enteredDate();

    TallyloomAppState& state_;
    Platform& platform_;
    std::optional<Uuid> editing_;
    // The edited entry's stored date and duration: saved back as they are while their fields
    // still show them, so an edit elsewhere never reshapes them.
    std::string originalDate_;
    QString originalHoursText_;
    std::int64_t originalDuration_ = 0;
    QLineEdit* code_ = nullptr;
    QLabel* invoiceNote_ = nullptr;
    QLabel* problem_ = nullptr;
    QLineEdit* date_ = nullptr;
    QToolButton* calendarButton_ = nullptr;
    QLabel* dateHint_ = nullptr;
    QLabel* rateHint_ = nullptr;
    std::unique_ptr<HarvestCSV::ImportDateReader> dates_;
    QLineEdit* client_ = nullptr;
    QLineEdit* project_ = nullptr;
    QLineEdit* task_ = nullptr;
    QLineEdit* notes_ = nullptr;
    QLineEdit* hours_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QComboBox* currencyPicker_ = nullptr;
    QCheckBox* billable_ = nullptr;
    QPushButton* saveButton_ = nullptr;
    std::string currency_;
};

} // namespace tallyloom
