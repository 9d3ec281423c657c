// Contrast as it reaches the screen: every case renders the real widget, in the light and the
// dark palette, and measures the pixels (anti-aliasing and translucent fills included), not the
// colours the code asked for.
#include "ui/invoice/invoice_tab.h"
#include "ui/reports/reports_tab.h"
#include "ui/sheets/timer_start_editor.h"
#include "ui/time_log/time_entry_delegate.h"
#include "ui/time_log/time_entry_list_model.h"
#include "ui/time_log/time_entry_list_view.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/tray/tray_item.h"
#include "ui/widgets/style.h"
#include "ui/workspace/workspace_window.h"
#include "ui_fixture.h"

#include <QDateTimeEdit>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>

#include <functional>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// The colour most pixels of `area` have: the background the text there stands on.
QColor commonest(const QImage& image, const QRect& area) {
    QHash<QRgb, int> counts;
    // Clipping keeps `pixel()` within the picture. An area wholly outside it leaves nothing to
    // count, and the result is then black.
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            ++counts[image.pixel(x, y)];
        }
    }
    QRgb best = 0;
    int most = -1;
    for (auto it = counts.begin(); it != counts.end(); ++it) {
        if (it.value() > most) {
            most = it.value();
            best = it.key();
        }
    }
    // `fromRgb` ignores the alpha byte, so the background is opaque.
    return QColor::fromRgb(best);
}

// What the text in `area` reaches: the strongest contrast of any pixel there (that `counts`)
// against the area's background.
double textContrast(const QImage& image, const QRect& area,
                    const std::function<bool(const QColor&)>& counts = nullptr) {
    // The background comes from every pixel of the area, even when `counts` narrows which pixels
    // may stand for the text.
    const QColor background = commonest(image, area);
    // 1.0 is the contrast of a colour with itself. An empty area, or one where no pixel counts,
    // returns it and so fails the 4.5 checks rather than passing unmeasured.
    double strongest = 1.0;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y) {
        for (int x = inside.left(); x <= inside.right(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (!counts || counts(c)) {
                // The maximum is taken because anti-aliased edges are blends of text and
                // background and would drag an average down. The price is that one strong pixel
                // that is not text, such as a border, can carry the result, so callers pass tight
                // or inset areas.
                strongest = std::max(strongest, style::contrastRatio(c, background));
            }
        }
    }
    return strongest;
}

// An area in device pixels of the widget's picture.
QRect devicePixels(const QImage& image, const QRect& logical) {
    // Widgets give logical coordinates while a grabbed picture is indexed in device pixels. At a
    // ratio of 2, the area (4, 4, 100 x 20) becomes (8, 8, 200 x 40).
    const qreal ratio = image.devicePixelRatio();
    return QRect(qRound(logical.x() * ratio), qRound(logical.y() * ratio), qRound(logical.width() * ratio),
                 qRound(logical.height() * ratio));
}

bool greenish(const QColor& c) {
    const QColor hsv = c.toHsv();
    // Hue is in degrees and saturation runs to 255. Pure green (hue 120, saturation 255) passes; a
    // grey has saturation 0 and hue -1 and fails both tests.
    return hsv.hsvSaturation() > 60 && hsv.hsvHue() >= 90 && hsv.hsvHue() <= 160;
}

QString failure(const char* what, bool dark, double ratio) {
    // The ratio is rounded for display only: 4.497 fails a 4.5 check yet is printed as 4.50:1.
    return QStringLiteral("%1 in %2: %3:1").arg(QLatin1String(what), paletteName(dark)).arg(ratio, 0, 'f', 2);
}

Instant utc(int hour, int minute) {
    return std::chrono::sys_days{std::chrono::year{2025} / 3 / 14} + std::chrono::hours(hour) +
           std::chrono::minutes(minute);
}

} // namespace

