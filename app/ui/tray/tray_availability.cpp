#include "ui/tray/tray_availability.h"

#include <QDeadlineTimer>
#include <QThread>

#ifdef TALLYLOOM_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusVariant>
#endif

namespace tallyloom {

#ifdef TALLYLOOM_HAVE_QTDBUS
namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");

bool hostRegistered(QDBusConnection& bus) {
    QDBusConnectionInterface* daemon = bus.interface();
    if (!daemon || !daemon->isServiceRegistered(kWatcher).value())
        return false;
    QDBusMessage get = QDBusMessage::createMethodCall(kWatcher, QStringLiteral("/StatusNotifierWatcher"),
                                                      QStringLiteral("org.freedesktop.DBus.Properties"),
                                                      QStringLiteral("Get"));
    get << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    const QDBusMessage reply = bus.call(get, QDBus::Block, 500);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return false;
    return reply.arguments().constFirst().value<QDBusVariant>().variant().toBool();
}

} // namespace

bool waitForStatusNotifierHost(std::chrono::milliseconds patience) {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return false;
    QDeadlineTimer deadline(patience);
    while (true) {
        if (hostRegistered(bus))
            return true;
        if (deadline.hasExpired())
            return false;
        QThread::msleep(100);
    }
}
#else
bool waitForStatusNotifierHost(std::chrono::milliseconds) {
    return false;
}
#endif

} // namespace tallyloom
