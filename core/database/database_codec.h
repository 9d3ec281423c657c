#pragma once

#include "database/app_database.h"
#include "records/instant.h"

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

// The JSON form of the database document.
namespace tallyloom::DatabaseCodec {

// Bytes a caller of decodePadded must keep readable (any value) after the end of the text.
inline constexpr std::size_t kDecodePadding = 64;
// The largest text that decode reads (the parser indexes it with 32-bit positions) and so the
// largest that encode writes: about 7 million entries.
inline constexpr std::size_t kMaxDocumentSize = 4'000'000'000;

// The document, or nothing when the text is not a readable document: bad JSON anywhere, a
// missing required member, a wrong JSON type, a fraction where a whole number is due, a
// malformed date-time or a null where none is allowed. Unknown members are ignored. Throws
// std::bad_alloc when memory runs out, which says nothing about the text.
std::optional<AppDatabase> decode(std::string_view json);
// The same without copying the text: `json.data()` must be followed by kDecodePadding
// readable bytes. `releaseText` is called as soon as the text is no longer needed, before the
// document is handed back.
std::optional<AppDatabase> decodePadded(std::string_view json, const std::function<void()>& releaseText = {});

// Pretty-printed UTF-8 JSON with the members of every object sorted by key, or nothing when a
// double is not finite or the text would exceed kMaxDocumentSize; `whyNot`, when given, then
// receives the reason in words. Texts that are not valid UTF-8 are written with U+FFFD in place
// of the bad bytes.
std::optional<std::string> encode(const AppDatabase& database, std::string* whyNot = nullptr);

// The document's date-time text: "2025-03-14T09:26:53Z" (UTC, whole seconds, rounded down).
std::string formatDateTime(Instant instant);
// An internet date-time with "Z" or a numeric offset ("+01:00"), without a fraction of a second.
std::optional<Instant> parseDateTime(std::string_view text);

} // namespace tallyloom::DatabaseCodec
