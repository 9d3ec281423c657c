// The block scan of the summary reader: 64 bytes at a time, with 64-bit masks of the quotes,
// brackets and escapes. Deliberately without include guard: summary_reader.cpp includes it once
// for the baseline instruction set and, where the compiler can target them, once each for AVX2
// and AVX-512, each inside a namespace of its own, so that every function here is built for one instruction
// set and inlined into the loop. It uses what summary_reader.cpp declares before it: BlockState, Scan,
// SummaryScanner and the helpers of the entries' members.

// The bytes of one block that the scan looks at, one bit per byte.
struct BlockMasks {
    std::uint64_t quote;
    std::uint64_t backslash;
    std::uint64_t open;  // { and [
    std::uint64_t close; // } and ]
    std::uint64_t control;
    std::uint64_t nextIsD;         // the following byte is 'd'
    std::uint64_t nextIsBackslash; // the following byte is a backslash
};

#if TALLYLOOM_BLOCK_WIDTH == 512
// A block is one vector, and each comparison gives its mask directly.
inline BlockMasks blockMasks(const char* p) {
    const __m512i bytes = _mm512_loadu_si512(p);
    const __m512i next = _mm512_loadu_si512(p + 1);
    const __m512i folded = _mm512_or_si512(bytes, _mm512_set1_epi8(0x20));
    BlockMasks m;
    m.quote = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"'));
    m.backslash = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\'));
    m.open = _mm512_cmpeq_epi8_mask(folded, _mm512_set1_epi8('{'));
    m.close = _mm512_cmpeq_epi8_mask(folded, _mm512_set1_epi8('}'));
    m.control = _mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(0x1F));
    m.nextIsD = _mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8('d'));
    m.nextIsBackslash = _mm512_cmpeq_epi8_mask(next, _mm512_set1_epi8('\\'));
    return m;
}
#else
#if TALLYLOOM_BLOCK_WIDTH == 256
using Vector = __m256i;
constexpr int kLanes = 2;
inline Vector loadAt(const char* p) {
    return _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p));
}
inline Vector splat(char c) {
    return _mm256_set1_epi8(c);
}
inline std::uint64_t bitsOf(Vector v) {
    return static_cast<std::uint32_t>(_mm256_movemask_epi8(v));
}
inline Vector equal(Vector a, Vector b) {
    return _mm256_cmpeq_epi8(a, b);
}
inline Vector either(Vector a, Vector b) {
    return _mm256_or_si256(a, b);
}
inline Vector atMost(Vector a, Vector limit) {
    return _mm256_cmpeq_epi8(_mm256_min_epu8(a, limit), a);
}
#else
using Vector = __m128i;
constexpr int kLanes = 4;
inline Vector loadAt(const char* p) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
}
inline Vector splat(char c) {
    return _mm_set1_epi8(c);
}
inline std::uint64_t bitsOf(Vector v) {
    return static_cast<std::uint16_t>(_mm_movemask_epi8(v));
}
inline Vector equal(Vector a, Vector b) {
    return _mm_cmpeq_epi8(a, b);
}
inline Vector either(Vector a, Vector b) {
    return _mm_or_si128(a, b);
}
inline Vector atMost(Vector a, Vector limit) {
    return _mm_cmpeq_epi8(_mm_min_epu8(a, limit), a);
}
#endif

// Reads 65 bytes from `p`: the block and the byte after it.
inline BlockMasks blockMasks(const char* p) {
    constexpr int kWidth = 64 / kLanes;
    const Vector quote = splat('"');
    const Vector backslash = splat('\\');
    const Vector lower = splat(0x20); // '[' | 0x20 is '{', ']' | 0x20 is '}'
    const Vector openBrace = splat('{');
    const Vector closeBrace = splat('}');
    const Vector lastControl = splat(0x1F);
    const Vector d = splat('d');
    BlockMasks m{};
    for (int lane = 0; lane < kLanes; ++lane) {
        const Vector bytes = loadAt(p + lane * kWidth);
        const Vector next = loadAt(p + lane * kWidth + 1);
        const Vector folded = either(bytes, lower);
        const int shift = lane * kWidth;
        m.quote |= bitsOf(equal(bytes, quote)) << shift;
        m.backslash |= bitsOf(equal(bytes, backslash)) << shift;
        m.open |= bitsOf(equal(folded, openBrace)) << shift;
        m.close |= bitsOf(equal(folded, closeBrace)) << shift;
        m.control |= bitsOf(atMost(bytes, lastControl)) << shift;
        m.nextIsD |= bitsOf(equal(next, d)) << shift;
        m.nextIsBackslash |= bitsOf(equal(next, backslash)) << shift;
    }
    return m;
}
#endif

