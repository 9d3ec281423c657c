#include "database/summary_reader.h"

#include "database/database_codec.h"
#include "database/json_grammar.h"

#include <simdjson.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <memory>
#include <new>
#include <utility>
#include <vector>

#if defined(__SSE2__)
#include <immintrin.h>
#endif

namespace tallyloom {
namespace {

// The scan's chunk: read twice, so small enough to stay in the caches in between.
constexpr std::size_t kChunk = 64 * 1024;

// Read size: large enough that the system calls cost nothing beside the scan, small enough to
// stay in the caches.
constexpr std::size_t kPieceSize = 256 * 1024;

// The members that a summary reads; every other name is Key::other.
enum class Key {
    other,
    activeTimer,
    entries,
    exportedInvoices,
    profile,
    rememberedRates,
    schemaVersion,
    date,
    durationSeconds,
    client,
    project,
    task,
    startedAt
};

// What the container being read is.
enum class Role { root, timer, entryList, entry, other };

// Where a container is in its grammar.
enum class Expect { keyOrEnd, key, colon, value, valueOrEnd, commaOrEnd };

struct Frame {
    Role role;
    bool object;
    Expect expect;
    Key key = Key::other; // the member whose value comes next (objects)
};

struct EntryFields {
    std::optional<std::string> date;
    std::optional<std::string> duration; // the number's token
};

struct TimerFields {
    std::optional<std::string> client, project, task, startedAt;
};

Key classify(Role role, std::string_view name) {
    static constexpr std::pair<std::string_view, Key> kRoot[] = {
        {"activeTimer", Key::activeTimer},           {"entries", Key::entries},
        {"exportedInvoices", Key::exportedInvoices}, {"profile", Key::profile},
        {"rememberedRates", Key::rememberedRates},   {"schemaVersion", Key::schemaVersion}};
    static constexpr std::pair<std::string_view, Key> kEntry[] = {{"date", Key::date},
                                                                  {"durationSeconds", Key::durationSeconds}};
    static constexpr std::pair<std::string_view, Key> kTimer[] = {{"client", Key::client},
                                                                  {"project", Key::project},
                                                                  {"task", Key::task},
                                                                  {"startedAt", Key::startedAt}};
    const auto find = [name](const auto& table) {
        for (const auto& [text, key] : table) {
            if (text == name) {
                return key;
            }
        }
        return Key::other;
    };
    switch (role) {
    case Role::root:
        return find(kRoot);
    case Role::entry:
        return find(kEntry);
    case Role::timer:
        return find(kTimer);
    default:
        return Key::other;
    }
}

// The first byte at or after `p` (before `end`) that ends a run of plain string content: a
// quote, a backslash or a control character.
const char* stringSpecial(const char* p, const char* end) {
#if defined(__SSE2__)
    const __m128i quote = _mm_set1_epi8('"');
    const __m128i backslash = _mm_set1_epi8('\\');
    const __m128i space = _mm_set1_epi8(0x20);
    const __m128i flip = _mm_set1_epi8(static_cast<char>(0x80));
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        // Bytes below 0x20, compared as unsigned by flipping the sign bit.
        const __m128i control = _mm_cmplt_epi8(_mm_xor_si128(bytes, flip), _mm_xor_si128(space, flip));
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
        if (const int mask = _mm_movemask_epi8(special); mask != 0) {
            return p + __builtin_ctz(static_cast<unsigned>(mask));
        }
    }
#endif
    while (p < end && *p != '"' && *p != '\\' && static_cast<unsigned char>(*p) >= 0x20) {
        ++p;
    }
    return p;
}

const char* skipWhiteSpace(const char* p, const char* end) {
#if defined(__SSE2__)
    // Indentation comes in runs: sixteen spaces at a time.
    const __m128i space = _mm_set1_epi8(' ');
    while (end - p >= 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
        const int mask = _mm_movemask_epi8(_mm_cmpeq_epi8(bytes, space));
        if (mask != 0xFFFF) {
            p += __builtin_ctz(static_cast<unsigned>(~mask));
            break;
        }
        p += 16;
    }
#endif
    while (p < end && DatabaseCodec::isJsonSpace(*p)) {
        ++p;
    }
    return p;
}

// The summary's reading state: the grammar of the whole text, the values of the members it
// keeps. Fed the text in pieces of any size; a token may span pieces.
class SummaryScanner {
public:
    // `entriesCheckedOutside`: the entries' members are never fed; whoever feeds the text checks
    // each entry before its closing bracket.
    explicit SummaryScanner(std::string_view day, bool entriesCheckedOutside = false)
        : day_(day)
        , entriesCheckedOutside_(entriesCheckedOutside) {}

