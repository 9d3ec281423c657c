#pragma once

#include "sync/computer_identity.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tallyloom::sync {

// This computer's side of syncing, which never syncs: `sync.json` in the data folder, beside
// database.json (the document itself is the same on every computer).
struct SyncSettings {
    static constexpr std::string_view kFileName = "sync.json";

    ComputerIdentity computer;
    // The folder chosen to sync through; nothing while syncing is off (the identity stays, so
    // turning it on again continues this computer's own folder).
    std::optional<std::filesystem::path> folder;

    // The settings in `dataFolder`, or nothing when there are none or they cannot be read.
    static std::optional<SyncSettings> load(const std::filesystem::path& dataFolder);
    // Written atomically (mode 0600); an error in words when that fails.
    std::optional<std::string> save(const std::filesystem::path& dataFolder) const;

    bool operator==(const SyncSettings&) const = default;
};

} // namespace tallyloom::sync