// Each bit set where an odd number of bits at or below it are set in `x`.
inline std::uint64_t prefixXor(std::uint64_t x) {
#if TALLYLOOM_BLOCK_WIDTH > 128
    const __m128i all = _mm_set1_epi8(static_cast<char>(0xFF));
    return static_cast<std::uint64_t>(
        _mm_cvtsi128_si64(_mm_clmulepi64_si128(_mm_set_epi64x(0, static_cast<long long>(x)), all, 0)));
#else
    x ^= x << 1;
    x ^= x << 2;
    x ^= x << 4;
    x ^= x << 8;
    x ^= x << 16;
    x ^= x << 32;
    return x;
#endif
}

// The bytes that a backslash escapes. Escapes are rare, so a loop over the backslashes is
// cheaper to read and as fast as the carry arithmetic.
inline std::uint64_t escapedBytes(std::uint64_t backslashes, bool& carry) {
    std::uint64_t escaped = 0;
    if (carry) {
        escaped = 1;
        backslashes &= ~std::uint64_t{1};
        carry = false;
    }
    while (backslashes != 0) {
        const int at = __builtin_ctzll(backslashes);
        backslashes &= backslashes - 1;
        if (at == 63) {
            carry = true;
            break;
        }
        escaped |= std::uint64_t{2} << at;
        backslashes &= ~(std::uint64_t{2} << at);
    }
    return escaped;
}

// A member of an entry starts at the opening quote `q`: reads "date" and "durationSeconds".
inline Scan memberAt(BlockState& state, const char* q, const char* end) {
    const auto ranOut = [&state] {
        return state.atEnd ? Scan::fail : Scan::fallback;
    };
    const char* p = q + 1;
    bool isDate = false;
    if (end - p >= 16 && std::memcmp(p, "durationSeconds\"", 16) == 0) {
        p += 16;
    } else if (end - p >= 5 && std::memcmp(p, "date\"", 5) == 0) {
        p += 5;
        isDate = true;
    } else {
        // Not one of ours as written, but a name with an escape may spell one: the exact reader
        // decides. Escapes are rare, so this costs a look at the next special byte only.
        const char* special = stringSpecial(p, end);
        if (special == end) {
            return ranOut();
        }
        if (*special != '\\') {
            return Scan::more;
        }
        const char* close = closingQuote(special, end);
        if (close == nullptr) {
            return ranOut();
        }
        p = skipSpace(close + 1, end);
        if (p == end) {
            return ranOut();
        }
        return *p == ':' ? Scan::fallback : Scan::more;
    }
    p = skipSpace(p, end);
    if (p == end) {
        return ranOut();
    }
    if (*p != ':') {
        return Scan::more; // a text that reads "date", not a member name
    }
    p = skipSpace(p + 1, end);
    if (p == end) {
        return ranOut();
    }
    if (isDate) {
        if (*p != '"') {
            return Scan::fail;
        }
        const char* close = stringSpecial(p + 1, end);
        if (close == end) {
            return ranOut();
        }
        if (*close != '"') {
            return *close == '\\' ? Scan::fallback : Scan::fail;
        }
        state.hasDate = true;
        state.dateIsDay = std::string_view(p + 1, static_cast<std::size_t>(close - p - 1)) == state.day;
        return Scan::more;
    }
    if (state.hasDate && !state.dateIsDay) {
        // Another day's duration is only known to be there, as the other members are: checking
        // every entry's number would cost more than the rest of the scan.
        state.hasSeconds = true;
        return Scan::more;
    }
    const char* stop = scalarEnd(p, end);
    if (stop == end) {
        return ranOut();
    }
    if (!integerToken(std::string_view(p, static_cast<std::size_t>(stop - p)), state.seconds)) {
        return Scan::fail;
    }
    state.hasSeconds = true;
    return Scan::more;
}

// The text [from, to) of a block lies at one depth: fed to the scanner when the depth is the
// document's, its root members' or the entry list's, else only read for the entries' members.
inline Scan segment(BlockState& state, SummaryScanner& scanner, const char* block, int from, int to,
                    std::uint64_t starts, const char* end) {
    if (from >= to) {
        return Scan::more;
    }
    if (state.depth <= 2) {
        return scanner.feed(block + from, block + to) ? Scan::more : Scan::fail;
    }
    if (state.depth != 3 || !state.inEntry) {
        return Scan::more;
    }
    const std::uint64_t range =
        (to == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << to) - 1) & ~((std::uint64_t{1} << from) - 1);
    for (std::uint64_t at = starts & range; at != 0; at &= at - 1) {
        if (const Scan got = memberAt(state, block + __builtin_ctzll(at), end); got != Scan::more) {
            return got;
        }
    }
    return Scan::more;
}

