/*
 * Composes short invoice strings without keeping state: the tax label and summary come from the
 * English InvoiceWording, while descriptions and detail lines are joined here from their parts.
 */
#include "invoice_pdf/invoice_texts.h"

#include "records/invoice_wording.h"
#include "records/text.h"

namespace tallyloom::invoice_pdf {

// The English wording holds these rules; the preview shows the English texts.
std::string taxLabel(double percent) {
    return InvoiceWording::forLanguage(InvoiceLanguage::en).taxLabel(percent);
}

std::string summaryText(double hours, std::size_t entryCount) {
    return InvoiceWording::forLanguage(InvoiceLanguage::en).summary(hours, entryCount);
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
        // The line feed waits until something is written, so a blank first text leaves no empty
        // line: " " and " Suite 4 " give "Suite 4".
        if (!out.empty()) {
            out.push_back('\n');
        }
        out.append(part);
    }
    return out;
}

} // namespace tallyloom::invoice_pdf
