#pragma once

#include "database/app_database.h"
#include "database/local_database_store.h"
#include "state/platform.h"

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace tallyloom {

// Writes versions of the document one at a time, off the main thread when the platform says so.
//
// save() hands over a copy of the document (cheap: the entries are shared, see EntryList) with
// its version number. While a write runs, later versions wait, and only the latest of them is
// written next: changes made during a save coalesce into one more save. Each finished write is
// reported on the main thread with the version it held; a report for version v stands for every
// version up to v.
class BackgroundSaver {
public:
    using Write = std::function<SaveResult(const AppDatabase&)>;
    using Finished = std::function<void(std::uint64_t version, const SaveResult& result)>;

    BackgroundSaver(Platform& platform, Write write, Finished finished);
    // Waits for the write that runs and writes the one that waits; reports nothing more.
    ~BackgroundSaver();
    BackgroundSaver(const BackgroundSaver&) = delete;
    BackgroundSaver& operator=(const BackgroundSaver&) = delete;

    void save(AppDatabase snapshot, std::uint64_t version);
    // Blocks until nothing runs or waits, then reports what finished. For quitting, and for the
    // few operations that must read or write the data folder beside the saver.
    void waitUntilIdle();
    bool threaded() const { return threaded_; }

private:
    struct Job {
        AppDatabase document;
        std::uint64_t version = 0;
    };
    struct Outcome {
        std::uint64_t version = 0;
        SaveResult result;
    };
    void work();
    void deliver();

    Platform& platform_;
    Write write_;
    Finished finished_;
    const bool threaded_;

    std::mutex mutex_;
    std::condition_variable wake_; // a job waits, or the saver stops
    std::condition_variable idle_; // a write finished
    std::optional<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::vector<Outcome> outcomes_; // finished writes not yet reported
    std::thread worker_;
    // What the reports posted to the main thread hold on to, so that a late one finds the saver
    // gone instead of touching it.
    std::shared_ptr<BackgroundSaver*> self_;
};

} // namespace tallyloom
