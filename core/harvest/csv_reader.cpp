#include "harvest/harvest_csv.h"

#include "records/text.h"

#include <cstdint>
#include <cstring>
#include <unicode/uchar.h>

namespace tallyloom::HarvestCSV {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// Only bytes next to a special character can change whether it stands alone as a grapheme:
// every mark that joins a preceding character (Extend, ZWJ, SpacingMark) and every Prepend mark
// is outside ASCII. So the scan stays on bytes and asks ICU only for non-ASCII neighbours,
// where a break iterator over every character would be far too slow for large files.
bool joinsPrevious(char32_t c) {
    auto kind = u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK);
    return kind == U_GCB_EXTEND || kind == U_GCB_ZWJ || kind == U_GCB_SPACING_MARK;
}

bool joinsNext(char32_t c) {
    return u_getIntPropertyValue(static_cast<UChar32>(c), UCHAR_GRAPHEME_CLUSTER_BREAK) == U_GCB_PREPEND;
}

inline bool isHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

inline std::uint64_t load8(const char* p) {
    std::uint64_t word;
    std::memcpy(&word, p, 8);
    return word;
}

// High bit set in each byte of `word` that equals `byte` (exact; no false positives).
inline std::uint64_t matchByte(std::uint64_t word, unsigned char byte) {
    std::uint64_t x = word ^ (kOnes * byte);
    return ~(((x & ~kHighs) + ~kHighs) | x) & kHighs;
}

class Reader {
public:
    explicit Reader(std::string_view text)
        : s_(text)
        , p_(text.data())
        , n_(text.size()) {}

    Rows run();

private:
    // Is the quote or comma at `i` a character of its own?
    bool standsAlone(std::size_t i) const {
        if (i + 1 < n_ && isHigh(p_[i + 1])) {
            std::size_t next = i + 1;
            if (joinsPrevious(text::decodeUtf8(s_, next))) {
                return false;
            }
        }
        if (i > 0 && isHigh(p_[i - 1])) {
            std::size_t previous = i;
            if (joinsNext(text::decodeUtf8Backward(s_, previous))) {
                return false;
            }
        }
        return true;
    }

    // Next comma, LF or CR at or after `i`, or n_.
    std::size_t findUnquotedStop(std::size_t i) const {
        while (i + 8 <= n_) {
            std::uint64_t w = load8(p_ + i);
            std::uint64_t hits = matchByte(w, ',') | matchByte(w, '\n') | matchByte(w, '\r');
            if (hits != 0) {
                return i + static_cast<std::size_t>(__builtin_ctzll(hits) >> 3);
            }
            i += 8;
        }
        while (i < n_ && p_[i] != ',' && p_[i] != '\n' && p_[i] != '\r') {
            ++i;
        }
        return i;
    }

    // Next quote or CR at or after `i`, or n_.
    std::size_t findQuotedStop(std::size_t i) const {
        while (i + 8 <= n_) {
            std::uint64_t w = load8(p_ + i);
            std::uint64_t hits = matchByte(w, '"') | matchByte(w, '\r');
            if (hits != 0) {
                return i + static_cast<std::size_t>(__builtin_ctzll(hits) >> 3);
            }
            i += 8;
        }
        while (i < n_ && p_[i] != '"' && p_[i] != '\r') {
            ++i;
        }
        return i;
    }

    void endField(std::size_t start, std::size_t end) {
        if (pending_.empty()) {
            row_.emplace_back(p_ + start, end - start);
        } else {
            pending_.append(p_ + start, end - start);
            row_.push_back(std::move(pending_));
            pending_.clear();
        }
    }

    void endRow() {
        std::size_t width = row_.size();
        rows_.push_back(std::move(row_));
        row_.clear();
        row_.reserve(width);
    }

    std::size_t readQuoted(std::size_t i);

    std::string_view s_;
    const char* p_;
    std::size_t n_;
    Rows rows_;
    std::vector<std::string> row_;
    std::string pending_; // text of the current field gathered so far, when it had a quoted part
};

// Collects a quoted part starting after its opening quote into pending_; returns the position
// after the closing quote (or n_ when the quote is never closed).
std::size_t Reader::readQuoted(std::size_t i) {
    for (;;) {
        std::size_t j = findQuotedStop(i);
        pending_.append(p_ + i, j - i);
        if (j == n_) {
            return n_;
        }
        if (p_[j] == '\r') {
            pending_.push_back('\n');
            i = (j + 1 < n_ && p_[j + 1] == '\n') ? j + 2 : j + 1;
            continue;
        }
        if (!standsAlone(j)) {
            pending_.push_back('"');
            i = j + 1;
            continue;
        }
        if (j + 1 < n_ && p_[j + 1] == '"' && standsAlone(j + 1)) {
            pending_.push_back('"');
            i = j + 2;
            continue;
        }
        return j + 1;
    }
}

Rows Reader::run() {
    std::size_t i = 0;
    while (i < n_) {
        // A quote opens quoting only while the field holds no text at all.
        if (pending_.empty() && p_[i] == '"' && standsAlone(i)) {
            i = readQuoted(i + 1);
            continue;
        }
        std::size_t start = i;
        std::size_t stop = findUnquotedStop(i);
        while (stop < n_ && p_[stop] == ',' && !standsAlone(stop)) {
            stop = findUnquotedStop(stop + 1);
        }
        if (stop == n_) {
            pending_.append(p_ + start, stop - start);
            break;
        }
        endField(start, stop);
        if (p_[stop] == ',') {
            // The row now holds a field, so a comma at the very end still yields an empty last one.
            i = stop + 1;
            continue;
        }
        endRow();
        i = (p_[stop] == '\r' && stop + 1 < n_ && p_[stop + 1] == '\n') ? stop + 2 : stop + 1;
    }
    if (!pending_.empty() || !row_.empty()) {
        row_.push_back(std::move(pending_));
        rows_.push_back(std::move(row_));
    }
    return std::move(rows_);
}

} // namespace

std::vector<std::vector<std::string>> parseRFC4180(std::string_view text) {
    if (text::isValidUtf8(text)) {
        return Reader(text).run();
    }
    // Ill-formed bytes read as U+FFFD, so every field handed out is valid UTF-8.
    std::string valid = text::sanitizedUtf8(text);
    return Reader(valid).run();
}

} // namespace tallyloom::HarvestCSV
