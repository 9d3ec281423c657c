#pragma once

#include "database/local_database_store.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

class ChangeHub;
class Document;

// What the banner offers beside its message: a button the UI shows, and the operation it calls.
enum class BannerAction {
    none,
    undo, // "Undo": calls undo(); set by the changes that are easy to regret (delete, discard, import)
};

// The message line of the workspace: what the last operation did or why it failed, and the
// standing warnings of the saver (a failed save, a daily snapshot that could not be written).
class Banner {
public:
    explicit Banner(ChangeHub& changes)
        : changes_(changes) {}

    const std::optional<std::string>& message() const { return message_; }
    bool isError() const { return isError_; }
    // Set together with the message; every new message and dismissing clear it.
    BannerAction action() const { return action_; }
    // Every warning behind the message (an import's, whose message names only the first); empty
    // for other messages. Goes with the message, like the action.
    const std::vector<std::string>& warnings() const { return warnings_; }

    // The message alone; its action goes with the old one.
    void setMessage(std::optional<std::string> message);
    void setIsError(bool isError);
    // A new message with its flag and action. While a failed save stands, reports of success are
    // held back, so that nothing reads "Saved" while the disk holds an older document; a warning
    // about today's snapshot is carried along by the next message instead of being hidden.
    void show(std::string message, bool isError, BannerAction action = BannerAction::none,
              std::vector<std::string> warnings = {});
    // Clears the message and its action; the error flag stays.
    void dismiss() { setMessage(std::nullopt); }
    // show() once every change made so far is on disk. A report of success is dropped when the
    // save fails (the failure is the banner then); an error is shown either way. With an unsaved
    // text, a failed save shows that text followed by the failure instead, so that nothing reads as
    // done while the disk holds the older document.
    void showAfterSave(Document& document, std::string message, bool isError,
                       BannerAction action = BannerAction::none, std::string unsaved = {},
                       std::vector<std::string> warnings = {});
    // Drops the reports still waiting for their save: the change they tell of was taken back.
    void retractWaiting() { retracted_ = requested_; }

    // The saver's outcomes.
    void saveFailed(const SaveError& error);
    void saveSucceeded(const SaveResult& result);
    // True while the latest save failed and none has succeeded since.
    bool saveFailureStands() const { return saveFailure_.has_value(); }

private:
    ChangeHub& changes_;
    std::optional<std::string> message_;
    bool isError_ = false;
    BannerAction action_ = BannerAction::none;
    std::vector<std::string> warnings_;
    // The message of the failed save that still stands.
    std::optional<std::string> saveFailure_;
    // The warning of a daily snapshot that could not be written, while it is the banner. Told
    // once until a snapshot succeeds.
    std::optional<std::string> snapshotWarning_;
    bool snapshotFailureTold_ = false;
    std::uint64_t requested_ = 0; // showAfterSave calls so far
    std::uint64_t retracted_ = 0; // ... of which none may show any more
};

} // namespace tallyloom
