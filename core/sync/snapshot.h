#pragma once

#include "sync/change_log.h"
#include "sync/computer_identity.h"
#include "sync/replica.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// `snapshot.json`: a computer's compacted view of every record, written atomically from time
// to time, after which its change log starts again. It is a database document (any reader of
// database.json can open it) with one more member, "sync", holding the stamps, the tombstones
// and the running timers, and naming its computer and its generation.
namespace tallyloom::sync::Snapshot {

inline constexpr std::int64_t kFormat = 1;

std::optional<std::string> encode(const Replica& records, const ComputerIdentity& computer,
                                  std::int64_t generation);

struct Contents {
    Replica records;
    std::string name;
    std::int64_t generation = 0;
};

struct Read {
    std::optional<Contents> contents;
    std::optional<ChangeLog::IssueKind> issue; // set when there are no contents
};

// The snapshot of `computer`; `text` needs no padding.
Read read(std::string_view text, const Uuid& computer);
// The same without copying the text: DatabaseCodec::kDecodePadding readable bytes follow it.
Read readPadded(std::string_view text, const Uuid& computer);

} // namespace tallyloom::sync::Snapshot
