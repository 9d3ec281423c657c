/*
 * Stores a long sequence of entries as a row of reference-counted chunks, so that copies of a list
 * share storage until one of them changes. A position is turned into a chunk and an offset by
 * searching the table of chunk starts, and writes then go through a step that copies the chunk if
 * another holder still has it. Inserts and erases change chunks first and then renumber the starts
 * and the total from the first affected chunk onward. Lookups depend on that table, so it must
 * match the chunks again before the next search.
 */
#include "database/entry_list.h"

#include <algorithm>
#include <atomic>
#include <stdexcept>

namespace tallyloom {

EntryList::EntryList(const std::vector<TimeEntry>& entries) {
    insertRun(0, entries);
}

EntryList::EntryList(std::initializer_list<TimeEntry> entries) {
    insertRun(0, std::vector<TimeEntry>(entries));
}

const TimeEntry& EntryList::const_iterator::operator*() const {
    const EntryList::Place place = list_->locate(index_, chunk_);
    // Remembered as the hint for the next dereference. If the list has changed since, a stale hint
    // costs only a search, because the range check rejects it.
    chunk_ = place.chunk;
    return (*list_->chunks_[place.chunk])[place.offset];
}

// Finds the first start beyond the index and steps back one chunk. With starts 0 and 256, index
// 255 gives chunk 0, offset 255, and index 256 gives chunk 1, offset 0. The list must not be
// empty, or the step back would wrap below zero.
EntryList::Place EntryList::locate(std::size_t index) const {
    auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
    const std::size_t chunk = static_cast<std::size_t>(after - starts_.begin()) - 1;
    return {chunk, index - starts_[chunk]};
}

EntryList::Place EntryList::locate(std::size_t index, std::size_t hint) const {
    // Tries the hinted chunk and the one after it, which covers a forward walk crossing a
    // boundary. The lower bound is tested first because the unsigned subtraction would wrap.
    for (std::size_t k = hint; k < hint + 2 && k < chunks_.size(); ++k) {
        if (index >= starts_[k] && index - starts_[k] < chunks_[k]->size()) {
            return {k, index - starts_[k]};
        }
    }
    return locate(index);
}

const TimeEntry& EntryList::operator[](std::size_t index) const {
    const Place place = locate(index);
    return (*chunks_[place.chunk])[place.offset];
}

TimeEntry& EntryList::operator[](std::size_t index) {
    const Place place = locate(index);
    return own(place.chunk)[place.offset];
}

const TimeEntry& EntryList::at(std::size_t index) const {
    if (index >= size_) {
        throw std::out_of_range("EntryList::at");
    }
    return (*this)[index];
}

EntryList::Chunk& EntryList::own(std::size_t chunk) {
    std::shared_ptr<Chunk>& slot = chunks_[chunk];
    if (slot.use_count() > 1) {
        // The other holders keep the old chunk unchanged. References taken into it earlier do not
        // see writes made to the new copy.
        slot = std::make_shared<Chunk>(*slot);
    } else {
        // The other holder may have just let go on another thread: its reads happen before its
        // release of the count, and this write must come after them.
        std::atomic_thread_fence(std::memory_order_acquire);
    }
    return *slot;
}

// Counts the new entry before it exists, so the caller must append exactly one entry to the
// returned chunk at once.
EntryList::Chunk& EntryList::appendSlot() {
    // A shared last chunk stays as it is: appending to it would copy it.
    if (chunks_.empty() || chunks_.back()->size() >= kChunkSize || chunks_.back().use_count() > 1) {
        auto chunk = std::make_shared<Chunk>();
        chunk->reserve(kChunkSize);
        starts_.push_back(size_);
        chunks_.push_back(std::move(chunk));
    }
    ++size_;
    return own(chunks_.size() - 1);
}

void EntryList::push_back(TimeEntry entry) {
    appendSlot().push_back(std::move(entry));
}

EntryList::const_iterator EntryList::insert(const_iterator position, TimeEntry entry) {
    const std::size_t index = position.index();
    // Appending goes through push_back, which can start a new chunk instead of copying a shared
    // one, and which also handles a list with no chunks to search.
    if (chunks_.empty() || index == size_) {
        push_back(std::move(entry));
        return const_iterator(this, index);
    }
    const Place place = locate(index);
    Chunk& chunk = own(place.chunk);
    chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset), std::move(entry));
    ++size_;
    splitIfLarge(place.chunk);
    recount(place.chunk);
    return const_iterator(this, index);
}

