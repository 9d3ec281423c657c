/*
 * Checks saving on a worker thread: changes merge while a write is under way, success is told only
 * once it has landed, and a failed save is kept and tried again. Three parties take part: the
 * state on the test's own thread, the worker, which the fake disk can hold at a gate, and the
 * worker's reports, which queue in the fake platform. Most tests close the gate, make changes,
 * open it, and then run the queued reports or call finishSaving before they compare the file with
 * memory.
 */
#include "app/state/state_fixture.h"

#include "database/file_operations.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

namespace tallyloom::testing {
namespace {

// The fake platform, saving on a real worker thread; what the worker posts waits in a queue that
// the test runs by hand, as the event loop would.
class ThreadedPlatform : public FakePlatform {
public:
    bool savesInBackground() const override { return true; }
    void postToMainThread(std::function<void()> function) override {
        std::lock_guard lock(mutex_);
        posted_.push_back(std::move(function));
        arrived_.notify_all();
    }
    // Runs what was posted until `count` reports ran, waiting for them to arrive.
    void runPosted(std::size_t count = 1) {
        for (std::size_t i = 0; i < count; ++i) {
            std::function<void()> next;
            {
                std::unique_lock lock(mutex_);
                // There is no timeout here: asking for more reports than the worker posts blocks
                // the test for good.
                arrived_.wait(lock, [&] { return !posted_.empty(); });
                next = std::move(posted_.front());
                posted_.pop_front();
            }
            // Runs with the mutex released, so a report that posts another function does not lock
            // it twice.
            next();
        }
    }

private:
    std::mutex mutex_;
    std::condition_variable arrived_;
    std::deque<std::function<void()>> posted_;
};

// Real file calls, with the rename of database.json into place held at a gate (so a test can
// change things while a save runs) and writes that can fail as on a full disk.
class GatedDisk : public PosixFileOperations {
public:
    std::atomic<bool> full = false;
    std::atomic<int> renames = 0;

    void hold() {
        std::lock_guard lock(mutex_);
        open_ = false;
    }
    void release() {
        {
            std::lock_guard lock(mutex_);
            open_ = true;
        }
        changed_.notify_all();
    }
    // Blocks until a save waits at the gate.
    void awaitWaiting() {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return waiting_ > 0; });
    }

    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        if (full) {
            errno = ENOSPC;
            return -1;
        }
        return PosixFileOperations::write(fd, buffer, size);
    }
    int rename(const std::filesystem::path& from, const std::filesystem::path& to) override {
        // A rename to another name passes without touching the gate or the count, so `renames`
        // counts finished waits for the document itself.
        if (to.filename() == "database.json") {
            std::unique_lock lock(mutex_);
            ++waiting_;
            changed_.notify_all();
            changed_.wait(lock, [&] { return open_; });
            --waiting_;
            ++renames;
        }
        return PosixFileOperations::rename(from, to);
    }

private:
    std::mutex mutex_;
    // Shared by awaitWaiting, which waits for a save to arrive, and the held rename, which waits
    // for the gate; hence notify_all, with each waiter checking its own condition.
    std::condition_variable changed_;
    bool open_ = true;
    int waiting_ = 0;
};

EntryForm acmeHour() {
    EntryForm form;
    form.client = "Acme";
    return form;
}

class BackgroundSavingTest : public StateTest {
protected:
    ThreadedPlatform threaded;
    std::shared_ptr<GatedDisk> disk = std::make_shared<GatedDisk>();

    TallyloomAppState& startThreaded() {
        state = std::make_unique<TallyloomAppState>(LocalDatabaseStore(dbPath(), disk), threaded);
        return *state;
    }
    // The gate opens first, because destroying the state writes what still waits and would hang on
    // a closed gate. The reset cannot be left to the base fixture either: `threaded` is destroyed
    // before the base's members, and the state would outlive its platform.
    void TearDown() override {
        disk->release();
        state.reset();
    }
};

