#include "ui/desktop/toolkit_settings.h"

#include <QSettings>
#include <QString>

namespace tallyloom {

void keepToolkitSettingsIn(const std::filesystem::path& dataFolder) {
    const QString folder = QString::fromStdString((dataFolder / "toolkit").string());
    // Both formats: on Linux the native one is the INI file, and Qt's widgets ask for either.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, folder);
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, folder);
}

} // namespace tallyloom
