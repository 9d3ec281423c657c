#pragma once

#include <QString>
#include <QStringList>

class QCoreApplication;

namespace tallyloom {

// The languages the app ships a catalogue for, read from its resources (":/i18n").
QStringList shippedUiLanguages();

// The desktop's first choice that the app can show: empty when it is English (the texts as
// written, so a desktop set to English then German stays English), else the catalogue's name
// ("de", or "pt_BR" where a regional one ships). A regional choice falls back to its language
// ("de-AT" takes "de"); choices without a catalogue are passed over.
QString chooseUiLanguage(const QStringList& uiLanguages, const QStringList& shipped);

// Installs the app's catalogue and Qt's own (qtbase_*.qm from Qt's translations folder, so
// file dialogs and standard buttons match) for the first of `uiLanguages` the app can show.
// Returns that language, or an empty text for English.
QString installUiTranslations(QCoreApplication& app, const QStringList& uiLanguages);

} // namespace tallyloom
