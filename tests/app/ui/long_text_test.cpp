#include "state/workspace_tab.h"
#include "ui/desktop/ui_language.h"
#include "ui/sheets/add_entry_sheet.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/widgets/elided_label.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QSet>
#include <QTest>
#include <QTranslator>
#include <QXmlStreamReader>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Every text of the catalogues 40 % longer: accented letters where the text has plain ones and
// a tail of tildes, with placeholders, mnemonics and punctuation left as they are. Longer words
// show where a layout only fits English; the accents show that a text came through the catalogue.
QString lengthened(const QString& text) {
    static const QString plain = QStringLiteral("aeiouAEIOUcnCN");
    static const QString accented = QStringLiteral("àéîõüÀÉÎÕÜçñÇÑ");
    QString out;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const qsizetype at = plain.indexOf(text[i]);
        const bool placeholder = i > 0 && text[i - 1] == QLatin1Char('%');
        out += at >= 0 && !placeholder ? accented[at] : text[i];
    }
    const int letters =
        static_cast<int>(std::count_if(text.begin(), text.end(), [](QChar c) { return c.isLetter(); }));
    return out + QString((letters * 2 + 4) / 5, QLatin1Char('~'));
}

// The pseudo-locale, read from the German catalogue's sources: it answers exactly the texts the
// catalogues hold, in their contexts, as a catalogue made from them would.
class PseudoTranslator : public QTranslator {
public:
    explicit PseudoTranslator(const QString& catalogue) {
        QFile file(catalogue);
        if (!file.open(QIODevice::ReadOnly)) {
            return;
        }
        QXmlStreamReader xml(&file);
        QString context;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) {
                continue;
            }
            if (xml.name() == QLatin1String("name")) {
                context = xml.readElementText();
            } else if (xml.name() == QLatin1String("source")) {
                texts_.insert(context + QLatin1Char('\x04') + xml.readElementText());
            }
        }
    }

    bool isEmpty() const override { return texts_.isEmpty(); }
    qsizetype size() const { return texts_.size(); }

    QString translate(const char* context, const char* source, const char* disambiguation,
                      int n) const override {
        Q_UNUSED(disambiguation);
        Q_UNUSED(n);
        const QString text = QString::fromUtf8(source);
        if (!texts_.contains(QString::fromUtf8(context) + QLatin1Char('\x04') + text)) {
            return QString();
        }
        return lengthened(text);
    }

private:
    QSet<QString> texts_;
};

void removeTranslators() {
    for (QTranslator* translator : qApp->findChildren<QTranslator*>()) {
        QCoreApplication::removeTranslator(translator);
        delete translator;
    }
    QLocale::setDefault(QLocale::c());
}

// One-line texts cut with "…" that should have had their room: in these scenes no name is long.
QStringList elidedLabels(QWidget& root) {
    QStringList cut;
    for (ElidedLabel* label : root.findChildren<ElidedLabel*>()) {
        if (label->isVisibleTo(&root) && !label->text().isEmpty() &&
            label->fontMetrics().horizontalAdvance(label->text()) > label->width()) {
            cut << (label->objectName().isEmpty() ? label->text() : label->objectName());
        }
    }
    return cut;
}

// Controls a scroll area or a pane cuts at the side: the scene can scroll them up and down, but
// no pane here scrolls sideways, so a cut at the side is never seen.
QStringList cutAtTheSide(QWidget& root) {
    QStringList cut;
    for (QWidget* w : root.findChildren<QWidget*>()) {
        const bool control = qobject_cast<QLabel*>(w) || qobject_cast<QAbstractButton*>(w) ||
                             qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w);
        const QRect seen = w->visibleRegion().boundingRect();
        if (control && w->isVisibleTo(&root) && !seen.isEmpty() && seen.width() < w->width() - 1) {
            cut << (w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className())
                                              : w->objectName()) +
                       QStringLiteral(" shows %1 of %2").arg(seen.width()).arg(w->width());
        }
    }
    return cut;
}

} // namespace

class LongTextTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup() { removeTranslators(); }

    void theMainWindowsFitLongerTexts_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("width");
        for (const char* language : {"pseudo", "de"}) {
            for (int width : {1280, 880}) {
                QTest::addRow("%s at %d", language, width) << QString::fromLatin1(language) << width;
            }
        }
        // The other languages, and the texts as written, at the narrow width, where a longer
        // text shows first.
        for (const char* language : {"fr", "es", "it", "nl", "en"}) {
            QTest::addRow("%s at 880", language) << QString::fromLatin1(language) << 880;
        }
    }
    void theMainWindowsFitLongerTexts() {
        QFETCH(QString, language);
        QFETCH(int, width);
        if (language == QLatin1String("pseudo")) {
            auto* pseudo = new PseudoTranslator(QStringLiteral(TALLYLOOM_TS_DIR "/tallyloom_de.ts"));
            pseudo->setParent(qApp);
            QVERIFY2(pseudo->size() > 100, "the German catalogue could not be read");
            QCoreApplication::installTranslator(pseudo);
        } else if (language != QLatin1String("en")) {
            QCOMPARE(installUiTranslations(*qApp, {language}), language);
        }

        UiFixture f;
        f.add(f.today(), "Acme Corporation", "Website", 1234.5, 120, "Hero section");
        f.add(f.today(), "Globex", "Audit", 2, 95, "Ledger review");
        f.state->showBanner("Imported 2 entries from report.csv.", false);
        const QString suffix = QStringLiteral("-%1-%2").arg(language).arg(width);
        const auto fits = [&suffix](QWidget& scene, const QString& name) {
            QVERIFY(saveScreenshot(scene, name + suffix));
            QStringList faults = layoutFaults(scene);
            for (const QString& label : elidedLabels(scene)) {
                faults << label + QStringLiteral(" is elided");
            }
            faults << cutAtTheSide(scene);
            QVERIFY2(faults.isEmpty(), qPrintable(name + suffix + ": " + faults.join("; ")));
        };

        WorkspaceWindow window(*f.state, f.platform);
        window.resize(width, 800);
        window.show();
        f.state->startTimer();
        // The top bar makes room for the running timer over a few rounds.
        for (int round = 0; round < 4; ++round) {
            UiFixture::settle();
        }
        fits(window, "lang-time-log");
        for (WorkspaceTab tab : {WorkspaceTab::invoice, WorkspaceTab::profile, WorkspaceTab::reports}) {
            f.state->setSelectedTab(tab);
            for (int round = 0; round < 4; ++round) {
                UiFixture::settle();
            }
            fits(window, "lang-" + QString::fromStdString(rawValue(tab)).toLower().replace(' ', '-'));
        }

        MenuBarPopoverView popover(*f.state);
        popover.show();
        UiFixture::settle();
        fits(popover, "lang-popover");

        AddEntrySheet sheet(*f.state, f.platform);
        sheet.show();
        UiFixture::settle();
        fits(sheet, "lang-add-entry");
    }
};

QTEST_MAIN(LongTextTest)
#include "long_text_test.moc"
