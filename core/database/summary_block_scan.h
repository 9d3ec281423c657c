// The block scan of the summary reader: 64 bytes at a time, with 64-bit masks of the quotes,
// brackets and escapes. Deliberately without include guard: summary_reader.cpp includes it once
// for the baseline instruction set and, where the compiler can target them, once each for AVX2
// and AVX-512, each inside a namespace of its own, so that every function here is built for one instruction
// set and inlined into the loop. It uses what summary_reader.cpp declares before it: BlockState, Scan,
// SummaryScanner and the helpers of the entries' members.

// '[' | 0x20 is '{' and ']' | 0x20 is '}'; '{' and '}' differ in the bits that this clears.
constexpr char kBracketBits = static_cast<char>(0xF9);
constexpr char kBracket = '{' & kBracketBits;

// The bytes of one block that the scan looks at, one bit per byte.
struct BlockMasks {
    std::uint64_t quote;
    std::uint64_t backslash;
    // { } [ ], and the bytes that fold to them with one comparison (Y _ y and DEL): those lie
    // inside texts in JSON, and are skipped where they do not.
    std::uint64_t bracket;
    std::uint64_t control;
    std::uint64_t high; // not ASCII: the UTF-8 check looks at these blocks only
    std::uint64_t d;
};

// The bytes of a block followed by a 'd' or a backslash, the quotes among which may start a member
// the summary reads; `after` is the byte after the block. Shifted rather than loaded again: one
// load per block.
inline std::uint64_t beforeNameStart(const BlockMasks& m, char after) {
    return (m.d | m.backslash) >> 1 | static_cast<std::uint64_t>(after == 'd' || after == '\\') << 63;
}

