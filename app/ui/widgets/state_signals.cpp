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
        documentBefore_ = state_.databaseGeneration();
        QMetaObject::invokeMethod(this, &StateSignals::deliver, Qt::QueuedConnection);
    });
}

StateSignals::~StateSignals() {
    state_.unsubscribe(token_);
}

void StateSignals::deliver() {
    // Each announcement stands for one assignment. A burst of one in which the clock moved is the
    // clock's own assignment, unless the document moved too: an undo that brings a timer back
    // announces once for the entries and the clock together.
    const bool clockOnly = announcements_ == 1 && state_.elapsedSeconds() != elapsedBefore_ &&
                           state_.databaseGeneration() == documentBefore_;
    pending_ = false;
    announcements_ = 0;
    emit changed();
    if (!clockOnly)
        emit contentChanged();
}

} // namespace tallyloom