    bool feed(const char* p, const char* end);
    bool finish();

    bool inEntry() const { return !stack_.empty() && stack_.back().role == Role::entry; }
    bool inEntryList() const { return !stack_.empty() && stack_.back().role == Role::entryList; }
    // In the entry list, between two tokens: whether a comma must come before the next entry.
    bool entryListWantsComma() const { return stack_.back().expect == Expect::commaOrEnd; }
    // The same as feeding the "{" that starts an entry, when the text before it is known to be
    // only white space and the comma the list wants, and the "}" that ends one. An entry opened
    // here has no frame: the entries' members are never fed, and a frame per entry would cost
    // more than the rest of its reading.
    void openEntry() { entryWithoutFrame_ = true; }
    void closeEntryObject() {
        if (!std::exchange(entryWithoutFrame_, false)) {
            stack_.pop_back();
        }
        stack_.back().expect = Expect::commaOrEnd;
    }

    std::optional<TimerSummary> timer;
    std::int64_t daySeconds = 0;

private:
    enum class Lex { between, string, escape, scalar };

    bool structural(char c);
    bool beginValue(char c);
    bool closeContainer();
    bool endString(std::string_view text, bool escaped);
    bool endScalar(std::string_view token);
    bool closeEntry();
    bool closeTimer();

    // Where a string that starts now goes, or nullptr when it is only skipped.
    std::string* stringTarget();

