#include "invoice_pdf/invoice_texts.h"

#include "records/number_text.h"
#include "records/text.h"

#include <charconv>
#include <cmath>

namespace tallyloom::invoice_pdf {

std::string taxLabel(double percent) {
    std::string number;
    if (std::trunc(percent) == percent) {
        char buffer[32];
        auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, percent, std::chars_format::fixed, 0);
        number.assign(buffer, ec == std::errc{} ? end : buffer);
    } else {
        number = numbers::fixed2(percent);
    }
    return "Tax (" + number + "%)";
}

std::string summaryText(double hours, std::size_t entryCount) {
    return numbers::fixed2(hours) + " hrs \u00B7 " + std::to_string(entryCount) + " item" +
           (entryCount == 1 ? "" : "s");
}

std::string descriptionText(const TimeEntry& entry) {
    if (entry.task.empty()) {
        return entry.project;
    }
    return entry.project + " \u2014 " + entry.task;
}

std::string detailLines(std::string_view first, std::string_view second) {
    std::string out;
    for (std::string_view part : {text::trimWhiteSpace(first), text::trimWhiteSpace(second)}) {
        if (part.empty()) {
            continue;
        }
        if (!out.empty()) {
            out.push_back('\n');
        }
        out.append(part);
    }
    return out;
}

} // namespace tallyloom::invoice_pdf
