#pragma once

#include "records/time_entry.h"

#include <cstddef>
#include <string>
#include <string_view>

// The composed texts of an invoice, kept apart from drawing so that their rules read (and test) alone.
namespace tallyloom::invoice_pdf {

// "Tax (8%)" for a whole percentage, "Tax (8.25%)" otherwise.
std::string taxLabel(double percent);
// "12.50 hrs · 7 items", with "item" for exactly one entry.
std::string summaryText(double hours, std::size_t entryCount);
// The project, then " — " and the task when there is one; neither trimmed.
std::string descriptionText(const TimeEntry& entry);
// The two texts trimmed of white space, empty ones dropped, one per line.
std::string detailLines(std::string_view first, std::string_view second);

} // namespace tallyloom::invoice_pdf