    std::string_view day_;
    bool entriesCheckedOutside_;
    bool entryWithoutFrame_ = false;
    std::vector<Frame> stack_;
    Lex lex_ = Lex::between;
    bool rootDone_ = false;
    bool stringIsKey_ = false;
    std::string* collect_ = nullptr;   // the raw text of the string or scalar being kept
    std::string raw_;                  // raw text of a kept token read over several pieces or escapes
    const char* tokenStart_ = nullptr; // where the token began in this piece; nullptr: earlier
    bool escaped_ = false;             // the string being read has an escape
    unsigned rootSeen_ = 0;
    EntryFields entry_;
    TimerFields timer_;
    std::string key_;
};

std::string* SummaryScanner::stringTarget() {
    if (stack_.empty()) {
        return nullptr;
    }
    const Frame& top = stack_.back();
    if (stringIsKey_) {
        return top.role == Role::root || top.role == Role::entry || top.role == Role::timer ? &key_ : nullptr;
    }
    if (top.role == Role::entry && top.key == Key::date) {
        return &entry_.date.emplace();
    }
    if (top.role == Role::timer) {
        switch (top.key) {
        case Key::client:
            return &timer_.client.emplace();
        case Key::project:
            return &timer_.project.emplace();
        case Key::task:
            return &timer_.task.emplace();
        case Key::startedAt:
            return &timer_.startedAt.emplace();
        default:
            break;
        }
    }
    return nullptr;
}

bool SummaryScanner::feed(const char* p, const char* end) {
    while (p < end) {
        switch (lex_) {
        case Lex::string: {
            const char* stop = stringSpecial(p, end);
            // Most strings lie whole in one piece without an escape: read in place, not copied.
            if (p == tokenStart_ && stop < end && *stop == '"') {
                const std::string_view text(p, static_cast<std::size_t>(stop - p));
                p = stop + 1;
                lex_ = Lex::between;
                if (!endString(text, false)) {
                    return false;
                }
                continue;
            }
            tokenStart_ = nullptr;
            if (collect_ != nullptr) {
                raw_.append(p, stop);
            }
            p = stop;
            if (p == end) {
                return true;
            }
            if (*p == '"') {
                ++p;
                lex_ = Lex::between;
                if (!endString(raw_, escaped_)) {
                    return false;
                }
                continue;
            }
            if (*p != '\\') {
                return false; // a control character inside a string
            }
            if (collect_ != nullptr) {
                raw_.push_back('\\');
            }
            escaped_ = true;
            ++p;
            lex_ = Lex::escape;
            continue;
        }
        case Lex::escape:
            // The escaped character cannot end the string; \u digits are checked when kept.
            if (std::strchr("\"\\/bfnrtu", *p) == nullptr || *p == '\0') {
                return false;
            }
            if (collect_ != nullptr) {
                raw_.push_back(*p);
            }
            ++p;
            lex_ = Lex::string;
            continue;
        case Lex::scalar: {
            const char* stop = p;
            while (stop < end && !DatabaseCodec::isJsonSpace(*stop) && *stop != ',' && *stop != '}' &&
                   *stop != ']') {
                ++stop;
            }
            const bool inPlace = p == tokenStart_;
            if (!inPlace || stop == end) {
                raw_.append(p, stop);
            }
            const std::string_view token = inPlace && stop < end
                                               ? std::string_view(p, static_cast<std::size_t>(stop - p))
                                               : std::string_view(raw_);
            p = stop;
            tokenStart_ = nullptr;
            if (p == end) {
                return true;
            }
            lex_ = Lex::between;
            if (!endScalar(token)) {
                return false;
            }
            continue;
        }
        case Lex::between:
            p = skipWhiteSpace(p, end);
            if (p == end) {
                return true;
            }
            if (!structural(*p)) {
                return false;
            }
            // A scalar is read from its first character; a string from after its quote.
            if (lex_ != Lex::scalar) {
                ++p;
            }
            tokenStart_ = p;
            continue;
        }
    }
    return true;
}

bool SummaryScanner::structural(char c) {
    if (rootDone_) {
        return false; // only white space may follow the document
    }
    if (stack_.empty()) {
        return c == '{' && beginValue(c);
    }
    Frame& top = stack_.back();
    switch (top.expect) {
    case Expect::keyOrEnd:
    case Expect::key:
        if (c == '}' && top.expect == Expect::keyOrEnd) {
            return closeContainer();
        }
        if (c != '"') {
            return false;
        }
        stringIsKey_ = true;
        collect_ = stringTarget();
        raw_.clear();
        escaped_ = false;
        lex_ = Lex::string;
        return true;
    case Expect::colon:
        if (c != ':') {
            return false;
        }
        top.expect = Expect::value;
        return true;
    case Expect::value:
    case Expect::valueOrEnd:
        if (c == ']' && top.expect == Expect::valueOrEnd) {
            return closeContainer();
        }
        return beginValue(c);
    case Expect::commaOrEnd:
        if (c == ',') {
            top.expect = top.object ? Expect::key : Expect::value;
            return true;
        }
        if (c == (top.object ? '}' : ']')) {
            return closeContainer();
        }
        return false;
    }
    return false;
}

// A value starts with `c` in the container on top (or as the document).
bool SummaryScanner::beginValue(char c) {
    const Role parent = stack_.empty() ? Role::other : stack_.back().role;
    const Key key = stack_.empty() ? Key::other : stack_.back().key;
    // The members that the summary reads must have their types; the others may hold anything.
    if (parent == Role::root) {
        if ((key == Key::entries && c != '[') || (key == Key::activeTimer && c != '{' && c != 'n')) {
            return false;
        }
    }
    if (c == '{' || c == '[') {
        Role role = Role::other;
        if (stack_.empty()) {
            role = Role::root;
        } else if (parent == Role::root && key == Key::activeTimer) {
            role = Role::timer;
            timer_ = TimerFields();
        } else if (parent == Role::root && key == Key::entries) {
            role = Role::entryList;
        } else if (parent == Role::entryList && c == '{') {
            role = Role::entry;
            entry_ = EntryFields();
        } else if (parent == Role::entryList) {
            return false; // an entry is an object
        }
        if (role == Role::root && c != '{') {
            return false;
        }
        stack_.push_back(Frame{role, c == '{', c == '{' ? Expect::keyOrEnd : Expect::valueOrEnd});
        return true;
    }
    if (parent == Role::entryList) {
        return false;
    }
    if (c == '"') {
        stringIsKey_ = false;
        collect_ = stringTarget();
        raw_.clear();
        escaped_ = false;
        lex_ = Lex::string;
        return true;
    }
    // A number or a literal, read whole and checked when it ends.
    raw_.clear();
    lex_ = Lex::scalar;
    return true;
}

// The container on top closes: its own checks, then its parent goes on after it.
bool SummaryScanner::closeContainer() {
    const Frame closed = stack_.back();
    stack_.pop_back();
    if (closed.role == Role::entry && !entriesCheckedOutside_ && !closeEntry()) {
        return false;
    }
    if (closed.role == Role::timer && !closeTimer()) {
        return false;
    }
    if (closed.role == Role::root) {
        rootDone_ = true;
        constexpr unsigned kRequired =
            1u << static_cast<int>(Key::entries) | 1u << static_cast<int>(Key::exportedInvoices) |
            1u << static_cast<int>(Key::profile) | 1u << static_cast<int>(Key::rememberedRates) |
            1u << static_cast<int>(Key::schemaVersion);
        return (rootSeen_ & kRequired) == kRequired;
    }
    stack_.back().expect = Expect::commaOrEnd;
    return true;
}

bool SummaryScanner::endString(std::string_view text, bool escaped) {
    Frame& top = stack_.back();
    std::string* target = collect_;
    collect_ = nullptr;
    if (target != nullptr) {
        if (!escaped) {
            // A key is only compared: no copy.
            if (target != &key_) {
                target->assign(text);
            }
        } else if (!DatabaseCodec::unescape(text, *target)) {
            return false;
        }
    }
    if (stringIsKey_) {
        top.key =
            target != nullptr ? classify(top.role, escaped ? std::string_view(key_) : text) : Key::other;
        if (top.role == Role::root && top.key != Key::other) {
            rootSeen_ |= 1u << static_cast<int>(top.key);
        }
        top.expect = Expect::colon;
        return true;
    }
    // A string where the summary needs another type.
    if ((top.role == Role::entry && top.key == Key::durationSeconds) ||
        (top.role == Role::root && (top.key == Key::entries || top.key == Key::activeTimer))) {
        return false;
    }
    top.expect = Expect::commaOrEnd;
    return true;
}

bool SummaryScanner::endScalar(std::string_view token) {
    const bool literal = token == "true" || token == "false" || token == "null";
    if (!literal && !DatabaseCodec::isValidValue(token.data(), token.data() + token.size())) {
        return false;
    }
    if (stack_.empty()) {
        return false;
    }
    Frame& top = stack_.back();
    if (top.role == Role::entry && top.key == Key::date) {
        return false; // a date is a string
    }
    if (top.role == Role::entry && top.key == Key::durationSeconds) {
        entry_.duration = std::string(token);
    }
    if (top.role == Role::timer && top.key != Key::other) {
        return false; // the timer's texts are strings
    }
    if (top.role == Role::root && top.key == Key::activeTimer) {
        if (token != "null") {
            return false;
        }
    }
    top.expect = Expect::commaOrEnd;
    return true;
}

bool SummaryScanner::closeEntry() {
    if (!entry_.date || !entry_.duration) {
        return false;
    }
    // Only a JSON integer token counts, as the decoder reads it: 5.0 is a number with a fraction.
    std::int64_t seconds = 0;
    const std::string& token = *entry_.duration;
    const auto [end, error] = std::from_chars(token.data(), token.data() + token.size(), seconds);
    if (error != std::errc() || end != token.data() + token.size()) {
        return false;
    }
    if (*entry_.date == day_) {
        if (__builtin_add_overflow(daySeconds, seconds, &daySeconds)) {
            return false;
        }
    }
    return true;
}

bool SummaryScanner::closeTimer() {
    if (!timer_.client || !timer_.project || !timer_.task || !timer_.startedAt) {
        return false;
    }
    const std::optional<Instant> startedAt = DatabaseCodec::parseDateTime(*timer_.startedAt);
    if (!startedAt) {
        return false;
    }
    timer = TimerSummary{std::move(*timer_.client), std::move(*timer_.project), std::move(*timer_.task),
                         *startedAt};
    return true;
}

bool SummaryScanner::finish() {
    return rootDone_ && lex_ == Lex::between && stack_.empty();
}

// UTF-8 checked piece by piece, as the decoder checks the whole text: a sequence cut between
// two pieces is held back until it is complete.
class Utf8Check {
public:
    bool feed(const char* p, const char* end) {
        if (!held_.empty()) {
            // Complete the held sequence with the continuation bytes that follow it.
            while (p < end && held_.size() < 4 && (static_cast<unsigned char>(*p) & 0xC0) == 0x80) {
                held_.push_back(*p++);
            }
            if (p == end && held_.size() < 4 && !complete(held_)) {
                return true;
            }
            if (!simdjson::validate_utf8(held_.data(), held_.size())) {
                return false;
            }
            held_.clear();
        }
        const char* cut = end;
        for (int back = 1; back <= 3 && end - back >= p; ++back) {
            const auto c = static_cast<unsigned char>(end[-back]);
            if ((c & 0xC0) == 0x80) {
                continue;
            }
            if (c >= 0xC0 && sequenceLength(c) > back) {
                cut = end - back;
            }
            break;
        }
        held_.assign(cut, end);
        return simdjson::validate_utf8(p, static_cast<std::size_t>(cut - p));
    }
    bool finish() const { return held_.empty(); }

private:
    static int sequenceLength(unsigned char lead) { return lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2; }
    static bool complete(const std::string& bytes) {
        return static_cast<int>(bytes.size()) >= sequenceLength(static_cast<unsigned char>(bytes[0]));
    }
    std::string held_;
};

// Reads the file byte by byte through the scanner: exact for any text, and the reader of the
// rare files that the block scan leaves to it.
DocumentSummary readExactly(FileOperations& files, const std::filesystem::path& path, std::string_view day,
                            std::uintmax_t maxSize) {
    DocumentSummary summary;
    const auto failed = [&summary](int error) {
        summary.outcome = DocumentSummary::Outcome::failed;
        summary.errorNumber = error;
        return summary;
    };
    FileHandle file(files, files.openForReading(path));
    if (!file.isOpen()) {
        if (errno == ENOENT) {
            return summary;
        }
        return failed(errno);
    }
    struct stat status {};
    if (files.fstat(file.get(), status) != 0) {
        return failed(errno);
    }
    summary.outcome = DocumentSummary::Outcome::undecodable;
    if (!S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        return summary;
    }
    try {
        SummaryScanner scanner(day);
        std::unique_ptr<char[]> piece(new char[kPieceSize]);
        // A byte-order mark is not JSON, but editors add one; it carries no meaning in UTF-8. The
        // first three bytes are held back until it is known whether they are one.
        std::string start;
        Utf8Check utf8;
        while (true) {
            const ssize_t got = files.read(file.get(), piece.get(), kPieceSize);
            if (got < 0 && errno == EINTR) {
                continue;
            }
            if (got < 0) {
                return failed(errno);
            }
            const char* p = piece.get();
            const char* end = p + got;
            if (start.size() < 3 && got > 0) {
                const std::size_t taken =
                    std::min<std::size_t>(3 - start.size(), static_cast<std::size_t>(got));
                start.append(p, taken);
                p += taken;
                if (start.size() < 3) {
                    continue;
                }
            }
            if (start.size() <= 3 && (got == 0 || start.size() == 3)) {
                const bool mark = start == "\xEF\xBB\xBF";
                if (!mark && (!utf8.feed(start.data(), start.data() + start.size()) ||
                              !scanner.feed(start.data(), start.data() + start.size()))) {
                    return summary;
                }
                start.push_back('\0'); // done: longer than three from now on
            }
            if (got == 0) {
                break;
            }
            if (!utf8.feed(p, end) || !scanner.feed(p, end)) {
                return summary;
            }
        }
        if (!utf8.finish()) {
            return summary;
        }
        if (!scanner.finish()) {
            return summary;
        }
        summary.outcome = DocumentSummary::Outcome::read;
        summary.timer = std::move(scanner.timer);
        summary.daySeconds = scanner.daySeconds;
        return summary;
    } catch (const std::bad_alloc&) {
        return failed(ENOMEM);
    }
}

#if defined(__SSE2__)

// What the block scan of the text has found so far, carried from block to block.
struct BlockState {
    std::string_view day;
    bool atEnd = false;         // the text ends where the buffer ends
    std::uint64_t inString = 0; // all bits set when the last block ended inside a text
    bool escapeCarry = false;   // the last block ended with a backslash that escapes
    Utf8Check utf8;
    // What the first pass over a chunk notes: each block's events, the blocks above ASCII.
    std::unique_ptr<std::uint64_t[]> events{new std::uint64_t[kChunk / 64]};
    std::unique_ptr<std::uint32_t[]> highBlocks{new std::uint32_t[kChunk / 64]};
    std::size_t depth = 0;    // nesting depth: 1 in the document, 3 in an entry
    std::vector<char> nested; // the closing brackets deeper than an entry's, innermost last
    bool inEntry = false;     // the container at depth 3 is an entry
    bool hasDate = false;
    bool dateIsDay = false;
    bool hasSeconds = false;
    std::int64_t seconds = 0;
    std::int64_t daySeconds = 0;