// Holds no state between tests: each palette row builds its own fixture and window. The
// measurements within a row share them, so their order matters, and the first failed check returns
// and skips the rest of that row.
class ContrastTest : public QObject {
    Q_OBJECT

private slots:
    // Text that must reach 4.5:1 on the pixels, each in both palettes.
    void textReachesAaOnScreen_data() {
        QTest::addColumn<bool>("dark");
        QTest::newRow("light") << false;
        QTest::newRow("dark") << true;
    }
    void textReachesAaOnScreen() {
        QFETCH(bool, dark);
        // Declared before the fixture and the window, so it is destroyed after them and they live
        // wholly under this palette.
        ScopedPalette palette(lightOrDarkPalette(dark));
        UiFixture f;
        // Kept for its id: invoicing this one entry and leaving the other two open gives the later
        // blocks both kinds of badge and a "billed" tag to measure.
        const TimeEntry billed = f.add("2025-03-10", "Acme", "Website", 2, 100);
        f.add("2025-03-11", "Acme", "Audit", 1, 100);
        f.add("2025-03-12", "Zeta", "Logo", 1, 100);
        f.state->toggleInvoiced(billed.id);
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        UiFixture::settle();

        // The start editor's refusal, under its field.
        f.state->startTimer();
        f.platform.fake.advance(std::chrono::minutes(30));
        f.platform.fake.fireTick();
        UiFixture::settle();
        {
            TimerStartEditor editor(*f.state, &window);
            editor.show();
            // The editor takes whole seconds since the epoch, so the instant is floored first:
            // 12:00 UTC on 14 March 2025 is 1741953600.
            editor.field()->setDateTime(QDateTime::fromSecsSinceEpoch(
                std::chrono::floor<std::chrono::seconds>(utc(12, 0)).time_since_epoch().count()));
            UiFixture::settle();
            auto* hint = editor.findChild<QLabel*>("momentHint");
            QVERIFY(hint->isVisible());
            const QImage image = editor.grab().toImage();
            // The hint's own rectangle starts at (0, 0), so it is mapped to the editor, whose
            // picture is being measured.
            const double ratio = textContrast(
                image, devicePixels(image, QRect(hint->mapTo(&editor, QPoint(0, 0)), hint->size())));
            QVERIFY2(ratio >= 4.5, qPrintable(failure("the start editor's hint", dark, ratio)));
        }

        // The tray menu's running clock.
        {
            TrayItem tray(*f.state);
            UiFixture::settle();
            QMenu* menu = tray.menu();
            // `popup` returns at once, where `exec` would block the test until the menu closed.
            menu->popup(QPoint(0, 0));
            UiFixture::settle();
            const QImage image = menu->grab().toImage();
            const double ratio =
                textContrast(image, devicePixels(image, menu->actionGeometry(tray.clockAction())));
            // Closed before the check, since a failing check returns and would leave the menu
            // open.
            menu->close();
            QVERIFY2(ratio >= 4.5, qPrintable(failure("the tray menu's clock", dark, ratio)));
        }
        f.state->discardTimer();
        UiFixture::settle();

        // Placeholders, in the empty search field.
        {
            auto* search = window.findChild<QLineEdit*>("search");
            // With any text typed, the field would show that instead of the placeholder.
            QVERIFY(search->text().isEmpty());
            const QImage image = search->grab().toImage();
            // The inset leaves the frame out of the measurement: a 200 x 30 field is measured over
            // 192 x 22.
            const double ratio =
                textContrast(image, devicePixels(image, search->rect().adjusted(4, 4, -4, -4)));
            QVERIFY2(ratio >= 4.5, qPrintable(failure("a placeholder", dark, ratio)));
        }

        // The "Open" and invoice-number badges of the Time Log.
        {
            auto* log = window.findChild<TimeLogTab*>();
            // Lays the rows out now, so that `visualRect` below gives their current places.
            log->list()->doItemsLayout();
            // `visualRect` is in viewport coordinates, so the viewport is grabbed, not the list
            // with its frame. A badge outside this picture measures 1.0 and fails.
            const QImage image = log->list()->viewport()->grab().toImage();
            for (int row = 0; row < log->model()->rowCount(); ++row) {
                const QModelIndex index = log->model()->index(row);
                const QRect badge = log->delegate()->geometry(log->list()->visualRect(index), index).badge;
                const double ratio = textContrast(image, devicePixels(image, badge.adjusted(1, 1, -1, -1)));
                const QString what = index.data(TimeEntryListModel::BadgeTextRole).toString();
                QVERIFY2(ratio >= 4.5, qPrintable(failure(qPrintable(what + " badge"), dark, ratio)));
            }
        }

        // A filled button with the keyboard's focus ring.
        {
            auto* add = window.findChild<QPushButton*>("addEntry");
            // Qt sets this when focus moves by a real key press; `setFocus` alone does not, even
            // with a tab reason.
            window.setAttribute(Qt::WA_KeyboardFocusChange);
            add->setFocus(Qt::TabFocusReason);
            UiFixture::settle();
            const QImage image = add->grab().toImage();
            const double ratio = textContrast(image, devicePixels(image, add->rect().adjusted(4, 4, -4, -4)));
            QVERIFY2(ratio >= 4.5, qPrintable(failure("a focused filled button", dark, ratio)));
            add->clearFocus();
        }

        // The invoice list's "billed" tag.
        {
            f.state->setSelectedTab(WorkspaceTab::invoice);
            UiFixture::settle();
            auto* list = window.findChild<QWidget*>("invoiceEntryList");
            const QImage image = list->grab().toImage();
            // The whole list is measured, so without the filter its other text could supply the
            // strongest contrast and hide a weak tag.
            const double ratio = textContrast(image, image.rect(), greenish);
            QVERIFY2(ratio >= 4.5, qPrintable(failure("the billed tag", dark, ratio)));
        }

        // The Reports tab's Open and Invoiced amounts (16 px semibold is not large text).
        {
            f.state->setSelectedTab(WorkspaceTab::reports);
            UiFixture::settle();
            for (const char* name : {"reportOpenAmount", "reportInvoicedAmount"}) {
                auto* figure = window.findChild<QLabel*>(name);
                QVERIFY(figure && figure->isVisible() && !figure->text().isEmpty());
                const QImage image = figure->grab().toImage();
                const double ratio = textContrast(image, image.rect());
                QVERIFY2(ratio >= 4.5, qPrintable(failure(name, dark, ratio)));
            }
        }
    }

