/*
 * Checks colours, icons and whole windows by two routes: it computes contrast ratios from the
 * style functions, and it grabs real widgets and reads their pixels. The style functions take no
 * palette argument, so a test puts a ScopedPalette in force before it asks for colours or builds
 * widgets. The palette switch tests then set a second palette while the widgets are alive and
 * compare before with after. Where a test waits on layout or repainting, UiFixture::settle() comes
 * between the change and the grab. The last test saves pictures of the main scenes and fails on
 * layout faults.
 */
#include "state/workspace_tab.h"
#include "ui/business/business_tab.h"
#include "ui/sheets/add_entry_sheet.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/widgets/style.h"
#include "ui/workspace/workspace_view.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QLabel>
#include <QPalette>
#include <QPushButton>
#include <QStandardItemModel>
#include <QStyle>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

QString describe(const char* pair, const QColor& ink, const QColor& background, double ratio) {
    return QString("%1: %2 on %3 is %4:1").arg(pair, ink.name(), background.name()).arg(ratio, 0, 'f', 2);
}

// The colour behind a button's label: a pixel inside its padding, clear of text and corners.
QColor fillOf(QPushButton* button) {
    // The coordinates count image pixels, not logical ones. At a device pixel ratio of 2, x = 5
    // lies 2.5 logical pixels from the left edge, and half the logical height lies a quarter of
    // the way down.
    return button->grab().toImage().pixelColor(5, button->height() / 2);
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data supplies the rows
// for the slot of the same name. The class has no members, so tests share nothing through it and
// each builds what it needs.
class LookTest : public QObject {
    Q_OBJECT

private slots:
    // The column names and types must match the QFETCH lines of the test below; a mismatch shows
    // up only when the test runs, not when it compiles.
    void contrastRatioFollowsTheWcagFormula_data() {
        QTest::addColumn<QColor>("a");
        QTest::addColumn<QColor>("b");
        QTest::addColumn<double>("ratio");
        // The top of the scale: white has luminance 1 and black 0, so (1 + 0.05) / (0 + 0.05) =
        // 21. Equal colours give the bottom, 1.
        QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
        QTest::newRow("same colour") << QColor(120, 40, 200) << QColor(120, 40, 200) << 1.0;
        // The exact value is near 4.479, just under the 4.5 that normal text needs, so this row
        // pins the formula down where a small error would change a verdict.
        QTest::newRow("grey 777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
        QTest::newRow("old accent under white") << QColor(Qt::white) << QColor(48, 176, 199) << 2.57;
    }
    void contrastRatioFollowsTheWcagFormula() {
        QFETCH(QColor, a);
        QFETCH(QColor, b);
        QFETCH(double, ratio);
        // The expected ratios are rounded to two decimals, hence the tolerance of 0.01.
        QVERIFY2(std::abs(style::contrastRatio(a, b) - ratio) < 0.01,
                 qPrintable(QString::number(style::contrastRatio(a, b))));
        // The lighter colour belongs in the numerator whichever argument it came in as, so
        // swapping the two must not turn 21 into 1/21.
        QCOMPARE(style::contrastRatio(a, b), style::contrastRatio(b, a));
    }

    // Half-covering black over white gives 255 × 0.5 = 127.5 in each channel. Either rounding is
    // accepted, but the three channels must agree, or the blend would tint a grey.
    void translucentInkIsSeenOverItsBackground() {
        const QColor half = style::over(style::withAlpha(Qt::black, 0.5), Qt::white);
        QVERIFY(std::abs(half.red() - 128) <= 1 && half.red() == half.green() && half.green() == half.blue());
        // An opaque ink hides its background, so blending has to hand it back unchanged.
        QCOMPARE(style::over(QColor(10, 20, 30), Qt::white), QColor(10, 20, 30));
    }

    // White can only be answered with a darker ink and near-black with a lighter one, so the two
    // backgrounds make readableOn() work in both directions. It is called without a ratio here and
    // must reach 4.5 by default.
    void readableOnMovesAwayFromTheBackgroundInTheSameHue() {
        const QColor accent = style::accent();
        for (const QColor& background : {QColor(Qt::white), QColor(28, 28, 30)}) {
            const QColor shade = style::readableOn(accent, background);
            QVERIFY2(style::contrastRatio(shade, background) >= 4.5, qPrintable(shade.name()));
            // Rounding to whole channel values shifts the hue slightly, so a few degrees of drift
            // are allowed. A jump to plain black or white would meet the ratio but lose the
            // accent's hue.
            QVERIFY(std::abs(shade.hslHue() - accent.hslHue()) <= 3);
        }
        // Already readable: unchanged.
        QCOMPARE(style::readableOn(Qt::black, Qt::white), QColor(Qt::black));
    }

    void stylesTextPairsReachAaInLightAndDark_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void stylesTextPairsReachAaInLightAndDark() {
        QFETCH(bool, dark);
        // Must stand before the first style call below, since those colours are worked out from
        // the palette in force. The light case takes the style's own standard palette instead of
        // relying on whatever the application has at the moment.
        ScopedPalette palette(dark ? darkPalette() : QApplication::style()->standardPalette());
        const QColor window = style::windowBackground();
        const QColor base = style::controlBackground();
        // One row of the table: the name goes into the failure text, and needed is the lowest
        // ratio that passes.
        struct Pair {
            const char* name;
            QColor ink, background;
            double needed;
        };
        const QColor fill = style::filledAccent();
        // WCAG AA asks 4.5:1 of normal text and 3:1 of parts that are not text, such as the focus
        // ring. Inks that may be translucent are blended with style::over() first, because the
        // contrast that counts is that of the colour finally seen. darker(110) divides the
        // brightness by 1.1, about nine percent down.
        const Pair pairs[] = {
            {"white label on filled button", Qt::white, fill, 4.5},
            {"white label on hovered button", Qt::white, fill.darker(110), 4.5},
            {"disabled filled button", style::disabledFillText(), style::disabledFill(), 4.5},
            {"accent text on window", style::accentText(), window, 4.5},
            {"accent text on fields", style::accentText(), base, 4.5},
            {"primary text", style::over(style::primaryText(), window), window, 4.5},
            {"secondary text on window", style::over(style::secondaryText(), window), window, 4.5},
            {"secondary text on fields", style::over(style::secondaryText(), base), base, 4.5},
            {"tertiary text on window", style::over(style::tertiaryText(), window), window, 4.5},
            {"focus ring on window (non-text)", style::focusRing(), window, 3.0},
        };
        // QVERIFY2 leaves the test at the first failing pair, so pairs further down the table are
        // not reported until that one passes.
        for (const Pair& pair : pairs) {
            const double ratio = style::contrastRatio(pair.ink, pair.background);
            QVERIFY2(ratio >= pair.needed, qPrintable(describe(pair.name, pair.ink, pair.background, ratio)));
        }
        // The Time Log's "Open" and "Invoiced" pills, at rest and hovered.
        for (const auto& [name, tone] :
             {std::pair{"Open badge", style::warning()}, std::pair{"Invoiced badge", style::invoiced()}}) {
            // Fill and text both take the hovered flag, so each state is measured against its own
            // fill. A text colour that passes at rest could fall short on the hovered pill.
            for (bool hovered : {false, true}) {
                // Hides the filled accent of the same name declared above; inside this loop, fill
                // is the badge's background.
                const QColor fill = style::badgeFill(tone, base, hovered);
                const QColor ink = style::badgeText(tone, base, hovered);
                const double ratio = style::contrastRatio(ink, fill);
                // Kept in a variable because describe() takes a bare pointer, and the bytes must
                // stay alive until it returns.
                const QByteArray label = hovered ? QByteArray(name) + " (hovered)" : QByteArray(name);
                QVERIFY2(ratio >= 4.5, qPrintable(describe(label.constData(), ink, fill, ratio)));
            }
        }
        // What the Time Log paints: the "Open" pill's text is drawn in that ink. Antialiasing
        // keeps a small font's pixels short of the pen's full colour, so the painted check asks
        // for 3:1; the old ink (the tone a little darker) stayed near 2:1 even at full cover.
        {
            // The inner block ends the fixture and the tab before the button check below. The
            // fixture is declared first because the tab uses its state, so it is also destroyed
            // last.
            UiFixture f;
            f.add(f.today(), "Acme", "Web", 1);
            TimeLogTab log(*f.state, f.platform);
            log.resize(980, 500);
            log.show();
            UiFixture::settle();
            auto* list = log.findChild<QAbstractItemView*>("entryList");
            // visualRect() is in viewport coordinates, so the grab is made from the viewport and
            // not from the list. It comes after settle(), when the row has been laid out.
            const QImage row = list->viewport()->grab(list->visualRect(list->model()->index(0, 0))).toImage();
            const QColor fill = style::badgeFill(style::warning(), base);
            QRect pill;
            for (int y = 0; y < row.height(); ++y) {
                for (int x = 0; x < row.width(); ++x) {
                    // Finds the pill by its fill colour instead of by fixed positions. Two steps
                    // of leeway per channel absorb rounding in the painting.
                    if (const QColor c = row.pixelColor(x, y); std::abs(c.red() - fill.red()) <= 2 &&
                                                               std::abs(c.green() - fill.green()) <= 2 &&
                                                               std::abs(c.blue() - fill.blue()) <= 2) {
                        // Uniting single pixels gives the bounding box of the fill. The letters
                        // are not fill-coloured, but they lie between fill pixels, so the box
                        // takes them in. An empty rectangle united with a pixel is just that
                        // pixel.
                        pill |= QRect(x, y, 1, 1);
                    }
                }
            }
            // With no matching pixel the rectangle stays empty with width 0, and the scan below
            // would have nothing to look at. This check reports that the pill was not found,
            // instead of a misleading contrast figure.
            QVERIFY2(pill.width() > 20, paletteName(dark));
            // 1 is the lowest ratio there is, the contrast of a colour with itself.
            double strongest = 1;
            // bottom() and right() are the last pixels inside the rectangle, so both loops include
            // them.
            for (int y = pill.top(); y <= pill.bottom(); ++y) {
                for (int x = pill.left(); x <= pill.right(); ++x) {
                    strongest = std::max(strongest, style::contrastRatio(row.pixelColor(x, y), fill));
                }
            }
            QVERIFY2(strongest >= 3.0,
                     qPrintable(QStringLiteral("%1: %2").arg(paletteName(dark)).arg(strongest)));
        }

        // What is painted: the filled button's own background, enabled and disabled.
        QWidget host;
        // The host owns the button and deletes it. There is no layout, so the button gets its size
        // by hand, large enough for the point fillOf() samples.
        auto* save = style::prominentButton("Save Entry", QString(), style::ControlSize::regular, &host);
        save->resize(120, 26);
        host.show();
        QVERIFY2(style::contrastRatio(Qt::white, fillOf(save)) >= 4.5, paletteName(dark));
        // grab() renders the button as it stands, so the disabled look can be read straight away
        // without waiting for a repaint.
        save->setEnabled(false);
        QVERIFY2(style::contrastRatio(style::disabledFillText(), fillOf(save)) >= 4.5, paletteName(dark));
    }

    // A light/dark switch while the app runs: the sheets and icons built in light follow.
    void colorsFollowAPaletteSwitchWhileRunning() {
        // Later objects are destroyed first: the dark palette goes while the view still exists,
        // then the view, then the light palette and at last the fixture whose state the view uses.
        UiFixture f;
        ScopedPalette light(QApplication::style()->standardPalette());
        WorkspaceView view(*f.state, f.platform);
        view.resize(980, 600);
        view.show();
        UiFixture::settle();
        auto* segment = view.findChild<QWidget*>("tab-Invoice");
        // Takes a fresh picture on each call but samples the same point, near the top right
        // corner, so the readings before and after the switch can be compared.
        const auto segmentFill = [&] {
            return segment->grab().toImage().pixelColor(segment->width() - 4, 3);
        };
        // Luminance runs from 0 for black to 1 for white. A fill that failed to follow would stay
        // above 0.5 and could not pass the later limit of 0.1.
        QVERIFY(style::relativeLuminance(segmentFill()) > 0.5);
        auto* start = view.findChild<QPushButton*>("topStartTimer");
        // A copy of the pixels, taken before the switch. Size and scale are the same for the later
        // picture, so a difference comes from how the icon is drawn.
        const QImage lightIcon = start->icon().pixmap(QSize(12, 12), 2.0).toImage();

        // The view is not rebuilt, so whatever turns dark from here on was updated in place.
        ScopedPalette dark(darkPalette());
        UiFixture::settle();
        QVERIFY2(style::relativeLuminance(segmentFill()) < 0.1, qPrintable(segmentFill().name()));
        const QImage darkIcon = start->icon().pixmap(QSize(12, 12), 2.0).toImage();
        QVERIFY(darkIcon != lightIcon);
        saveScreenshot(view, "palette-switched-to-dark");
    }

    // Icons come from their SVGs at each size and scale asked, never a scaled picture.
    void iconsAreDrawnAtTheAskedScale() {
        const QIcon icon = style::icon("trash", style::destructive());
        for (qreal ratio : {1.0, 1.5, 2.0, 3.0}) {
            const QImage drawn = icon.pixmap(QSize(14, 14), ratio).toImage();
            const QImage direct = style::iconPixmap("trash", style::destructive(), 14, ratio).toImage();
            // A pixmap's size is in device pixels: 14 at ratio 1.5 must give 21 × 21, and at ratio
            // 3 it must give 42 × 42.
            QCOMPARE(drawn.size(), QSize(qRound(14 * ratio), qRound(14 * ratio)));
            // QImage treats pictures in different formats as unequal even when they look alike, so
            // both are brought to one format before the exact comparison.
            QVERIFY2(drawn.convertToFormat(QImage::Format_ARGB32) ==
                         direct.convertToFormat(QImage::Format_ARGB32),
                     qPrintable(QString::number(ratio)));
        }
        // Disabled controls show it faded, checked ones in their own colour.
        const QIcon twoTone = style::icon("doc.text", Qt::black, style::filledAccent());
        // The third argument of style::icon() is the colour for the On state. Asking for On and
        // Off at the same size and ratio leaves the state as the only difference.
        const QImage on = twoTone.pixmap(QSize(24, 24), 1.0, QIcon::Normal, QIcon::On).toImage();
        const QImage faded = icon.pixmap(QSize(24, 24), 1.0, QIcon::Disabled).toImage();
        QVERIFY(on != twoTone.pixmap(QSize(24, 24), 1.0, QIcon::Normal, QIcon::Off).toImage());
        QVERIFY(faded != icon.pixmap(QSize(24, 24), 1.0).toImage());
    }

    // Callers that pass a role's colour get it kept current; the last colour set wins.
    // A view styled through the helper, its sheet naming no text colour, draws its cells in the
    // new palette's text after a light/dark switch, as a view without a sheet does.
    void styleSheetedViewFollowsAPaletteSwitch() {
        ScopedPalette light(QApplication::style()->standardPalette());
        // Declared before the host, so it outlives the two views that show it; both share this one
        // model. The model owns the item given to it.
        QStandardItemModel model(2, 2);
        model.setItem(0, 0, new QStandardItem("Acme"));
        QWidget host;
        auto* column = new QVBoxLayout(&host);
        auto* styled = new QTableView;
        // The unstyled view is the control. It shows what the palette does by itself, so the
        // styled one can be held to the same result.
        auto* plain = new QTableView;
        for (QTableView* table : {styled, plain}) {
            table->setModel(&model);
            column->addWidget(table);
        }
        // The sheet is passed as a function, not as finished text, so that its colour can be
        // looked up again for a new palette. Only the header section names a text colour; the
        // cells must get theirs from the palette. name() writes #rrggbb, so an alpha value does
        // not reach the sheet.
        style::setStyleSheetFollowingPalette(styled, [] {
            return QStringLiteral(
                       "QTableView { border: none; background: transparent; }"
                       "QTableView::item { padding: 0 8px; }"
                       "QHeaderView::section { border: none; background: transparent; color: %1; }")
                .arg(style::secondaryText().name());
        });
        host.show();
        UiFixture::settle();
        QCOMPARE(styled->palette().color(QPalette::Text), plain->palette().color(QPalette::Text));

        ScopedPalette dark(darkPalette());
        UiFixture::settle();
        const QColor text = darkPalette().color(QPalette::Text);
        // Checked on the plain view first: if this fails, the switch itself did not arrive and the
        // sheet is not to blame.
        QCOMPARE(plain->palette().color(QPalette::Text), text);
        QCOMPARE(styled->palette().color(QPalette::Text), text);
        // The cells are painted on the viewport, a separate widget with a palette of its own that
        // could lag behind the view's.
        QCOMPARE(styled->viewport()->palette().color(QPalette::Text), text);
        // What is painted: the cell's brightest pixel is the dark palette's light text.
        const QRect cell = styled->visualRect(model.index(0, 0));
        const QImage picture = styled->viewport()->grab(cell).toImage();
        // Starts at black and keeps the highest luminance found. Dark text left over from the
        // light palette would not lift it on a dark background.
        double brightest = 0;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                brightest = std::max(brightest, style::relativeLuminance(picture.pixelColor(x, y)));
            }
        }
        QVERIFY2(brightest > 0.4, qPrintable(QString::number(brightest)));
    }

    // Covers three ways to colour a control: by role, by role and then fixed, and by a button's
    // built-in icon, with and without one set by the caller.
    void textColoursSetByRoleFollowAndAFixedOneStays() {
        ScopedPalette light(QApplication::style()->standardPalette());
        QLabel follows("Stored locally"), turned("Open");
        style::setTextColor(&follows, style::Ink::secondary);
        style::setTextColor(&turned, style::Ink::secondary);
        // Comes after the role on purpose: the earlier link to the secondary ink must be dropped,
        // or the palette switch would overwrite the fixed colour.
        style::setFixedTextColor(&turned, style::warning());
        auto* button = style::borderedButton("Import", "square.and.arrow.down", style::ControlSize::regular);
        // An icon's cache key changes when the icon is replaced, so comparing keys shows whether
        // the button got a new one without comparing pixels.
        const qint64 ownIcon = button->icon().cacheKey();
        auto* other = style::borderedButton("Backup", "square.and.arrow.up", style::ControlSize::regular);
        other->setIcon(style::icon("trash", style::destructive()));
        const qint64 givenIcon = other->icon().cacheKey();

        // No settle() follows, so labels and buttons must be up to date by the time the new
        // palette is in place.
        ScopedPalette dark(darkPalette());
        QCOMPARE(follows.palette().color(QPalette::WindowText), style::secondaryText());
        // Guards the line above: it shows that the expected colour really is the light ink of a
        // dark palette and not the old dark one.
        QVERIFY(style::relativeLuminance(style::over(style::secondaryText(), style::windowBackground())) >
                0.3);
        QCOMPARE(turned.palette().color(QPalette::WindowText), style::warning());
        QVERIFY(button->icon().cacheKey() != ownIcon);
        QCOMPARE(other->icon().cacheKey(), givenIcon);
        // The buttons were made without a parent, so nothing else deletes them.
        delete button;
        delete other;
    }

    // Pictures of every scene of mine in the light and the dark palette, at the scale this
    // run was started with (the suite also runs with QT_SCALE_FACTOR=2).
    void screenshotsInLightAndDark() {
        const qreal ratio = qApp->devicePixelRatio();
        // Keeps the pictures of a scaled run from overwriting those of a normal one: ratios up to
        // 1.5 add nothing to the file name, a ratio of 2 adds "@2x".
        const QString scale = ratio > 1.5 ? QStringLiteral("@2x") : QString();
        for (bool dark : {false, true}) {
            ScopedPalette palette(dark ? darkPalette() : QApplication::style()->standardPalette());
            const QString suffix = QStringLiteral("-%1%2").arg(paletteName(dark), scale);
            // Made anew for each palette, so entries, banner and timer of the light round do not
            // show up in the dark pictures.
            UiFixture f;
            f.add(f.today(), "Acme Corporation", "Website", 1.5, 120, "Hero section");
            f.add(f.today(), "Globex", "Audit", 2, 95, "Ledger review");
            f.state->showBanner("Imported 2 entries from report.csv.", false);

            // Each scene: nothing squeezed, cut or covering anything, at this scale and palette.
            const auto looksRight = [&suffix](QWidget& scene, const QString& name) {
                QVERIFY(saveScreenshot(scene, name + suffix));
                const QStringList faults = layoutFaults(scene);
                QVERIFY2(faults.isEmpty(), qPrintable(name + suffix + ": " + faults.join("; ")));
            };
            WorkspaceWindow window(*f.state, f.platform);
            window.show();
            // The timer keeps running for the rest of the round, so the popover below is built
            // with a timer already going and shows its running layout.
            f.state->startTimer();
            UiFixture::settle();
            looksRight(window, "look-workspace");
            for (WorkspaceTab tab : {WorkspaceTab::invoice, WorkspaceTab::profile, WorkspaceTab::reports}) {
                f.state->setSelectedTab(tab);
                // A tab shown for the first time lays its texts out over a few rounds.
                for (int round = 0; round < 4; ++round) {
                    UiFixture::settle();
                }
                looksRight(window,
                           "look-" + QString::fromStdString(rawValue(tab)).toLower().replace(' ', '-'));
            }

            MenuBarPopoverView popover(*f.state);
            popover.show();
            UiFixture::settle();
            looksRight(popover, "look-popover");

            AddEntrySheet sheet(*f.state, f.platform);
            sheet.show();
            UiFixture::settle();
            looksRight(sheet, "look-add-entry");

            // Icons are drawn from their SVGs at the screen's scale, not scaled up.
            auto* start = popover.findChild<QPushButton*>("stopAndSave");
            // pixmap() takes a logical size and a ratio, and the result counts device pixels. An
            // icon size of 12 at ratio 2 must therefore come back as 24, not as 12 stretched
            // later.
            const QPixmap icon = start->icon().pixmap(start->iconSize(), ratio);
            QCOMPARE(icon.size(), start->iconSize() * ratio);
        }
    }
};

// Supplies main() with the application object the widgets need. The moc output is included after
// it because the Q_OBJECT class is defined in this source file, not in a header.
QTEST_MAIN(LookTest)
#include "look_test.moc"