TEST_F(BackgroundSavingTest, ChangesMadeDuringASaveCoalesceIntoOneMoreThatWritesTheLatest) {
    TallyloomAppState& s = startThreaded();
    disk->hold();
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "First"; });
    // Makes sure the save of "First" is already under way; otherwise the later names could merge
    // into it and one rename would do.
    disk->awaitWaiting();
    // The window is free while the disk is busy: these changes wait and merge.
    for (const char* name : {"Second", "Third", "Fourth"}) {
        s.changeDatabase([name](AppDatabase& db) { db.profile.businessName = name; });
    }
    EXPECT_EQ(s.db().profile.businessName, "Fourth");
    disk->release();
    s.finishSaving();
    // One rename for "First" and one for the three merged changes, which writes "Fourth".
    EXPECT_EQ(disk->renames.load(), 2);
    EXPECT_EQ(saved(), s.db());
    EXPECT_FALSE(s.lastSaveFailed());
}

TEST_F(BackgroundSavingTest, SuccessIsToldOnlyOnceTheWriteIsDurable) {
    TallyloomAppState& s = startThreaded();
    s.setDraftClient("Acme");
    s.startTimer();
    // Gets the saves of the draft and the timer out of the way, so that the gate holds only what
    // stopping the timer writes.
    s.finishSaving();
    disk->hold();
    bool acknowledged = false;
    s.stopAndSaveTimer();
    s.afterSave([&](const std::optional<std::string>& error) { acknowledged = !error; });
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_FALSE(acknowledged);

    disk->release();
    // Stop & save writes twice (the form, then the entry); the second write acknowledges.
    for (int reports = 0; !acknowledged && reports < 4; ++reports) {
        threaded.runPosted();
    }
    EXPECT_TRUE(acknowledged);
    EXPECT_EQ(s.statusBanner(), "Saved 0.02 hrs to Acme / General.");
    EXPECT_EQ(saved().entries.size(), 1u);
}

TEST_F(BackgroundSavingTest, AFailedSaveOnTheWorkerIsToldKeptAndRetried) {
    TallyloomAppState& s = startThreaded();
    const std::string failure = std::string("Could not save your changes: ") + std::strerror(ENOSPC) +
                                ". They are kept and saved again with your next change.";
    // Set before the change, since the worker may start writing as soon as the entry is added.
    disk->full = true;
    std::optional<std::string> told;
    s.addEntry(acmeHour());
    s.afterSave([&](const std::optional<std::string>& error) { told = error; });
    threaded.runPosted();
    EXPECT_EQ(s.statusBanner(), failure);
    EXPECT_TRUE(s.isBannerError());
    EXPECT_TRUE(s.lastSaveFailed());
    ASSERT_TRUE(told.has_value());
    EXPECT_EQ(saved().entries.size(), 0u);

    disk->full = false;
    // Nothing retries by itself: this unrelated change triggers the save, and the file must then
    // hold the entry added earlier as well as the new address.
    s.changeDatabase([](AppDatabase& db) { db.profile.email = "a@loom.example"; });
    threaded.runPosted();
    EXPECT_FALSE(s.lastSaveFailed());
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_EQ(saved(), s.db());
}

TEST_F(BackgroundSavingTest, UndoBeforeTheSaveLandsDropsTheReportOfWhatItTookBack) {
    TallyloomAppState& s = startThreaded();
    disk->hold();
    s.addEntry(acmeHour());
    // The entry's success message is still pending while the gate is closed, and undoing the entry
    // must drop it rather than announce it later.
    s.undo();
    disk->release();
    s.finishSaving();
    EXPECT_EQ(s.statusBanner(), std::nullopt);
    EXPECT_TRUE(saved().entries.empty());
}

TEST_F(BackgroundSavingTest, ClosingTheStateWritesWhatWaits) {
    TallyloomAppState& s = startThreaded();
    disk->hold();
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "First"; });
    disk->awaitWaiting();
    s.changeDatabase([](AppDatabase& db) { db.profile.businessName = "Last"; });
    // Must come before the reset, which waits for the worker.
    disk->release();
    state.reset();
    EXPECT_EQ(saved().profile.businessName, "Last");
}

} // namespace
} // namespace tallyloom::testing
