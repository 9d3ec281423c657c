// Bytes placed at database.json and loaded through a store: load never fails, and whatever it
// gives saves and loads back equal, with the saved text stable from then on.
#include "database/local_database_store.h"
#include "fuzz_support.h"

#include <fstream>

using namespace tallyloom;
namespace fs = std::filesystem;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const fs::path folder = fuzz::processTempDir() / "data";
    std::error_code ignored;
    fs::remove_all(folder, ignored);
    fs::create_directories(folder);
    const fs::path file = folder / "database.json";
    fuzz::writeBytes(file, std::string_view(reinterpret_cast<const char*>(data), size));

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