    // The focus ring stands out 3:1 from the window behind the control and from the control's
    // own face.
    void theFocusRingStandsOutFromWindowAndFace_data() { textReachesAaOnScreen_data(); }
    void theFocusRingStandsOutFromWindowAndFace() {
        QFETCH(bool, dark);
        ScopedPalette palette(lightOrDarkPalette(dark));
        UiFixture f;
        WorkspaceWindow window(*f.state, f.platform);
        window.show();
        UiFixture::settle();
        window.setAttribute(Qt::WA_KeyboardFocusChange);
        for (const char* name : {"topStartTimer", "addEntry"}) {
            auto* button = window.findChild<QPushButton*>(name);
            // Must be taken before the focus moves: the ring is found only by comparing the two
            // pictures.
            const QImage before = button->grab().toImage();
            button->setFocus(Qt::TabFocusReason);
            UiFixture::settle();
            const QImage after = button->grab().toImage();
            QVERIFY(
                saveScreenshot(*button, QStringLiteral("contrast-ring-%1-%2").arg(name, paletteName(dark))));
            button->clearFocus();
            // The ring: the pixels focusing changed along the middle of the left edge.
            const int y = after.height() / 2;
            QColor ring;
            double changed = 0;
            // Only the left quarter is searched, which keeps most of the button's face out of the
            // search for the ring.
            for (int x = 0; x < after.width() / 4; ++x) {
                const double step = style::contrastRatio(after.pixelColor(x, y), before.pixelColor(x, y));
                if (step > changed) {
                    changed = step;
                    ring = after.pixelColor(x, y);
                }
            }
            // A valid colour alone proves little: unchanged pixels compare at 1.0, which already
            // beats the initial 0 and sets `ring`. The 1.2 floor is what demands a visible change.
            QVERIFY2(ring.isValid() && changed > 1.2, name);
            // The face is sampled 8 logical pixels in, at x = 16 for a ratio of 2, from the
            // unfocused picture so that the ring cannot colour it.
            const QColor face = before.pixelColor(qRound(8 * before.devicePixelRatio()), y);
            // Taken from the style because the button's picture does not include the window around
            // it.
            const QColor behind = style::windowBackground();
            const double onWindow = style::contrastRatio(ring, behind);
            const double onFace = style::contrastRatio(ring, face);
            QVERIFY2(onWindow >= 3.0, qPrintable(failure(name, dark, onWindow) + " against the window"));
            QVERIFY2(onFace >= 3.0, qPrintable(failure(name, dark, onFace) + " against its face"));
        }
        QVERIFY(saveScreenshot(window, QStringLiteral("contrast-workspace-%1").arg(paletteName(dark))));
    }
};

QTEST_MAIN(ContrastTest)
#include "contrast_test.moc"
