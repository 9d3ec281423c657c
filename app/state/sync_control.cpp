/*
 * Saves of the document flow out to a shared sync folder, and documents written elsewhere flow
 * back in as merges that undo can take back. Outgoing saves reach documentSaved, which logs the
 * difference from logged_. Incoming changes come from the engine through applyOutcome, or from the
 * data folder through checkDataFolder and replacedFileSaved, and all of them end in takeIn. The
 * applying_ flag and logged_ keep a merge from being logged again as a local change. Settings,
 * engine and watcher belong together: syncing is on when settings_.folder is set, but it runs only
 * while engine_ exists.
 */
#include "state/sync_control.h"

#include "state/state_parts.h"
#include "state/text_limits.h"
#include "sync/conflict_copies.h"

#include <chrono>
#include <utility>

namespace tallyloom {
namespace {

// Takes the singular for exactly one and the plural for the rest, zero included: "1 entry", "0
// entries", "3 entries".
std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Returns nothing when the name can be used; a name of exactly the maximum length still passes.
// Both enable and rename ask here before they write anything.
std::optional<std::string> nameProblem(const std::string& name) {
    if (name.empty()) {
        return "the computer's name is empty";
    }
    // It goes into every line header of the log; a name is a few words.
    if (textLimits::characterCount(name) > textLimits::kMaxNameCharacters) {
        return "the computer's name is longer than 1,000 characters";
    }
    return std::nullopt;
}

} // namespace

// Reads the document's store and sets a callback on it, so the document must be built before this
// part, as the member order of StateParts ensures.
SyncControl::SyncControl(StateParts& parts)
    : parts_(parts)
    , dataFolder_(parts.document.store().directoryURL()) {
    if (std::optional<sync::SyncSettings> loaded = sync::SyncSettings::load(dataFolder_)) {
        settings_ = std::move(*loaded);
    } else {
        // Without stored settings the new identity lives in memory only, until enable or rename
        // saves it to the data folder.
        settings_.computer = sync::ComputerIdentity::makeNew();
    }
    parts.document.setOnReplacedFile([this](AppDatabase theirs) { replacedFileSaved(std::move(theirs)); });
}

// A second call does no harm: an existing data watcher or engine is left as it is.
void SyncControl::resume() {
    ChangeHub::Batch batch(parts_.changes);
    if (!dataWatcher_) {
        dataWatcher_ = parts_.platform.watchFolders({dataFolder_}, [this] { checkDataFolder(); });
        // Runs before the engine starts, so that the engine is given the document with these
        // merges already in it.
        checkDataFolder();
    }
    if (!settings_.folder || engine_) {
        return;
    }
    if (std::optional<std::string> problem = startEngine(false)) {
        parts_.banner.show("Could not sync through " + settings_.folder->string() + ": " + *problem + ".",
                           true);
    }
}

SyncControl::~SyncControl() = default;

std::int64_t SyncControl::nowMillis() const {
    using namespace std::chrono;
    // The platform's clock gives the time both for starting the engine and for logging changes, in
    // whole milliseconds with the fraction cut off.
    return duration_cast<milliseconds>(parts_.platform.now().time_since_epoch()).count();
}

// Needs settings_.folder to be set, as it is read without a check. On failure the new engine is
// dropped and engine_ is left as it was, so the caller can put an earlier one back; the reason is
// both returned and kept in problem_ for the status.
std::optional<std::string> SyncControl::startEngine(bool announce) {
    auto engine = std::make_unique<sync::SyncEngine>(*settings_.folder, settings_.computer);
    sync::SyncEngine::Outcome outcome = engine->start(parts_.document.db(), nowMillis());
    if (outcome.error) {
        problem_ = outcome.error;
        parts_.changes.changed(Change::sync);
        return outcome.error;
    }
    problem_.reset();
    // Must be stored before applyOutcome runs, because nameOf looks up the computers' names
    // through engine_.
    engine_ = std::move(engine);
    // The engine has just been started with this document, so the next save is compared with it
    // and logs only what changed since.
    logged_ = parts_.document.db();
    watch();
    // With a merged document, applyOutcome tells the news instead. At launch and on a retry,
    // announce is false and a plain start stays quiet.
    if (!outcome.document && announce) {
        parts_.banner.show("Syncing through " + settings_.folder->string() + ".", false);
    }
    applyOutcome(std::move(outcome));
    parts_.changes.changed(Change::sync);
    return std::nullopt;
}

// Called whenever engine_ has been replaced, since the watched path comes from the engine's
// folder. Without an engine it just ends the old watch.
void SyncControl::watch() {
    watcher_.reset();
    if (!engine_) {
        return;
    }
    // Watches the app's own subfolder, so other files in the folder the user chose are not what it
    // follows.
    watcher_ = parts_.platform.watchFolders({engine_->folder().chosenFolder() / sync::SyncFolder::kAppFolder},
                                            [this] { scan(); });
}

// Everything that can be refused is checked first, then the snapshot is kept, and only then do the
// settings and the engine change. Each later failure puts the former settings and engine back.
std::optional<std::string> SyncControl::enable(const std::filesystem::path& folder,
                                               std::optional<std::string> computerName) {
    ChangeHub::Batch batch(parts_.changes);
    std::error_code error;
    const std::filesystem::path chosen = std::filesystem::absolute(folder, error);
    if (error || !std::filesystem::is_directory(chosen, error)) {
        return "the folder " + folder.string() + " does not exist";
    }
    // The data folder itself, or a folder inside it, would sync database.json too.
    const std::filesystem::path data = std::filesystem::weakly_canonical(dataFolder_, error);
    const std::filesystem::path target = std::filesystem::weakly_canonical(chosen, error);
    // Compares whole path components. With data at /home/a/data, the target /home/a/data/sync uses
    // up all of the data path and is refused, while /home/a/data2 and the parent /home/a stop
    // earlier and are accepted.
    auto [dataEnd, targetEnd] = std::mismatch(data.begin(), data.end(), target.begin(), target.end());
    if (dataEnd == data.end()) {
        return "the folder is the data folder or inside it; choose a folder of its own";
    }
    if (computerName) {
        if (std::optional<std::string> problem = nameProblem(*computerName)) {
            return problem;
        }
    }
    // Taken before the engine starts, because starting can already merge the folder's content into
    // the document.
    if (std::optional<SaveError> snapshotError = parts_.document.writeSnapshot(SnapshotKind::beforeSync)) {
        return "the copy of the data before syncing could not be kept: " + snapshotError->describe();
    }
    sync::SyncSettings previous = settings_;
    // Moved aside rather than destroyed, so that syncing through the former folder can go on if
    // the new one fails.
    std::unique_ptr<sync::SyncEngine> previousEngine = std::move(engine_);
    settings_.folder = target;
    if (computerName) {
        settings_.computer.name = *computerName;
    }
    if (std::optional<std::string> problem = settings_.save(dataFolder_)) {
        settings_ = std::move(previous);
        engine_ = std::move(previousEngine);
        return problem;
    }
    if (std::optional<std::string> problem = startEngine(true)) {
        settings_ = std::move(previous);
        engine_ = std::move(previousEngine);
        // Writes the former settings over the ones saved above. The caller hears why the start
        // failed, not the result of this write.
        static_cast<void>(settings_.save(dataFolder_));
        // The failed start left its reason here, and it concerns the folder that was just given
        // up.
        problem_.reset();
        watch();
        return problem;
    }
    return std::nullopt;
}

// Returns nothing, meaning success, when syncing is already off.
std::optional<std::string> SyncControl::disable() {
    ChangeHub::Batch batch(parts_.changes);
    if (!settings_.folder) {
        return std::nullopt;
    }
    // The change is made on a copy and saved first, so a failed write leaves syncing running with
    // its settings intact.
    sync::SyncSettings changed = settings_;
    changed.folder.reset();
    if (std::optional<std::string> problem = changed.save(dataFolder_)) {
        return problem;
    }
    settings_ = std::move(changed);
    watcher_.reset();
    engine_.reset();
    problem_.reset();
    parts_.banner.show("Stopped syncing. The time log stays on this computer.", false);
    parts_.changes.changed(Change::sync);
    return std::nullopt;
}

// Works with syncing off too, since the name is part of the stored identity. With an engine
// running, the result is the engine's own, and by then the new name is already in the settings.
std::optional<std::string> SyncControl::rename(std::string name) {
    ChangeHub::Batch batch(parts_.changes);
    if (std::optional<std::string> problem = nameProblem(name)) {
        return problem;
    }
    sync::SyncSettings changed = settings_;
    changed.computer.name = name;
    if (std::optional<std::string> problem = changed.save(dataFolder_)) {
        return problem;
    }
    settings_ = std::move(changed);
    parts_.changes.changed(Change::sync);
    if (engine_) {
        return engine_->rename(std::move(name));
    }
    return std::nullopt;
}

void SyncControl::documentSaved(const AppDatabase& db) {
    // While takeIn saves a merge that came from the sync folder, applying_ is set and the save
    // must not be logged as a change made here.
    if (!engine_ || applying_) {
        return;
    }
    std::optional<std::string> problem = engine_->recordLocalChange(logged_, db, nowMillis());
    logged_ = db;
    // Compares with the last known problem, so the same failure on ten saves in a row shows one
    // banner. A save that works again clears the problem and redraws the Sync section without a
    // banner.
    if (problem != problem_) {
        problem_ = std::move(problem);
        if (problem_) {
            parts_.banner.show("Could not write this change into the sync folder: " + *problem_, true);
        }
        parts_.changes.changed(Change::sync);
    }
}

void SyncControl::scan() {
    if (!settings_.folder) {
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    if (!engine_) {
        // The folder was missing at launch (an unmounted share): try again.
        static_cast<void>(startEngine(false));
        return;
    }
    // Held by value, to compare the computers seen before the scan with those seen after it.
    const std::map<Uuid, sync::ComputerSeen> seenBefore = engine_->folder().computersSeen();
    applyOutcome(engine_->scan(parts_.document.db()));
    // A computer that joined or wrote without changing anything here is news for the Sync section.
    if (engine_ && engine_->folder().computersSeen() != seenBefore) {
        parts_.changes.changed(Change::sync);
    }
}

namespace {

// Names one kind of addition, entries before invoices: 2 entries and 1 invoice give "2 entries". A
// merge that added neither gives "changes".
std::string mergedNews(const sync::ConflictCopies::Merged& merged) {
    if (merged.addedEntries > 0) {
        return counted(merged.addedEntries, "entry", "entries");
    }
    if (merged.addedInvoices > 0) {
        return counted(merged.addedInvoices, "invoice", "invoices");
    }
    return "changes";
}

} // namespace

// The one way a merged document gets in. The replacement comes first, then the invoice form and
// timer follow the new document, then it is saved or logged as `how` says, and last the undo step
// is recorded.
void SyncControl::takeIn(AppDatabase merged, std::string undoName, TakeIn how) {
    Document& document = parts_.document;
    // Must be worked out before the replacement, while the document still holds the old timer.
    const bool timerChanged = !(merged.activeTimer == document.db().activeTimer);
    UndoStep step(UndoAction::syncMerge, std::move(undoName));
    // The document that replace hands back goes whole into the undo step.
    step.otherDocument = std::make_shared<AppDatabase>(document.replace(std::move(merged)));
    parts_.invoice.forgetAllEntries();
    parts_.timer.timerReplaced(timerChanged, false);
    parts_.timer.followDocument();
    switch (how) {
    case TakeIn::save:
        document.save();
        break;
    case TakeIn::saveUnlogged:
        // Set before the save, so that the next local change is compared with the merged document
        // and does not carry the merge along.
        logged_ = document.db();
        applying_ = true;
        document.save();
        applying_ = false;
        break;
    case TakeIn::logOnly:
        // database.json already holds it; the sync folder still learns of the change.
        documentSaved(document.db());
        break;
    }
    parts_.history.record(std::move(step));
    parts_.changes.changed(Change::sync);
}

// The document calls this through the callback set in the constructor. The other copy is merged
// into ours by entry id, and nothing happens when it adds nothing.
void SyncControl::replacedFileSaved(AppDatabase theirs) {
    ChangeHub::Batch batch(parts_.changes);
    sync::ConflictCopies::Merged merged = sync::ConflictCopies::mergeByEntryId(parts_.document.db(), theirs);
    if (!merged.changed()) {
        return;
    }
    const std::string news = mergedNews(merged);
    takeIn(std::move(merged.document), "Changes from Another Copy", TakeIn::save);
    parts_.banner.show("Another program replaced database.json; merged " + news +
                           " that only its copy held, and overwrote nothing of this computer's.",
                       false, BannerAction::undo);
}

// Handles a replaced database.json first and conflict copies second, so the copies are merged into
// whatever document the first step left. The news of both steps is gathered into one banner.
void SyncControl::checkDataFolder() {
    ChangeHub::Batch batch(parts_.changes);
    Document& document = parts_.document;
    std::vector<std::string> news;
    if (std::optional<sync::DataFolderGuard::Replaced> replaced = document.readReplacedFile()) {
        // After a failed save the file lacks changes of ours that entry ids do not show.
        if (!replaced->lacksSomeOfOurs && !document.lastSaveFailed()) {
            // Another computer's copy that holds every entry of ours is newer than ours: taking it
            // as it is brings its edits and deletions too, and ends the two computers sending each
            // other their versions.
            if (!(replaced->theirs == document.db())) {
                takeIn(std::move(replaced->theirs), "Changes from Another Copy", TakeIn::logOnly);
                news.push_back("took in the database.json that another program put in place of this one");
            }
            // Runs also when the two documents are equal and nothing had to be taken in.
            document.rememberFile();
        } else if (replaced->merged.changed()) {
            news.push_back("merged " + mergedNews(replaced->merged) +
                           " from the database.json that another program put in place of this one");
            takeIn(std::move(replaced->merged.document), "Changes from Another Copy", TakeIn::save);
        } else {
            // It lacks some of ours and adds nothing: ours is written over it, as it holds all.
            document.save();
        }
    }
    std::optional<sync::DataFolderGuard::CopiesMerged> copies = document.mergeConflictCopies();
    if (copies) {
        if (copies->document) {
            news.push_back("merged " + counted(copies->addedEntries, "entry", "entries") + " from " +
                           counted(copies->kept.size(), "conflict copy", "conflict copies") +
                           " of database.json, now kept in backups");
            takeIn(std::move(*copies->document), "Changes from Conflict Copies", TakeIn::save);
        } else if (!copies->kept.empty()) {
            news.push_back(counted(copies->kept.size(), "conflict copy", "conflict copies") +
                           " of database.json held nothing new and " +
                           (copies->kept.size() == 1 ? "was" : "were") + " moved into backups");
        }
    }
    if (copies && !copies->problems.empty()) {
        std::string message = "Could not take in a conflict copy: " + copies->problems.front();
        for (std::size_t i = 1; i < copies->problems.size(); ++i) {
            message += "; " + copies->problems[i];
        }
        parts_.banner.show(message + ".", true);
        return;
    }
    if (!news.empty()) {
        std::string message = news.front();
        for (std::size_t i = 1; i < news.size(); ++i) {
            message += "; " + news[i];
        }
        // The news starts in lower case so that it can be joined: "merged a; merged b" becomes
        // "Merged a; merged b.". The cast matters because toupper is undefined for negative char
        // values.
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        parts_.banner.show(message + ".", false, BannerAction::undo);
    }
}

namespace {

// Falls back to "another computer" for an id not seen and for an empty name, so the result is
// never empty; applyOutcome relies on that.
std::string computerName(const sync::SyncFolder& folder, const Uuid& computer) {
    const auto& seen = folder.computersSeen();
    auto found = seen.find(computer);
    if (found == seen.end() || found->second.name.empty()) {
        return "another computer";
    }
    return found->second.name;
}

} // namespace

// Used both by the running app's status and by readSyncStatus, so the two word a skipped part
// alike.
std::string describeSkipped(const sync::FolderIssue& issue, const sync::SyncFolder& folder) {
    return issue.file + " of " + computerName(folder, issue.computer) + ", line " +
           std::to_string(issue.issue.line) + ": " + sync::ChangeLog::describe(issue.issue.kind);
}

// Needs engine_ to be set, which startEngine and scan both see to before they call applyOutcome.
std::string SyncControl::nameOf(const Uuid& computer) const {
    return computerName(engine_->folder(), computer);
}

void SyncControl::applyOutcome(sync::SyncEngine::Outcome outcome) {
    std::vector<std::string> news;
    std::string from;
    for (const auto& [computer, count] : outcome.report.changedBy) {
        if (!count.any()) {
            continue;
        }
        const std::string name = nameOf(computer);
        // The first computer gives its name and a second one turns it into "other computers". With
        // 2 entries from Desktop and an edit from Laptop, the news lists both, while the undo step
        // reads "Changes from other computers".
        from = from.empty() ? name : "other computers";
        if (count.entries > 0) {
            news.push_back(counted(count.entries, "entry", "entries") + " from " + name);
        } else {
            news.push_back("changes from " + name);
        }
    }
    for (const auto& displaced : outcome.report.newlyDisplaced) {
        // Each displaced timer adds one line of news, and its details are not used.
        static_cast<void>(displaced);
        news.push_back("a timer started later on another computer; the earlier one is saved as an entry");
    }
    for (const auto& shared : outcome.report.newlyShared) {
        news.push_back("invoice " + shared.invoiceNumber + " was issued on " +
                       counted(shared.computers.size(), "computer", "computers"));
    }
    if (!outcome.report.newIssues.empty()) {
        news.push_back("skipped " +
                       counted(outcome.report.newIssues.size(), "unreadable part", "unreadable parts") +
                       " of another computer's files");
    }
    // New issues may come without a merged document, and then takeIn does not run to announce the
    // change.
    if (outcome.report.newIssues.size() + outcome.report.changedBy.size() > 0) {
        parts_.changes.changed(Change::sync);
    }
    if (outcome.document) {
        // The merge is already in the log of the computer it came from.
        takeIn(std::move(*outcome.document), "Changes from " + (from.empty() ? "other computers" : from),
               TakeIn::saveUnlogged);
    }
    if (!news.empty()) {
        std::string message = news.front();
        for (std::size_t i = 1; i < news.size(); ++i) {
            message += "; " + news[i];
        }
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        // Moving the value out above leaves the optional engaged, so this still tells whether a
        // document was taken in and undo has something to take back. An invoice number issued on
        // several computers shows the banner as an error.
        parts_.banner.show(message + ".", !outcome.report.newlyShared.empty(),
                           outcome.document ? BannerAction::undo : BannerAction::none);
    }
}

// Other computers and skipped parts are known only through the engine, so both lists stay empty
// without one. The problem may come from a failed start or from a failed log write while the
// engine runs.
SyncStatus SyncControl::status() const {
    SyncStatus status;
    status.folder = settings_.folder;
    status.self = settings_.computer;
    status.problem = problem_;
    if (engine_) {
        for (const auto& [id, seen] : engine_->folder().computersSeen()) {
            if (id != settings_.computer.id) {
                status.others.push_back(seen);
            }
        }
        for (const sync::FolderIssue& issue : engine_->folder().allIssues()) {
            status.skipped.push_back(describeSkipped(issue, engine_->folder()));
        }
    }
    return status;
}

} // namespace tallyloom
