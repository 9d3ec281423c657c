/*
 * Turns time entries into invoice lines and the figures below them. The constructor sorts the
 * entries by date, and the line dates and the derived service period rely on that order. Each
 * entry's time is rounded by billedSeconds before any grouping; lines() then collects entries into
 * Groups, subtotal adds the rounded line amounts, and tax and total build on the subtotal. The
 * figures are worked out afresh on each call, so a changed option shows in the next one.
 */
#include "records/invoice_draft.h"

#include "einvoice/decimal.h"
#include "records/number_text.h"
#include "records/text.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>
#include <unordered_set>

namespace tallyloom {
namespace {

// The same product and rounding as TimeEntry::amount, on the billed time.
double lineAmount(bool billable, std::int64_t seconds, double rate) {
    if (!billable) {
        return 0;
    }
    return numbers::round2((static_cast<double>(seconds) / 3600.0) * rate);
}

std::string entryDescription(const TimeEntry& entry) {
    if (entry.task.empty()) {
        return entry.project;
    }
    return entry.project + " \u2014 " + entry.task;
}

std::string groupKey(LineGrouping grouping, const TimeEntry& entry) {
    switch (grouping) {
    case LineGrouping::perProject:
        return entry.project;
    case LineGrouping::perProjectAndTask:
        // The control character keeps the two parts apart: without it, project "A" with task "BC"
        // and project "AB" with task "C" would share a key.
        return entry.project + '\x1F' + entry.task;
    case LineGrouping::perDay:
    case LineGrouping::perEntry:
        break;
    }
    // Only perDay comes this far, since lines() handles perEntry without keys.
    return entry.date;
}

// The entries of one line: same group key and the same rate (all non-billable ones together).
class Group {
public:
    bool takes(const TimeEntry& entry) const {
        if (entry.billable != billable_) {
            return false;
        }
        // Rates are compared exactly. NaN is not equal even to itself, so without the last test
        // each entry with such a rate would open a line of its own.
        return !billable_ || entry.hourlyRate == rate_ || (std::isnan(entry.hourlyRate) && std::isnan(rate_));
    }

    void add(const TimeEntry& entry, std::int64_t billed) {
        // The first entry fixes the group's rate; later ones must have passed takes(), as nothing
        // is tested here. Non-billable groups keep rate 0 whatever their entries say.
        if (members_.empty()) {
            billable_ = entry.billable;
            rate_ = entry.billable ? entry.hourlyRate : 0.0;
        }
        members_.push_back(&entry);
        // Durations beyond any real work (a hand-edited file) stop at the largest figure rather
        // than wrap round to a negative one.
        if (__builtin_add_overflow(seconds_, billed, &seconds_)) {
            // The builtin has already stored the wrapped sum, so it is replaced. A sum can only
            // overflow in the direction of the number added, hence the test on `billed`.
            seconds_ = billed > 0 ? std::numeric_limits<std::int64_t>::max()
                                  : std::numeric_limits<std::int64_t>::min();
        }
        std::string note(text::trimWhiteSpace(entry.notes));
        // The set takes a copy, so the note can still be moved into the list, which keeps the
        // order of first appearance.
        if (!note.empty() && seenNotes_.insert(note).second) {
            notes_.push_back(std::move(note));
        }
    }

    std::string description(LineGrouping grouping) const {
        // Needs at least one member, as line() does; lines() adds an entry to each group before
        // asking for either.
        const TimeEntry& first = *members_.front();
        if (grouping == LineGrouping::perProject) {
            return first.project;
        }
        if (grouping == LineGrouping::perProjectAndTask) {
            return entryDescription(first);
        }
        // A day's line names each distinct piece of work once: entries for A, B and A again give
        // "A, B".
        std::string joined;
        std::unordered_set<std::string> seen;
        for (const TimeEntry* entry : members_) {
            std::string one = entryDescription(*entry);
            if (one.empty() || !seen.insert(one).second) {
                continue;
            }
            if (!joined.empty()) {
                joined += ", ";
            }
            joined += one;
        }
        return joined;
    }

