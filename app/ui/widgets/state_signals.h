#pragma once

#include "state/tallyloom_app_state.h"

#include <QObject>

namespace tallyloom {

// Turns the state's "will change" announcements into one Qt signal per burst, delivered from the
// event loop after the change is stored: the announcement comes before the new value exists,
// and an operation that sets five fields should redraw a view once, not five times.
class StateSignals : public QObject {
    Q_OBJECT
public:
    explicit StateSignals(TallyloomAppState& state, QObject* parent = nullptr);
    ~StateSignals() override;

signals:
    void changed();

private:
    TallyloomAppState& state_;
    ObserverToken token_;
    bool pending_ = false;
};

} // namespace tallyloom