#if TALLYLOOM_BLOCK_WIDTH == 512
// A block is one vector, and each comparison gives its mask directly.
inline BlockMasks blockMasks(const char* p) {
    const __m512i bytes = _mm512_loadu_si512(p);
    const __m512i folded =
        _mm512_and_si512(_mm512_or_si512(bytes, _mm512_set1_epi8(0x20)), _mm512_set1_epi8(kBracketBits));
    BlockMasks m;
    m.quote = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('"'));
    m.backslash = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('\\'));
    m.bracket = _mm512_cmpeq_epi8_mask(folded, _mm512_set1_epi8(kBracket));
    m.control = _mm512_cmple_epu8_mask(bytes, _mm512_set1_epi8(0x1F));
    m.high = _mm512_movepi8_mask(bytes);
    m.d = _mm512_cmpeq_epi8_mask(bytes, _mm512_set1_epi8('d'));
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
inline Vector both(Vector a, Vector b) {
    return _mm256_and_si256(a, b);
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
inline Vector both(Vector a, Vector b) {
    return _mm_and_si128(a, b);
}
inline Vector atMost(Vector a, Vector limit) {
    return _mm_cmpeq_epi8(_mm_min_epu8(a, limit), a);
}
#endif

inline BlockMasks blockMasks(const char* p) {
    constexpr int kWidth = 64 / kLanes;
    const Vector quote = splat('"');
    const Vector backslash = splat('\\');
    const Vector lower = splat(0x20);
    const Vector bracketBits = splat(kBracketBits);
    const Vector bracket = splat(kBracket);
    const Vector lastControl = splat(0x1F);
    const Vector d = splat('d');
    BlockMasks m{};
    for (int lane = 0; lane < kLanes; ++lane) {
        const Vector bytes = loadAt(p + lane * kWidth);
        const Vector folded = both(either(bytes, lower), bracketBits);
        const int shift = lane * kWidth;
        m.quote |= bitsOf(equal(bytes, quote)) << shift;
        m.backslash |= bitsOf(equal(bytes, backslash)) << shift;
        m.bracket |= bitsOf(equal(folded, bracket)) << shift;
        m.control |= bitsOf(atMost(bytes, lastControl)) << shift;
        m.high |= bitsOf(bytes) << shift;
        m.d |= bitsOf(equal(bytes, d)) << shift;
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
    // As the app writes them, taken with a few loads: a date is a string, today's when its ten
    // bytes are the day's and it ends after them (a text without a backslash in them is exactly
    // those bytes); another day's duration is only known to be there, as below.
    if (end - q >= 20 && state.day.size() == 10) {
        const std::uint64_t name = word(q + 1);
        if (name == word("date\": \"") && !hasBackslash(q + 9)) {
            state.hasDate = true;
            state.dateIsDay = q[19] == '"' && isDay(q + 9, 10, state.day);
            return Scan::more;
        }
        if (name == word("duration") && word(q + 9) == word("Seconds\"") && q[17] == ':' && state.hasDate &&
            !state.dateIsDay) {
            state.hasSeconds = true;
            return Scan::more;
        }
    }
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
        state.dateIsDay = isDay(p + 1, static_cast<std::size_t>(close - p - 1), state.day);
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

// A bracket at `at`, at depth two or less, with the text from `from` before it.
inline Scan shallowBracket(BlockState& state, SummaryScanner& scanner, const char* from, const char* at,
                           bool open) {
    // Between two entries there is only white space and a comma: taken here, as a call of the
    // scanner per entry would cost more than the rest of the scan.
    if (open && state.depth == 2 && *at == '{' && scanner.inEntryList()) {
        const char* p = skipSpace(from, at);
        if (scanner.entryListWantsComma()) {
            p = p < at && *p == ',' ? skipSpace(p + 1, at) : nullptr;
        }
        if (p == at) {
            scanner.openEntry();
            state.depth = 3;
            state.beginEntry();
            return Scan::more;
        }
    }
    if (!scanner.feed(from, at + 1)) {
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

// The escaped bytes of a block with a backslash (or after one), each checked as an escape.
struct Escapes {
    std::uint64_t escaped;
    bool carry; // the block ends with a backslash that escapes the next one's first byte
    bool valid;
};
[[gnu::noinline]] inline Escapes blockEscapes(bool carry, const char* block, std::uint64_t backslashes) {
    Escapes out{escapedBytes(backslashes, carry), false, true};
    out.carry = carry;
    for (std::uint64_t bits = out.escaped; bits != 0; bits &= bits - 1) {
        out.valid = out.valid && validEscape(block + __builtin_ctzll(bits));
    }
    return out;
}

// The first pass over a chunk of whole blocks: checks the texts (escapes, control bytes) and
// writes each block's mask of brackets outside texts and of quotes that may start a member the
// summary reads, and notes the blocks with bytes above ASCII. Without a branch on what a block
// holds, so that its pace does not depend on the text. `bad` set: the text is not JSON.
inline void markChunk(BlockState& state, const char* chunk, std::size_t length, std::uint64_t* out, bool& bad,
                      std::uint32_t* highOut, unsigned& highBlocks) {
    // All in locals, none of them behind a reference: a store and a load per block would chain
    // the blocks through memory.
    std::uint64_t carry = state.inString;
    bool escapeCarry = state.escapeCarry;
    bool escapesValid = true;
    std::uint64_t control = 0;
    unsigned highCount = 0;
    for (std::size_t offset = 0; offset < length; offset += 64) {
        const char* block = chunk + offset;
        // The text comes from memory once: asked for early, it is there when its block is.
        __builtin_prefetch(block + 1024);
        const BlockMasks m = blockMasks(block);
        highOut[highCount] = static_cast<std::uint32_t>(offset);
        highCount += m.high != 0 ? 1 : 0;
        std::uint64_t escaped = 0;
        if (__builtin_expect((m.backslash | static_cast<std::uint64_t>(escapeCarry)) != 0, 0)) {
            const Escapes e = blockEscapes(escapeCarry, block, m.backslash);
            escaped = e.escaped;
            escapeCarry = e.carry;
            escapesValid = escapesValid && e.valid;
        }
        const std::uint64_t quotes = m.quote & ~escaped;
        const std::uint64_t inString = prefixXor(quotes) ^ carry;
        carry = static_cast<std::uint64_t>(static_cast<std::int64_t>(inString) >> 63);
        control |= m.control & inString;
        const std::uint64_t events =
            (m.bracket & ~inString) | (quotes & inString & beforeNameStart(m, block[64]));
        out[offset / 64] = events;
    }
    state.inString = carry;
    state.escapeCarry = escapeCarry;
    highBlocks = highCount;
    bad = !escapesValid || control != 0; // a bad escape, a control character inside a text
}

// The second pass over a chunk: its brackets and member starts in their order. The text at depth
// two or less is fed to the scanner; inside an entry, only its members are read.
inline Scan walkChunk(BlockState& state, SummaryScanner& scanner, const char* chunk, std::size_t length,
                      const std::uint64_t* events, const char* end) {
    const char* from = chunk; // the first byte not yet fed to the scanner
    const std::size_t blocks = length / 64;
    // Eight blocks' masks at a time tell which have events: most have none.
    for (std::size_t group = 0; group < blocks; group += 8) {
        unsigned busy = 0;
        for (unsigned j = 0; j < 8; ++j) {
            busy |= (group + j < blocks && events[group + j] != 0 ? 1u : 0u) << j;
        }
        for (; busy != 0; busy &= busy - 1) {
            const std::size_t block = group + static_cast<unsigned>(__builtin_ctz(busy));
            for (std::uint64_t bits = events[block]; bits != 0; bits &= bits - 1) {
                const char* at = chunk + block * 64 + __builtin_ctzll(bits);
                const char c = *at;
                Scan got = Scan::more;
                if (c == '"') {
                    if (state.depth == 3 && state.inEntry) {
                        got = memberAt(state, at, end);
                    }
                } else if (c == '{' || c == '[' || c == '}' || c == ']') {
                    const bool open = c == '{' || c == '[';
                    got = state.depth <= 2 ? shallowBracket(state, scanner, from, at, open)
                                           : deepBracket(state, scanner, c, open);
                    from = at + 1;
                }
                if (got != Scan::more) {
                    return got;
                }
            }
        }
    }
    if (state.depth <= 2 && from < chunk + length && !scanner.feed(from, chunk + length)) {
        return Scan::fail;
    }
    return Scan::more;
}

// Checks the blocks above ASCII of a chunk as UTF-8, a run of adjacent ones at a time: a
// sequence never spans an ASCII byte, so only a run that reaches the chunk's end may be cut, and
// go on in the next chunk.
inline bool checkUtf8(Utf8Check& utf8, const char* chunk, std::size_t length, const std::uint32_t* high,
                      unsigned count) {
    const char* runFrom = nullptr;
    const char* runTo = nullptr;
    for (unsigned k = 0; k < count; ++k) {
        const char* block = chunk + high[k];
        if (block != runTo) {
            // A new run: the one before it ended, and a sequence cut at the last chunk's end
            // goes on only at this chunk's start.
            if (runFrom != nullptr ? !(utf8.feed(runFrom, runTo) && utf8.finish())
                                   : block != chunk && !utf8.finish()) {
                return false;
            }
            runFrom = block;
        }
        runTo = block + 64;
    }
    if (runFrom == nullptr) {
        return utf8.finish();
    }
    return utf8.feed(runFrom, runTo) && (runTo == chunk + length || utf8.finish());
}

// Scans the blocks from `pos` while a whole block and its lookahead lie before `limit`, a chunk
// at a time: the chunk stays in the caches between the two passes. The entries' members may be
// read up to `end`.
inline Scan scanBlocks(BlockState& state, SummaryScanner& scanner, const char* base, std::size_t& pos,
                       std::size_t limit, const char* end) {
    while (pos + 64 <= limit) {
        const std::size_t length = std::min(kChunk, (limit - pos) / 64 * 64);
        const char* chunk = base + pos;
        bool bad = false;
        unsigned highCount = 0;
        markChunk(state, chunk, length, state.events.get(), bad, state.highBlocks.get(), highCount);
        if (bad || !checkUtf8(state.utf8, chunk, length, state.highBlocks.get(), highCount)) {
            return Scan::fail;
        }
        if (const Scan got = walkChunk(state, scanner, chunk, length, state.events.get(), end);
            got != Scan::more) {
            return got;
        }
        pos += length;
    }
    return Scan::more;
}
