/*
 * Scope guards for tests, plus whole-file byte helpers. Each guard changes the file system, the
 * locale or TZ in its constructor and undoes that in its destructor. Locale and TZ belong to the
 * whole process, so overlapping guards of one kind must end in reverse order.
 */
#include "support/test_support.h"

#include <clocale>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace tallyloom::testing {

TempDir::TempDir() {
    std::random_device device;
    std::mt19937_64 random(device());
    auto base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
        auto candidate = base / ("tallyloom-test-" + std::to_string(random()));
        // False means the name already exists, so another number is tried; other failures throw at
        // once.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            return;
        }
    }
    throw std::runtime_error("could not create a temporary folder");
}

TempDir::~TempDir() {
    // The error_code overload keeps a failed removal from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

ScopedGermanLocale::ScopedGermanLocale() {
    const char* current = std::setlocale(LC_ALL, nullptr);
    // Copied because later setlocale calls may overwrite the returned string.
    previous_ = current ? current : "C";
    for (int attempt = 0; attempt < 2 && !ok_; ++attempt) {
        if (std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr) {
            ok_ = true;
            break;
        }
        if (attempt == 0) {
            // scripts/install-deps generates the locale; this is the fallback for other set-ups.
            // glibc maps the locale archive once per process, so a locale generated here may
            // only be seen by the next test program.
            int rc = std::system("localedef -i de_DE -f UTF-8 de_DE.UTF-8 >/dev/null 2>&1");
            (void)rc;
        }
    }
}

ScopedGermanLocale::~ScopedGermanLocale() {
    std::setlocale(LC_ALL, previous_.c_str());
}

ScopedTimeZone::ScopedTimeZone(const std::string& zone) {
    if (const char* current = std::getenv("TZ")) {
        previous_ = current;
    }
    setenv("TZ", zone.c_str(), 1);
    tzset();
}

ScopedTimeZone::~ScopedTimeZone() {
    // An empty optional means TZ was unset, which differs from TZ set to an empty string.
    if (previous_) {
        setenv("TZ", previous_->c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
}

std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream out;
    // A file that cannot be opened gives an empty string, just as an empty file does.
    out << in.rdbuf();
    return out.str();
}

void writeFile(const std::filesystem::path& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << bytes;
}

} // namespace tallyloom::testing