    InvoiceLine line(std::string description) const {
        InvoiceLine line;
        // Entries arrive in date order, so the first and last members span the line's dates.
        line.firstDate = members_.front()->date;
        line.lastDate = members_.back()->date;
        line.description = std::move(description);
        const std::size_t listed = std::min(notes_.size(), InvoiceLine::kMaxListedNotes);
        line.notes.assign(notes_.begin(), notes_.begin() + static_cast<std::ptrdiff_t>(listed));
        line.moreNotes = notes_.size() - listed;
        line.billedSeconds = seconds_;
        line.hourlyRate = rate_;
        line.billable = billable_;
        // Rounded once per line, on the summed time: three entries of 20 minutes at 10.00 an hour
        // make 10.00 together, but 3.33 each, or 9.99, as separate lines. The grouping can
        // therefore change the subtotal.
        line.amount = lineAmount(billable_, seconds_, rate_);
        line.entryCount = members_.size();
        return line;
    }

private:
    // Points into the draft's entries, so a Group must not outlive the lines() call that made it.
    std::vector<const TimeEntry*> members_;
    std::vector<std::string> notes_;
    std::unordered_set<std::string> seenNotes_;
    std::int64_t seconds_ = 0;
    double rate_ = 0;
    bool billable_ = true;
};

} // namespace

InvoiceDraft::InvoiceDraft(std::string invoiceNumber, std::string issueDate, std::string dueDate,
                           std::string clientName, std::string clientEmail, std::string clientAddress,
                           std::string currency, double taxRatePercent, std::string notes,
                           std::vector<TimeEntry> entries, InvoiceProfile profile)
    : invoiceNumber(std::move(invoiceNumber))
    , issueDate(std::move(issueDate))
    , dueDate(std::move(dueDate))
    , clientName(std::move(clientName))
    , clientEmail(std::move(clientEmail))
    , clientAddress(std::move(clientAddress))
    , currency(normalizedCurrency(currency))
    , taxRatePercent(clampedTaxPercent(taxRatePercent))
    , notes(std::move(notes))
    , entries(std::move(entries))
    , profile(std::move(profile)) {
    // `this->` is needed: the parameter of the same name has been moved from. Text order equals
    // date order for "YYYY-MM-DD", and the stable sort keeps entries of one day in the order
    // given.
    std::stable_sort(this->entries.begin(), this->entries.end(),
                     [](const TimeEntry& a, const TimeEntry& b) { return a.date < b.date; });
}

std::int64_t InvoiceDraft::billedSeconds(const TimeEntry& entry) const {
    const std::int64_t step = roundingMinutes(options.rounding) * 60;
    if (step <= 0 || entry.durationSeconds <= 0) {
        return entry.durationSeconds;
    }
    const std::int64_t whole = entry.durationSeconds / step;
    // Any started step counts in full: with steps of 15 minutes, 50 minutes become 60, while 45
    // stay 45.
    return (entry.durationSeconds % step == 0 ? whole : whole + 1) * step;
}

std::vector<InvoiceLine> InvoiceDraft::lines() const {
    std::vector<InvoiceLine> out;
    if (options.grouping == LineGrouping::perEntry) {
        out.reserve(entries.size());
        for (const TimeEntry& entry : entries) {
            Group group;
            group.add(entry, billedSeconds(entry));
            out.push_back(group.line(entryDescription(entry)));
        }
        return out;
    }
    // Groups in order of their first entry; within a group, one line per rate in order of
    // its first entry, so that a rate change shows as adjacent lines of the same group.
    std::vector<std::string> keys;
    std::unordered_map<std::string, std::vector<Group>> groups;
    for (const TimeEntry& entry : entries) {
        std::string key = groupKey(options.grouping, entry);
        // try_emplace copies the key, which leaves the original to be moved into `keys`; the map
        // itself has no order to rely on.
        auto [it, inserted] = groups.try_emplace(key);
        if (inserted) {
            keys.push_back(std::move(key));
        }
        std::vector<Group>& byRate = it->second;
        auto same =
            std::find_if(byRate.begin(), byRate.end(), [&](const Group& g) { return g.takes(entry); });
        if (same == byRate.end()) {
            // Growing the vector invalidates the old iterator, so the one emplace returns is used
            // from here on.
            same = byRate.emplace(byRate.end());
        }
        same->add(entry, billedSeconds(entry));
    }
    for (const std::string& key : keys) {
        for (const Group& group : groups[key]) {
            out.push_back(group.line(group.description(options.grouping)));
        }
    }
    return out;
}

double InvoiceDraft::appliedTaxRatePercent() const {
    // The draft's own rate is left untouched, so it applies again once reverse charge is switched
    // off.
    return options.reverseCharge ? 0.0 : taxRatePercent;
}

ServicePeriod InvoiceDraft::servicePeriod() const {
    return editedServicePeriod ? *editedServicePeriod : derivedServicePeriod();
}

ServicePeriod InvoiceDraft::derivedServicePeriod() const {
    if (entries.empty()) {
        return {};
    }
    return {entries.front().date, entries.back().date};
}

double InvoiceDraft::subtotal() const {
    double sum = 0;
    if (options.grouping == LineGrouping::perEntry) {
        // Per entry the line amounts need no texts; this runs for every figure of the preview.
        for (const TimeEntry& entry : entries) {
            sum += lineAmount(entry.billable, billedSeconds(entry), entry.hourlyRate);
        }
    } else {
        for (const InvoiceLine& line : lines()) {
            sum += line.amount;
        }
    }
    return numbers::round2(sum);
}

double InvoiceDraft::taxAmount() const {
    const double subtotalAmount = subtotal();
    const double rate = appliedTaxRatePercent();
    // The product of cents and a rate often lands on half a cent (42.50 at 19 % is 8.075), and
    // in binary it may fall just below: 42.50 × 0.19 rounds to 8.07. Worked in decimals the half
    // goes away from zero, as on paper and in every e-invoice validator's recomputation.
    const std::optional<Cents> base = Decimal::centsOf(subtotalAmount);
    const std::optional<Decimal> percent = Decimal::fromDouble(rate);
    if (base && percent) {
        // For 42.50 at 19 % this works on 4250 cents: 807.5 becomes 808, returned as 8.08. Without
        // a decimal result the binary formula below takes over.
        if (const std::optional<Cents> tax = percentOf(*base, *percent)) {
            return static_cast<double>(*tax) / 100.0;
        }
    }
    return numbers::round2(subtotalAmount * (rate / 100.0));
}

double InvoiceDraft::total() const {
    // Both parts are already in cents; rounding again removes the residue of the binary addition.
    return numbers::round2(subtotal() + taxAmount());
}

double InvoiceDraft::totalHours() const {
    double hours = 0;
    for (const TimeEntry& entry : entries) {
        // Counts the time as billed, after rounding, and includes non-billable entries. The sum
        // itself is not rounded.
        hours += static_cast<double>(billedSeconds(entry)) / 3600.0;
    }
    return hours;
}

} // namespace tallyloom
