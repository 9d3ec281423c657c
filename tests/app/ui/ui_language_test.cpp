#include "ui/desktop/ui_language.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QTest>

using namespace tallyloom;

class UiLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void everyShippedLanguageIsInTheResources() {
        const QStringList shipped = shippedUiLanguages();
        for (const char* language : {"de", "es", "fr", "it", "nl"}) {
            QVERIFY2(shipped.contains(QLatin1String(language)), language);
        }
    }

    void theFirstChoiceTheAppCanShowWins_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("language");
        QTest::newRow("German desktop") << QStringList{"de-DE", "de", "en-US"} << "de";
        QTest::newRow("a region falls back to its language") << QStringList{"fr-CA"} << "fr";
        QTest::newRow("a regional catalogue first") << QStringList{"pt-BR", "fr"} << "pt_BR";
        QTest::newRow("English first stays English") << QStringList{"en-GB", "de-DE"} << "";
        QTest::newRow("the C locale is English") << QStringList{"C"} << "";
        QTest::newRow("no catalogue, then one") << QStringList{"ja-JP", "nl-BE"} << "nl";
        QTest::newRow("nothing the app can show") << QStringList{"ja-JP", "ko"} << "";
        QTest::newRow("no choice") << QStringList{} << "";
    }
    void theFirstChoiceTheAppCanShowWins() {
        QFETCH(QStringList, choices);
        QFETCH(QString, language);
        QCOMPARE(chooseUiLanguage(choices, {"de", "es", "fr", "it", "nl", "pt_BR"}), language);
    }

    // Qt's own texts (the buttons of its dialogs) follow the language chosen.
    void qtsOwnTextsFollowTheLanguage() {
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
            QSKIP("Qt's German catalogue is not installed (qt6-translations-l10n)");
        }
        QCOMPARE(installUiTranslations(*QCoreApplication::instance(), {"en-US"}), QString());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(installUiTranslations(*QCoreApplication::instance(), {"de-AT", "en-US"}),
                 QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }
};

QTEST_GUILESS_MAIN(UiLanguageTest)
#include "ui_language_test.moc"
