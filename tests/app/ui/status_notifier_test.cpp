/*
 * Plays the desktop panel against the real tray code: it reads the item's properties over D-Bus,
 * fetches the menu, sends clicks and checks what the app did. A FakePanel process acts as watcher
 * and prints what it notices, while Host makes direct calls from a second connection in this
 * process. Time comes from fake ticks, so an hour passes in a loop, and settle() runs before the
 * results are read. The watcher must be up before the app starts and gone before the system tray
 * test, because the kind of tray item depends on it.
 */
#include "ui/tallyloom_app.h"
#include "ui/tray/dbus_menu_exporter.h"
#include "ui/tray/menu_bar_popover_view.h"
#include "ui/tray/status_notifier_item.h"
#include "ui/tray/tray_item.h"
#include "ui_fixture.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>

using namespace tallyloom;
using namespace tallyloom::testing;

namespace {

// Spelled out here instead of taken from the app, so a changed name there fails the test as it
// would fail a real host.
const QString kItemInterface = QStringLiteral("org.kde.StatusNotifierItem");
const QString kMenuInterface = QStringLiteral("com.canonical.dbusmenu");

// The panel's side: a connection of its own, as a host in another process would have.
struct Host {
    // Qt keeps connections by name, so a second Host would share this one.
    QDBusConnection bus = QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("host"));
    // Must be set before call() or property(), which address their messages to it.
    QString service;

    QDBusMessage call(const QString& path, const QString& interface, const QString& method,
                      const QVariantList& arguments = {}) {
        // A failure or a timeout after five seconds comes back as an error message, which is why
        // callers compare type() with ReplyMessage. Other events, incoming signals among them, are
        // handled during the wait as well.
        QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
        message.setArguments(arguments);
        // The item lives in this process: its answer needs this thread's event loop.
        return bus.call(message, QDBus::BlockWithGui, 5000);
    }
    QVariant property(const QString& name) {
        const QDBusMessage reply =
            call(QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.freedesktop.DBus.Properties"),
                 QStringLiteral("Get"), {kItemInterface, name});
        // Get wraps the value in a D-Bus variant, hence the second unwrapping. A reply without
        // arguments gives an invalid QVariant.
        return reply.arguments().isEmpty() ? QVariant()
                                           : reply.arguments().constFirst().value<QDBusVariant>().variant();
    }
};

struct MenuItem {
    // The number an Event call needs to say which item was clicked.
    int id = 0;
    // May lack properties that have their default value, so readers pass that default: a missing
    // "enabled" or "visible" counts as true.
    QVariantMap properties;
};

// The children of a (ia{sv}av) layout.
QList<MenuItem> childrenOf(const QDBusArgument& layout) {
    QList<MenuItem> items;
    int id = 0;
    QVariantMap properties;
    // Reading has to follow the signature in order. The root's own id and properties are read just
    // to get to the array behind them.
    layout.beginStructure();
    layout >> id >> properties;
    layout.beginArray();
    while (!layout.atEnd()) {
        QDBusVariant child;
        layout >> child;
        // A child is a variant around another (ia{sv}av) structure, which arrives still packed.
        // Its own children are left unread, so the result is the top level of the menu.
        const QDBusArgument argument = child.variant().value<QDBusArgument>();
        MenuItem item;
        argument.beginStructure();
        argument >> item.id >> item.properties;
        argument.endStructure();
        items << item;
    }
    layout.endArray();
    layout.endStructure();
    return items;
}

struct FakePanel {
    QProcess process;
    FakePanel() {
        process.start(QStringLiteral(TALLYLOOM_FAKE_WATCHER), {QStringLiteral("0")});
        // Says that the process runs, not that it is on the bus yet; for that, wait for its
        // "watcher" line.
        process.waitForStarted();
    }
    ~FakePanel() {
        // Ending the process drops its bus connection and with it the watcher's name, which the
        // next test relies on.
        process.kill();
        process.waitForFinished();
    }
    // Lines the fake host printed so far, kept across calls.
    QStringList lines() {
        // Takes what has arrived and never blocks, so it is meant to be polled by the QTRY macros,
        // whose event loop brings in more. As earlier lines are kept, a poll cannot miss one that
        // came between two looks.
        while (process.canReadLine()) {
            seen << QString::fromUtf8(process.readLine()).trimmed();
        }
        return seen;
    }
    QStringList seen;
};

} // namespace

