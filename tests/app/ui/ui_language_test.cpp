/*
 * Checks how the interface picks its language, installs the catalogues and shows state texts,
 * money, hours and dates. chooseUiLanguage is tested on plain lists, while the other functions
 * depend on settings shared by the whole process: the installed translators and QLocale's default.
 * The tests therefore set what they need themselves, and their order matters, because the English
 * texts are compared before a later test installs German.
 */
#include "ui/desktop/state_texts.h"
#include "ui/desktop/ui_language.h"
#include "ui/widgets/ui_formats.h"

#include "records/formatting.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTest>

using namespace tallyloom;

class UiLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void everyShippedLanguageIsInTheResources() {
        const QStringList shipped = shippedUiLanguages();
        // Asks only that these are contained, so further languages can ship without a change here.
        for (const char* language : {"de", "es", "fr", "it", "nl"}) {
            QVERIFY2(shipped.contains(QLatin1String(language)), language);
        }
    }

    void theFirstChoiceTheAppCanShowWins_data() {
        QTest::addColumn<QStringList>("choices");
        QTest::addColumn<QString>("language");
        QTest::newRow("German desktop") << QStringList{"de-DE", "de", "en-US"} << "de";
        QTest::newRow("a region falls back to its language") << QStringList{"fr-CA"} << "fr";
        // The desktop writes pt-BR and the catalogue is called pt_BR; the exact region has to be
        // found before French, further down the list, is tried.
        QTest::newRow("a regional catalogue first") << QStringList{"pt-BR", "fr"} << "pt_BR";
        // An empty result stands for the app's own English, and the German choice after it must
        // not take over.
        QTest::newRow("English first stays English") << QStringList{"en-GB", "de-DE"} << "";
        QTest::newRow("the C locale is English") << QStringList{"C"} << "";
        // ja-JP matches nothing and is passed over, then nl-BE falls back to nl.
        QTest::newRow("no catalogue, then one") << QStringList{"ja-JP", "nl-BE"} << "nl";
        QTest::newRow("nothing the app can show") << QStringList{"ja-JP", "ko"} << "";
        QTest::newRow("no choice") << QStringList{} << "";
    }
    void theFirstChoiceTheAppCanShowWins() {
        QFETCH(QStringList, choices);
        QFETCH(QString, language);
        // The catalogues on offer are passed in, so the rows do not depend on which ones the build
        // contains.
        QCOMPARE(chooseUiLanguage(choices, {"de", "es", "fr", "it", "nl", "pt_BR"}), language);
    }

    // Before any catalogue: the state's English is shown exactly as written, its singular forms
    // and its decimal points included.
    void englishStateTextsStayAsWritten() {
        // Pins the default locale, so the settings of the machine running the test cannot change
        // the result.
        QLocale::setDefault(QLocale::c());
        for (const char* text : {"Imported 1 entry · skipped 2 duplicates", "Saved 1.50 hrs to Acme / Web.",
                                 "Timer for Acme / Web has run for 1 hour.", "Something new."}) {
            QCOMPARE(stateText(text), QString::fromUtf8(text));
        }
    }

    // Figures follow the interface's locale; English and languages without a catalogue keep the
    // app's own forms, and a text that is not a day passes through.
    void figuresFollowTheInterfaceLocale() {
        QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
        // German swaps the two separators, so 1234.5 becomes 1.234,50, and the euro sign follows
        // after a non-breaking space (U+00A0).
        QCOMPARE(uiMoney(1234.5, "EUR"), QStringLiteral("1.234,50\u00A0€"));
        QCOMPARE(uiHours(1.5), QStringLiteral("1,50"));
        QCOMPARE(uiDate("2026-12-20"), QStringLiteral("20.12.2026"));
        QCOMPARE(uiDate("someday"), QStringLiteral("someday"));
        QLocale::setDefault(QLocale(QLocale::Dutch, QLocale::Netherlands));
        QCOMPARE(uiDate("2026-12-20"), QStringLiteral("20-12-2026"));
        for (QLocale locale : {QLocale::c(), QLocale(QLocale::English, QLocale::UnitedStates),
                               QLocale(QLocale::Japanese, QLocale::Japan)}) {
            QLocale::setDefault(locale);
            QCOMPARE(uiMoney(1234.5, "USD"), QString::fromStdString(Formatting::money(1234.5, "USD")));
            QCOMPARE(uiHours(1.5), QStringLiteral("1.50"));
            QCOMPARE(uiDate("2026-12-20"), QStringLiteral("2026-12-20"));
        }
        // The default locale outlives the test, so it is put back for those that follow.
        QLocale::setDefault(QLocale::c());
    }

    // Qt's own texts (the buttons of its dialogs) follow the language chosen.
    void qtsOwnTextsFollowTheLanguage() {
        // This catalogue comes with the Qt installation and not with the app, so its absence skips
        // the test instead of failing it.
        if (!QFileInfo::exists(QLibraryInfo::path(QLibraryInfo::TranslationsPath) + "/qtbase_de.qm")) {
            QSKIP("Qt's German catalogue is not installed (qt6-translations-l10n)");
        }
        // English comes first, to show the source text untouched; the German call after it then
        // has to change the same lookup.
        QCOMPARE(installUiTranslations(*QCoreApplication::instance(), {"en-US"}), QString());
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Cancel"));
        QCOMPARE(installUiTranslations(*QCoreApplication::instance(), {"de-AT", "en-US"}),
                 QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "Cancel"), QStringLiteral("Abbrechen"));
    }

    // The state's sentences in German: values taken out and put back, texts inside texts
    // translated in turn, counts in the right plural form, hours with a decimal comma.
    void stateTextsAreTranslatedWithTheirValues_data() {
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        QTest::newRow("hours and names") << "Saved 1.50 hrs to Acme / Web."
                                         << "1,50 Std. für Acme / Web gespeichert.";
        QTest::newRow("singular") << "Timer for Acme / Web has run for 1 hour."
                                  << "Der Timer für Acme / Web läuft seit 1 Stunde.";
        // Each part is counted by its own number: 1 gives the singular "Eintrag", 2 the plural
        // "Duplikate".
        QTest::newRow("joined parts, each counted") << "Imported 1 entry · skipped 2 duplicates"
                                                    << "1 Eintrag importiert · 2 Duplikate übersprungen";
        QTest::newRow("sync news, capital and full stop kept")
            << "2 entries from Laptop; changes from Desk."
            << "2 Einträge von Laptop; Änderungen von Desk.";
        // In the row above, the semicolon joins two texts; here it belongs to one sentence, which
        // would lose its translation if it were split there.
        QTest::newRow("a part holding the separator")
            << "A timer started later on another computer; the earlier one is saved as an entry."
            << "Auf einem anderen Computer wurde später ein Timer gestartet; der frühere ist als Eintrag "
               "gespeichert.";
        // The command's name is translated and quoted inside the sentence, while "gone", which has
        // no translation, passes through.
        QTest::newRow("a change's name inside a sentence")
            << "Could not undo Delete Entry: gone"
            << "„Eintrag löschen“ konnte nicht rückgängig gemacht werden: gone";
        // The client is literally "%2" and the project "%1". Filling in one value after another
        // could replace text inside a value already inserted, so both have to come through
        // unchanged.
        QTest::newRow("a value that looks like a placeholder") << "Updated entry for %2 / %1."
                                                               << "Eintrag für %2 / %1 aktualisiert.";
        QTest::newRow("an away answer") << "Save Until 12:05 and Restart"
                                        << "Bis 12:05 speichern und neu starten";
        QTest::newRow("an unknown text as it came") << "Something new."
                                                    << "Something new.";
    }
    void stateTextsAreTranslatedWithTheirValues() {
        // A failure and not a skip, because this catalogue has to be built into the resources.
        if (installUiTranslations(*QCoreApplication::instance(), {"de-DE"}) != QLatin1String("de")) {
            QFAIL("the German catalogue is not in the resources");
        }
        QFETCH(QString, english);
        QFETCH(QString, german);
        QCOMPARE(stateText(english.toStdString()), german);
    }
};

// No test here creates a widget, so a QCoreApplication without a display is enough.
QTEST_GUILESS_MAIN(UiLanguageTest)
#include "ui_language_test.moc"