// A bracket at depth two or less, with the text of the block before it.
inline Scan shallowBracket(BlockState& state, SummaryScanner& scanner, const char* block, int from, int at,
                           bool open) {
    // Between two entries there is only white space and a comma: taken here, as a call of the
    // scanner per entry would cost more than the rest of the scan.
    if (open && state.depth == 2 && block[at] == '{' && scanner.inEntryList()) {
        const char* p = skipSpace(block + from, block + at);
        if (scanner.entryListWantsComma()) {
            p = p < block + at && *p == ',' ? skipSpace(p + 1, block + at) : nullptr;
        }
        if (p == block + at) {
            scanner.openEntry();
            state.depth = 3;
            state.beginEntry();
            return Scan::more;
        }
    }
    if (!scanner.feed(block + from, block + at + 1)) {
        return Scan::fail;
    }
    state.depth += open ? 1 : -1;
    if (open && state.depth == 3) {
        state.beginEntry();
        state.inEntry = scanner.inEntry();
    }
    return Scan::more;
}

// A bracket deeper than the entry list's.
inline Scan deepBracket(BlockState& state, SummaryScanner& scanner, char bracket, bool open) {
    if (open) {
        state.nested.push_back(bracket == '{' ? '}' : ']');
        ++state.depth;
        return Scan::more;
    }
    if (state.depth > 3) {
        if (state.nested.back() != bracket) {
            return Scan::fail;
        }
        state.nested.pop_back();
        --state.depth;
        return Scan::more;
    }
    --state.depth;
    if (!state.inEntry) {
        return scanner.feed(&bracket, &bracket + 1) ? Scan::more : Scan::fail;
    }
    if (bracket != '}' || !state.endEntry()) {
        return Scan::fail;
    }
    scanner.closeEntryObject();
    return Scan::more;
}

// Scans the blocks from `pos` while a whole block and its lookahead lie before `limit`; the
// entries' members may be read up to `end`.
inline Scan scanBlocks(BlockState& state, SummaryScanner& scanner, const char* base, std::size_t& pos,
                       std::size_t limit, const char* end) {
    // The loop's own copies of what every block carries, kept in registers: the rare calls
    // below take the state by reference.
    std::size_t at = pos;
    std::uint64_t inStringCarry = state.inString;
    const auto leave = [&](Scan scan) {
        pos = at;
        state.inString = inStringCarry;
        return scan;
    };
    for (; at + 64 <= limit; at += 64) {
        const char* block = base + at;
        const BlockMasks m = blockMasks(block);
        std::uint64_t escaped = 0;
        if ((m.backslash | static_cast<std::uint64_t>(state.escapeCarry)) != 0) {
            escaped = escapedBytes(m.backslash, state.escapeCarry);
            for (std::uint64_t bits = escaped; bits != 0; bits &= bits - 1) {
                if (!validEscape(block + __builtin_ctzll(bits))) {
                    return leave(Scan::fail);
                }
            }
        }
        const std::uint64_t quotes = m.quote & ~escaped;
        const std::uint64_t inString = prefixXor(quotes) ^ inStringCarry;
        inStringCarry = static_cast<std::uint64_t>(static_cast<std::int64_t>(inString) >> 63);
        if ((m.control & inString) != 0) {
            return leave(Scan::fail); // a control character inside a text
        }
        const std::uint64_t open = m.open & ~inString;
        const std::uint64_t close = m.close & ~inString;
        const std::uint64_t events = open | close;
        const std::uint64_t starts = quotes & inString & (m.nextIsD | m.nextIsBackslash);
        // Most blocks lie inside an entry and hold nothing the summary reads.
        if ((events | starts) == 0 && state.depth >= 3) {
            continue;
        }
        int from = 0;
        for (std::uint64_t bits = events; bits != 0; bits &= bits - 1) {
            const int i = __builtin_ctzll(bits);
            const bool isOpen = ((open >> i) & 1) != 0;
            Scan got;
            if (state.depth <= 2) {
                got = shallowBracket(state, scanner, block, from, i, isOpen);
            } else {
                got = segment(state, scanner, block, from, i, starts, end);
                if (got == Scan::more) {
                    got = deepBracket(state, scanner, block[i], isOpen);
                }
            }
            if (got != Scan::more) {
                return leave(got);
            }
            from = i + 1;
        }
        if (const Scan got = segment(state, scanner, block, from, 64, starts, end); got != Scan::more) {
            return leave(got);
        }
    }
    return leave(Scan::more);
}
