#pragma once

#include "records/instant.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyloom {

struct FilePanelRequest {
    std::string title;
    std::vector<std::string> allowedExtensions; // e.g. {"csv", "txt"} or {"pdf"}
    std::string proposedName;                   // save panels only
};

struct TextFileRead {
    std::optional<std::string> text;
    std::string error; // a readable description when text is empty
};

// Destroying the handle cancels what it stands for.
class Cancellable {
public:
    virtual ~Cancellable() = default;
};

// What the desktop reports about the user's presence as it happens.
enum class PresenceChange { screenLocked, screenUnlocked, goingToSleep, wokeUp };

// What the application state needs from the desktop; the UI supplies the real one, tests a fake.
class Platform {
public:
    virtual ~Platform() = default;
    virtual Instant now() = 0;
    virtual std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) = 0;
    virtual std::optional<std::filesystem::path> chooseFileToOpen(const FilePanelRequest& request) = 0;
    virtual std::optional<std::filesystem::path> chooseFileToSave(const FilePanelRequest& request) = 0;
    // Fails on I/O errors and on text that is not valid UTF-8.
    virtual TextFileRead readTextFile(const std::filesystem::path& path) = 0;
    // Nothing on success, else a readable description.
    virtual std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                           std::string_view bytes) = 0;
    virtual void openWithDefaultApplication(const std::filesystem::path& path) = 0;
    virtual void revealInFileManager(const std::filesystem::path& path) = 0;

    // Seconds since the user's last input, or nothing where no source on this desktop answers.
    virtual std::optional<std::int64_t> idleSeconds() { return std::nullopt; }
    // Screen locks and sleeps as they happen. A desktop that reports none returns nothing; the
    // state then still sees a sleep as a gap between two ticks.
    virtual std::unique_ptr<Cancellable> watchPresence(std::function<void(PresenceChange, Instant)> changed) {
        static_cast<void>(changed);
        return nullptr;
    }

    // Calls `changed` soon after something in `folders` (or below them) changes, and at least every
    // 30 seconds as a safety net; on the main thread. A desktop that watches nothing returns
    // nothing, and the state then merges only when asked.
    virtual std::unique_ptr<Cancellable> watchFolders(std::vector<std::filesystem::path> folders,
                                                      std::function<void()> changed) {
        static_cast<void>(folders);
        static_cast<void>(changed);
        return nullptr;
    }

    // Whether the document is encoded and written on a worker thread, its outcome handed back
    // through postToMainThread. The default saves at once on the calling thread, which suits
    // tools and tests that read the file right after a change.
    virtual bool savesInBackground() const { return false; }
    // Runs the function on the main thread soon. Called from the worker thread.
    virtual void postToMainThread(std::function<void()> function) { function(); }
};

} // namespace tallyloom
