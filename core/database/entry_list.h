#pragma once

// Qt's moc reads this header too (through the state's), and it parses <compare> only when <string>
// came first.
#include <string>

#include "records/time_entry.h"

#include <cstddef>
#include <initializer_list>
#include <memory>
#include <vector>

namespace tallyloom {

// The time log's entries in stored order, read like a std::vector<TimeEntry>.
//
// The entries live in chunks of a few hundred that copies of the list share: copying a list of a
// million entries copies a few thousand reference-counted pointers, and the first change of a
// shared chunk copies that chunk alone. This is what lets the state hand an unchanging copy of the
// whole document to the background saver at no cost while the user goes on editing.
//
// Reading (const access, iteration) never copies. Mutable access (non-const operator[], front(),
// back(), insert, erase, push_back) copies the chunk it touches when another list still shares it,
// so a reference obtained that way is for writing at once, like a vector's, and stays valid until
// the next change of the list's shape.
//
// A list may be read from several threads at once; each list is changed by one thread only. Two
// lists that share chunks may be used by different threads.
class EntryList {
    using Chunk = std::vector<TimeEntry>;

public:
    using value_type = TimeEntry;
    using size_type = std::size_t;
    using difference_type = std::ptrdiff_t;
    using reference = TimeEntry&;
    using const_reference = const TimeEntry&;

    class iterator;
    // A read-only random-access iterator.
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TimeEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = const TimeEntry*;
        using reference = const TimeEntry&;

        const_iterator() = default;
        reference operator*() const;
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        const_iterator& operator++() {
            ++index_;
            return *this;
        }
        const_iterator operator++(int) {
            const_iterator was = *this;
            ++index_;
            return was;
        }
        const_iterator& operator--() {
            --index_;
            return *this;
        }
        const_iterator operator--(int) {
            const_iterator was = *this;
            --index_;
            return was;
        }
        const_iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        const_iterator& operator-=(difference_type n) { return *this += -n; }
        friend const_iterator operator+(const_iterator it, difference_type n) { return it += n; }
        friend const_iterator operator+(difference_type n, const_iterator it) { return it += n; }
        friend const_iterator operator-(const_iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) {
            return a.index_ == b.index_;
        }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) {
            return a.index_ <=> b.index_;
        }

        std::size_t index() const { return index_; }

    private:
        friend class EntryList;
        const_iterator(const EntryList* list, std::size_t index)
            : list_(list)
            , index_(index) {}

