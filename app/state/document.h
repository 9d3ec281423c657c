#pragma once

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "state/background_saver.h"
#include "state/state_changes.h"
#include "sync/data_folder_guard.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tallyloom {

class Banner;
class Platform;

// The document and its saving: the store, the document in memory, the counters that tell views
// whether what they show is stale, and the background saver.
//
// Every change goes through change(), which applies it in place and reports its kinds; save()
// hands the result to the saver. What a save acknowledges (a "Saved …" banner, a reply to another
// program) waits in afterSave() until the write that holds the change is durable.
class Document {
public:
    // What a change of the entries can touch, so that the queries rebuild only what it affects:
    // flipping invoice states keeps every searched text and every entry's position.
    enum class EntriesChange { possible, invoiceStateOnly, none };
    // Called with nothing once the change is on disk, else with why it is not.
    using Acknowledgement = std::function<void(const std::optional<std::string>& error)>;

    // Whether the constructor reads the document, or leaves that to read() and install() so that
    // a window can show before a large log is decoded.
    enum class Load { now, later };

    Document(LocalDatabaseStore store, Platform& platform, ChangeHub& changes, Banner& banner,
             Load load = Load::now);
    ~Document();

    const AppDatabase& db() const { return db_; }
    const LocalDatabaseStore& store() const { return store_; }

    // Constructed with Load::later and install() not yet called: db() is an empty stand-in that
    // is never saved, and changes of it are refused so that nothing is lost when the real one
    // comes.
    bool loading() const { return loading_; }
    // The store's load, and the file noted as ours. Any thread, once, while loading; nothing else
    // may touch the store until it returns.
    AppDatabase read();
    // Puts what read() gave in place of the stand-in, on the main thread.
    void install(AppDatabase document);

    // Counters that grow with every change of the document, so a view can tell in O(1) whether
    // what it shows is stale instead of comparing entries. Positions into db().entries stay valid
    // while entryTextsGeneration() stands; invoice states may still have changed while only
    // entriesGeneration() moved.
    std::uint64_t databaseGeneration() const { return databaseGeneration_; }
    std::uint64_t entriesGeneration() const { return entriesGeneration_; }
    std::uint64_t entryTextsGeneration() const { return entryTextsGeneration_; }

    // Applies the change in place and reports `kinds` (the entries' kinds follow `entries`).
    // `deltas` name the entries it touched; without them a change of the entries counts as one
    // of the whole log.
    void change(const std::function<void(AppDatabase&)>& apply, Changes kinds,
                EntriesChange entries = EntriesChange::none,
                std::optional<EntryDeltas> deltas = std::nullopt);
    // What the changes of the entries after `entriesGeneration` touched, in order, so that a cache
    // built at that generation can follow them; nothing when one of them was not told in deltas
    // (an import, a restore, a change the state cannot see into) or it is too long ago.
    std::optional<EntryDeltas> entryDeltasSince(std::uint64_t entriesGeneration) const;
    // Where the entry at `position` of the entries at `entriesGeneration` stands now; nothing when
    // a change since removed it, or was not told in deltas.
    std::optional<std::size_t> positionNow(std::size_t position, std::uint64_t entriesGeneration) const;
    // Puts a whole other document in place (restore, and its undo); the old one comes back.
    AppDatabase replace(AppDatabase document);
    // Hands the document as it is now to the saver.
    void save();
    // Runs the acknowledgement once every change made so far is on disk, or failed to get there;
    // at once when nothing waits.
    void afterSave(Acknowledgement acknowledgement);
    // Blocks until the saver is idle and its outcomes are told (quitting).
    void finishSaving();
    // A save is handed over and not yet finished.
    bool savePending() const { return savedVersion_ < handedVersion_; }
    // The latest save failed and none has succeeded since.
    bool lastSaveFailed() const { return lastSaveFailed_; }

    // Writes a snapshot of the document as it is into backups/ (before an import or a restore).
    std::optional<SaveError> writeSnapshot(SnapshotKind kind);

    std::optional<double> rememberedRate(const std::string& key) const;

    // Runs after every change, for rules that hang on the document (away tracking ends with the
    // timer).
    void setAfterChange(std::function<void()> afterChange) { afterChange_ = std::move(afterChange); }
    // Runs as each save is handed over, with the document it saves (syncing logs the change).
    void setOnSave(std::function<void(const AppDatabase&)> onSave) { onSave_ = std::move(onSave); }

    // A save found database.json replaced by another program (a sync engine that replicates the
    // data folder itself): it wrote the document merged with that file instead of overwriting
    // it, and this gets the file's document, on the main thread, after the save is told.
    void setOnReplacedFile(std::function<void(AppDatabase theirs)> onReplaced) {
        onReplaced_ = std::move(onReplaced);
    }
    // The data folder's safety nets between saves. Only while no save is pending (the saver owns
    // the file while it writes): nothing then.
    std::optional<sync::DataFolderGuard::Replaced> readReplacedFile() const;
    std::optional<sync::DataFolderGuard::CopiesMerged> mergeConflictCopies() const;
    // database.json as it is now is the document in memory (taken over from another program).
    void rememberFile() { guard_.remember(); }

private:
    void saveFinished(std::uint64_t version, const SaveResult& result);

    SaveResult write(const AppDatabase& document);

    LocalDatabaseStore store_;
    // Touched by the saver's thread while a save runs, by the main thread only when none is pending.
    sync::DataFolderGuard guard_{store_};
    std::mutex replacedMutex_;
    std::vector<AppDatabase> replaced_; // files the saver merged, not yet told; under replacedMutex_
    ChangeHub& changes_;
    Banner& banner_;
    AppDatabase db_;
    std::uint64_t databaseGeneration_ = 0;   // any change of the document
    std::uint64_t entriesGeneration_ = 0;    // any change of the entries
    std::uint64_t entryTextsGeneration_ = 0; // a change that can touch their texts or order
    // The deltas of the entries' changes after deltasKnownAfter_, each with the entriesGeneration
    // it made.
    std::vector<std::pair<std::uint64_t, EntryDelta>> deltaLog_;
    std::uint64_t deltasKnownAfter_ = 0;
    std::uint64_t handedVersion_ = 0; // the databaseGeneration of the last save handed over
    std::uint64_t savedVersion_ = 0;  // ... of the last save that finished, either way
    bool lastSaveFailed_ = false;
    bool loading_ = false;
    std::vector<std::pair<std::uint64_t, Acknowledgement>> waiting_;
    std::function<void()> afterChange_;
    std::function<void(const AppDatabase&)> onSave_;
    std::function<void(AppDatabase)> onReplaced_;
    // Last: it is stopped first, while what its reports touch still stands.
    std::unique_ptr<BackgroundSaver> saver_;
};

} // namespace tallyloom