// Runs on a private session bus (dbus-run-session) with a fake watcher and host.
class StatusNotifierTest : public QObject {
    Q_OBJECT

private slots:
    void theItemRegistersShowsTheClockAndOpensThePanel() {
        FakePanel panel;
        QTRY_VERIFY_WITH_TIMEOUT(panel.lines().contains("watcher"), 5000);

        UiFixture f;
        TallyloomApp app(LocalDatabaseStore(f.databasePath()), f.platform, TallyloomApp::Presence::tray);
        app.start();
        TrayItem* tray = app.tray();
        QVERIFY(tray);
        QCOMPARE(tray->kind(), TrayItem::Kind::statusNotifier);
        const QString service = tray->statusNotifierItem()->serviceName();
        QTRY_VERIFY_WITH_TIMEOUT(panel.lines().contains("item " + service), 5000);

        Host host;
        host.service = service;
        QCOMPARE(host.property("Title").toString(), QString("Tallyloom"));
        QCOMPARE(host.property("XAyatanaLabel").toString(), QString());
        QCOMPARE(host.property("Menu").value<QDBusObjectPath>().path(), QString("/MenuBar"));
        QVERIFY(!host.property("IconPixmap").isNull());

        // The label follows the ticks; the host hears of each change.
        int newTips = 0;
        // QDBusConnection takes the receiving slot by name, hence SLOT() and the slots in this
        // class.
        QVERIFY(host.bus.connect(service, "/StatusNotifierItem", kItemInterface, "NewToolTip", this,
                                 SLOT(countToolTip())));
        toolTips_ = &newTips;
        QVERIFY(host.bus.connect(service, "/MenuBar", kMenuInterface, "ItemsPropertiesUpdated", this,
                                 SLOT(countMenuUpdate(QDBusMessage))));
        app.state().startTimer();
        // One tick counts as one second: 3723 = 1 x 3600 + 2 x 60 + 3, shown as 1:02:03. The
        // single tick further down makes it 1:02:04.
        for (int i = 0; i < 3723; ++i) {
            f.platform.fake.fireTick();
        }
        UiFixture::settle();
        QCOMPARE(tray->label(), QString("1:02:03"));
        QCOMPARE(host.property("XAyatanaLabel").toString(), QString("1:02:03"));
        // Hosts reserve width for the label from this guide, so it has the shape of the label with
        // wide digits.
        QCOMPARE(host.property("XAyatanaLabelGuide").toString(), QString("8:88:88"));
        QTRY_VERIFY_WITH_TIMEOUT(panel.lines().contains("label 1:02:03"), 5000);
        f.platform.fake.fireTick();
        UiFixture::settle();
        QTRY_VERIFY_WITH_TIMEOUT(panel.lines().contains("label 1:02:04"), 5000);
        // A tooltip the host shows is renewed each second too, and so is the menu's clock line,
        // as a property of its item rather than a new layout.
        QTRY_VERIFY_WITH_TIMEOUT(newTips >= 2, 5000);
        QTRY_VERIFY_WITH_TIMEOUT(menuUpdates_ >= 1, 5000);
        const QDBusArgument tip = host.property("ToolTip").value<QDBusArgument>();
        QString iconName, title, text;
        // Unpacks (sa(iiay)ss): icon name, pictures, title, text. The pictures are read and
        // dropped because the title comes after them.
        tip.beginStructure();
        tip >> iconName;
        tip.beginArray();
        while (!tip.atEnd()) {
            int w = 0, h = 0;
            QByteArray bytes;
            tip.beginStructure();
            tip >> w >> h >> bytes;
            tip.endStructure();
        }
        tip.endArray();
        tip >> title >> text;
        tip.endStructure();
        QCOMPARE(title, QString("Tallyloom — 01:02:04"));

        // The menu: the clock (drawn at full strength, choosing it does nothing), Stop & Save,
        // Discard, a separator, the overdue line and its separator (hidden: none is overdue), the
        // workspace, Quit.
        const QDBusMessage layout =
            host.call("/MenuBar", kMenuInterface, "GetLayout", {0, -1, QStringList()});
        QCOMPARE(layout.type(), QDBusMessage::ReplyMessage);
        // The call asked for the root (0) at full depth (-1) with all properties (an empty list).
        // The answer starts with a revision number, so the layout is the second argument.
        QList<MenuItem> items = childrenOf(layout.arguments().at(1).value<QDBusArgument>());
        QCOMPARE(items.size(), 8);
        QCOMPARE(items[0].properties.value("label").toString(), QString("01:02:04"));
        QCOMPARE(items[0].properties.value("enabled", true).toBool(), true);
        QCOMPARE(items[1].properties.value("label").toString(), QString("Stop & Save"));
        QCOMPARE(items[2].properties.value("label").toString(), QString("Discard"));
        QCOMPARE(items[3].properties.value("type").toString(), QString("separator"));
        // Hidden items stay in the layout, so they count among the 8 and the positions after them
        // hold.
        QCOMPARE(items[4].properties.value("visible", true).toBool(), false);
        QCOMPARE(items[5].properties.value("visible", true).toBool(), false);
        QCOMPARE(items[6].properties.value("label").toString(), QString("Open Workspace & Invoices"));
        QCOMPARE(items[7].properties.value("label").toString(), QString("Quit"));
        host.call("/MenuBar", kMenuInterface, "Event",
                  {items[0].id, QString("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        UiFixture::settle();
        QVERIFY(app.state().isTimerRunning());
        // Takes out Stop & Save and then Discard, which has moved up to index 1. Quit thereby goes
        // from index 7 to 5, where the click below looks for it.
        items.removeAt(1);
        items.removeAt(1);

        const QDBusMessage group = host.call("/MenuBar", kMenuInterface, "GetGroupProperties",
                                             {QVariant::fromValue(QList<int>{3}), QStringList{"label"}});
        QCOMPARE(group.type(), QDBusMessage::ReplyMessage);
        // The signature is what a host unpacks by, so it is checked and not the contents.
        QCOMPARE(group.signature(), QString("a(ia{sv})"));

        // Hosts read the protocol's types from the introspection data.
        const QString xml =
            host.call("/StatusNotifierItem", "org.freedesktop.DBus.Introspectable", "Introspect")
                .arguments()
                .value(0)
                .toString();
        // The raw strings need the x delimiter because some contain )" themselves, which would end
        // a plain one.
        for (const char* wanted :
             {R"x(name="IconPixmap" type="a(iiay)")x", R"x(name="ToolTip" type="(sa(iiay)ss)")x",
              R"x(name="Menu" type="o")x", R"x(name="XAyatanaLabel" type="s")x"}) {
            QVERIFY2(xml.contains(wanted), wanted);
        }

        QSignalSpy quit(&app, &TallyloomApp::quitRequested);
        host.call("/MenuBar", kMenuInterface, "Event",
                  {items[5].id, QString("clicked"), QVariant::fromValue(QDBusVariant(0)), 0u});
        // Waited for, since the click may take effect after the call was answered.
        QTRY_COMPARE(quit.count(), 1);

        // A click on the icon opens the panel near the pointer; the other button does the same.
        QVERIFY(!app.popover().isVisible());
        host.call("/StatusNotifierItem", kItemInterface, "Activate", {200, 20});
        QTRY_VERIFY(app.popover().isVisible());
        app.popover().hide();
        QTest::qWait(400); // past the guard against the click that closed it
        host.call("/StatusNotifierItem", kItemInterface, "SecondaryActivate", {200, 20});
        QTRY_VERIFY(app.popover().isVisible());

        // Idle again: no label.
        app.state().discardTimer();
        UiFixture::settle();
        QCOMPARE(host.property("XAyatanaLabel").toString(), QString());
        // newTips ends with this function; from here on countToolTip ignores signals that arrive
        // late.
        toolTips_ = nullptr;
    }

    void withoutAWatcherItIsASystemTrayIcon() {
        UiFixture f;
        // Built without the app, on the fixture's state alone.
        TrayItem tray(*f.state);
        tray.show();
        QCOMPARE(tray.kind(), TrayItem::Kind::systemTray);
        QVERIFY(!tray.statusNotifierItem());
    }

    // Qt Test runs this before the test of the same name, once per row. Qt marks a mnemonic with &
    // and doubles it for a literal one; dbusmenu does the same with the underscore, so a literal
    // underscore must be doubled.
    void menuLabelsUseDbusmenuMnemonics_data() {
        QTest::addColumn<QString>("qt");
        QTest::addColumn<QString>("dbusmenu");
        QTest::newRow("literal ampersand") << "Open Workspace && Invoices"
                                           << "Open Workspace & Invoices";
        QTest::newRow("mnemonic") << "&Quit"
                                  << "_Quit";
        QTest::newRow("underscore") << "snake_case"
                                    << "snake__case";
    }
    void menuLabelsUseDbusmenuMnemonics();

public slots:
    // Public, because Qt Test would run a private slot as a test.
    void countMenuUpdate(const QDBusMessage&) { ++menuUpdates_; }
    void countToolTip() {
        if (toolTips_) {
            ++*toolTips_;
        }
    }

private:
    // Null except while the first test counts tooltips.
    int* toolTips_ = nullptr;
    int menuUpdates_ = 0;
};

void StatusNotifierTest::menuLabelsUseDbusmenuMnemonics() {
    QFETCH(QString, qt);
    QFETCH(QString, dbusmenu);
    QCOMPARE(DBusMenuExporter::labelOf(qt), dbusmenu);
}

// Widgets such as the popover need a full application object, not just a core one.
QTEST_MAIN(StatusNotifierTest)
#include "status_notifier_test.moc"
