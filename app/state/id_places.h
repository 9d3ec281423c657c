#pragma once

#include "records/uuid.h"
#include "state/blocked_vector.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace tallyloom {

// Where each id of the time log stood at some generation of the entries: an open-addressing table
// of 16-byte slots, built in one pass without an allocation per id (a million ids in a few
// milliseconds, where a node-based map takes the better part of a second), and kept as entries
// come and go. A place goes stale as other entries move; `Locate` moves it forward through the
// deltas since its generation, and the id found there confirms it. An entry that left needs no
// forgetting: its place moves to nowhere. Leftover slots count against the table's room, and a
// full table is rebuilt.
class IdPlaces {
public:
    struct Place {
        std::size_t position = 0;
        std::uint64_t generation = 0;
    };
    // Where the entry that stood at `place` stands now; nothing when it left, or when that cannot
    // be told.
    using Locate = std::function<std::optional<std::size_t>(const Place& place)>;

    // Every id of `ids` at its position. False when an id repeats (a hand-edited file): the table
    // is then empty, and the ids are to be searched instead.
    bool rebuild(const BlockedVector<Uuid>& ids, std::uint64_t generation) {
        std::size_t size = 16;
        while (size < 2 * ids.size() + 2) {
            size *= 2;
        }
        slots_.assign(size, Slot{});
        occupied_ = 0;
        if (ids.size() > kMostPositions) {
            slots_.clear();
            return false;
        }
        for (std::size_t position = 0; position < ids.size(); ++position) {
            const Uuid& id = ids[position];
            const std::uint32_t mark = fingerprint(id);
            std::size_t i = home(id);
            for (; slots_[i].mark != kEmpty; i = (i + 1) & mask()) {
                if (slots_[i].mark == mark && ids[slots_[i].position] == id) {
                    slots_.clear();
                    occupied_ = 0;
                    return false;
                }
            }
            slots_[i] = Slot{mark, static_cast<std::uint32_t>(position), generation};
            ++occupied_;
        }
        return true;
    }

    // The outcome of placing an id.
    enum class Placed { placed, repeated, full };

    // Places `id` (new to the table, or moved) at `position` as of `generation`, the entries'
    // generation now. `repeated` when the table holds the id at another entry that still has it;
    // `full` when the table must be rebuilt first.
    Placed place(const Uuid& id, std::size_t position, std::uint64_t generation, const Locate& locate,
                 const BlockedVector<Uuid>& ids) {
        if (slots_.empty() || position > kMostPositions) {
            return Placed::full;
        }
        const std::uint32_t mark = fingerprint(id);
        std::size_t i = home(id);
        for (; slots_[i].mark != kEmpty; i = (i + 1) & mask()) {
            Slot& slot = slots_[i];
            if (slot.mark == mark && holds(slot, id, generation, locate, ids)) {
                return slot.position == position ? Placed::placed : Placed::repeated;
            }
        }
        // A new slot: keep the table at most three quarters full, leftover slots counted.
        if (4 * (occupied_ + 1) > 3 * slots_.size()) {
            return Placed::full;
        }
        slots_[i] = Slot{mark, static_cast<std::uint32_t>(position), generation};
        ++occupied_;
        return Placed::placed;
    }

    // The id's position now (and remembered so); nothing when the table does not hold it.
    std::optional<std::size_t> find(const Uuid& id, std::uint64_t now, const Locate& locate,
                                    const BlockedVector<Uuid>& ids) {
        if (slots_.empty()) {
            return std::nullopt;
        }
        const std::uint32_t mark = fingerprint(id);
        for (std::size_t i = home(id); slots_[i].mark != kEmpty; i = (i + 1) & mask()) {
            if (slots_[i].mark == mark && holds(slots_[i], id, now, locate, ids)) {
                return slots_[i].position;
            }
        }
        return std::nullopt;
    }

private:
    struct Slot {
        std::uint32_t mark = 0; // kEmpty, or the id's fingerprint
        std::uint32_t position = 0;
        std::uint64_t generation = 0;
    };
    static constexpr std::uint32_t kEmpty = 0;
    static constexpr std::size_t kMostPositions = UINT32_MAX;

    static std::uint64_t hashOf(const Uuid& id) { return std::hash<Uuid>()(id); }
    static std::uint32_t fingerprint(const Uuid& id) {
        const auto high = static_cast<std::uint32_t>(hashOf(id) >> 32);
        return high == kEmpty ? 1 : high;
    }
    std::size_t mask() const { return slots_.size() - 1; }
    std::size_t home(const Uuid& id) const { return static_cast<std::size_t>(hashOf(id)) & mask(); }

    // Whether the slot is the id's: its place, moved to generation `now`, holds the id. Then the
    // slot keeps the moved place.
    static bool holds(Slot& slot, const Uuid& id, std::uint64_t now, const Locate& locate,
                      const BlockedVector<Uuid>& ids) {
        const std::optional<std::size_t> at = slot.generation == now
                                                  ? std::optional<std::size_t>(slot.position)
                                                  : locate(Place{slot.position, slot.generation});
        if (!at || *at >= ids.size() || *at > kMostPositions || ids[*at] != id) {
            return false;
        }
        slot.position = static_cast<std::uint32_t>(*at);
        slot.generation = now;
        return true;
    }

    std::vector<Slot> slots_;
    std::size_t occupied_ = 0; // slots not empty, leftovers of entries that left included
};

} // namespace tallyloom
