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
// the file's size, and the rest is only checked as JSON, never decoded. UTF-8, the texts and
// their escapes, and the nesting of brackets are checked throughout; the document's own members,
// the timer and the entries' dates and that day's durations are checked as the decoder checks
// them. Inside the records, the other members are not, so a file whose other records are
// mistyped (a text where a number belongs, a fraction in another day's duration) reads here
// although a full load would refuse it. Files larger than maxSize are undecodable from their
// size alone. Files that can be mapped are mapped `mapWindow` bytes at a time (tests make it
// small to cross windows often), others read.
DocumentSummary readDocumentSummary(FileOperations& files, const std::filesystem::path& path,
                                    std::string_view day, std::uintmax_t maxSize,
                                    std::size_t mapWindow = std::size_t{8} << 20);

} // namespace tallyloom
