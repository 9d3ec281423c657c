#pragma once

#include "records/text.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The reading of parseRFC4180, handing each field to a sink as it is read, so that a caller
// that handles one row at a time need not keep every row. A sink offers
//   void field(std::string_view)  - a view into the text, valid while the scan runs
//   void field(std::string&&)     - a field that needed a copy (doubled quotes, line endings)
//   void endRow()
// and may declare `static constexpr bool kKeepsLoneCarriageReturns` to take a CR that stands
// alone inside quotes as text (else every line end inside quotes reads as LF).
namespace tallyloom::HarvestCSV::scanner {

// Whether a mark joins the character before it, or a prepend mark the one after it
// (Unicode grapheme cluster rules).
bool joinsPrevious(char32_t c);
bool joinsNext(char32_t c);

inline bool isHigh(char c) {
    return static_cast<unsigned char>(c) >= 0x80;
}

inline bool isSpecialByte(char c) {
    return c == '"' || c == ',' || c == '\n' || c == '\r';
}

template <typename Sink> class Reader {
public:
    Reader(std::string_view text, Sink& sink)
        : s_(text)
        , p_(text.data())
        , n_(text.size())
        , sink_(sink) {
        mask_ = blockMask(0);
    }

    void run();

private:
    // Is the quote or comma at `i` a character of its own? Every mark that can join it (Extend,
    // ZWJ, SpacingMark after it; Prepend before it) lies outside ASCII, so ICU is asked only
    // about non-ASCII neighbours and the scan otherwise stays on bytes.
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

    // Bit k set when byte base + k is a quote, comma, LF or CR. Classifying 64 bytes at once
    // keeps the cost per field at a few instructions however short the fields are.
    std::uint64_t blockMask(std::size_t base) const {
        std::uint64_t mask = 0;
#ifdef __SSE2__
        if (base + 64 <= n_) {
            const __m128i quote = _mm_set1_epi8('"');
            const __m128i comma = _mm_set1_epi8(',');
            const __m128i lf = _mm_set1_epi8('\n');
            const __m128i cr = _mm_set1_epi8('\r');
            for (int k = 0; k < 4; ++k) {
                __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p_ + base + 16 * k));
                __m128i hits =
                    _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, comma)),
                                 _mm_or_si128(_mm_cmpeq_epi8(bytes, lf), _mm_cmpeq_epi8(bytes, cr)));
                mask |= static_cast<std::uint64_t>(static_cast<unsigned>(_mm_movemask_epi8(hits)))
                        << (16 * k);
            }
            return mask;
        }
#endif
        std::size_t end = base + 64 < n_ ? base + 64 : n_;
        for (std::size_t i = base; i < end; ++i) {
            if (isSpecialByte(p_[i])) {
                mask |= std::uint64_t{1} << (i - base);
            }
        }
        return mask;
    }

    // The next quote, comma, LF or CR at or after `i` (never before the last one asked), or n_.
    std::size_t nextSpecial(std::size_t i) {
        for (;;) {
            if (i < maskBase_ + 64) {
                std::uint64_t mask = mask_ & (~std::uint64_t{0} << (i - maskBase_));
                if (mask != 0) {
                    return maskBase_ + static_cast<std::size_t>(__builtin_ctzll(mask));
                }
                i = maskBase_ + 64;
            }
            if (i >= n_) {
                return n_;
            }
            maskBase_ = i & ~std::size_t{63};
            mask_ = blockMask(maskBase_);
        }
    }

    // Next comma, LF or CR (a quote inside an unquoted field is text), or n_.
    std::size_t findUnquotedStop(std::size_t i) {
        std::size_t j = nextSpecial(i);
        while (j < n_ && p_[j] == '"') {
            j = nextSpecial(j + 1);
        }
        return j;
    }

    // Next quote or CR (commas and LFs inside quotes are text), or n_.
    std::size_t findQuotedStop(std::size_t i) {
        std::size_t j = nextSpecial(i);
        while (j < n_ && p_[j] != '"' && p_[j] != '\r') {
            j = nextSpecial(j + 1);
        }
        return j;
    }

    // The field's text so far: a run of the input while it is one, else a copy.
    void append(const char* from, std::size_t length) {
        if (length == 0) {
            return;
        }
        if (copied_) {
            buffer_.append(from, length);
        } else if (viewLength_ == 0) {
            view_ = from;
            viewLength_ = length;
        } else if (view_ + viewLength_ == from) {
            viewLength_ += length;
        } else {
            startCopy();
            buffer_.append(from, length);
        }
    }

    void appendLineFeed() {
        if (!copied_) {
            startCopy();
        }
        buffer_.push_back('\n');
    }

    void startCopy() {
        buffer_.assign(view_, viewLength_);
        viewLength_ = 0;
        copied_ = true;
    }

    bool fieldEmpty() const { return copied_ ? buffer_.empty() : viewLength_ == 0; }

    void endField() {
        if (copied_) {
            sink_.field(std::move(buffer_));
            buffer_.clear();
            copied_ = false;
        } else {
            sink_.field(std::string_view(view_, viewLength_));
            viewLength_ = 0;
        }
        ++rowFields_;
    }

    void endRow() {
        sink_.endRow();
        rowFields_ = 0;
    }

    std::size_t readQuoted(std::size_t i);

    std::string_view s_;
    const char* p_;
    std::size_t n_;
    Sink& sink_;
    const char* view_ = nullptr;
    std::size_t viewLength_ = 0;
    std::string buffer_;
    bool copied_ = false;
    std::size_t rowFields_ = 0;
    std::size_t maskBase_ = 0;
    std::uint64_t mask_ = 0;
};

