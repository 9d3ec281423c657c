#include "state/document.h"

#include "state/banner.h"

#include <algorithm>

namespace tallyloom {

Document::Document(LocalDatabaseStore store, Platform& platform, ChangeHub& changes, Banner& banner,
                   Load load)
    : store_(std::move(store))
    , changes_(changes)
    , banner_(banner)
    , loading_(load == Load::later) {
    if (loading_) {
        db_ = AppDatabase::fresh();
    } else {
        db_ = read();
    }
    // The first callback runs on the saver's thread when it has one, so write() must not touch
    // db_; the second runs on the main thread.
    saver_ = std::make_unique<BackgroundSaver>(
        platform, [this](const AppDatabase& document) { return write(document); },
        [this](std::uint64_t version, const SaveResult& result) { saveFinished(version, result); });
}

Document::~Document() {
    // Whatever waits is written before the store goes.
    saver_.reset();
}

namespace {

// Enough for any run of edits between two redraws; a view further behind reads the log again.
constexpr std::size_t kDeltaLogLimit = 4096;

} // namespace

AppDatabase Document::read() {
    AppDatabase document = store_.load();
    guard_.remember();
    return document;
}

void Document::install(AppDatabase document) {
    // Cleared first, as replace() hands its argument straight back while loading_ is set.
    loading_ = false;
    replace(std::move(document));
}

void Document::change(const std::function<void(AppDatabase&)>& apply, Changes kinds, EntriesChange entries,
                      std::optional<EntryDeltas> deltas) {
    if (loading_) {
        return;
    }
    apply(db_);
    ++databaseGeneration_;
    if (entries != EntriesChange::none) {
        ++entriesGeneration_;
        kinds |= Change::entries;
        // Without usable deltas the log starts afresh, and anyone asking from before this
        // generation is told to read everything again.
        if (!deltas || deltas->size() > kDeltaLogLimit) {
            deltaLog_.clear();
            deltasKnownAfter_ = entriesGeneration_;
        } else {
            for (const EntryDelta& delta : *deltas) {
                deltaLog_.emplace_back(entriesGeneration_, delta);
            }
            if (deltaLog_.size() > kDeltaLogLimit) {
                // Drop whole generations from the front, so none is known in part.
                std::size_t drop = deltaLog_.size() - kDeltaLogLimit;
                // drop is at least 1 here, so drop - 1 is a valid index. With 4098 logged, drop
                // starts at 2; if indexes 1 to 3 belong to generation 7, it grows to 4, and
                // deltasKnownAfter_ becomes 7.
                while (drop < deltaLog_.size() && deltaLog_[drop].first == deltaLog_[drop - 1].first) {
                    ++drop;
                }
                deltasKnownAfter_ = deltaLog_[drop - 1].first;
                deltaLog_.erase(deltaLog_.begin(), deltaLog_.begin() + static_cast<std::ptrdiff_t>(drop));
            }
        }
    }
    if (entries == EntriesChange::possible) {
        ++entryTextsGeneration_;
        kinds |= Change::entryTexts;
    }
    changes_.changed(kinds);
    if (afterChange_) {
        afterChange_();
    }
}

std::optional<EntryDeltas> Document::entryDeltasSince(std::uint64_t entriesGeneration) const {
    // An empty result means that nothing has changed since; nullopt means that the log cannot
    // tell, either because it no longer reaches back that far or because the generation lies ahead
    // of the current one.
    if (entriesGeneration < deltasKnownAfter_ || entriesGeneration > entriesGeneration_) {
        return std::nullopt;
    }
    EntryDeltas out;
    // The log is in generation order, so this finds the first delta after the one asked for: with
    // 6, 7, 7, 9 logged, asking from 7 starts at 9.
    auto from = std::upper_bound(deltaLog_.begin(), deltaLog_.end(), entriesGeneration,
                                 [](std::uint64_t g, const auto& logged) { return g < logged.first; });
    for (auto it = from; it != deltaLog_.end(); ++it) {
        out.push_back(it->second);
    }
    return out;
}

std::optional<std::size_t> Document::positionNow(std::size_t position,
                                                 std::uint64_t entriesGeneration) const {
    if (entriesGeneration < deltasKnownAfter_ || entriesGeneration > entriesGeneration_) {
        return std::nullopt;
    }
    std::optional<std::size_t> at = position;
    auto from = std::upper_bound(deltaLog_.begin(), deltaLog_.end(), entriesGeneration,
                                 [](std::uint64_t g, const auto& logged) { return g < logged.first; });
    // Stops as soon as a delta leaves no position, so nullopt can also mean that the place is
    // gone, not only that the log falls short.
    for (auto it = from; at && it != deltaLog_.end(); ++it) {
        at = positionAfter(it->second, *at);
    }
    return at;
}

AppDatabase Document::replace(AppDatabase document) {
    if (loading_) {
        return document;
    }
    // The swap leaves the old document in the parameter, which goes back to the caller.
    std::swap(db_, document);
    ++databaseGeneration_;
    ++entriesGeneration_;
    deltaLog_.clear();
    // A replacement has no deltas, so no position from before it can be followed.
    deltasKnownAfter_ = entriesGeneration_;
    ++entryTextsGeneration_;
    changes_.changed(Changes::document());
    if (afterChange_) {
        afterChange_();
    }
    return document;
}

void Document::save() {
    // The stand-in must never take the place of the file.
    if (loading_) {
        return;
    }
    handedVersion_ = databaseGeneration_;
    // A copy shares the entries' chunks with the document; the next change copies the chunk it
    // touches.
    saver_->save(db_, handedVersion_);
    if (onSave_) {
        onSave_(db_);
    }
}

SaveResult Document::write(const AppDatabase& document) {
    // When the guard returns a replaced file, the merged document is stored in place of the
    // snapshot.
    std::optional<sync::DataFolderGuard::Replaced> replaced = guard_.readReplacedFile(document);
    SaveResult result = store_.trySave(replaced ? replaced->merged.document : document);
    if (result) {
        // Only after a successful write; after a failed one the next attempt still compares with
        // what was remembered before.
        guard_.remember();
    }
    if (replaced && replaced->merged.changed()) {
        std::lock_guard lock(replacedMutex_);
        // Put aside before the write returns, so that saveFinished() for this write already finds
        // it.
        replaced_.push_back(std::move(replaced->theirs));
    }
    return result;
}

std::optional<sync::DataFolderGuard::Replaced> Document::readReplacedFile() const {
    // While loading the guard is the reader's, and the stand-in is no document to compare with.
    if (savePending() || loading_) {
        return std::nullopt;
    }
    return guard_.readReplacedFile(db_);
}

std::optional<sync::DataFolderGuard::CopiesMerged> Document::mergeConflictCopies() const {
    // A pending save may be using guard_ on the saver's thread.
    if (savePending() || loading_) {
        return std::nullopt;
    }
    return guard_.mergeConflictCopies(db_);
}

void Document::afterSave(Acknowledgement acknowledgement) {
    if (!savePending()) {
        acknowledgement(lastSaveFailed_ ? std::optional<std::string>(banner_.message().value_or("not saved"))
                                        : std::nullopt);
        return;
    }
    // Tied to the version last handed over, so a caller runs save() before this to have its own
    // change covered.
    waiting_.emplace_back(handedVersion_, std::move(acknowledgement));
}

void Document::finishSaving() {
    saver_->waitUntilIdle();
}

// Waiting for the saver also delivers its finished writes, so banner changes and acknowledgements
// can happen inside this call.
std::optional<SaveError> Document::writeSnapshot(SnapshotKind kind) {
    if (loading_) {
        return SaveError{};
    }
    // The store is the saver's while it writes.
    saver_->waitUntilIdle();
    return store_.writeSnapshotBefore(db_, kind);
}

std::optional<double> Document::rememberedRate(const std::string& key) const {
    auto found = db_.rememberedRates.find(key);
    if (found == db_.rememberedRates.end()) {
        return std::nullopt;
    }
    return found->second;
}

void Document::saveFinished(std::uint64_t version, const SaveResult& result) {
    ChangeHub::Batch batch(changes_);
    // Moves on after a failed write too; lastSaveFailed_ tells the two apart.
    savedVersion_ = std::max(savedVersion_, version);
    lastSaveFailed_ = result.error.has_value();
    std::optional<std::string> error;
    if (result.error) {
        // The banner hears of it before the acknowledgements run, because the callback of
        // showAfterSave() builds its text from the failure kept there.
        banner_.saveFailed(*result.error);
        error = result.error->reason();
    } else {
        banner_.saveSucceeded(result);
    }
    // The write of version v holds every change up to v.
    std::vector<Acknowledgement> due;
    // When version 7 finishes with 5, 7 and 9 waiting, 5 and 7 are due and 9 stays. They are moved
    // out before being called, since an acknowledgement may call afterSave() and grow waiting_.
    std::erase_if(waiting_, [&](auto& waiting) {
        if (waiting.first > version) {
            return false;
        }
        due.push_back(std::move(waiting.second));
        return true;
    });
    for (Acknowledgement& acknowledgement : due) {
        acknowledgement(error);
    }
    changes_.changed(Change::saving);
    std::vector<AppDatabase> replaced;
    {
        std::lock_guard lock(replacedMutex_);
        // Taken out under the lock and handled after it, so the callbacks do not hold up a write
        // that needs replacedMutex_.
        replaced.swap(replaced_);
    }
    if (onReplaced_) {
        for (AppDatabase& theirs : replaced) {
            onReplaced_(std::move(theirs));
        }
    }
}

} // namespace tallyloom
