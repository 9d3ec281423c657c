#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace tallyloom {

class TallyloomAppState;

// "You were away from 12:05 to 13:10 (1 hr 5 min). The timer kept running." with the four
// answers. Closes itself when the question goes away, for example when the timer is stopped
// from the tray meanwhile. Escape keeps the time, which changes nothing.
class AwayQuestionDialog : public QDialog {
    Q_OBJECT

public:
    explicit AwayQuestionDialog(TallyloomAppState& state, QWidget* parent = nullptr);

    // Escape and the window's close button keep the time.
    void reject() override;

private:
    void refresh();

    TallyloomAppState& state_;
    QLabel* message_ = nullptr;
    QPushButton* keep_ = nullptr;
    QPushButton* discard_ = nullptr;
    QPushButton* stop_ = nullptr;
    QPushButton* restart_ = nullptr;
};

} // namespace tallyloom
