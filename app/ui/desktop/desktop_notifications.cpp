/*
 * Shows notifications through the desktop's D-Bus notification service and reports a pressed
 * button under the caller's own tag. The map shown_ ties each tag to the id the service gave: show
 * fills it, and withdrawing, answering or closing a notification removes the entry. Where D-Bus
 * support is not built in or the service does not accept the call, show returns false, so the
 * caller can reach the user another way.
 */
#include "ui/desktop/desktop_notifications.h"

#ifdef TALLYLOOM_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusInterface>
#include <QDBusReply>
#include <QVariantMap>
#endif

namespace tallyloom {
namespace {

#ifdef TALLYLOOM_HAVE_QTDBUS
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInterface = QStringLiteral("org.freedesktop.Notifications");
// A hung notification daemon must not freeze the window.
constexpr int kCallTimeoutMs = 500;
#endif

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent)
    : QObject(parent) {
#ifdef TALLYLOOM_HAVE_QTDBUS
    // The slots are named as text because the signals are known only at run time; their parameter
    // types must match what the service sends.
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected()) {
        // Naming the service: only the daemon's own signals reach us.
        bus.connect(kService, kPath, kInterface, QStringLiteral("ActionInvoked"), this,
                    SLOT(serviceActionInvoked(uint, QString)));
        bus.connect(kService, kPath, kInterface, QStringLiteral("NotificationClosed"), this,
                    SLOT(serviceClosed(uint, uint)));
    }
#endif
}

bool DesktopNotifications::show(const QString& tag, const QString& summary, const QString& body,
                                const QList<Action>& actions) {
#ifdef TALLYLOOM_HAVE_QTDBUS
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    QDBusInterface daemon(kService, kPath, kInterface, bus);
    if (!daemon.isValid()) {
        return false;
    }
    daemon.setTimeout(kCallTimeoutMs);
    // The service expects keys and labels in turn in one flat list, so two actions make four
    // strings.
    QStringList flatActions;
    for (const Action& action : actions) {
        flatActions << action.key << action.label;
    }
    // Urgency has to travel as a D-Bus byte, hence the uchar; a plain int would arrive as another
    // type.
    QVariantMap hints;
    hints.insert(QStringLiteral("desktop-entry"), QStringLiteral("org.tallyloom.Tallyloom"));
    // A question waits for its answer instead of fading away.
    hints.insert(QStringLiteral("urgency"), QVariant::fromValue(uchar(actions.isEmpty() ? 1 : 2)));
    // The id passed is the one to replace: 0 opens a new notification, while a tag still shown has
    // its old one updated in place. The -1 leaves the display time to the service.
    QDBusReply<uint> reply =
        daemon.call(QStringLiteral("Notify"), QStringLiteral("Tallyloom"), shown_.value(tag, 0u),
                    QStringLiteral("org.tallyloom.Tallyloom"), summary, body, flatActions, hints, -1);
    if (!reply.isValid()) {
        return false;
    }
    shown_.insert(tag, reply.value());
    return true;
#else
    static_cast<void>(tag);
    static_cast<void>(summary);
    static_cast<void>(body);
    static_cast<void>(actions);
    return false;
#endif
}

void DesktopNotifications::withdraw(const QString& tag) {
    // Gives 0 for a tag not shown. The entry is gone before the close request, so the closing
    // signal that follows finds nothing to do.
    const uint id = shown_.take(tag);
#ifdef TALLYLOOM_HAVE_QTDBUS
    if (id == 0) {
        return;
    }
    QDBusInterface daemon(kService, kPath, kInterface, QDBusConnection::sessionBus());
    if (daemon.isValid()) {
        daemon.setTimeout(kCallTimeoutMs);
        // Sent without waiting, as no result is needed.
        daemon.call(QDBus::NoBlock, QStringLiteral("CloseNotification"), id);
    }
#else
    static_cast<void>(id);
#endif
}

void DesktopNotifications::serviceActionInvoked(uint id, const QString& actionKey) {
    // The daemon tells every client about every notification; only ours count.
    for (auto it = shown_.constBegin(); it != shown_.constEnd(); ++it) {
        if (it.value() == id) {
            // Copied because removing the entry destroys the key. The entry goes before the
            // signal, so a receiver that shows the same tag again gets a new notification whose id
            // stays recorded.
            const QString tag = it.key();
            shown_.remove(tag);
            emit actionInvoked(tag, actionKey);
            return;
        }
    }
}

// Forgets the id without telling anyone, whatever the reason; the next show for that tag then
// starts afresh.
void DesktopNotifications::serviceClosed(uint id, uint reason) {
    static_cast<void>(reason);
    for (auto it = shown_.begin(); it != shown_.end(); ++it) {
        if (it.value() == id) {
            shown_.erase(it);
            return;
        }
    }
}

} // namespace tallyloom
