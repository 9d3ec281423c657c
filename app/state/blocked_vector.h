#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

namespace tallyloom {

// A sequence of values kept in blocks of about a thousand, for the caches that hold one value per
// entry of the time log: putting values in or taking them out anywhere in a million moves one
// block's worth and a thousand block starts, not the whole sequence. Reading in order costs about
// what a vector's does (the last block found is remembered); reading at random pays a binary
// search over the block starts.
template <typename T> class BlockedVector {
public:
    std::size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }

    const T& operator[](std::size_t index) const {
        const std::size_t block = blockOf(index);
        return blocks_[block][index - starts_[block]];
    }
    T& operator[](std::size_t index) {
        const std::size_t block = blockOf(index);
        return blocks_[block][index - starts_[block]];
    }

    // The first index from `from` on that holds `value`; size() when none does.
    std::size_t find(const T& value, std::size_t from = 0) const {
        if (from >= size_) {
            return size_;
        }
        const std::size_t first = blockOf(from);
        for (std::size_t block = first; block < blocks_.size(); ++block) {
            const std::vector<T>& values = blocks_[block];
            const std::size_t offset = block == first ? from - starts_[block] : 0;
            const auto found =
                std::find(values.begin() + static_cast<std::ptrdiff_t>(offset), values.end(), value);
            if (found != values.end()) {
                return starts_[block] + static_cast<std::size_t>(found - values.begin());
            }
        }
        return size_;
    }

    friend bool operator==(const BlockedVector& a, const BlockedVector& b) {
        if (a.size_ != b.size_) {
            return false;
        }
        for (std::size_t i = 0; i < a.size_; ++i) {
            if (!(a[i] == b[i])) {
                return false;
            }
        }
        return true;
    }

    // Calls `visit(index, value)` for every value in order, block by block.
    template <typename Visit> void forEach(Visit visit) {
        std::size_t index = 0;
        for (std::vector<T>& block : blocks_) {
            for (T& value : block) {
                visit(index++, value);
            }
        }
    }

    template <typename Visit> void forEach(Visit visit) const {
        std::size_t index = 0;
        for (const std::vector<T>& block : blocks_) {
            for (const T& value : block) {
                visit(index++, value);
            }
        }
    }

    void clear() {
        blocks_.clear();
        starts_.clear();
        size_ = 0;
        hint_ = 0;
    }
    void push_back(const T& value) {
        if (blocks_.empty() || blocks_.back().size() >= kBlock) {
            blocks_.emplace_back().reserve(kBlock);
            starts_.push_back(size_);
        }
        blocks_.back().push_back(value);
        ++size_;
    }
    // Puts `count` copies of `value` in before `index` (at the end for size()).
    void insert(std::size_t index, std::size_t count, const T& value) {
        if (count == 0) {
            return;
        }
        if (blocks_.empty()) {
            blocks_.emplace_back();
            starts_.push_back(0);
        }
        const std::size_t block = index == size_ ? blocks_.size() - 1 : blockOf(index);
        std::vector<T>& values = blocks_[block];
        values.insert(values.begin() + static_cast<std::ptrdiff_t>(index - starts_[block]), count, value);
        size_ += count;
        if (values.size() >= 2 * kBlock) {
            split(block);
        }
        restart(block);
    }
    // Takes out the `count` values from `index` on.
    void erase(std::size_t index, std::size_t count) {
        if (count == 0) {
            return;
        }
        std::size_t block = blockOf(index);
        const std::size_t first = block;
        std::size_t offset = index - starts_[block];
        while (count > 0) {
            std::vector<T>& values = blocks_[block];
            const std::size_t taken = std::min(count, values.size() - offset);
            const auto at = values.begin() + static_cast<std::ptrdiff_t>(offset);
            values.erase(at, at + static_cast<std::ptrdiff_t>(taken));
            size_ -= taken;
            count -= taken;
            offset = 0;
            ++block;
        }
        const auto empty = std::remove_if(blocks_.begin() + static_cast<std::ptrdiff_t>(first),
                                          blocks_.begin() + static_cast<std::ptrdiff_t>(block),
                                          [](const std::vector<T>& values) { return values.empty(); });
        blocks_.erase(empty, blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        restart(std::min(first, blocks_.size()));
    }

private:
    static constexpr std::size_t kBlock = 1024;

    std::size_t blockOf(std::size_t index) const {
        if (hint_ < blocks_.size() && index >= starts_[hint_] &&
            index - starts_[hint_] < blocks_[hint_].size()) {
            return hint_;
        }
        // The block after the last one found: reading in order.
        const std::size_t next = hint_ + 1;
        if (next < blocks_.size() && index >= starts_[next] && index - starts_[next] < blocks_[next].size()) {
            hint_ = next;
            return next;
        }
        const auto after = std::upper_bound(starts_.begin(), starts_.end(), index);
        hint_ = static_cast<std::size_t>(after - starts_.begin()) - 1;
        return hint_;
    }
    // Cuts a grown block into blocks of kBlock values.
    void split(std::size_t block) {
        std::vector<T> values = std::move(blocks_[block]);
        std::vector<std::vector<T>> pieces;
        for (std::size_t from = 0; from < values.size(); from += kBlock) {
            const std::size_t to = std::min(values.size(), from + kBlock);
            pieces.emplace_back(values.begin() + static_cast<std::ptrdiff_t>(from),
                                values.begin() + static_cast<std::ptrdiff_t>(to));
        }
        blocks_.erase(blocks_.begin() + static_cast<std::ptrdiff_t>(block));
        blocks_.insert(blocks_.begin() + static_cast<std::ptrdiff_t>(block),
                       std::make_move_iterator(pieces.begin()), std::make_move_iterator(pieces.end()));
    }
    // The starts of the blocks from `block` on (at most blocks_.size()).
    void restart(std::size_t block) {
        starts_.resize(blocks_.size());
        std::size_t start = block == 0 ? 0 : starts_[block - 1] + blocks_[block - 1].size();
        for (std::size_t b = block; b < blocks_.size(); ++b) {
            starts_[b] = start;
            start += blocks_[b].size();
        }
        hint_ = blocks_.empty() ? 0 : std::min(hint_, blocks_.size() - 1);
    }

    std::vector<std::vector<T>> blocks_;
    std::vector<std::size_t> starts_; // where each block's first value stands
    std::size_t size_ = 0;
    mutable std::size_t hint_ = 0; // the block last found
};

} // namespace tallyloom
