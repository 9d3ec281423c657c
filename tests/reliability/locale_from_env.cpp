// Preloaded into a test program so that it runs under the locale its environment names, as the
// desktop app does once Qt has called setlocale(LC_ALL, ""). The programs stay unchanged.
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <unistd.h>

namespace {

__attribute__((constructor)) void adoptEnvironmentLocale() {
    // Helpers the tests start (pdftotext, localedef) must not inherit the preload.
    unsetenv("LD_PRELOAD");
    const char* wanted = std::getenv("LC_ALL");
    if (std::setlocale(LC_ALL, "") == nullptr) {
        std::fprintf(stderr, "locale %s is not available here; skipping this run\n",
                     wanted ? wanted : "(unset)");
        std::fflush(stderr);
        _exit(77);
    }
    const lconv* conventions = std::localeconv();
    if (wanted && std::strncmp(wanted, "de_DE", 5) == 0 &&
        std::strcmp(conventions->decimal_point, ",") != 0) {
        std::fprintf(stderr, "locale %s is in force but has no decimal comma; skipping this run\n", wanted);
        std::fflush(stderr);
        _exit(77);
    }
}

} // namespace
