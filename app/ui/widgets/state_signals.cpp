#include "ui/widgets/state_signals.h"

namespace tallyloom {

StateSignals::StateSignals(TallyloomAppState& state, QObject* parent)
    : QObject(parent)
    , state_(state) {
    token_ = state_.subscribe([this] {
        if (pending_)
            return;
        pending_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                pending_ = false;
                emit changed();
            },
            Qt::QueuedConnection);
    });
}

StateSignals::~StateSignals() {
    state_.unsubscribe(token_);
}

} // namespace tallyloom
