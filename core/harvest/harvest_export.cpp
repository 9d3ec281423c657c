#include "harvest/harvest_csv.h"

#include "harvest/harvest_fields.h"
#include "records/calendar_day.h"
#include "records/date_reader.h"
#include "records/number_text.h"

#include <algorithm>
#include <cstdint>

namespace tallyloom::HarvestCSV {
namespace {

bool needsQuotes(std::string_view text) {
    for (char c : text) {
        if (c == ',' || c == '"' || c == '\n' || c == '\r') {
            return true;
        }
    }
    return false;
}

void appendField(std::string& out, std::string_view text) {
    if (!needsQuotes(text)) {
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

void appendTextField(std::string& out, std::string_view text) {
    if (!needsFormulaGuard(text)) {
        appendField(out, text);
        return;
    }
    out += "\"'";
    for (char c : text) {
        if (c == '"') {
            out.push_back('"');
        }
        out.push_back(c);
    }
    out.push_back('"');
}

} // namespace

bool needsFormulaGuard(std::string_view text) {
    std::size_t at = text.find_first_not_of('\'');
    if (at == std::string_view::npos) {
        return false;
    }
    // A line feed as well: the reader turns a CR LF into one, and the import must still know
    // the guard in front of it.
    char c = text[at];
    return c == '=' || c == '+' || c == '-' || c == '@' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view withoutFormulaGuard(std::string_view cell) {
    if (!cell.empty() && cell.front() == '\'' && needsFormulaGuard(cell.substr(1))) {
        cell.remove_prefix(1);
    }
    return cell;
}

std::string csvTextField(std::string_view text) {
    std::string out;
    appendTextField(out, text);
    return out;
}

std::string exportString(const std::vector<TimeEntry>& entries) {
    // Dates compare as texts; byte order of UTF-8 is code point order. The first sixteen bytes,
    // packed big-endian, hold a whole "YYYY-MM-DD" and decide without touching the strings.
    struct Keyed {
        std::uint64_t high;
        std::uint64_t low;
        const TimeEntry* entry;
    };
    auto pack = [](const std::string& date, std::size_t from) {
        std::uint64_t packed = 0;
        for (std::size_t i = from; i < from + 8; ++i) {
            packed = (packed << 8) | (i < date.size() ? static_cast<unsigned char>(date[i]) : 0u);
        }
        return packed;
    };
    std::vector<Keyed> sorted;
    sorted.reserve(entries.size());
    for (const TimeEntry& entry : entries) {
        sorted.push_back({pack(entry.date, 0), pack(entry.date, 8), &entry});
    }
    auto byDate = [](const Keyed& a, const Keyed& b) {
        if (a.high != b.high) {
            return a.high < b.high;
        }
        if (a.low != b.low) {
            return a.low < b.low;
        }
        const std::string& x = a.entry->date;
        const std::string& y = b.entry->date;
        // Same sixteen bytes: equal unless a text is longer (or differs only by NUL padding).
        return !(x.size() == y.size() && x.size() <= 16) && x < y;
    };
    // Entries of one day keep their given order; a list already in order needs no sort.
    if (!std::is_sorted(sorted.begin(), sorted.end(), byDate)) {
        std::stable_sort(sorted.begin(), sorted.end(), byDate);
    }

    std::string out = "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Billable Rate,"
                      "Billable Amount,Currency,Invoice Number\n";
    out.reserve(out.size() + entries.size() * 128);
    // A stored date in an older form ("31/12/2024", "2024-1-5") is written as the day it names,
    // so the import reads back the same day and knows the entry as one it holds.
    std::optional<DateReader> dates;
    for (const Keyed& keyed : sorted) {
        const TimeEntry* entry = keyed.entry;
        if (CalendarDay::parse(entry->date)) {
            out += entry->date;
        } else {
            if (!dates) {
                dates.emplace();
            }
            std::optional<std::string> day = dates->read(entry->date);
            appendTextField(out, day ? std::string_view(*day) : std::string_view(entry->date));
        }
        out.push_back(',');
        appendTextField(out, entry->client);
        out.push_back(',');
        appendTextField(out, entry->project);
        out.push_back(',');
        appendTextField(out, entry->projectCode);
        out.push_back(',');
        appendTextField(out, entry->task);
        out.push_back(',');
        appendTextField(out, entry->notes);
        out.push_back(',');
        out += numbers::fixed4(entry->hours());
        out += entry->billable ? ",Yes" : ",No";
        out += entry->invoiced ? ",Yes," : ",No,";
        out += numbers::fixed2(entry->hourlyRate);
        out.push_back(',');
        out += numbers::fixed2(entry->amount());
        out.push_back(',');
        appendTextField(out, entry->currency);
        out.push_back(',');
        appendTextField(out,
                        entry->invoiceNumber ? std::string_view(*entry->invoiceNumber) : std::string_view());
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
