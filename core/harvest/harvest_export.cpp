#include "harvest/harvest_csv.h"

#include "harvest/harvest_fields.h"
#include "records/number_text.h"

#include <algorithm>

namespace tallyloom::HarvestCSV {
namespace {

void appendField(std::string& out, std::string_view text) {
    if (text.find_first_of(",\"\n\r") == std::string_view::npos) {
        out.append(text);
        return;
    }
    out.push_back('"');
    for (char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

std::string exportString(const std::vector<TimeEntry>& entries) {
    std::vector<const TimeEntry*> sorted;
    sorted.reserve(entries.size());
    for (const TimeEntry& entry : entries) {
        sorted.push_back(&entry);
    }
    // Byte order of UTF-8 is code point order, so this compares dates as texts.
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](const TimeEntry* a, const TimeEntry* b) { return a->date < b->date; });

    std::string out = "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Billable Rate,"
                      "Billable Amount,Currency,Invoice Number\n";
    out.reserve(out.size() + entries.size() * 128);
    for (const TimeEntry* entry : sorted) {
        appendField(out, entry->date);
        out.push_back(',');
        appendField(out, entry->client);
        out.push_back(',');
        appendField(out, entry->project);
        out.push_back(',');
        appendField(out, entry->projectCode);
        out.push_back(',');
        appendField(out, entry->task);
        out.push_back(',');
        appendField(out, entry->notes);
        out.push_back(',');
        out += numbers::fixed4(entry->hours());
        out += entry->billable ? ",Yes" : ",No";
        out += entry->invoiced ? ",Yes," : ",No,";
        out += numbers::fixed2(entry->hourlyRate);
        out.push_back(',');
        out += numbers::fixed2(entry->amount());
        out.push_back(',');
        appendField(out, entry->currency);
        out.push_back(',');
        appendField(out, entry->invoiceNumber ? std::string_view(*entry->invoiceNumber) : std::string_view());
        out.push_back('\n');
    }
    return out;
}

std::string csvField(std::string_view text) {
    std::string out;
    appendField(out, text);
    return out;
}

} // namespace tallyloom::HarvestCSV
