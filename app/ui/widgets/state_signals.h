#pragma once

#include "state/tallyloom_app_state.h"

#include <QObject>

namespace tallyloom {

// The state's typed changes as one Qt signal per turn of the event loop: an operation that
// changes five things redraws a view once, after the change is stored, and a view hears only the
// kinds it asked for.
class StateSignals : public QObject {
    Q_OBJECT
public:
    StateSignals(TallyloomAppState& state, Changes interest, QObject* parent);
    ~StateSignals() override;

signals:
    // The kinds of interest gathered since the last emission; never empty.
    void changed(tallyloom::Changes kinds);

private:
    void deliver();

    TallyloomAppState& state_;
    Changes interest_;
    ObserverToken token_;
    bool pending_ = false;
    Changes gathered_;
};

} // namespace tallyloom
