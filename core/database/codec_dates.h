#pragma once

#include "records/instant.h"

namespace tallyloom::DatabaseCodec {

// The length of the document's date-time text, "YYYY-MM-DDTHH:MM:SSZ".
inline constexpr int kDateTimeLength = 20;

// Writes the kDateTimeLength characters of the instant's date-time text at `out`.
void writeDateTime(Instant instant, char* out);

} // namespace tallyloom::DatabaseCodec