    void beginEntry() {
        inEntry = true;
        hasDate = dateIsDay = hasSeconds = false;
        seconds = 0;
    }
    // An entry has both members the summary needs; the day's total takes its seconds.
    bool endEntry() {
        return hasDate && hasSeconds &&
               !(dateIsDay && __builtin_add_overflow(daySeconds, seconds, &daySeconds));
    }
};

enum class Scan {
    more,     // go on
    fail,     // the text is not a document
    fallback, // a layout the block scan leaves to the exact reader
};

// The closing quote of the text whose content starts at `p`, or nullptr when it lies at or
// after `end`.
const char* closingQuote(const char* p, const char* end) {
    while (true) {
        p = stringSpecial(p, end);
        if (p == end || *p == '"') {
            return p == end ? nullptr : p;
        }
        if (*p != '\\' || end - p < 2) {
            return nullptr;
        }
        p += 2;
    }
}

const char* skipSpace(const char* p, const char* end) {
    while (p < end && DatabaseCodec::isJsonSpace(*p)) {
        ++p;
    }
    return p;
}

const char* scalarEnd(const char* p, const char* end) {
    while (p < end && !DatabaseCodec::isJsonSpace(*p) && *p != ',' && *p != '}' && *p != ']') {
        ++p;
    }
    return p;
}

// A JSON integer token, as the decoder reads a duration: 5.0 is a number with a fraction.
bool integerToken(std::string_view token, std::int64_t& value) {
    if (!DatabaseCodec::isValidValue(token.data(), token.data() + token.size())) {
        return false;
    }
    const auto [stop, error] = std::from_chars(token.data(), token.data() + token.size(), value);
    return error == std::errc() && stop == token.data() + token.size();
}

// Eight bytes as one word, for comparing names and dates a word at a time.
std::uint64_t word(const char* p) {
    std::uint64_t w = 0;
    std::memcpy(&w, p, 8);
    return w;
}

// Whether the ten bytes at `p` hold a backslash.
bool hasBackslash(const char* p) {
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHigh = 0x8080808080808080;
    std::uint16_t tail = 0;
    std::memcpy(&tail, p + 8, 2);
    const std::uint64_t head = word(p) ^ (kOnes * '\\');
    const std::uint64_t rest = (tail | 0xFFFFFFFFFFFF0000) ^ (kOnes * '\\');
    return (((head - kOnes) & ~head) | ((rest - kOnes) & ~rest)) & kHigh;
}

// Whether the text of `length` bytes at `p` is `day`: a date is ten bytes, compared in two loads.
bool isDay(const char* p, std::size_t length, std::string_view day) {
    if (length != day.size()) {
        return false;
    }
    if (length != 10) {
        return std::memcmp(p, day.data(), length) == 0;
    }
    std::uint64_t head = 0;
    std::uint64_t dayHead = 0;
    std::uint16_t tail = 0;
    std::uint16_t dayTail = 0;
    std::memcpy(&head, p, 8);
    std::memcpy(&dayHead, day.data(), 8);
    std::memcpy(&tail, p + 8, 2);
    std::memcpy(&dayTail, day.data() + 8, 2);
    return head == dayHead && tail == dayTail;
}

// The byte after a backslash, with the four digits of a \u escape after it.
bool validEscape(const char* p) {
    switch (*p) {
    case '"':
    case '\\':
    case '/':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
        return true;
    case 'u':
        return DatabaseCodec::hex4(p + 1) >= 0;
    default:
        return false;
    }
}

namespace baseline {
#define TALLYLOOM_BLOCK_WIDTH 128
#include "database/summary_block_scan.h"
#undef TALLYLOOM_BLOCK_WIDTH
} // namespace baseline

#if defined(__x86_64__) && defined(__GNUC__) && !defined(__clang__)
#define TALLYLOOM_HAS_WIDE_SCANS 1
#pragma GCC push_options
#pragma GCC target("avx2,pclmul")
namespace avx2 {
#define TALLYLOOM_BLOCK_WIDTH 256
#include "database/summary_block_scan.h"
#undef TALLYLOOM_BLOCK_WIDTH
} // namespace avx2
#pragma GCC pop_options
#pragma GCC push_options
#pragma GCC target("avx512f,avx512bw,avx512vbmi2,pclmul,popcnt")
namespace avx512 {
#define TALLYLOOM_BLOCK_WIDTH 512
#include "database/summary_block_scan.h"
#undef TALLYLOOM_BLOCK_WIDTH
} // namespace avx512
#pragma GCC pop_options
#endif

using BlockScan = Scan (*)(BlockState&, SummaryScanner&, const char*, std::size_t&, std::size_t, const char*);

BlockScan chosenBlockScan() {
#if defined(TALLYLOOM_HAS_WIDE_SCANS)
    if (__builtin_cpu_supports("avx512bw") && __builtin_cpu_supports("avx512vbmi2") &&
        __builtin_cpu_supports("pclmul")) {
        return &avx512::scanBlocks;
    }
    if (__builtin_cpu_supports("avx2") && __builtin_cpu_supports("pclmul")) {
        return &avx2::scanBlocks;
    }
#endif
    return &baseline::scanBlocks;
}

// Bytes kept after the last block scanned, so that a block's lookahead (the byte after it, the
// digits of an escape) and an entry's "date" or "durationSeconds" with its value lie in the
// buffer; a member spread wider than this goes to the exact reader.
constexpr std::size_t kLookahead = 512;
// Room after the text's end, filled with spaces: the last block's reads stay in the buffer.
constexpr std::size_t kPadding = 192;

#endif

} // namespace

