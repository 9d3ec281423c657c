#pragma once

#include "database/app_database.h"
#include "sync/computer_identity.h"
#include "sync/replica.h"
#include "sync/stamp.h"
#include "sync/sync_folder.h"

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace tallyloom::sync {

// What a merge brought, for the banner and the invoice history.
struct SyncReport {
    std::map<Uuid, Replica::MergeCount> changedBy; // per computer whose files changed records here
    std::vector<Replica::DisplacedTimer> newlyDisplaced;
    std::vector<Replica::SharedInvoiceNumber> newlyShared;
    std::vector<FolderIssue> newIssues;
};

// One computer's side of syncing through a folder: it writes this computer's change log and
// snapshot and merges every other computer's files into the local document.
class SyncEngine {
public:
    SyncEngine(std::filesystem::path chosenFolder, ComputerIdentity self);

    struct Outcome {
        std::optional<std::string> error;
        std::optional<AppDatabase> document; // set when the merged document differs from the local one
        SyncReport report;
    };

    // At launch and when syncing is turned on: reads every computer's files, adds to this
    // computer's log what only the local document holds (records from before syncing count
    // as older than any stamped change), and writes the first snapshot.
    Outcome start(const AppDatabase& local, std::int64_t nowMillis);
    // Logs the change the user just made (one line per record).
    std::optional<std::string> recordLocalChange(const AppDatabase& before, const AppDatabase& after,
                                                 std::int64_t nowMillis);
    // Merges what arrived from the other computers.
    Outcome scan(const AppDatabase& local);
    std::optional<std::string> rename(std::string name);

    const ComputerIdentity& self() const { return self_; }
    const Replica& records() const { return records_; }
    const SyncFolder& folder() const { return folder_; }
    SyncFolder& folder() { return folder_; }
    bool started() const { return started_; }

private:
    std::vector<Change> reconcile(const AppDatabase& local, std::int64_t nowMillis);
    std::optional<std::string> compactIfDue();
    void noteNews(SyncReport& report);

    ComputerIdentity self_;
    SyncFolder folder_;
    HybridClock clock_;
    Replica records_;
    std::int64_t generation_ = 0;
    bool started_ = false;
    std::set<std::string> displacedSeen_;
    std::set<std::string> sharedSeen_;
};

} // namespace tallyloom::sync
