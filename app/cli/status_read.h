#pragma once

#include "records/instant.h"
#include "state/timer_status.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tallyloom {

// The status as the app would load the document (the file, else its backup), read without
// writing anything (no folder is created, no file touched) and without decoding more than the
// running timer and the entries dated today, so memory stays small at any size.
struct StatusRead {
    std::optional<TimerStatus> status;
    std::string error; // set when a file is there but cannot be read; status is then empty
};
StatusRead readStatusFromFiles(const std::filesystem::path& dataFolder, Instant now);

} // namespace tallyloom
