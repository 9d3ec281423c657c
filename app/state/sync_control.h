#pragma once

#include "database/app_database.h"
#include "state/platform.h"
#include "sync/sync_engine.h"
#include "sync/sync_settings.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

struct StateParts;

// What the Sync section and `tallyloom sync status` show.
struct SyncStatus {
    std::optional<std::filesystem::path> folder; // nothing while syncing is off
    sync::ComputerIdentity self;
    std::vector<sync::ComputerSeen> others;
    std::vector<std::string> skipped;   // what was skipped in other computers' files, in words
    std::optional<std::string> problem; // why syncing is not running although it is on
};

// A skipped part of another computer's files, in words: "changes.jsonl of Desktop, line 3: …".
std::string describeSkipped(const sync::FolderIssue& issue, const sync::SyncFolder& folder);

// Syncing the time log through a folder that a sync engine replicates. Each save logs what
// changed into this computer's own files there; what other computers wrote is merged in as one
// change that can be undone. The settings (the folder, this computer's identity) are sync.json
// in the data folder and never sync.
class SyncControl {
public:
    explicit SyncControl(StateParts& parts);
    ~SyncControl();

    // At launch, once the state stands: continues syncing where sync.json says it is on, merging
    // what arrived meanwhile, and starts the data folder's safety nets (see checkDataFolder).
    void resume();
    // For a data folder that a sync engine replicates itself: a database.json that another
    // computer's copy replaced is merged (or, when it holds every entry of ours, taken as it is),
    // and the engines' conflict copies are merged and moved into backups/. At launch and whenever
    // the data folder changes or its rescan comes round.
    void checkDataFolder();
    // Turns syncing on through `folder`: a before-sync snapshot in backups/, then whatever the
    // folder already holds is merged. An error in words when the folder cannot be used; syncing
    // stays as it was then.
    std::optional<std::string> enable(const std::filesystem::path& folder,
                                      std::optional<std::string> computerName = std::nullopt);
    // Keeps everything local and stops writing into the folder.
    std::optional<std::string> disable();
    std::optional<std::string> rename(std::string name);
    // Merges what arrived from the other computers (the watcher calls it).
    void scan();
    SyncStatus status() const;
    bool enabled() const { return settings_.folder.has_value(); }

    // The document as just handed to the saver: its change since the last one goes into the log.
    void documentSaved(const AppDatabase& db);

private:
    std::optional<std::string> startEngine(bool announce);
    void applyOutcome(sync::SyncEngine::Outcome outcome);
    std::string nameOf(const Uuid& computer) const;
    std::int64_t nowMillis() const;
    void watch();
    void replacedFileSaved(AppDatabase theirs);
    // Puts a merged document in place as one change that undo takes back.
    enum class TakeIn {
        save,         // written, and logged into the sync folder like a change made here
        saveUnlogged, // written; it came from the sync folder, whose other logs hold it already
        logOnly,      // database.json holds it already
    };
    void takeIn(AppDatabase merged, std::string undoName, TakeIn how);

    StateParts& parts_;
    std::filesystem::path dataFolder_;
    sync::SyncSettings settings_;
    std::unique_ptr<sync::SyncEngine> engine_;
    std::optional<std::string> problem_;
    // The document as the change log last knew it.
    AppDatabase logged_;
    bool applying_ = false;
    std::unique_ptr<Cancellable> watcher_;
    std::unique_ptr<Cancellable> dataWatcher_;
};

} // namespace tallyloom
