#pragma once

#include "state/tallyloom_app_state.h"

#include <QObject>

#include <cstdint>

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
    // Every burst.
    void changed();
    // Every burst but the lone once-a-second step of the running clock, so that views which show
    // no clock spend nothing on the tick. Emitted after changed().
    void contentChanged();

private:
    void deliver();

    TallyloomAppState& state_;
    ObserverToken token_;
    bool pending_ = false;
    int announcements_ = 0;
    std::int64_t elapsedBefore_ = 0;
    std::uint64_t documentBefore_ = 0;
};

} // namespace tallyloom
