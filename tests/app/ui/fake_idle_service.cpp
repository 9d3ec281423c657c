// Stands in for the desktop's idle services on a test session bus. Arguments:
//   mutter=MS         own org.gnome.Mutter.IdleMonitor and answer GetIdletime with MS
//   screensaver=MS    own org.freedesktop.ScreenSaver and answer GetSessionIdleTime with MS
// Each line on standard input "lock" or "unlock" makes the screensaver announce ActiveChanged.
// Prints "ready" once its names are taken.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QSocketNotifier>

#include <cstdio>
#include <unistd.h>

// Q_CLASSINFO sets the interface name that callers see on the bus; without it Qt would derive one
// from the class name. qulonglong travels as an unsigned 64-bit D-Bus integer.
class MutterIdleMonitor : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.gnome.Mutter.IdleMonitor")

public:
    explicit MutterIdleMonitor(qulonglong idle)
        : idle_(idle) {}

public slots:
    qulonglong GetIdletime() { return idle_; }

private:
    qulonglong idle_;
};

// Here uint travels as an unsigned 32-bit integer, so the two services differ in reply type as
// well as in name.
class ScreenSaver : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")

public:
    explicit ScreenSaver(uint idle)
        : idle_(idle) {}

public slots:
    uint GetSessionIdleTime() { return idle_; }

signals:
    void ActiveChanged(bool active);

private:
    uint idle_;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    QDBusConnection bus = QDBusConnection::sessionBus();
    MutterIdleMonitor* mutter = nullptr;
    ScreenSaver* screenSaver = nullptr;
    for (const QString& argument : app.arguments().mid(1)) {
        // Takes all that follows the first "=", so "mutter=5000" gives "5000". Text that is not a
        // number converts to 0.
        const QString value = argument.section(QLatin1Char('='), 1);
        if (argument.startsWith(QLatin1String("mutter="))) {
            mutter = new MutterIdleMonitor(value.toULongLong());
            // The object goes on its path before the name is requested, so a client that reacts to
            // the name finds something there to call.
            bus.registerObject(QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"), mutter,
                               QDBusConnection::ExportAllSlots);
            if (!bus.registerService(QStringLiteral("org.gnome.Mutter.IdleMonitor"))) {
                return 1;
            }
        } else if (argument.startsWith(QLatin1String("screensaver="))) {
            screenSaver = new ScreenSaver(value.toUInt());
            bus.registerObject(QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaver,
                               QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals);
            if (!bus.registerService(QStringLiteral("org.freedesktop.ScreenSaver"))) {
                return 1;
            }
        }
    }
    QSocketNotifier input(STDIN_FILENO, QSocketNotifier::Read);
    QByteArray pending;
    // One read may end in the middle of a line, so pending keeps the unfinished part for the next
    // call.
    QObject::connect(&input, &QSocketNotifier::activated, [&] {
        char chunk[256];
        ssize_t count = read(STDIN_FILENO, chunk, sizeof chunk);
        // End of input and a read error both end the process, so closing the pipe is enough to
        // stop it.
        if (count <= 0) {
            QCoreApplication::quit();
            return;
        }
        pending.append(chunk, static_cast<qsizetype>(count));
        // After "lock\nunl" this emits once and leaves "unl" waiting for its newline.
        for (qsizetype end = pending.indexOf('\n'); end >= 0; end = pending.indexOf('\n')) {
            const QByteArray command = pending.left(end).trimmed();
            pending.remove(0, end + 1);
            if (screenSaver && (command == "lock" || command == "unlock")) {
                emit screenSaver->ActiveChanged(command == "lock");
            }
        }
    });
    // Standard output into a pipe is buffered in blocks; without the flush the reader could wait
    // for "ready" indefinitely.
    std::puts("ready");
    std::fflush(stdout);
    return QCoreApplication::exec();
}

#include "fake_idle_service.moc"
