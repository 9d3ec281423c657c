// Bytes placed at database.json and loaded through a store: load never fails, and whatever it
// gives saves and loads back equal, with the saved text stable from then on. A text that the
// codec reads must be JSON, as an independent parser sees it.
#include "database/database_codec.h"
#include "database/local_database_store.h"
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
    if (DatabaseCodec::decode(bytes)) {
        TALLYLOOM_FUZZ_CHECK(grammarAllows(bytes), "the codec read a text that is not JSON");
    }

    const fs::path folder = fuzz::processTempDir() / "data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path file = folder / "database.json";
    fuzz::writeBytes(file, bytes);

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
