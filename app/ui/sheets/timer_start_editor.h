#pragma once

#include "state/tallyloom_app_state.h"

#include <QDialog>
#include <QString>

#include <optional>

class QDateTimeEdit;
class QLabel;
class QPushButton;

namespace tallyloom {

// "Started 9:05" for a timer started today, "Started 2025-03-13 17:05" for one started on an
// earlier local day; empty while no timer runs. "Today" is the day the clock shows.
QString timerStartedText(const TallyloomAppState& state);

// The small editor behind "Started …": moves the running timer's start, or ("Stop at…") stops
// it at a chosen end. Date and time to the minute, in local time; a moment the state refuses is
// told under the field and nothing changes.
class TimerStartEditor : public QDialog {
    Q_OBJECT
public:
    enum class Mode { moveStart, stopAt };

    explicit TimerStartEditor(TallyloomAppState& state, QWidget* parent = nullptr);

    Mode mode() const { return mode_; }
    // Turns the editor into "Stop at…": the field then picks the end, starting from now.
    void chooseStopAt();
    // Moves the start or stops the timer; closes when done, else shows why not.
    void apply();

    QDateTimeEdit* field() const { return field_; }
    // The reason shown under the field; empty when there is none.
    QString hint() const;

private:
    // The moment the field shows (local time, whole minutes).
    Instant chosen() const;
    void setField(Instant moment);
    void showProblem(const std::optional<std::string>& problem);
    void updateProblem();
    // Now, by the state's clock: the running timer's start and its elapsed seconds.
    Instant stateNow() const;

    TallyloomAppState& state_;
    Mode mode_ = Mode::moveStart;
    // The start as it was, to the second: leaving the field at its minute changes nothing.
    std::optional<Instant> originalStart_;
    QLabel* title_ = nullptr;
    QLabel* caption_ = nullptr;
    QDateTimeEdit* field_ = nullptr;
    QLabel* hint_ = nullptr;
    QPushButton* stopAt_ = nullptr;
    QPushButton* apply_ = nullptr;
};

} // namespace tallyloom
