#pragma once

#include <QWidget>

class QLabel;
class QSpinBox;

namespace tallyloom {

class Platform;
class TallyloomAppState;

// The Business tab's "Timer" section: after how many idle minutes a running timer asks about the
// time away, and after how many hours it reminds. Both are stored in the document's preferences;
// 0 turns either off.
class TimerPreferencesSection : public QWidget {
    Q_OBJECT

public:
    TimerPreferencesSection(TallyloomAppState& state, Platform& platform, QWidget* parent = nullptr);

private:
    void refresh();

    TallyloomAppState& state_;
    QSpinBox* idleMinutes_ = nullptr;
    QSpinBox* longTimerHours_ = nullptr;
    QLabel* availability_ = nullptr;
};

} // namespace tallyloom
