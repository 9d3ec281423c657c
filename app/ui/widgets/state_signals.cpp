#include "ui/widgets/state_signals.h"

namespace tallyloom {

StateSignals::StateSignals(TallyloomAppState& state, QObject* parent)
    : QObject(parent)
    , state_(state) {
    token_ = state_.subscribe([this] {
        ++announcements_;
        if (pending_)
            return;
        pending_ = true;
        elapsedBefore_ = state_.elapsedSeconds();
        QMetaObject::invokeMethod(this, &StateSignals::deliver, Qt::QueuedConnection);
    });
}

StateSignals::~StateSignals() {
    state_.unsubscribe(token_);
}

void StateSignals::deliver() {
    // Each announcement stands for one assignment. A burst of one in which the clock moved can
    // only have been the clock's own assignment; anything more may have touched other fields.
    const bool clockOnly = announcements_ == 1 && state_.elapsedSeconds() != elapsedBefore_;
    pending_ = false;
    announcements_ = 0;
    emit changed();
    if (!clockOnly)
        emit contentChanged();
}

} // namespace tallyloom