// Collects a quoted part that starts after its opening quote; returns the position after the
// closing quote (or n_ when the quote is never closed).
template <typename Sink> std::size_t Reader<Sink>::readQuoted(std::size_t i) {
    for (;;) {
        std::size_t j = findQuotedStop(i);
        append(p_ + i, j - i);
        if (j == n_) {
            return n_;
        }
        if (p_[j] == '\r') {
            if constexpr (requires { Sink::kKeepsLoneCarriageReturns; }) {
                if (j + 1 == n_ || p_[j + 1] != '\n') {
                    append(p_ + j, 1);
                    i = j + 1;
                    continue;
                }
            }
            appendLineFeed();
            i = (j + 1 < n_ && p_[j + 1] == '\n') ? j + 2 : j + 1;
            continue;
        }
        if (!standsAlone(j)) {
            append(p_ + j, 1);
            i = j + 1;
            continue;
        }
        if (j + 1 < n_ && p_[j + 1] == '"' && standsAlone(j + 1)) {
            append(p_ + j, 1);
            i = j + 2;
            continue;
        }
        return j + 1;
    }
}

template <typename Sink> void Reader<Sink>::run() {
    std::size_t i = 0;
    while (i < n_) {
        // A quote opens quoting only while the field holds no text at all.
        if (p_[i] == '"' && fieldEmpty() && standsAlone(i)) {
            i = readQuoted(i + 1);
            continue;
        }
        std::size_t stop = findUnquotedStop(i);
        while (stop < n_ && p_[stop] == ',' && !standsAlone(stop)) {
            stop = findUnquotedStop(stop + 1);
        }
        if (stop == n_) {
            append(p_ + i, stop - i);
            break;
        }
        if (!copied_ && viewLength_ == 0) {
            // The usual field: plain text between two separators.
            sink_.field(std::string_view(p_ + i, stop - i));
            ++rowFields_;
        } else {
            append(p_ + i, stop - i);
            endField();
        }
        if (p_[stop] == ',') {
            // The row now holds a field, so a comma at the very end still yields an empty last one.
            i = stop + 1;
            continue;
        }
        endRow();
        i = (p_[stop] == '\r' && stop + 1 < n_ && p_[stop + 1] == '\n') ? stop + 2 : stop + 1;
    }
    if (!fieldEmpty() || rowFields_ > 0) {
        endField();
        endRow();
    }
}

// The text must be valid UTF-8: see scanCsv.
template <typename Sink> void scanValidUtf8(std::string_view text, Sink& sink) {
    Reader<Sink>(text, sink).run();
}

} // namespace tallyloom::HarvestCSV::scanner

namespace tallyloom::HarvestCSV {

template <typename Sink> void scanCsv(std::string_view text, Sink& sink) {
    if (text::isValidUtf8(text)) {
        scanner::scanValidUtf8(text, sink);
        return;
    }
    // Ill-formed bytes read as U+FFFD, so every field handed out is valid UTF-8.
    std::string valid = text::sanitizedUtf8(text);
    scanner::scanValidUtf8(valid, sink);
}

// Line feeds bound the number of rows, so callers can allocate their row lists once.
inline std::size_t lineFeeds(std::string_view text) {
    std::size_t count = 0;
    for (const char *at = text.data(), *end = at + text.size();
         (at = static_cast<const char*>(std::memchr(at, '\n', static_cast<std::size_t>(end - at))));) {
        ++count;
        ++at;
    }
    return count;
}

} // namespace tallyloom::HarvestCSV
