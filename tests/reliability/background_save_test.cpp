// The state's background saver under kills and failing disks: a SIGKILL loses at most changes
// whose save was not yet acknowledged, and a save that fails on the worker thread is told and
// leaves the last written document in place.
#include "failing_file_operations.h"

#include "database/local_database_store.h"
#include "state/tallyloom_app_state.h"
#include "support/test_support.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <csignal>
#include <deque>
#include <mutex>
#include <random>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

using namespace tallyloom;
namespace fs = std::filesystem;
namespace support = tallyloom::testing;

namespace {

// Saves on a worker thread; the reports it posts are run by pump(), as an event loop would.
class WorkerPlatform : public Platform {
public:
    Instant now() override { return std::chrono::system_clock::now(); }
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)>) override { return nullptr; }
    std::optional<fs::path> chooseFileToOpen(const FilePanelRequest&) override { return std::nullopt; }
    std::optional<fs::path> chooseFileToSave(const FilePanelRequest&) override { return std::nullopt; }
    TextFileRead readTextFile(const fs::path&) override { return {std::nullopt, "unused"}; }
    std::optional<std::string> writeFileAtomically(const fs::path&, std::string_view) override {
        return "unused";
    }
    void openWithDefaultApplication(const fs::path&) override {}
    void revealInFileManager(const fs::path&) override {}

    bool savesInBackground() const override { return true; }
    void postToMainThread(std::function<void()> function) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(function));
    }
    void pump() {
        for (;;) {
            std::function<void()> next;
            {
                std::lock_guard lock(mutex_);
                if (posted_.empty()) {
                    return;
                }
                next = std::move(posted_.front());
                posted_.pop_front();
            }
            next();
        }
    }

private:
    std::mutex mutex_;
    std::deque<std::function<void()>> posted_;
};

// Change k gives the document k entries and the business name "Studio k".
void makeChange(TallyloomAppState& state, int k) {
    state.changeDatabase([k](AppDatabase& db) {
        db.profile.businessName = "Studio " + std::to_string(k);
        db.entries.emplace_back(Uuid::random(), "2024-01-01", "Client " + std::to_string(k % 7), "Project",
                                "", "Task", std::string(static_cast<std::size_t>(200 + k % 300), 'n'), 3600,
                                95.5, "USD", true, false, std::nullopt, "manual",
                                std::chrono::system_clock::now());
    });
}

// Changes as fast as it can, far faster than the saves, so that most coalesce; each change whose
// save is acknowledged is written to `acknowledged` as one line.
[[noreturn]] void changeForever(const fs::path& file, int acknowledged) {
    WorkerPlatform platform;
    TallyloomAppState state{LocalDatabaseStore(file), platform};
    for (int k = static_cast<int>(state.db().entries.size()) + 1;; ++k) {
        makeChange(state, k);
        state.afterSave([k, acknowledged](const std::optional<std::string>& error) {
            if (error) {
                _exit(3);
            }
            const std::string line = std::to_string(k) + "\n";
            if (::write(acknowledged, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
                _exit(4);
            }
        });
        platform.pump();
    }
}

int lastNumberIn(const std::string& lines) {
    int last = 0;
    std::size_t start = 0;
    while (start < lines.size()) {
        const std::size_t end = lines.find('\n', start);
        if (end == std::string::npos) {
            break; // a line cut short by the kill was never acknowledged whole
        }
        last = std::stoi(lines.substr(start, end - start));
        start = end + 1;
    }
    return last;
}

} // namespace

TEST(BackgroundSave, KilledWhileSavesCoalesceKeepsEveryAcknowledgedChange) {
    constexpr int kKills = 40;
    support::TempDir dir;
    const fs::path file = dir / "database.json";
    std::mt19937 random(20261220);
    std::uniform_int_distribution<int> delayMicros(2000, 60000);
    int acknowledgedSoFar = 0;
    for (int round = 0; round < kKills; ++round) {
        int pipeEnds[2];
        ASSERT_EQ(pipe(pipeEnds), 0);
        pid_t child = fork();
        ASSERT_NE(child, -1);
        if (child == 0) {
            close(pipeEnds[0]);
            changeForever(file, pipeEnds[1]);
        }
        close(pipeEnds[1]);
        usleep(static_cast<useconds_t>(delayMicros(random)));
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the changing child stopped by itself, status " << status;
        std::string lines;
        char buffer[4096];
        for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) {
            lines.append(buffer, static_cast<std::size_t>(got));
        }
        close(pipeEnds[0]);
        acknowledgedSoFar = std::max(acknowledgedSoFar, lastNumberIn(lines));

        SCOPED_TRACE("round " + std::to_string(round));
        const AppDatabase db = LocalDatabaseStore(file).load();
        // A whole document that one of the changes made...
        EXPECT_EQ(db.profile.businessName, db.entries.empty()
                                               ? AppDatabase::fresh().profile.businessName
                                               : "Studio " + std::to_string(db.entries.size()));
        // ...holding at least every change that was acknowledged.
        EXPECT_GE(static_cast<int>(db.entries.size()), acknowledgedSoFar);
    }
    EXPECT_GT(acknowledgedSoFar, kKills) << "too few saves finished to tell anything";
}

TEST(BackgroundSave, EachFailingCallOfASaveOnTheWorkerIsToldAndTheNextChangeSavesAll) {
    // A clean run first: how many calls the first save takes, and how many the second.
    std::uint64_t callsBefore = 0;
    std::uint64_t callsOfASave = 0;
    {
        support::TempDir dir;
        auto counting = std::make_shared<support::FailingFileOperations>();
        WorkerPlatform platform;
        TallyloomAppState state{LocalDatabaseStore(dir / "database.json", counting), platform};
        makeChange(state, 1);
        state.finishSaving();
        callsBefore = counting->calls();
        makeChange(state, 2);
        state.finishSaving();
        callsOfASave = counting->calls() - callsBefore;
        ASSERT_GT(callsOfASave, 5u) << counting->describe();
    }
    for (std::uint64_t n = 1; n <= callsOfASave; ++n) {
        support::TempDir dir;
        const fs::path file = dir / "database.json";
        auto files = std::make_shared<support::FailingFileOperations>(
            support::FailingFileOperations::Mode::once, callsBefore + n, ENOSPC);
        WorkerPlatform platform;
        TallyloomAppState state{LocalDatabaseStore(file, files), platform};
        makeChange(state, 1);
        state.finishSaving();
        makeChange(state, 2);
        state.finishSaving();
        SCOPED_TRACE("call " + std::to_string(n) + " failing: " + files->describe());
        ASSERT_GT(files->failures(), 0u);
        const AppDatabase onDisk = LocalDatabaseStore(file).load();
        if (state.lastSaveFailed()) {
            EXPECT_TRUE(state.statusBanner()->starts_with("Could not save your changes: "));
            EXPECT_TRUE(state.isBannerError());
            EXPECT_TRUE(onDisk.entries.size() == 1u || onDisk.entries.size() == 2u);
        } else {
            EXPECT_EQ(onDisk.profile.businessName, "Studio 2");
            EXPECT_EQ(onDisk.entries.size(), 2u);
        }
        makeChange(state, 3);
        state.finishSaving();
        EXPECT_FALSE(state.lastSaveFailed());
        const AppDatabase retried = LocalDatabaseStore(file).load();
        EXPECT_EQ(retried.profile.businessName, "Studio 3");
        EXPECT_EQ(retried.entries.size(), 3u);
    }
}
