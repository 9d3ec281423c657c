/*
 * Works out the sync status from what is on disk, without a running sync engine, and renders it as
 * JSON or as plain text. readSyncStatus loads the settings from the data folder, scans the sync
 * folder if there is one, and fills a SyncStatus. Either formatter then turns that value into a
 * string, and neither touches the disk.
 */
#include "state/sync_status.h"

#include "database/database_codec.h"
#include "sync/sync_folder.h"
#include "sync/sync_settings.h"

#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <chrono>

namespace tallyloom {
namespace {

// The stamp's wall time counts milliseconds from the epoch: 60000 is one minute after it. An
// unstamped value gives nothing, which becomes null in the JSON and "none yet" in the text.
std::optional<std::string> lastChangeText(const sync::Stamp& stamp) {
    if (!stamp.isStamped()) {
        return std::nullopt;
    }
    return DatabaseCodec::formatDateTime(Instant{} + std::chrono::milliseconds(stamp.wall));
}

// Made when syncing is first turned on; before, the computer has a name only.
bool hasIdentity(const SyncStatus& status) {
    return status.self.id != Uuid{};
}

} // namespace

// Returns as soon as there is nothing further to learn, so the later fields keep their defaults:
// no settings gives just a host name, syncing turned off gives just the identity, and a missing
// folder gives a problem.
SyncStatus readSyncStatus(const std::filesystem::path& dataFolder) {
    SyncStatus status;
    std::optional<sync::SyncSettings> settings = sync::SyncSettings::load(dataFolder);
    if (!settings) {
        // No computer identity yet: one is made when syncing is first turned on.
        status.self.name = sync::hostName();
        return status;
    }
    status.folder = settings->folder;
    status.self = settings->computer;
    if (!status.folder) {
        return status;
    }
    sync::SyncFolder folder(*status.folder, status.self.id);
    std::error_code error;
    // With the error code passed in, a path that cannot be examined counts as missing instead of
    // throwing.
    if (!std::filesystem::is_directory(*status.folder, error)) {
        status.problem = "the folder " + status.folder->string() + " does not exist";
        return status;
    }
    // The scan needs a replica to read into, but this one is dropped on return. What counts here
    // is what the folder object gathers on the way: the computers seen and the issues.
    sync::Replica scratch;
    static_cast<void>(folder.scanOthers(scratch));
    for (const auto& [id, seen] : folder.computersSeen()) {
        // This computer is reported as self, so it is left out of the others, as in
        // SyncControl::status.
        if (id != status.self.id) {
            status.others.push_back(seen);
        }
    }
    for (const sync::FolderIssue& issue : folder.allIssues()) {
        status.skipped.push_back(describeSkipped(issue, folder));
    }
    return status;
}

// Every key is written whatever the state, with null for a missing value and an empty array for an
// empty list, so a reader can count on the same shape.
std::string syncStatusJson(const SyncStatus& status) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> w(buffer);
    auto text = [&w](std::string_view s) {
        // The length is passed along because a string_view need not end in a null character.
        w.String(s.data(), static_cast<rapidjson::SizeType>(s.size()));
    };
    auto optionalText = [&](const std::optional<std::string>& s) {
        if (s) {
            text(*s);
        } else {
            w.Null();
        }
    };
    w.StartObject();
    w.Key("folder");
    // Both arms are spelled as optional strings because the conditional needs one common type.
    optionalText(status.folder ? std::optional<std::string>(status.folder->string()) : std::nullopt);
    w.Key("computer");
    w.StartObject();
    w.Key("id");
    optionalText(hasIdentity(status) ? std::optional<std::string>(status.self.id.toString()) : std::nullopt);
    w.Key("name");
    text(status.self.name);
    w.EndObject();
    w.Key("others");
    w.StartArray();
    for (const sync::ComputerSeen& other : status.others) {
        w.StartObject();
        w.Key("id");
        text(other.id.toString());
        w.Key("name");
        text(other.name);
        w.Key("lastChange");
        optionalText(lastChangeText(other.lastChange));
        w.Key("entries");
        w.Uint64(other.entryCount);
        w.EndObject();
    }
    w.EndArray();
    w.Key("skipped");
    w.StartArray();
    for (const std::string& skipped : status.skipped) {
        text(skipped);
    }
    w.EndArray();
    w.Key("problem");
    optionalText(status.problem);
    w.EndObject();
    // Copies the bytes into the returned string before the buffer goes out of scope.
    return {buffer.GetString(), buffer.GetSize()};
}

// Each piece ends its own line, so optional parts can be left out without upsetting the layout.
std::string syncStatusText(const SyncStatus& status) {
    std::string out;
    if (status.folder) {
        out += "Syncing through " + status.folder->string() + "\n";
    } else {
        out += "Syncing is off.\n";
    }
    out += "This computer: " + status.self.name +
           (hasIdentity(status) ? " (" + status.self.id.toString() + ")" : std::string()) + "\n";
    if (status.problem) {
        out += "Not syncing now: " + *status.problem + "\n";
    }
    if (status.folder) {
        if (status.others.empty()) {
            out += "No other computer has written to the folder yet.\n";
        }
        for (const sync::ComputerSeen& other : status.others) {
            const std::optional<std::string> last = lastChangeText(other.lastChange);
            // An unnamed computer is shown by its id. A named one with a single entry and no stamp
            // reads "  Desktop: 1 entry, last change none yet".
            out += "  " + (other.name.empty() ? other.id.toString() : other.name) + ": " +
                   std::to_string(other.entryCount) + (other.entryCount == 1 ? " entry" : " entries") +
                   ", last change " + last.value_or("none yet") + "\n";
        }
    }
    for (const std::string& skipped : status.skipped) {
        out += "Skipped: " + skipped + "\n";
    }
    // Drops the last line break. The text cannot be empty here, because one of the first two
    // branches has added a line.
    out.pop_back();
    return out;
}

} // namespace tallyloom
