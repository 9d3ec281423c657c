#pragma once

#include "sync/change.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The lines of `changes.jsonl`: one JSON object a line, ending in a checksum of the line's
// bytes before it, so that a line cut short or spoilt in transit is recognised and skipped.
//   {"computer":"…","key":"…","kind":"entry","op":"put","record":{…},"stamp":[1766253979123,0],"v":1,"sum":"…"}
// A log starts with a line of kind "computer" that names its writer and the snapshot generation
// it continues; the same line comes again when the computer is renamed.
namespace tallyloom::sync::ChangeLog {

inline constexpr std::int64_t kFormat = 1;

// The line with its line feed; nothing when the record cannot be written (a number that is not
// finite).
std::optional<std::string> encodeLine(const Change& change);
std::string encodeHeaderLine(const Uuid& computer, std::string_view name, std::int64_t generation);

enum class IssueKind {
    tornLine,       // the last line has no line feed yet: cut short, or still arriving
    badChecksum,    // the line's bytes are not the ones written
    newerFormat,    // written by a later version of the program
    unreadableLine, // checksum right, but not a change this version can read
    wrongComputer,  // a line of another computer in this computer's log
    unreadableFile, // a snapshot that is not one, or cannot be read whole
};

struct ReadIssue {
    IssueKind kind = IssueKind::badChecksum;
    std::size_t line = 0; // 1-based
    bool operator==(const ReadIssue&) const = default;
};

struct Contents {
    std::optional<std::int64_t> generation; // from the first header line
    std::optional<std::string> name;        // from the last header line
    std::vector<Change> changes;
    std::vector<ReadIssue> issues;
};

// Every readable line of a log written by `computer`; what cannot be read is skipped and
// listed, never fatal.
Contents read(std::string_view text, const Uuid& computer);

std::string describe(IssueKind kind);

// FNV-1a, 64 bits: the line checksum (it guards against accidents, not against an attacker).
std::uint64_t checksum(std::string_view bytes);

} // namespace tallyloom::sync::ChangeLog
