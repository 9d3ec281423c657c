/*
 * Gathers the state's change callbacks into one queued signal, so several changes made before the
 * event loop runs again arrive together.
 */
#include "ui/widgets/state_signals.h"

namespace tallyloom {

StateSignals::StateSignals(TallyloomAppState& state, Changes interest, QObject* parent)
    : QObject(parent)
    , state_(state)
    , interest_(interest) {
    token_ = state_.subscribe([this](Changes kinds) {
        if (!kinds.any(interest_)) {
            return;
        }
        gathered_ |= kinds;
        if (pending_) {
            return;
        }
        pending_ = true;
        QMetaObject::invokeMethod(this, &StateSignals::deliver, Qt::QueuedConnection);
    });
}

StateSignals::~StateSignals() {
    state_.unsubscribe(token_);
}

void StateSignals::deliver() {
    const Changes kinds = gathered_;
    // Both are reset before the emit, so a change made by a slot queues a delivery of its own and
    // is not lost.
    pending_ = false;
    gathered_ = {};
    emit changed(kinds);
}

} // namespace tallyloom
