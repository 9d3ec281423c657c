/*
 * Wires the parts of the state together and swaps a loaded document in beneath them. Hooks on the
 * document carry its changes to the timer and its saves to sync. With LoadLater the parts start
 * first, then readDocument() fetches the data and installDocument() puts it in place.
 */
#include "state/tallyloom_app_state.h"

namespace tallyloom {

StateParts::StateParts(LocalDatabaseStore store, Platform& platform, Document::Load load)
    : platform(platform)
    , banner(changes)
    , document(std::move(store), platform, changes, banner, load)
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

void StateParts::install(AppDatabase db) {
    // Spans the install and the three reloads, so observers hear of them together, once the timer
    // and forms match the new document.
    ChangeHub::Batch batch(changes);
    document.install(std::move(db));
    timer.documentLoaded();
    invoice.documentLoaded();
    timeLog.documentLoaded();
    changes.changed(Change::loaded);
}

TallyloomAppState::TallyloomAppState(LocalDatabaseStore store, Platform& platform)
    : parts_(std::make_unique<StateParts>(std::move(store), platform)) {}

TallyloomAppState::TallyloomAppState(LocalDatabaseStore store, Platform& platform, LoadLater)
    : parts_(std::make_unique<StateParts>(std::move(store), platform, Document::Load::later)) {}

AppDatabase TallyloomAppState::readDocument() {
    return parts_->document.read();
}

void TallyloomAppState::installDocument(AppDatabase db) {
    // A repeated call drops its db here, so it cannot overwrite edits made since the first
    // install.
    if (parts_->document.loading()) {
        parts_->install(std::move(db));
    }
}

TallyloomAppState::~TallyloomAppState() {
    parts_->document.finishSaving();
}

ObserverToken TallyloomAppState::subscribe(std::function<void()> changed) {
    return parts_->changes.subscribe([changed = std::move(changed)](Changes) { changed(); });
}

void TallyloomAppState::changeDatabase(const std::function<void(AppDatabase&)>& change) {
    ChangeHub::Batch batch(parts_->changes);
    parts_->history.noteUntrackedChange();
    // The callback may edit anything, so entries are declared as possibly changed.
    parts_->document.change(change, Changes::document(), Document::EntriesChange::possible);
    parts_->document.save();
}

} // namespace tallyloom
