#pragma once

#include "database/file_operations.h"

#include <filesystem>
#include <string>

namespace tallyloom {

// The outcome of copying a picked logo: the copy's file name in the data folder, or why not.
struct LogoImport {
    std::string fileName; // "logo.png", "logo.jpg" or "logo.svg"; empty when refused
    std::string error;    // a sentence for the user when refused
};

// Reads the picked file whole and, when its content is a PNG, JPEG or SVG within
// kMaxLogoBytes, writes a copy into `dataFolder` as logo.<ext> (atomically, 0600). The copy is
// what the profile names, so the picked file may move or vanish afterwards; the name is fixed,
// so nothing is ever written outside the data folder.
LogoImport importLogo(FileOperations& files, const std::filesystem::path& dataFolder,
                      const std::filesystem::path& picked);

} // namespace tallyloom
