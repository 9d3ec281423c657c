// Bytes placed at database.json and loaded through a store: load never fails, and whatever it
// gives saves and loads back equal, with the saved text stable from then on. A text that the
// codec reads must be JSON, as an independent parser sees it. Where the codec reads the text, the
// status summary of the same file finds the same timer and the same hours for a day.
#include "database/database_codec.h"
#include "database/local_database_store.h"
#include "database/summary_reader.h"
#include "fuzz_support.h"

#include <rapidjson/encodedstream.h>
#include <rapidjson/memorystream.h>
#include <rapidjson/reader.h>

#include <fstream>

using namespace tallyloom;
namespace fs = std::filesystem;

namespace {

// RapidJSON's iterative reader (no depth limit) as the judge of the grammar. It stops early at
// what JSON's grammar allows but it refuses: a number beyond the double range and a \u escape
// of a lone surrogate; past those the text is taken as it stands.
bool grammarAllows(std::string_view text) {
    if (text.substr(0, 3) == "\xEF\xBB\xBF") {
        text.remove_prefix(3);
    }
    rapidjson::MemoryStream bytes(text.data(), text.size());
    rapidjson::EncodedInputStream<rapidjson::UTF8<>, rapidjson::MemoryStream> input(bytes);
    rapidjson::BaseReaderHandler<> ignore;
    rapidjson::Reader reader;
    const rapidjson::ParseResult result =
        reader.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(input, ignore);
    return !result.IsError() || result.Code() == rapidjson::kParseErrorNumberTooBig ||
           result.Code() == rapidjson::kParseErrorStringUnicodeSurrogateInvalid;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::optional<AppDatabase> decoded = DatabaseCodec::decode(bytes);
    if (decoded) {
        TALLYLOOM_FUZZ_CHECK(grammarAllows(bytes), "the codec read a text that is not JSON");
    }

    const fs::path folder = fuzz::processTempDir() / "data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path file = folder / "database.json";
    fuzz::writeBytes(file, bytes);

    if (decoded) {
        const std::string day = decoded->entries.empty() ? "2025-03-14" : decoded->entries.back().date;
        std::int64_t seconds = 0;
        bool overflow = false;
        for (const TimeEntry& entry : decoded->entries) {
            overflow |= entry.date == day && __builtin_add_overflow(seconds, entry.durationSeconds, &seconds);
        }
        PosixFileOperations files;
        const DocumentSummary summary =
            readDocumentSummary(files, file, day, LocalDatabaseStore::kMaxFileSize);
        // A day whose seconds overflow is refused by the summary: the panel cannot show it.
        if (!overflow) {
            TALLYLOOM_FUZZ_CHECK(summary.outcome == DocumentSummary::Outcome::read,
                                 "the summary refused a document that the codec reads");
            TALLYLOOM_FUZZ_CHECK(summary.daySeconds == seconds,
                                 "the summary's hours differ from the codec's");
            const std::optional<ActiveTimer>& timer = decoded->activeTimer;
            TALLYLOOM_FUZZ_CHECK(summary.timer.has_value() == timer.has_value() &&
                                     (!timer || (summary.timer->client == timer->client &&
                                                 summary.timer->startedAt == timer->startedAt)),
                                 "the summary's timer differs from the codec's");
        }
    }

    LocalDatabaseStore store(file);
    AppDatabase loaded = store.load();
    // A loaded document holds only finite numbers, so nothing stops it from being saved.
    TALLYLOOM_FUZZ_CHECK(store.save(loaded), "a loaded document did not save");
    std::string first = fuzz::readBytes(file);
    // Without a backup to fall back on, the next load can only come from the saved text.
    fs::remove(store.backupURL(), ignored);
    AppDatabase reloaded = LocalDatabaseStore(file).load();
    TALLYLOOM_FUZZ_CHECK(reloaded == loaded, first);
    TALLYLOOM_FUZZ_CHECK(store.save(reloaded), "a reloaded document did not save");
    TALLYLOOM_FUZZ_CHECK(fuzz::readBytes(file) == first, "saving an equal document changed the text");
    return 0;
}
