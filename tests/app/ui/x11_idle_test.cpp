#include "ui/desktop/presence_monitor.h"

#include <QTest>

#include <memory>
#include <vector>

using namespace tallyloom;

// Runs on a private Xvfb server (xvfb-run) with the xcb platform and no session bus, so the X
// server's screen saver extension is the only source that can answer.
class X11IdleTest : public QObject {
    Q_OBJECT

private slots:
    void theXServerCountsTheTimeSinceTheLastInput() {
        QCOMPARE(QGuiApplication::platformName(), QStringLiteral("xcb"));
        PresenceMonitor monitor;
        std::optional<std::int64_t> first = monitor.idleSeconds();
        QVERIFY(first.has_value());
        QCOMPARE(monitor.idleSourceName(), QStringLiteral("MIT-SCREEN-SAVER"));
        QTest::qWait(2100);
        std::optional<std::int64_t> later = monitor.idleSeconds();
        QVERIFY(later.has_value());
        QVERIFY2(*later >= *first + 1, "nobody touches a virtual server's keyboard");
    }
};

QTEST_MAIN(X11IdleTest)
#include "x11_idle_test.moc"