DocumentSummary readDocumentSummary(FileOperations& files, const std::filesystem::path& path,
                                    std::string_view day, std::uintmax_t maxSize, std::size_t mapWindow) {
#if !defined(__SSE2__)
    static_cast<void>(mapWindow);
    return readExactly(files, path, day, maxSize);
#else
    DocumentSummary summary;
    const auto failed = [&summary](int error) {
        summary.outcome = DocumentSummary::Outcome::failed;
        summary.errorNumber = error;
        return summary;
    };
    FileHandle file(files, files.openForReading(path));
    if (!file.isOpen()) {
        if (errno == ENOENT) {
            return summary;
        }
        return failed(errno);
    }
    struct stat status {};
    if (files.fstat(file.get(), status) != 0) {
        return failed(errno);
    }
    summary.outcome = DocumentSummary::Outcome::undecodable;
    if (!S_ISREG(status.st_mode) || status.st_size < 0 ||
        static_cast<std::uintmax_t>(status.st_size) > maxSize) {
        return summary;
    }
    try {
        static const BlockScan scanBlocks = chosenBlockScan();
        SummaryScanner scanner(day, true);
        BlockState state;
        state.day = day;
        const auto size = static_cast<std::size_t>(status.st_size);
        // The text's last bytes are scanned from a copy with spaces after it, so that the last
        // block and its lookahead never read past the text.
        std::unique_ptr<char[]> buffer;
        char* base = nullptr;
        std::size_t have = 0;
        std::size_t pos = 0;
        bool first = true;
        const auto bom = [&first, &pos](const char* text, std::size_t length) {
            // A byte-order mark is not JSON, but editors add one; it carries no meaning.
            if (std::exchange(first, false) && length >= 3 && std::memcmp(text, "\xEF\xBB\xBF", 3) == 0) {
                pos = 3;
            }
        };
        Scan scan = Scan::more;

        // Mapped a window at a time: no copy of the text, and memory stays at one window.
        const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
        const std::size_t window = std::max(mapWindow / page, (2 * kLookahead + 64) / page + 2) * page;
        std::size_t next = 0; // the file offset of the next block to scan
        bool mapped = size > 0;
        while (mapped && scan == Scan::more) {
            const std::size_t from = next / page * page;
            const std::size_t length = std::min(size - from, window);
            const char* view = files.mapForReading(file.get(), static_cast<off_t>(from), length);
            if (view == nullptr) {
                if (from > 0) {
                    return failed(errno != 0 ? errno : EIO);
                }
                mapped = false;
                break;
            }
            struct Unmap {
                FileOperations& files;
                const char* view;
                std::size_t length;
                ~Unmap() { files.unmap(view, length); }
            } unmap{files, view, length};
            bom(view, length);
            pos += next - from;
            const bool last = from + length == size;
            const std::size_t limit = length > kLookahead ? length - kLookahead : 0;
            scan = scanBlocks(state, scanner, view, pos, limit, view + length);
            if (last && scan == Scan::more) {
                have = length - pos;
                buffer.reset(new char[have + kPadding]);
                base = buffer.get();
                std::memcpy(base, view + pos, have);
                pos = 0;
                break;
            }
            next = from + pos;
            pos = 0;
        }

        // Read a piece at a time where the file cannot be mapped.
        const std::size_t capacity = kPieceSize + kLookahead + 64;
        if (!mapped) {
            buffer.reset(new char[capacity + kPadding]);
            base = buffer.get();
        }
        while (!mapped && scan == Scan::more && !state.atEnd) {
            while (have < capacity) {
                const ssize_t got = files.read(file.get(), base + have, capacity - have);
                if (got < 0 && errno == EINTR) {
                    continue;
                }
                if (got < 0) {
                    return failed(errno);
                }
                if (got == 0) {
                    break;
                }
                have += static_cast<std::size_t>(got);
            }
            bom(base, have);
            if (have < capacity) {
                break; // the end: scanned below with the copy's padding
            }
            scan = scanBlocks(state, scanner, base, pos, have - kLookahead, base + have);
            std::memmove(base, base + pos, have - pos);
            have -= pos;
            pos = 0;
        }

        if (scan == Scan::more) {
            state.atEnd = true;
            std::memset(base + have, ' ', kPadding);
            scan = scanBlocks(state, scanner, base, pos, have + 64, base + have);
        }
        switch (scan) {
        case Scan::more:
            break;
        case Scan::fail:
            return summary;
        case Scan::fallback:
            return readExactly(files, path, day, maxSize);
        }
        if (!state.utf8.finish() || state.inString != 0 || !scanner.finish()) {
            return summary;
        }
        summary.outcome = DocumentSummary::Outcome::read;
        summary.timer = std::move(scanner.timer);
        summary.daySeconds = state.daySeconds;
        return summary;
    } catch (const std::bad_alloc&) {
        return failed(ENOMEM);
    }
#endif
}

} // namespace tallyloom
