/*
 * Stands in for the desktop in the app state tests, so that time, presence, folder changes and
 * file panels do just what a test tells them. The app subscribes through everySecond(),
 * watchPresence() and watchFolders(), and holds the returned object for as long as it wants
 * callbacks. A test then moves the clock and sets off the callbacks with fireTick(), report() and
 * foldersChanged(), which run synchronously on the calling thread. Panels are answered from queues
 * filled beforehand, and requests, writes and opened paths are recorded for later checks.
 */
#pragma once

#include "records/instant.h"
#include "records/text.h"
#include "state/platform.h"

#include <cerrno>
#include <chrono>
#include <cstring>
#include <deque>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace tallyloom::testing {

// A platform for tests: a clock they set, a ticker they fire by hand, panels that give scripted
// answers, and real file reading and writing in which a failure can be injected.
class FakePlatform : public Platform {
public:
    // The default is 09:00 UTC on 14 March 2025. Expected dates and times in the tests are written
    // against it, so changing it breaks them.
    explicit FakePlatform(Instant start = std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} +
                                          std::chrono::hours{9})
        : clock(start) {}

    Instant clock;
    // Moves the time without firing a ticker, which to the app looks like a process that was
    // suspended.
    void advance(std::chrono::system_clock::duration by) { clock += by; }
    Instant now() override { return clock; }

    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override {
        int id = nextTicker_++;
        (*tickers_)[id] = std::move(tick);
        // Counts subscriptions over the whole test and never goes down; liveTickers() gives those
        // still held.
        ++tickersStarted;
        // The caller must keep this handle, because destroying it ends the subscription.
        return std::make_unique<Ticker>(tickers_, id);
    }
    // Moves the clock on by a second and fires every live ticker with the new time.
    void fireTick() {
        advance(std::chrono::seconds{1});
        // The callbacks are copied first, since one of them may start or cancel a ticker and so
        // change the map during the walk. A ticker cancelled by an earlier callback of the same
        // round is therefore still called that one time.
        std::vector<std::function<void(Instant)>> live;
        for (auto& entry : *tickers_) {
            live.push_back(entry.second);
        }
        for (auto& tick : live) {
            tick(clock);
        }
    }
    std::size_t liveTickers() const { return tickers_->size(); }
    int tickersStarted = 0;

    // What idleSeconds() answers (nothing: no source on this desktop), and how often it was asked.
    std::optional<std::int64_t> idle;
    int idleQueries = 0;
    // Returns the value as the test left it. It does not grow with the clock, so a test that wants
    // growing idle time has to raise it between ticks.
    std::optional<std::int64_t> idleSeconds() override {
        ++idleQueries;
        return idle;
    }
    // Screen lock and sleep, delivered to every live watcher at the fake clock's time.
    std::unique_ptr<Cancellable>
    watchPresence(std::function<void(PresenceChange, Instant)> changed) override {
        int id = nextTicker_++;
        (*presenceWatchers_)[id] = std::move(changed);
        return std::make_unique<Watcher>(presenceWatchers_, id);
    }
    // Does not move the clock. A test for a sleep reports the start, advances the time and then
    // reports the end.
    void report(PresenceChange change) {
        std::vector<std::function<void(PresenceChange, Instant)>> live;
        for (auto& entry : *presenceWatchers_) {
            live.push_back(entry.second);
        }
        for (auto& changed : live) {
            changed(change, clock);
        }
    }

    // Folder watches: the folders each live one asked for, and a way to tell them all of a change.
    std::unique_ptr<Cancellable> watchFolders(std::vector<std::filesystem::path> folders,
                                              std::function<void()> changed) override {
        int id = nextTicker_++;
        (*folderWatchers_)[id] = {std::move(folders), std::move(changed)};
        return std::make_unique<FolderWatch>(folderWatchers_, id);
    }
    // Joins the folders in the order of subscription and keeps duplicates, so a folder watched
    // twice is listed twice.
    std::vector<std::filesystem::path> watchedFolders() const {
        std::vector<std::filesystem::path> all;
        for (const auto& entry : *folderWatchers_) {
            all.insert(all.end(), entry.second.first.begin(), entry.second.first.end());
        }
        return all;
    }
    // Notifies each live watch whichever folders it asked for; the callback receives no path.
    void foldersChanged() {
        std::vector<std::function<void()>> live;
        for (auto& entry : *folderWatchers_) {
            live.push_back(entry.second.second);
        }
        for (auto& changed : live) {
            changed();
        }
    }

    // Each panel takes the next scripted answer; with none left it reports a cancel.
    std::deque<std::optional<std::filesystem::path>> openAnswers;
    // Kept apart from the open answers, so that one kind of panel cannot use up the other's
    // script. A queued nullopt scripts a cancel ahead of later answers.
    std::deque<std::optional<std::filesystem::path>> saveAnswers;
    std::vector<FilePanelRequest> openRequests;
    std::vector<FilePanelRequest> saveRequests;

    std::optional<std::filesystem::path> chooseFileToOpen(const FilePanelRequest& request) override {
        // Recorded before the answer is looked up, so a cancelled panel leaves its request here
        // too.
        openRequests.push_back(request);
        return nextAnswer(openAnswers);
    }
    std::optional<std::filesystem::path> chooseFileToSave(const FilePanelRequest& request) override {
        saveRequests.push_back(request);
        return nextAnswer(saveAnswers);
    }

    // When set, reads and writes fail with this description without touching the disk.
    std::optional<std::string> readFailure;
    std::optional<std::string> writeFailure;
    int writes = 0;

    // Gives either the text with an empty problem or no text with a description of the problem.
    TextFileRead readTextFile(const std::filesystem::path& path) override {
        if (readFailure) {
            return {std::nullopt, *readFailure};
        }
        std::ifstream in(path, std::ios::binary);
        if (!in) {
            return {std::nullopt, "The file “" + path.filename().string() +
                                      "” couldn’t be opened: " + std::strerror(errno) + "."};
        }
        std::ostringstream bytes;
        // Nothing is copied from an empty file, which sets the fail bit of the string stream, but
        // str() still returns an empty string, so the file reads as empty text.
        bytes << in.rdbuf();
        std::string text = bytes.str();
        // The name before "::" is looked up among namespaces and types, so the local variable text
        // does not get in the way of the namespace text.
        if (!text::isValidUtf8(text)) {
            return {std::nullopt, "The file “" + path.filename().string() + "” is not valid UTF-8 text."};
        }
        return {std::move(text), {}};
    }

    // Writes a neighbouring file first and renames it over the target, so the target keeps its old
    // content until the new bytes are complete. Returns nullopt on success.
    std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes) override {
        // Counted before the failure check, so the number covers failed attempts as well.
        ++writes;
        if (writeFailure) {
            return writeFailure;
        }
        std::filesystem::path temporary = path;
        // += extends the file name, giving "invoice.xml.partial" in the same folder; /= would have
        // made it a path below the target. Staying in one folder keeps the rename within one file
        // system.
        temporary += ".partial";
        {
            // The surrounding block ends the stream's life, and so closes the file, before the
            // rename.
            std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
            if (!out) {
                return std::string("Could not create ") + temporary.string() + ": " + std::strerror(errno);
            }
            out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
            // Bytes may still sit in the stream's buffer after write(), so a full disk can first
            // show up here.
            if (!out.flush()) {
                return std::string("Could not write ") + temporary.string();
            }
        }
        std::error_code error;
        std::filesystem::rename(temporary, path, error);
        if (error) {
            std::filesystem::remove(temporary, error);
            return "Could not replace " + path.string() + ": " + error.message();
        }
        return std::nullopt;
    }

    // Paths are just noted; no application or file manager is launched by a test.
    std::vector<std::filesystem::path> opened;
    std::vector<std::filesystem::path> revealed;
    void openWithDefaultApplication(const std::filesystem::path& path) override { opened.push_back(path); }
    void revealInFileManager(const std::filesystem::path& path) override { revealed.push_back(path); }

