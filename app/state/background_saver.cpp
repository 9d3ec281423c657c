/*
 * Passes documents one at a time to a worker thread, which the first threaded save() starts, and
 * brings the results back to the main thread. A job moves from waiting_ to the worker, its result
 * goes into outcomes_, and a posted call to deliver() hands it to finished_. mutex_ is released
 * while write_ runs, so save() need not wait for a slow write. On a platform without background
 * saves, save() writes and reports before it returns.
 */
#include "state/background_saver.h"

#include <utility>

namespace tallyloom {

BackgroundSaver::BackgroundSaver(Platform& platform, Write write, Finished finished)
    : platform_(platform)
    , write_(std::move(write))
    , finished_(std::move(finished))
    , threaded_(platform.savesInBackground())
    , self_(std::make_shared<BackgroundSaver*>(this)) {}

BackgroundSaver::~BackgroundSaver() {
    self_.reset();
    if (!worker_.joinable()) {
        return;
    }
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    worker_.join();
}

void BackgroundSaver::save(AppDatabase snapshot, std::uint64_t version) {
    if (!threaded_) {
        const SaveResult result = write_(snapshot);
        finished_(version, result);
        return;
    }
    {
        std::lock_guard lock(mutex_);
        // Replaces a job the worker has not taken yet: with 5 being written and 6 waiting, a save
        // of 7 drops 6.
        waiting_ = Job{std::move(snapshot), version};
        if (!worker_.joinable()) {
            worker_ = std::thread([this] { work(); });
        }
    }
    wake_.notify_one();
}

void BackgroundSaver::work() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return waiting_.has_value() || stopping_; });
        if (!waiting_) {
            return; // stopping, nothing left to write
        }
        Job job = std::move(*waiting_);
        waiting_.reset();
        // Set under the same lock that empties waiting_, so waitUntilIdle() cannot mistake a job
        // in hand for idleness.
        writing_ = true;
        lock.unlock();
        SaveResult result = write_(job.document);
        // The snapshot's entries are let go here, before the main thread hears of the outcome.
        job.document = AppDatabase();
        lock.lock();
        writing_ = false;
        outcomes_.push_back(Outcome{job.version, std::move(result)});
        idle_.notify_all();
        if (stopping_ && !waiting_) {
            return;
        }
        std::weak_ptr<BackgroundSaver*> weak = self_;
        lock.unlock();
        platform_.postToMainThread([weak] {
            if (auto self = weak.lock()) {
                (*self)->deliver();
            }
        });
        lock.lock();
    }
}

void BackgroundSaver::deliver() {
    std::vector<Outcome> outcomes;
    {
        std::lock_guard lock(mutex_);
        // Swapped out so that finished_ runs without the lock and may call save() itself.
        outcomes.swap(outcomes_);
    }
    for (const Outcome& outcome : outcomes) {
        finished_(outcome.version, outcome.result);
    }
}

void BackgroundSaver::waitUntilIdle() {
    if (!threaded_) {
        return;
    }
    {
        std::unique_lock lock(mutex_);
        idle_.wait(lock, [this] { return !waiting_ && !writing_; });
    }
    deliver();
}

} // namespace tallyloom
