#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// What the running copy of the program writes into the data folder once it holds the folder's
// lock: the socket on which a later launch asks it to come forward, and its process id, by
// which the command line knows that the program answering on the session bus is this folder's.
struct InstanceRecord {
    std::string socketPath;
    pid_t pid = 0;

    // "<socket path>\n<pid>\n"; a record of an older version holds the first line only.
    std::string text() const;
    static std::optional<InstanceRecord> parse(std::string_view text);
};

// The record's file in the data folder. The lock itself is on the folder, not on this file, so
// nothing done to the file can let a second copy run.
inline constexpr char kInstanceFileName[] = "tallyloom.lock";

// The record in `dataFolder`, or nothing when there is none or it cannot be read. Never waits
// on whatever sits at the path and reads at most a few kilobytes.
std::optional<InstanceRecord> readInstanceRecord(const std::filesystem::path& dataFolder);

} // namespace tallyloom
