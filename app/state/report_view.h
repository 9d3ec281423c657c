#pragma once

#include "state/field_text.h"
#include "state/reports.h"
#include "state/reports_index.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>

namespace tallyloom {

struct StateParts;

// The Reports tab's choices (never saved) and the report they make, kept between calls.
class ReportView {
public:
    // The Custom range starts as the first of this month to today.
    explicit ReportView(StateParts& parts);

    ReportRange range() const { return range_; }
    const std::string& from() const { return from_; }
    const std::string& to() const { return to_; }
    ReportGrouping grouping() const { return grouping_; }
    const std::string& client() const { return client_; }
    bool billableOnly() const { return billableOnly_; }
    std::chrono::weekday firstDayOfWeek() const { return firstDayOfWeek_; }
    void setRange(ReportRange range);
    void setFrom(std::string day);
    void setTo(std::string day);
    void setGrouping(ReportGrouping grouping);
    void setClient(std::string client);
    void setBillableOnly(bool value);
    void setFirstDayOfWeek(std::chrono::weekday day);

    std::optional<ReportPeriod> currentPeriod() const;
    std::optional<std::string> rangeProblem() const;
    // Made again only when a choice, the local day or what the report reads of the entries
    // changed; an edit of an entry's notes, say, keeps it.
    const Report& currentReport() const;
    // Moves whenever currentReport() differs from the one before, so a view can tell in O(1)
    // whether what it shows is stale.
    std::uint64_t reportVersion() const;
    void exportCSV();

private:
    // The last report and what it was made of.
    struct Cache {
        bool built = false;
        std::uint64_t indexVersion = 0;
        ReportRange range = ReportRange::thisMonth;
        std::string from;
        std::string to;
        ReportGrouping grouping = ReportGrouping::client;
        std::string client;
        bool billableOnly = false;
        std::chrono::weekday firstDayOfWeek = std::chrono::Monday;
        std::chrono::sys_days today{};
        Report report;
    };
    void chose();
    // Brings the index up to the document's entries, following their deltas where it can.
    void followEntries() const;

    StateParts& parts_;
    ReportRange range_ = ReportRange::thisMonth;
    std::string from_;
    std::string to_;
    ReportGrouping grouping_ = ReportGrouping::client;
    std::string client_{kAllClients};
    bool billableOnly_ = false;
    std::chrono::weekday firstDayOfWeek_ = std::chrono::Monday;
    mutable Cache cache_;
    mutable ReportIndex index_;
    mutable bool indexBuilt_ = false;
    mutable std::uint64_t indexGeneration_ = 0; // the entriesGeneration the index holds
    mutable std::uint64_t indexVersion_ = 0;    // moves when what reports read changed
    mutable std::uint64_t reportVersion_ = 0;
};

} // namespace tallyloom