EntryList::const_iterator EntryList::insertRun(std::size_t index, std::vector<TimeEntry> run) {
    if (run.empty()) {
        return const_iterator(this, index);
    }
    // A chunk stays below 512 entries between changes, so adding at most 255 gives at most 766,
    // and a single split brings both halves back under the limit. An empty list takes the other
    // path, since it has no chunk to insert into.
    if (run.size() < kChunkSize && !chunks_.empty()) {
        // Few entries: into the chunk where they go.
        const bool atEnd = index == size_;
        const Place place = atEnd ? Place{chunks_.size() - 1, chunks_.back()->size()} : locate(index);
        Chunk& chunk = own(place.chunk);
        chunk.insert(chunk.begin() + static_cast<std::ptrdiff_t>(place.offset),
                     std::make_move_iterator(run.begin()), std::make_move_iterator(run.end()));
        size_ += run.size();
        splitIfLarge(place.chunk);
        recount(place.chunk);
        return const_iterator(this, index);
    }
    // Many entries: cut the chunk where they go in two and put new chunks between the halves.
    std::vector<std::shared_ptr<Chunk>> pieces;
    std::size_t at = chunks_.size();
    if (index < size_) {
        const Place place = locate(index);
        at = place.chunk;
        const Chunk& old = *chunks_[at];
        auto cut = old.begin() + static_cast<std::ptrdiff_t>(place.offset);
        // A cut at the chunk's start would leave an empty first half, so none is made.
        if (cut != old.begin()) {
            pieces.push_back(std::make_shared<Chunk>(old.begin(), cut));
        }
        // Both halves are copies because the old chunk may be shared. They must be made before the
        // erase below, which can free it.
        auto tail = std::make_shared<Chunk>(cut, old.end());
        // A run of 600 entries becomes chunks of 256, 256 and 88.
        for (std::size_t from = 0; from < run.size(); from += kChunkSize) {
            const std::size_t to = std::min(run.size(), from + kChunkSize);
            pieces.push_back(std::make_shared<Chunk>(std::make_move_iterator(run.begin() + from),
                                                     std::make_move_iterator(run.begin() + to)));
        }
        pieces.push_back(std::move(tail));
        chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
        for (std::size_t from = 0; from < run.size(); from += kChunkSize) {
            const std::size_t to = std::min(run.size(), from + kChunkSize);
            pieces.push_back(std::make_shared<Chunk>(std::make_move_iterator(run.begin() + from),
                                                     std::make_move_iterator(run.begin() + to)));
        }
    }
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(at), pieces.begin(), pieces.end());
    size_ += run.size();
    starts_.resize(chunks_.size());
    recount(at);
    return const_iterator(this, index);
}

EntryList::const_iterator EntryList::erase(const_iterator position) {
    return erase(position, position + 1);
}

EntryList::const_iterator EntryList::erase(const_iterator first, const_iterator last) {
    const std::size_t from = first.index();
    std::size_t count = last.index() - from;
    // Each pass removes what lies in one chunk, and the following entries move down to the same
    // index. Erasing 300 entries from index 200 in full chunks of 256 takes 56, then 244. The
    // starts are renumbered on every pass because the next search reads them.
    while (count > 0) {
        const Place place = locate(from);
        Chunk& chunk = own(place.chunk);
        const std::size_t here = std::min(count, chunk.size() - place.offset);
        auto begin = chunk.begin() + static_cast<std::ptrdiff_t>(place.offset);
        chunk.erase(begin, begin + static_cast<std::ptrdiff_t>(here));
        size_ -= here;
        count -= here;
        if (chunk.empty()) {
            chunks_.erase(chunks_.begin() + static_cast<std::ptrdiff_t>(place.chunk));
            starts_.erase(starts_.begin() + static_cast<std::ptrdiff_t>(place.chunk));
        }
        recount(place.chunk);
    }
    return const_iterator(this, from);
}

void EntryList::clear() {
    chunks_.clear();
    starts_.clear();
    size_ = 0;
}

// Changes the chunk in place, so the caller must already own it. The starts are only resized here,
// and stay wrong until the caller runs recount.
void EntryList::splitIfLarge(std::size_t chunk) {
    Chunk& full = *chunks_[chunk];
    if (full.size() < 2 * kChunkSize) {
        return;
    }
    const auto half = full.begin() + static_cast<std::ptrdiff_t>(full.size() / 2);
    auto second = std::make_shared<Chunk>(std::make_move_iterator(half), std::make_move_iterator(full.end()));
    full.erase(half, full.end());
    chunks_.insert(chunks_.begin() + static_cast<std::ptrdiff_t>(chunk) + 1, std::move(second));
    starts_.resize(chunks_.size());
}

void EntryList::dropEmptyChunks() {
    std::erase_if(chunks_, [](const std::shared_ptr<Chunk>& chunk) { return chunk->empty(); });
    starts_.resize(chunks_.size());
    size_ = 0;
    recount(0);
}

// Trusts the starts before the given chunk and rebuilds the rest along with the total. The
// argument may equal the number of chunks, as after erasing the last one, and then only the total
// is refreshed.
void EntryList::recount(std::size_t fromChunk) {
    starts_.resize(chunks_.size());
    std::size_t start = fromChunk == 0 ? 0 : starts_[fromChunk - 1] + chunks_[fromChunk - 1]->size();
    for (std::size_t k = fromChunk; k < chunks_.size(); ++k) {
        starts_[k] = start;
        start += chunks_[k]->size();
    }
    size_ = start;
}

void EntryList::appendChunkOf(const EntryList& from, std::size_t k) {
    // An empty chunk would give two chunks the same start.
    if (from.chunks_[k]->empty()) {
        return;
    }
    starts_.push_back(size_);
    chunks_.push_back(from.chunks_[k]);
    size_ += chunks_.back()->size();
}

std::size_t EntryList::sharedChunkCount() const {
    return static_cast<std::size_t>(std::count_if(chunks_.begin(), chunks_.end(),
                                                  [](const auto& chunk) { return chunk.use_count() > 1; }));
}

bool operator==(const EntryList& a, const EntryList& b) {
    if (a.size() != b.size()) {
        return false;
    }
    // Equal totals and equal starts mean that the chunks line up in size, so they can be compared
    // in pairs. The same 300 entries held as 256 and 44 in one list and as 300 in the other fall
    // through to the entry-by-entry comparison.
    if (a.starts_ == b.starts_) {
        // Lists that share chunks (a copy and its original, a merge and the log it came from)
        // compare those at the cost of a pointer.
        for (std::size_t k = 0; k < a.chunks_.size(); ++k) {
            if (a.chunks_[k] != b.chunks_[k] && *a.chunks_[k] != *b.chunks_[k]) {
                return false;
            }
        }
        return true;
    }
    return std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const EntryList& a, const std::vector<TimeEntry>& b) {
    // The sizes are compared first because std::equal is given no end for the vector.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

} // namespace tallyloom
