/*
 * Builds a made-up time log of a requested size from word lists and one seeded generator. Entries
 * are made oldest first over a span of 1,100 days, reversed to newest first, and then either
 * shuffled throughout or given some reversed blocks. Field values and final order draw on the same
 * generator, so the sequence of draws decides the result: adding, removing or moving one changes
 * what comes after it. The entry ids come from Uuid::random() and not from that generator.
 */
#include "time_log_sample.h"

#include "records/formatting.h"

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

namespace tallyloom::bench {

std::vector<TimeEntry> timeLogSample(std::size_t count, Instant today, TimeLogSampleOptions options) {
    static const std::vector<std::string> clients = {"Acme Corp",
                                                     "Globex",
                                                     "Initech",
                                                     "Umbrella Health",
                                                     "Stark Industries",
                                                     "Wayne Enterprises",
                                                     "Hooli",
                                                     "Pied Piper",
                                                     "Vandelay Imports",
                                                     "Caf\u00e9 M\u00fcller",
                                                     "Soylent",
                                                     "Tyrell",
                                                     "Cyberdyne",
                                                     "Wonka",
                                                     "Gringotts",
                                                     "Oscorp",
                                                     "Massive Dynamic",
                                                     "Aperture",
                                                     "Black Mesa",
                                                     "Nakatomi"};
    static const std::vector<std::string> projects = {"Website",        "Mobile App", "Brand Refresh",
                                                      "Data Platform",  "Onboarding", "Billing",
                                                      "Marketing Site", "API"};
    static const std::vector<std::string> tasks = {"Design",  "Development", "Meeting", "Review", "Research",
                                                   "Support", "Planning",    "Testing", ""};
    static const std::vector<std::string> words = {"homepage", "layout",     "fixes",     "call",    "with",
                                                   "client",   "sprint",     "backlog",   "invoice", "copy",
                                                   "review",   "deploy",     "staging",   "bug",     "report",
                                                   "sketches", "wireframes", "prototype", "notes",   "sync"};
    std::mt19937_64 random(42);
    // Returns a reference into one of the static lists, so it stays valid after the call. The list
    // must not be empty, as the size is the divisor.
    auto pick = [&](const std::vector<std::string>& from) -> const std::string& {
        return from[random() % from.size()];
    };
    constexpr std::int64_t kDays = 1100;
    std::vector<TimeEntry> entries;
    entries.reserve(count);
    // A count of zero skips the loop, so the division by count below is never reached. With
    // 100,000 entries, i = 0 gives 1099 days ago and i = 99,999 gives 1099 - 1099 = 0, about 91
    // entries a day.
    for (std::size_t i = 0; i < count; ++i) {
        // Oldest first here; reversed below.
        auto daysAgo = kDays - 1 - static_cast<std::int64_t>(i * kDays / count);
        std::string notes;
        // Draws the length once, in the initialiser, for zero to seven words.
        for (std::size_t w = 0, n = random() % 8; w < n; ++w) {
            const char* gap = w == 0 ? "" : (options.mixed && random() % 10 == 0 ? "\n" : " ");
            notes += gap + pick(words);
        }
        // The seconds rise by one per entry and wrap at ten hours, so creation times stay within
        // the entry's own 24 hours.
        Instant created = today - std::chrono::hours{24 * daysAgo} + std::chrono::seconds{i % 36000};
        // The options draw their numbers only when asked, so a plain log stays the same log.
        const bool euro = options.mixed && random() % 10 == 0;
        std::string date = Formatting::isoDateAddingDays(-daysAgo, today);
        // These draws are separate statements because C++ leaves the evaluation order of call
        // arguments open; inside emplace_back they could come in another order.
        const std::string& client = pick(clients);
        const std::string& project = pick(projects);
        std::string code = random() % 3 ? "" : "P-" + std::to_string(random() % 100);
        const std::string& task = pick(tasks);
        // From 900 to 20,899 seconds, that is 15 minutes to just under 5 hours 49 minutes.
        const auto seconds = static_cast<std::int64_t>(900 + random() % 20000);
        const auto rate = static_cast<double>(80 + random() % 80);
        const bool billable = !options.mixed || random() % 8 != 0;
        const bool invoiced = random() % 4 == 0;
        entries.emplace_back(Uuid::random(), std::move(date), client, project, std::move(code), task, notes,
                             seconds, rate, euro ? "EUR" : "USD", billable, invoiced, std::nullopt, "timer",
                             created);
    }
    std::reverse(entries.begin(), entries.end());
    if (options.shuffled) {
        std::shuffle(entries.begin(), entries.end(), random);
    } else {
        // A block is 50 to 499 entries long, so the test for 500 entries beyond its start keeps
        // its end inside the log; logs of 500 or fewer get none. Starts lie at least 2,000 apart,
        // so blocks never overlap.
        for (std::size_t at = 0; at + 500 < entries.size(); at += 2000 + random() % 3000) {
            std::reverse(entries.begin() + static_cast<std::ptrdiff_t>(at),
                         entries.begin() + static_cast<std::ptrdiff_t>(at + 50 + random() % 450));
        }
    }
    return entries;
}

} // namespace tallyloom::bench
