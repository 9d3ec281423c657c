/*
 * Collects what changed in the state and tells observers, and translates positions in the entry
 * log across runs of deltas. Changed kinds gather as bits in pending_; flush() takes them as one
 * set and hands it to the observers. The position functions apply deltas strictly in order, since
 * each delta counts from the log as the one before left it.
 */
#include "state/state_changes.h"

#include <algorithm>

namespace tallyloom {

// A value outside the enumerators falls past the switch and reads "?".
const char* changeKindName(Change kind) {
    switch (kind) {
    case Change::entries:
        return "entries";
    case Change::entryTexts:
        return "entryTexts";
    case Change::timer:
        return "timer";
    case Change::clock:
        return "clock";
    case Change::timerForm:
        return "timerForm";
    case Change::filters:
        return "filters";
    case Change::invoiceForm:
        return "invoiceForm";
    case Change::profile:
        return "profile";
    case Change::preferences:
        return "preferences";
    case Change::invoices:
        return "invoices";
    case Change::rates:
        return "rates";
    case Change::reportForm:
        return "reportForm";
    case Change::banner:
        return "banner";
    case Change::history:
        return "history";
    case Change::away:
        return "away";
    case Change::tab:
        return "tab";
    case Change::saving:
        return "saving";
    case Change::clients:
        return "clients";
    case Change::sync:
        return "sync";
    case Change::invoiceList:
        return "invoiceList";
    case Change::loaded:
        return "loaded";
    }
    return "?";
}

// Bit i stands for the Change whose value is i, so names come out in the order of the enumerators'
// values; an empty set gives an empty string.
std::string Changes::names() const {
    std::string out;
    for (unsigned i = 0; i < 64; ++i) {
        if ((bits_ & (std::uint64_t{1} << i)) != 0) {
            out += (out.empty() ? "" : ", ");
            out += changeKindName(static_cast<Change>(i));
        }
    }
    return out;
}

// Where an entry at position stands after one delta, or nothing if it was removed. After removing
// 2 entries at 3, position 2 stays, 3 and 4 are gone and 6 becomes 4. After inserting 2 at 3, the
// entry that was at 3 moves to 5.
std::optional<std::size_t> positionAfter(const EntryDelta& delta, std::size_t position) {
    switch (delta.kind) {
    case EntryDelta::Kind::updated:
        return position;
    case EntryDelta::Kind::inserted:
        return position >= delta.position ? position + delta.count : position;
    case EntryDelta::Kind::removed:
        if (position < delta.position) {
            return position;
        }
        if (position < delta.position + delta.count) {
            return std::nullopt;
        }
        return position - delta.count;
    }
    return position;
}

// Moves the positions in place and marks removed ones with kPositionGone, so the vector keeps its
// length and order. The mark is left out of the arithmetic, or a later delta would turn it into an
// ordinary position.
void movePositions(std::vector<std::size_t>& positions, const EntryDeltas& deltas) {
    for (const EntryDelta& delta : deltas) {
        const std::size_t from = delta.position;
        const std::size_t count = delta.count;
        if (delta.kind == EntryDelta::Kind::inserted) {
            for (std::size_t& position : positions) {
                position += position >= from && position != kPositionGone ? count : 0;
            }
        } else if (delta.kind == EntryDelta::Kind::removed) {
            for (std::size_t& position : positions) {
                if (position >= from && position != kPositionGone) {
                    position = position - from < count ? kPositionGone : position - count;
                }
            }
        }
    }
}

// Gives positions as they are after the last delta. An update at 4 followed by 2 entries inserted
// at 0 gives 0, 1 and 6. Touched entries that are removed later drop out. With textsOnly, updates
// count only if their texts flag is set, while insertions still count.
std::vector<std::size_t> touchedPositions(const EntryDeltas& deltas, bool textsOnly) {
    std::vector<std::size_t> touched;
    for (const EntryDelta& delta : deltas) {
        std::vector<std::size_t> moved;
        moved.reserve(touched.size() + delta.count);
        for (std::size_t position : touched) {
            if (std::optional<std::size_t> after = positionAfter(delta, position)) {
                moved.push_back(*after);
            }
        }
        if (delta.kind == EntryDelta::Kind::inserted ||
            (delta.kind == EntryDelta::Kind::updated && (delta.texts || !textsOnly))) {
            for (std::size_t i = 0; i < delta.count; ++i) {
                moved.push_back(delta.position + i);
            }
        }
        touched = std::move(moved);
    }
    // An entry touched by several deltas is listed once; std::unique drops only neighbouring
    // duplicates, so the sort comes first.
    std::sort(touched.begin(), touched.end());
    touched.erase(std::unique(touched.begin(), touched.end()), touched.end());
    return touched;
}

// Ids count upwards and are not handed out again, so an old token cannot remove a newer observer.
ObserverToken ChangeHub::subscribe(Observer observer) {
    std::uint64_t id = nextObserver_++;
    observers_.emplace(id, std::move(observer));
    return ObserverToken(id);
}

void ChangeHub::unsubscribe(ObserverToken token) {
    observers_.erase(token.value());
}

// While depth_ is above zero the kinds only gather in pending_, so several changes reach the
// observers as one set.
void ChangeHub::changed(Changes kinds) {
    if (kinds.empty()) {
        return;
    }
    pending_ |= kinds;
    if (depth_ == 0) {
        flush();
    }
}

void ChangeHub::flush() {
    if (pending_.empty()) {
        return;
    }
    // pending_ is emptied before any observer runs, so that kinds they add form a new set instead
    // of being wiped afterwards.
    const Changes kinds = pending_;
    pending_ = {};
    // An observer that changes the state again is told again afterwards, in a batch of its own.
    Batch batch(*this);
    // Observers may subscribe or unsubscribe while being told; each runs from its own copy.
    std::vector<std::uint64_t> ids;
    ids.reserve(observers_.size());
    for (const auto& entry : observers_) {
        ids.push_back(entry.first);
    }
    for (std::uint64_t id : ids) {
        // Looked up again by id because an earlier callback may have unsubscribed this one.
        // Observers added during the round are not in ids and wait for the next.
        auto found = observers_.find(id);
        if (found != observers_.end() && found->second) {
            Observer callback = found->second;
            callback(kinds);
        }
    }
}

} // namespace tallyloom