private:
    using Tickers = std::map<int, std::function<void(Instant)>>;
    using PresenceWatchers = std::map<int, std::function<void(PresenceChange, Instant)>>;
    using FolderWatchers =
        std::map<int, std::pair<std::vector<std::filesystem::path>, std::function<void()>>>;

    // Removes its callback from the registry when destroyed, as a cancelled subscription would.
    template <typename Registry> class Registration : public Cancellable {
    public:
        // Holds the registry weakly, so a subscription that outlives the platform finds nothing to
        // lock and its destructor does nothing.
        Registration(std::weak_ptr<Registry> registry, int id)
            : registry_(std::move(registry))
            , id_(id) {}
        ~Registration() override {
            if (auto registry = registry_.lock()) {
                registry->erase(id_);
            }
        }

    private:
        std::weak_ptr<Registry> registry_;
        int id_;
    };
    using Ticker = Registration<Tickers>;
    using Watcher = Registration<PresenceWatchers>;
    using FolderWatch = Registration<FolderWatchers>;

    static std::optional<std::filesystem::path>
    nextAnswer(std::deque<std::optional<std::filesystem::path>>& queue) {
        if (queue.empty()) {
            return std::nullopt;
        }
        // Copied before pop_front(), which destroys the element that front() refers to.
        std::optional<std::filesystem::path> answer = queue.front();
        queue.pop_front();
        return answer;
    }

    // The platform is the lasting owner of the registries. They are shared pointers so that the
    // handles can hold weak ones.
    std::shared_ptr<Tickers> tickers_ = std::make_shared<Tickers>();
    std::shared_ptr<PresenceWatchers> presenceWatchers_ = std::make_shared<PresenceWatchers>();
    std::shared_ptr<FolderWatchers> folderWatchers_ = std::make_shared<FolderWatchers>();
    // One counter serves the three registries; ids have to be unique within each map, and there
    // they also keep the order of subscription.
    int nextTicker_ = 1;
};

} // namespace tallyloom::testing
