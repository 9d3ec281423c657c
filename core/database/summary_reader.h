#pragma once

#include "database/file_operations.h"
#include "records/instant.h"

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyloom {

// The running timer's texts, as a summary reads them.
struct TimerSummary {
    std::string client;
    std::string project;
    std::string task;
    Instant startedAt;
    bool operator==(const TimerSummary&) const = default;
};

// What a panel's status line needs of a database file: the running timer and the whole seconds
// of the entries dated on one day.
struct DocumentSummary {
    enum class Outcome {
        read,        // the file is a document: the fields below hold
        missing,     // nothing at the path
        undecodable, // the file is there but is not a document (bad JSON, a missing or mistyped member)
        failed,      // the file could not be read now: errorNumber says why
    };
    Outcome outcome = Outcome::missing;
    std::optional<TimerSummary> timer;
    std::int64_t daySeconds = 0;
    int errorNumber = 0;
};

// Reads the database file at `path` in pieces of a fixed size, keeping only the running timer and
// the durations of the entries whose "date" is `day` ("YYYY-MM-DD"): memory stays small whatever
// the file's size, and the rest is only checked as JSON, never decoded. UTF-8 and the JSON
// grammar are checked throughout, and the members read are checked as the decoder checks them;
// the other members of the records are not, so a file whose other records are mistyped (a text
// where a number belongs) reads here although a full load would refuse it. Files larger than maxSize are
// undecodable from their size alone.
DocumentSummary readDocumentSummary(FileOperations& files, const std::filesystem::path& path,
                                    std::string_view day, std::uintmax_t maxSize);

} // namespace tallyloom
