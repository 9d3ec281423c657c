#include "ui/desktop/ui_language.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace tallyloom {
namespace {

const QString kCatalogueFolder = QStringLiteral(":/i18n");
const QString kCataloguePrefix = QStringLiteral("tallyloom_");

} // namespace

QStringList shippedUiLanguages() {
    QStringList languages;
    const QStringList files =
        QDir(kCatalogueFolder)
            .entryList({kCataloguePrefix + QStringLiteral("*.qm")}, QDir::Files, QDir::Name);
    for (const QString& file : files) {
        languages.append(file.mid(kCataloguePrefix.size(), file.size() - kCataloguePrefix.size() - 3));
    }
    return languages;
}

QString chooseUiLanguage(const QStringList& uiLanguages, const QStringList& shipped) {
    for (QString choice : uiLanguages) {
        // uiLanguages() writes BCP 47 tags ("de-AT", "zh-Hant-TW"); catalogues are named "de_AT".
        choice.replace(QLatin1Char('-'), QLatin1Char('_'));
        const QString language = choice.section(QLatin1Char('_'), 0, 0).toLower();
        if (language == QLatin1String("en") || language == QLatin1String("c")) {
            return QString();
        }
        if (shipped.contains(choice)) {
            return choice;
        }
        if (shipped.contains(language)) {
            return language;
        }
    }
    return QString();
}

QString installUiTranslations(QCoreApplication& app, const QStringList& uiLanguages) {
    const QString language = chooseUiLanguage(uiLanguages, shippedUiLanguages());
    if (language.isEmpty()) {
        return language;
    }
    // Qt's catalogue first: a later translator is asked first, so the app's own wins where both
    // hold a text.
    auto* qt = new QTranslator(&app);
    if (qt->load(QStringLiteral("qtbase_") + language, QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(qt);
    } else {
        delete qt;
    }
    // Numbers and dates in the interface's language too: German words beside "1.50" read wrong
    // on a desktop whose locale is C or another language.
    if (QLocale::system().language() != QLocale(language).language()) {
        QLocale::setDefault(QLocale(language));
    }
    auto* own = new QTranslator(&app);
    if (own->load(kCataloguePrefix + language, kCatalogueFolder)) {
        QCoreApplication::installTranslator(own);
    } else {
        delete own;
    }
    return language;
}

} // namespace tallyloom
