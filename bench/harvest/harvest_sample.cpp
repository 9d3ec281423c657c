#include "harvest_sample.h"

#include <array>
#include <cstdint>
#include <cstdio>

namespace tallyloom::bench {
namespace {

// Small deterministic generator, so the benchmark and the comparison script see the same file.
struct Random {
    std::uint64_t state;
    std::uint64_t next() {
        state ^= state << 13;
        state ^= state >> 7;
        state ^= state << 17;
        return state;
    }
    std::size_t below(std::size_t n) { return static_cast<std::size_t>(next() % n); }
};

const std::array<const char*, 8> kClients{"Northwind Studio",
                                          "Lumen Labs",
                                          "Blue Heron Ltd",
                                          "Caf\u00E9 \u017Di\u017Ekov",
                                          "M\u00FCller & S\u00F6hne GmbH",
                                          "Acme Corporation",
                                          "\u682A\u5F0F\u4F1A\u793E\u30CA\u30AE",
                                          "Tuotekehitys Oy"};
const std::array<const char*, 6> kProjects{"Brand Refresh", "API Docs",       "Website",
                                           "Menu Cards",    "Mobile App 2.0", "Verkkosivut 2024"};
const std::array<const char*, 6> kTasks{"Design",  "Development", "Meetings",
                                        "Writing", "QA",          "Project Management"};
const std::array<const char*, 14> kNotes{
    "Moodboards for the homepage",
    "\"Logo variants, colour study\"",
    "\"Menu layout \u2014 draft 2\n(print-ready)\"",
    "Proofs for Zo\u00EB \u21163",
    "\"He said \"\"ship it\"\" twice\"",
    "Review call",
    "\"\"",
    "Changelog and release notes for the 4.2 update",
    "\"Fix: cart total, tax and shipping rounding\"",
    "Sprint planning \u00B7 backlog grooming",
    "\"Standup\r\nthen pairing on the checkout flow\"",
    "\"Testaus ja korjaukset, osa 2\"",
    "\"Kundengespr\u00E4ch: Anforderungen, Zeitplan, Budget\"",
    "Deploy \U0001F680 to staging",
};
const std::array<const char*, 4> kPeople{"Mara,Lindqvist,,Designer", "Sam,Okafor,,Developer",
                                         "Aino,Virtanen,1042,Developer",
                                         "Jonas,M\u00FCller,,Project Manager"};

const std::array<int, 12> kMonthDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

void appendAmount(std::string& out, double amount) {
    char buffer[64];
    if (amount < 1000) {
        std::snprintf(buffer, sizeof buffer, "%.1f", amount);
        out += buffer;
        return;
    }
    long long whole = static_cast<long long>(amount);
    int tenth = static_cast<int>((amount - static_cast<double>(whole)) * 10 + 0.5) % 10;
    std::snprintf(buffer, sizeof buffer, "\"%lld,%03lld.%d\"", whole / 1000, whole % 1000, tenth);
    out += buffer;
}

} // namespace

std::string harvestSample(std::size_t rows) {
    Random random{0x9E3779B97F4A7C15ULL};
    std::string out =
        "Date,Client,Project,Project Code,Task,Notes,Hours,Billable?,Invoiced?,Approved?,"
        "First Name,Last Name,Employee Id,Roles,Employee?,Billable Rate,Billable Amount,Cost Rate,"
        "Cost Amount,Currency,External Reference URL\n";
    out.reserve(rows * 230);
    char buffer[128];
    for (std::size_t i = 0; i < rows; ++i) {
        // About 137 rows a day over two years for the 100k-row file.
        int day = static_cast<int>(i * 730 / (rows ? rows : 1));
        int year = 2023 + day / 365;
        int dayOfYear = day % 365;
        int month = 0;
        while (dayOfYear >= kMonthDays[static_cast<std::size_t>(month)]) {
            dayOfYear -= kMonthDays[static_cast<std::size_t>(month)];
            ++month;
        }
        std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d,", year, month + 1, dayOfYear + 1);
        out += buffer;
        std::size_t client = random.below(kClients.size());
        out += kClients[client];
        out += ',';
        out += kProjects[client % kProjects.size()];
        std::snprintf(buffer, sizeof buffer, ",P-%02zu,", client);
        out += buffer;
        out += kTasks[random.below(kTasks.size())];
        out += ',';
        out += kNotes[random.below(kNotes.size())];
        double hours = static_cast<double>(1 + random.below(3200)) / 100.0;
        bool billable = random.below(5) != 0;
        double rate = billable ? 80.0 + static_cast<double>(random.below(8)) * 5.0 : 0.0;
        std::snprintf(buffer, sizeof buffer, ",%.2f,%s,%s,%s,", hours, billable ? "Yes" : "No",
                      random.below(3) == 0 ? "Yes" : "No", random.below(2) == 0 ? "Yes" : "No");
        out += buffer;
        out += kPeople[random.below(kPeople.size())];
        std::snprintf(buffer, sizeof buffer, ",Yes,%.1f,", rate);
        out += buffer;
        appendAmount(out, hours * rate);
        out += ",0.0,0.0,";
        out += client % 3 == 0 ? "United States Dollar - USD" : "Euro - EUR";
        out += ',';
        if (random.below(10) == 0) {
            std::snprintf(buffer, sizeof buffer, "https://tracker.example/T-%zu", i);
            out += buffer;
        }
        out += '\n';
    }
    return out;
}

} // namespace tallyloom::bench
