#pragma once

#include "database/entry_list.h"
#include "state/reports.h"
#include "state/state_changes.h"

#include <chrono>
#include <climits>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tallyloom {

// What a report reads of each entry, in the log's order, as a few flat arrays: the calendar day
// as a number, the seconds, the rounded amount, the billable and invoiced marks, and the client,
// project and task as small ids. A choice on the Reports tab is then one pass over these arrays
// (no date parsing, no string hashing), and a change of the entries updates only the entries it
// touched.
class ReportIndex {
public:
    static constexpr std::int32_t kNoDay = INT32_MIN; // the date is no calendar day

    ReportIndex() = default;
    explicit ReportIndex(const EntryList& entries) { rebuild(entries); }

    void rebuild(const EntryList& entries);
    // Follows a run of deltas that left `entries` as they are; true when anything a report reads
    // may have changed (an entry came or went, or a touched entry reads differently now).
    bool follow(const EntryList& entries, const EntryDeltas& deltas);

    std::size_t size() const { return day_.size(); }

    // The report over the indexed entries; see report() in reports.h.
    Report report(const ReportPeriod& period, ReportGrouping grouping, std::string_view clientFilter,
                  bool billableOnly, std::chrono::weekday firstDayOfWeek) const;

private:
    // Names to small ids. Ids are never reused while the index lives, so a rename leaves its old
    // name behind; rebuild() starts afresh.
    class Names {
    public:
        std::uint32_t intern(std::string_view name);
        // The id of a name already interned, or kNone.
        std::uint32_t find(std::string_view name) const;
        const std::string& name(std::uint32_t id) const { return names_[id]; }
        std::size_t size() const { return names_.size(); }
        void clear();

        static constexpr std::uint32_t kNone = UINT32_MAX;

    private:
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view text) const noexcept;
        };
        std::unordered_map<std::string, std::uint32_t, Hash, std::equal_to<>> ids_;
        std::vector<std::string> names_;
        // Neighbouring entries mostly share their client, project and currency.
        std::uint32_t last_ = kNone;
    };

    enum Flag : std::uint8_t { billable = 1, invoiced = 2 };

    struct Row {
        std::int32_t day = kNoDay;
        std::int64_t seconds = 0;
        double amount = 0;
        std::uint32_t client = 0;
        std::uint32_t project = 0; // a (client, project) pair
        std::uint32_t task = 0;
        std::uint32_t currency = 0;
        std::uint8_t flags = 0;
        bool operator==(const Row&) const = default;
    };

    Row rowOf(const TimeEntry& entry);
    Row rowAt(std::size_t position) const;
    void store(std::size_t position, const Row& row);
    void insertPlaceholders(std::size_t position, std::size_t count);
    void erase(std::size_t position, std::size_t count);
    std::uint32_t projectPair(std::uint32_t client, std::uint32_t project);

    std::vector<std::int32_t> day_;
    std::vector<std::int64_t> seconds_;
    std::vector<double> amount_;
    std::vector<std::uint32_t> client_;
    std::vector<std::uint32_t> project_;
    std::vector<std::uint32_t> task_;
    std::vector<std::uint32_t> currency_;
    std::vector<std::uint8_t> flags_;

    Names clients_;
    Names projects_;
    Names tasks_;
    Names currencies_;
    std::vector<std::pair<std::uint32_t, std::uint32_t>> pairs_; // (client, project) per pair id
    std::unordered_map<std::uint64_t, std::uint32_t> pairIds_;
};

} // namespace tallyloom
