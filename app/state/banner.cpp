/*
 * Decides which of several competing texts the workspace shows. Operations report through show()
 * or, when the text depends on the disk, through showAfterSave(), whose callback the document runs
 * once the save is settled. The saver's outcomes set saveFailure_ and snapshotWarning_, which
 * show() consults before it replaces the message.
 */
#include "state/banner.h"

#include "state/document.h"
#include "state/state_changes.h"

namespace tallyloom {

void Banner::setMessage(std::optional<std::string> message) {
    message_ = std::move(message);
    // An action, and the warnings behind a message, belong to the message they came with.
    action_ = BannerAction::none;
    warnings_.clear();
    changes_.changed(Change::banner);
}

void Banner::setIsError(bool isError) {
    isError_ = isError;
    changes_.changed(Change::banner);
}

void Banner::show(std::string message, bool isError, BannerAction action, std::vector<std::string> warnings) {
    if (saveFailure_ && !isError) {
        return;
    }
    // Only a warning that is still the message is carried along: "Done" becomes "Done. " plus the
    // warning, and the result counts as an error.
    if (snapshotWarning_ && message_ == snapshotWarning_) {
        message += (message.ends_with('.') ? " " : ". ") + *snapshotWarning_;
        isError = true;
    }
    snapshotWarning_.reset();
    message_ = std::move(message);
    isError_ = isError;
    action_ = action;
    warnings_ = std::move(warnings);
    changes_.changed(Change::banner);
}

void Banner::showAfterSave(Document& document, std::string message, bool isError, BannerAction action,
                           std::string unsaved, std::vector<std::string> warnings) {
    const std::uint64_t request = ++requested_;
    document.afterSave([this, request, message = std::move(message), isError, action,
                        unsaved = std::move(unsaved),
                        warnings = std::move(warnings)](const std::optional<std::string>& error) {
        // Requests count from 1, so retracting after the third silences 1 to 3 while a fourth
        // still shows.
        if (request <= retracted_) {
            return;
        }
        if (error && !unsaved.empty()) {
            show(unsaved + " " + saveFailure_.value_or("Could not save your changes: " + *error + "."), true,
                 action);
        } else if (!error || isError) {
            show(message, isError, action, warnings);
        }
    });
}

void Banner::saveFailed(const SaveError& error) {
    std::string message = "Could not save your changes: " + error.reason() +
                          ". They are kept and saved again with your next change.";
    saveFailure_ = message;
    show(std::move(message), true);
}

void Banner::saveSucceeded(const SaveResult& result) {
    if (saveFailure_) {
        // Only a banner that reads exactly as the failure is cleared; other text stays.
        const bool stillShown = message_ == saveFailure_;
        saveFailure_.reset();
        if (stillShown) {
            dismiss();
        }
    }
    // A save with neither a snapshot nor a snapshot error leaves the flag alone.
    if (result.snapshotWritten) {
        snapshotFailureTold_ = false;
    } else if (result.snapshotError && !snapshotFailureTold_) {
        snapshotFailureTold_ = true;
        std::string warning = "Your changes are saved, but today's backup snapshot could not be written: " +
                              result.snapshotError->reason() + ".";
        show(warning, true);
        // Stored after show(), which resets snapshotWarning_; the other way round it would be lost
        // at once.
        snapshotWarning_ = std::move(warning);
    }
}

} // namespace tallyloom
