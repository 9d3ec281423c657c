#pragma once

// Simulated computers for the merge tests: each has its own document, its own copy of the sync
// folder and its own clock; a test plays the sync engine by copying files between the copies.
#include "database/app_database.h"
#include "database/database_codec.h"
#include "support/test_support.h"
#include "sync/sync_engine.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace tallyloom::testing {

inline Instant at(std::int64_t millis) {
    return Instant(std::chrono::milliseconds(millis));
}

// 2026-12-20 12:00 UTC.
inline constexpr std::int64_t kNoon = 1'798'459'200'000;

inline TimeEntry makeEntry(std::string client, std::int64_t seconds, std::int64_t createdMillis) {
    return TimeEntry(Uuid::random(), "2026-12-20", std::move(client), "Website", "", "Design", "", seconds,
                     100, "USD", true, false, std::nullopt, "manual", wholeSeconds(at(createdMillis)));
}

class Computer {
public:
    Computer(const std::filesystem::path& base, std::string name, AppDatabase start = AppDatabase::fresh())
        : doc(std::move(start))
        , folder_(base / name)
        , identity_{Uuid::random(), name} {
        std::filesystem::create_directories(folder_);
        engine_ = std::make_unique<sync::SyncEngine>(folder_, identity_);
    }

    // Turns syncing on; true when the merged document changed.
    sync::SyncEngine::Outcome join() {
        auto outcome = engine_->start(doc, now);
        if (outcome.document) {
            doc = *outcome.document;
        }
        return outcome;
    }

    // A change the user makes here.
    void change(const std::function<void(AppDatabase&)>& edit) {
        AppDatabase before = doc;
        edit(doc);
        const auto problem = engine_->recordLocalChange(before, doc, now);
        ASSERT_FALSE(problem) << *problem;
        now += 1000;
    }

    sync::SyncEngine::Outcome receive() {
        auto outcome = engine_->scan(doc);
        if (outcome.document) {
            doc = *outcome.document;
        }
        return outcome;
    }

    // What the sync engine would hand over: this computer's own files, into `to`'s copy.
    void sendTo(const Computer& to, std::string_view file) const {
        const auto from = engine_->folder().ownFolder() / file;
        const auto dir = to.folder_ / "Tallyloom" / identity_.id.toString();
        std::filesystem::create_directories(dir);
        if (!std::filesystem::exists(from)) {
            return;
        }
        // Delivered whole under a temporary name, then renamed, as the engines do.
        const auto temp = dir / (".syncthing." + std::string(file) + ".tmp");
        std::filesystem::copy_file(from, temp, std::filesystem::copy_options::overwrite_existing);
        std::filesystem::rename(temp, dir / file);
    }
    void sendAllTo(const Computer& to) const {
        sendTo(to, sync::SyncFolder::kSnapshotFile);
        sendTo(to, sync::SyncFolder::kChangesFile);
    }

    // The document every computer should reach, in its written form.
    std::string mergedText() const {
        return DatabaseCodec::encode(engine_->records().document(doc)).value_or("unencodable");
    }

    const Uuid& id() const { return identity_.id; }
    sync::SyncEngine& engine() { return *engine_; }
    const std::filesystem::path& folder() const { return folder_; }

    std::int64_t now = kNoon;
    AppDatabase doc;

private:
    std::filesystem::path folder_;
    sync::ComputerIdentity identity_;
    std::unique_ptr<sync::SyncEngine> engine_;
};

inline const TimeEntry* findEntry(const AppDatabase& db, const Uuid& id) {
    for (const auto& e : db.entries) {
        if (e.id == id) {
            return &e;
        }
    }
    return nullptr;
}

} // namespace tallyloom::testing
