#pragma once

#include "state/tallyloom_app_state.h"

#include <QDialog>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace tallyloom {

// The duration an hours text gives ("," read as "."), rounded to whole seconds and at least a
// minute; nothing when the text is not a positive number, or when its seconds are not finite or
// do not fit a signed 64-bit count (such an entry could never be stored).
std::optional<std::int64_t> manualEntryDuration(std::string_view hoursText);

// The rate a rate text gives (commas dropped); the default when it is unreadable or not finite;
// 0 for a negative value.
double manualEntryRate(std::string_view rateText, double defaultRate);

// The window-modal sheet in which a block of work is typed by hand. Its form is its own; only a
// save touches the state.
class AddEntrySheet : public QDialog {
    Q_OBJECT
public:
    static constexpr int kWidth = 380;

    AddEntrySheet(TallyloomAppState& state, Platform& platform, QWidget* parent = nullptr);

    // Adds the entry, saves, reports and closes; does nothing while the hours are invalid.
    void save();

private:
    void updateSaveButton();

    TallyloomAppState& state_;
    Platform& platform_;
    QLineEdit* date_ = nullptr;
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
