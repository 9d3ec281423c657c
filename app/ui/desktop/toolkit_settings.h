#pragma once

#include <filesystem>

namespace tallyloom {

// Qt's own widgets keep a little state (the file dialog's last folder and history) through
// QSettings, by default in ~/.config/QtProject.conf. The program keeps nothing outside its data
// folder, so that state goes to "toolkit" inside it. Call before any dialog is made.
void keepToolkitSettingsIn(const std::filesystem::path& dataFolder);

} // namespace tallyloom