        const EntryList* list_ = nullptr;
        std::size_t index_ = 0;
        // The chunk the last dereference found, so that walking in order rarely searches.
        mutable std::size_t chunk_ = 0;
    };

    // A writing iterator: each entry it reaches is in a chunk of this list alone (copied first
    // when shared). Walking a whole list this way copies every shared chunk, so code that only
    // reads should walk a const list (std::as_const).
    class iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = TimeEntry;
        using difference_type = std::ptrdiff_t;
        using pointer = TimeEntry*;
        using reference = TimeEntry&;

        iterator() = default;
        reference operator*() const { return (*list_)[index_]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        iterator& operator++() {
            ++index_;
            return *this;
        }
        iterator operator++(int) {
            iterator was = *this;
            ++index_;
            return was;
        }
        iterator& operator--() {
            --index_;
            return *this;
        }
        iterator operator--(int) {
            iterator was = *this;
            --index_;
            return was;
        }
        iterator& operator+=(difference_type n) {
            index_ = static_cast<std::size_t>(static_cast<difference_type>(index_) + n);
            return *this;
        }
        iterator& operator-=(difference_type n) { return *this += -n; }
        friend iterator operator+(iterator it, difference_type n) { return it += n; }
        friend iterator operator+(difference_type n, iterator it) { return it += n; }
        friend iterator operator-(iterator it, difference_type n) { return it -= n; }
        friend difference_type operator-(const iterator& a, const iterator& b) {
            return static_cast<difference_type>(a.index_) - static_cast<difference_type>(b.index_);
        }
        friend bool operator==(const iterator& a, const iterator& b) { return a.index_ == b.index_; }
        friend auto operator<=>(const iterator& a, const iterator& b) { return a.index_ <=> b.index_; }
        operator const_iterator() const { return const_iterator(list_, index_); } // NOLINT

        std::size_t index() const { return index_; }

    private:
        friend class EntryList;
        iterator(EntryList* list, std::size_t index)
            : list_(list)
            , index_(index) {}

        EntryList* list_ = nullptr;
        std::size_t index_ = 0;
    };

    EntryList() = default;
    EntryList(const std::vector<TimeEntry>& entries); // NOLINT: reads like the vector it replaces
    EntryList(std::initializer_list<TimeEntry> entries);
    template <typename It> EntryList(It first, It last) { insert(end(), first, last); }

    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    const TimeEntry& operator[](std::size_t index) const;
    TimeEntry& operator[](std::size_t index);
    const TimeEntry& at(std::size_t index) const;
    const TimeEntry& front() const { return (*this)[0]; }
    const TimeEntry& back() const { return (*this)[size_ - 1]; }
    TimeEntry& front() { return (*this)[0]; }
    TimeEntry& back() { return (*this)[size_ - 1]; }

    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size_); }
    iterator begin() { return iterator(this, 0); }
    iterator end() { return iterator(this, size_); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void push_back(TimeEntry entry);
    template <typename... Args> TimeEntry& emplace_back(Args&&... args) {
        return appendSlot().emplace_back(std::forward<Args>(args)...);
    }
    const_iterator insert(const_iterator position, TimeEntry entry);
    template <typename It> const_iterator insert(const_iterator position, It first, It last) {
        return insertRun(position.index(), std::vector<TimeEntry>(first, last));
    }
    const_iterator erase(const_iterator position);
    const_iterator erase(const_iterator first, const_iterator last);
    // Removes every entry the predicate holds for; returns how many went.
    template <typename Pred> std::size_t eraseIf(Pred pred) {
        std::size_t removed = 0;
        for (std::size_t k = 0; k < chunks_.size(); ++k) {
            const Chunk& shared = *chunks_[k];
            bool any = false;
            for (const TimeEntry& entry : shared) {
                if (pred(entry)) {
                    any = true;
                    break;
                }
            }
            if (any) {
                Chunk& chunk = own(k);
                removed += std::erase_if(chunk, pred);
            }
        }
        if (removed > 0) {
            dropEmptyChunks();
        }
        return removed;
    }
    void clear();
    // Only a hint for readers of vectors; chunks grow by themselves.
    void reserve(std::size_t) {}

    std::vector<TimeEntry> toVector() const { return std::vector<TimeEntry>(begin(), end()); }
    explicit operator std::vector<TimeEntry>() const { return toVector(); }

    // How many chunks this list shares with others, for tests of the sharing itself.
    std::size_t sharedChunkCount() const;

    // Building a list out of another's runs without copying them: the chunks of a list, and
    // appending chunk `k` of `from` as it stands, shared.
    std::size_t chunkCount() const { return chunks_.size(); }
    std::size_t chunkStart(std::size_t k) const { return starts_[k]; }
    std::size_t chunkSize(std::size_t k) const { return chunks_[k]->size(); }
    void appendChunkOf(const EntryList& from, std::size_t k);
    // Two lists that name the same identity for a chunk share it, and so every entry in it.
    const void* chunkIdentity(std::size_t k) const { return chunks_[k].get(); }

    friend bool operator==(const EntryList& a, const EntryList& b);
    friend bool operator==(const EntryList& a, const std::vector<TimeEntry>& b);

private:
    // Chunks start at this many entries and are split in two when they reach twice as many.
    static constexpr std::size_t kChunkSize = 256;

    struct Place {
        std::size_t chunk;
        std::size_t offset;
    };
    Place locate(std::size_t index) const;
    Place locate(std::size_t index, std::size_t hint) const;
    // The chunk, copied first when another list shares it.
    Chunk& own(std::size_t chunk);
    Chunk& appendSlot();
    const_iterator insertRun(std::size_t index, std::vector<TimeEntry> run);
    void splitIfLarge(std::size_t chunk);
    void dropEmptyChunks();
    void recount(std::size_t fromChunk);

    std::vector<std::shared_ptr<Chunk>> chunks_;
    std::vector<std::size_t> starts_; // where each chunk's first entry stands in the list
    std::size_t size_ = 0;
};

template <typename Pred> std::size_t erase_if(EntryList& list, Pred pred) {
    return list.eraseIf(pred);
}

} // namespace tallyloom
