#pragma once

#include "state/sync_control.h"

#include <filesystem>
#include <string>

namespace tallyloom {

// `tallyloom sync status` while the app is closed: the settings in `dataFolder` and what the
// other computers' files in the sync folder hold, read without writing anything.
SyncStatus readSyncStatus(const std::filesystem::path& dataFolder);

// {"folder":…|null,"computer":{"id":…|null,"name":…},"others":[{"id":…,"name":…,"lastChange":…|null,
// "entries":…}],"skipped":[…],"problem":…|null}; lastChange in ISO 8601 UTC.
std::string syncStatusJson(const SyncStatus& status);
// The same for people, a few lines.
std::string syncStatusText(const SyncStatus& status);

} // namespace tallyloom
