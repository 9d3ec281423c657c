#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace tallyloom::testing {

// A fresh folder under the system temp folder, removed with everything in it at scope end.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;
    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

// Puts a German locale (decimal comma) in force for the scope, generating it with localedef
// when the system lacks it. ok() is false where that is impossible; tests then skip.
class ScopedGermanLocale {
public:
    ScopedGermanLocale();
    ~ScopedGermanLocale();
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
    std::string previous_;
};

// Sets TZ for the scope (and restores the previous value).
class ScopedTimeZone {
public:
    explicit ScopedTimeZone(const std::string& zone);
    ~ScopedTimeZone();

private:
    std::optional<std::string> previous_;
};

std::string readFile(const std::filesystem::path& path);
void writeFile(const std::filesystem::path& path, const std::string& bytes);

} // namespace tallyloom::testing

// Skips the current test with a message when the German locale cannot be had.
#define TALLYLOOM_REQUIRE_GERMAN_LOCALE(guard)                                                               \
    if (!(guard).ok())                                                                                       \
    GTEST_SKIP() << "de_DE.UTF-8 locale unavailable and could not be generated"
