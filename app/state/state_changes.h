#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace tallyloom {

// What an operation changed, so that each view redraws only for its own. A new kind is one more
// enumerator here (and its name in changeKindName); the set holds up to 64.
enum class Change : std::uint8_t {
    entries,     // the time log's entries: any field, order, added or removed
    entryTexts,  // their texts or order (searched and grouped by); implies entries
    timer,       // the running timer: started, stopped, its fields or start moved
    clock,       // the running timer's elapsed seconds (the tick)
    timerForm,   // the timer's form (draft client, project, task, notes, rate, billable)
    filters,     // the Time Log's filters
    invoiceForm, // the invoice composer: its fields and selected entries
    profile,     // the business profile, including the invoice counter
    preferences, // the document's preferences
    invoices,    // the exported invoice history
    rates,       // the remembered rates
    reportForm,  // the Reports tab's choices
    banner,      // the banner's message, error flag or action
    history,     // what undo and redo would do
    away,        // the away question or the long-timer reminder
    tab,         // the selected workspace tab
    saving,      // a save finished: the document on disk caught up, or failed to
    clients,     // the client directory
    sync,        // syncing through a folder: turned on or off, renamed, other computers seen
    invoiceList, // the Invoices list's filters
    loaded,      // the document read at start-up is in place: what waited for it may run
};

// A set of Change kinds.
class Changes {
public:
    constexpr Changes() = default;
    constexpr Changes(Change kind) // NOLINT: a single kind is a set of one
        : bits_(bit(kind)) {}
    constexpr Changes(std::initializer_list<Change> kinds) {
        for (Change kind : kinds) {
            bits_ |= bit(kind);
        }
    }

    // Every kind that a change of the document itself can carry.
    static constexpr Changes document() {
        return {Change::entries,     Change::entryTexts, Change::timer, Change::profile,
                Change::preferences, Change::invoices,   Change::rates, Change::clients};
    }

    constexpr bool has(Change kind) const { return (bits_ & bit(kind)) != 0; }
    // True when any kind of `other` is in this set.
    constexpr bool any(Changes other) const { return (bits_ & other.bits_) != 0; }
    constexpr bool empty() const { return bits_ == 0; }
    constexpr Changes& operator|=(Changes other) {
        bits_ |= other.bits_;
        return *this;
    }
    friend constexpr Changes operator|(Changes a, Changes b) { return a |= b; }
    constexpr bool operator==(const Changes&) const = default;

    // "entries, banner": for test messages and logs.
    std::string names() const;

private:
    static constexpr std::uint64_t bit(Change kind) {
        return std::uint64_t{1} << static_cast<unsigned>(kind);
    }
    std::uint64_t bits_ = 0;
};

const char* changeKindName(Change kind);

// Which entries a change of the entries touched, so that views and caches can follow it in place
// instead of reading the whole log again. Positions are into the document's entries as each
// delta leaves them: a run of deltas applies one after the other.
struct EntryDelta {
    enum class Kind : std::uint8_t {
        updated,  // the entries at [position, position + count) changed in place
        inserted, // entries were put in at [position, position + count)
        removed,  // the entries that were at [position, position + count) are gone
    };
    Kind kind = Kind::updated;
    std::size_t position = 0;
    std::size_t count = 1;
    // Updated only: their texts or dates may have changed, not only their invoice marks.
    bool texts = true;

    static EntryDelta updated(std::size_t position, bool texts) {
        return {Kind::updated, position, 1, texts};
    }
    static EntryDelta inserted(std::size_t position, std::size_t count = 1) {
        return {Kind::inserted, position, count, true};
    }
    static EntryDelta removed(std::size_t position, std::size_t count = 1) {
        return {Kind::removed, position, count, true};
    }
    bool operator==(const EntryDelta&) const = default;
};
using EntryDeltas = std::vector<EntryDelta>;

// Where an entry at `position` is after `delta`; nothing when the delta removed it.
std::optional<std::size_t> positionAfter(const EntryDelta& delta, std::size_t position);

// Moves positions (in any order) through a run's insertions and removals, in place: each becomes
// where its entry stands after the run, or `kPositionGone` when the run removed it. One tight pass
// per insertion or removal, for the views' lists of a million rows.
constexpr std::size_t kPositionGone = static_cast<std::size_t>(-1);
void movePositions(std::vector<std::size_t>& positions, const EntryDeltas& deltas);

// The entries a run of deltas put in or changed, as positions in the entries the whole run leaves
// (sorted, each once). A follower applies the run's insertions and removals in order with
// placeholders, then reads these entries afresh: an entry named early in the run may have moved
// or changed again later in it. With `textsOnly`, changes of invoice marks alone are left out.
std::vector<std::size_t> touchedPositions(const EntryDeltas& deltas, bool textsOnly = false);

// Names one subscription; the default value names none.
class ObserverToken {
public:
    ObserverToken() = default;
    explicit ObserverToken(std::uint64_t value)
        : value_(value) {}
    std::uint64_t value() const { return value_; }
    bool operator==(const ObserverToken&) const = default;

private:
    std::uint64_t value_ = 0;
};

// Tells observers what changed, after it is stored. Inside a batch (every operation of the state
// runs in one) the kinds add up and the observers hear once, when the outermost batch ends; a
// lone setter outside any batch is told at once.
class ChangeHub {
public:
    using Observer = std::function<void(Changes)>;

    ObserverToken subscribe(Observer observer);
    void unsubscribe(ObserverToken token);

    void changed(Changes kinds);

    // Holds the observers' news until it ends; batches nest.
    class Batch {
    public:
        explicit Batch(ChangeHub& hub)
            : hub_(hub) {
            ++hub_.depth_;
        }
        ~Batch() {
            if (--hub_.depth_ == 0) {
                hub_.flush();
            }
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        ChangeHub& hub_;
    };

private:
    void flush();

    std::map<std::uint64_t, Observer> observers_;
    std::uint64_t nextObserver_ = 1;
    int depth_ = 0;
    Changes pending_;
};

} // namespace tallyloom
