/*
 * Finds out whether a tray host is running, by a direct question or by a signal once one turns up.
 * Two bus events lead to the same check, which asks the watcher again before announcing anything.
 * Without Qt D-Bus the answer is always false and no signal is sent.
 */
#include "ui/tray/tray_availability.h"

#ifdef TALLYLOOM_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#endif

namespace tallyloom {

#ifdef TALLYLOOM_HAVE_QTDBUS
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

// Does not check at once: a caller who needs the present state asks hostRegistered. Without a
// session bus nothing is connected, so hostAppeared is never emitted.
TrayHostWatch::TrayHostWatch(QObject* parent)
    : QObject(parent) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return;
    }
    auto* watcher = new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    // A watcher can arrive before its host, so its arrival only triggers a check.
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &TrayHostWatch::checkHost);
    // From any sender: the watcher's owner changes when the panel restarts.
    bus.connect(QString(), kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"), this,
                SLOT(checkHost()));
}

bool TrayHostWatch::hostRegistered() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    QDBusConnectionInterface* daemon = bus.isConnected() ? bus.interface() : nullptr;
    if (!daemon || !daemon->isServiceRegistered(kWatcher).value()) {
        return false;
    }
    QDBusMessage get = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    // Blocks the caller for at most 500 ms; a timeout comes back as an error message and counts as
    // no host.
    const QDBusMessage reply = bus.call(get, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return false;
    }
    // Properties.Get wraps its result in a D-Bus variant, hence the two steps to reach the bool.
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

// Can emit more than once, for instance when a panel restarts, so receivers must accept repeats.
void TrayHostWatch::checkHost() {
    if (hostRegistered()) {
        emit hostAppeared();
    }
}
#else
TrayHostWatch::TrayHostWatch(QObject* parent)
    : QObject(parent) {}

bool TrayHostWatch::hostRegistered() {
    return false;
}

void TrayHostWatch::checkHost() {}
#endif

} // namespace tallyloom
