#include "state/sync_control.h"

#include "state/state_parts.h"

#include <chrono>
#include <utility>

namespace tallyloom {
namespace {

std::string counted(std::size_t count, const char* one, const char* many) {
    return std::to_string(count) + " " + (count == 1 ? one : many);
}

} // namespace

SyncControl::SyncControl(StateParts& parts)
    : parts_(parts)
    , dataFolder_(parts.document.store().directoryURL()) {
    if (std::optional<sync::SyncSettings> loaded = sync::SyncSettings::load(dataFolder_)) {
        settings_ = std::move(*loaded);
    } else {
        settings_.computer = sync::ComputerIdentity::makeNew();
    }
}

void SyncControl::resume() {
    if (!settings_.folder || engine_) {
        return;
    }
    ChangeHub::Batch batch(parts_.changes);
    if (std::optional<std::string> problem = startEngine(false)) {
        parts_.banner.show("Could not sync through " + settings_.folder->string() + ": " + *problem + ".",
                           true);
    }
}

SyncControl::~SyncControl() = default;

std::int64_t SyncControl::nowMillis() const {
    using namespace std::chrono;
    return duration_cast<milliseconds>(parts_.platform.now().time_since_epoch()).count();
}

std::optional<std::string> SyncControl::startEngine(bool announce) {
    auto engine = std::make_unique<sync::SyncEngine>(*settings_.folder, settings_.computer);
    sync::SyncEngine::Outcome outcome = engine->start(parts_.document.db(), nowMillis());
    if (outcome.error) {
        problem_ = outcome.error;
        parts_.changes.changed(Change::sync);
        return outcome.error;
    }
    problem_.reset();
    engine_ = std::move(engine);
    logged_ = parts_.document.db();
    watch();
    if (!outcome.document && announce) {
        parts_.banner.show("Syncing through " + settings_.folder->string() + ".", false);
    }
    applyOutcome(std::move(outcome));
    parts_.changes.changed(Change::sync);
    return std::nullopt;
}

void SyncControl::watch() {
    watcher_.reset();
    if (!engine_) {
        return;
    }
    watcher_ = parts_.platform.watchFolders({engine_->folder().chosenFolder() / sync::SyncFolder::kAppFolder},
                                            [this] { scan(); });
}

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
    auto [dataEnd, targetEnd] = std::mismatch(data.begin(), data.end(), target.begin(), target.end());
    if (dataEnd == data.end()) {
        return "the folder is the data folder or inside it; choose a folder of its own";
    }
    if (computerName && computerName->empty()) {
        return "the computer's name is empty";
    }
    if (std::optional<SaveError> snapshotError = parts_.document.writeSnapshot(SnapshotKind::beforeSync)) {
        return "the copy of the data before syncing could not be kept: " + snapshotError->describe();
    }
    sync::SyncSettings previous = settings_;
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
        static_cast<void>(settings_.save(dataFolder_));
        problem_.reset();
        watch();
        return problem;
    }
    return std::nullopt;
}

std::optional<std::string> SyncControl::disable() {
    ChangeHub::Batch batch(parts_.changes);
    if (!settings_.folder) {
        return std::nullopt;
    }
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

std::optional<std::string> SyncControl::rename(std::string name) {
    ChangeHub::Batch batch(parts_.changes);
    if (name.empty()) {
        return "the computer's name is empty";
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
    if (!engine_ || applying_) {
        return;
    }
    std::optional<std::string> problem = engine_->recordLocalChange(logged_, db, nowMillis());
    logged_ = db;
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
    applyOutcome(engine_->scan(parts_.document.db()));
}

std::string SyncControl::nameOf(const Uuid& computer) const {
    const auto& seen = engine_->folder().computersSeen();
    auto found = seen.find(computer);
    if (found == seen.end() || found->second.name.empty()) {
        return "another computer";
    }
    return found->second.name;
}

void SyncControl::applyOutcome(sync::SyncEngine::Outcome outcome) {
    std::vector<std::string> news;
    std::string from;
    for (const auto& [computer, count] : outcome.report.changedBy) {
        if (!count.any()) {
            continue;
        }
        const std::string name = nameOf(computer);
        from = from.empty() ? name : "other computers";
        if (count.entries > 0) {
            news.push_back(counted(count.entries, "entry", "entries") + " from " + name);
        } else {
            news.push_back("changes from " + name);
        }
    }
    for (const auto& displaced : outcome.report.newlyDisplaced) {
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
    if (outcome.report.newIssues.size() + outcome.report.changedBy.size() > 0) {
        parts_.changes.changed(Change::sync);
    }
    if (outcome.document) {
        Document& document = parts_.document;
        const bool timerChanged = !(outcome.document->activeTimer == document.db().activeTimer);
        UndoStep step(UndoAction::syncMerge, "Changes from " + (from.empty() ? "other computers" : from));
        step.otherDocument = std::make_shared<AppDatabase>(document.replace(std::move(*outcome.document)));
        parts_.invoice.forgetAllEntries();
        parts_.timer.timerReplaced(timerChanged, false);
        parts_.timer.followDocument();
        // The merge is already in the log of the computer it came from.
        logged_ = document.db();
        applying_ = true;
        document.save();
        applying_ = false;
        parts_.history.record(std::move(step));
        parts_.changes.changed(Change::sync);
    }
    if (!news.empty()) {
        std::string message = news.front();
        for (std::size_t i = 1; i < news.size(); ++i) {
            message += "; " + news[i];
        }
        message[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(message[0])));
        parts_.banner.show(message + ".", !outcome.report.newlyShared.empty(),
                           outcome.document ? BannerAction::undo : BannerAction::none);
    }
}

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
            status.skipped.push_back(issue.file + " of " + nameOf(issue.computer) + ", line " +
                                     std::to_string(issue.issue.line) + ": " +
                                     sync::ChangeLog::describe(issue.issue.kind));
        }
    }
    return status;
}

} // namespace tallyloom
