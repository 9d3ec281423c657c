#include "state/tallyloom_app_state.h"

namespace tallyloom {

StateParts::StateParts(LocalDatabaseStore store, Platform& platform)
    : platform(platform)
    , banner(changes)
    , document(std::move(store), platform, changes, banner)
    , timer(*this)
    , timeLog(*this)
    , invoice(*this)
    , invoices(*this)
    , reports(*this)
    , history(*this)
    , clients(*this)
    , sync(*this) {
    // A change that ends the timer by any way ends the away tracking with it.
    document.setAfterChange([this] { timer.documentChanged(); });
    document.setOnSave([this](const AppDatabase& db) { sync.documentSaved(db); });
}

TallyloomAppState::TallyloomAppState(LocalDatabaseStore store, Platform& platform)
    : parts_(std::make_unique<StateParts>(std::move(store), platform)) {}

TallyloomAppState::~TallyloomAppState() {
    parts_->document.finishSaving();
}

ObserverToken TallyloomAppState::subscribe(std::function<void()> changed) {
    return parts_->changes.subscribe([changed = std::move(changed)](Changes) { changed(); });
}

void TallyloomAppState::changeDatabase(const std::function<void(AppDatabase&)>& change) {
    ChangeHub::Batch batch(parts_->changes);
    parts_->history.noteUntrackedChange();
    parts_->document.change(change, Changes::document(), Document::EntriesChange::possible);
    parts_->document.save();
}

} // namespace tallyloom
