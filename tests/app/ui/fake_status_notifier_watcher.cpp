// Stands in for a desktop panel's tray host on a test session bus: after the delay given as
// its argument (milliseconds) it takes the watcher's name and says a host is registered.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QStringList>
#include <QTimer>

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return true; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

public slots:
    void RegisterStatusNotifierItem(const QString& item) { items_ << item; }
    void RegisterStatusNotifierHost(const QString&) {}

private:
    QStringList items_;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const int delay = argc > 1 ? QString::fromLocal8Bit(argv[1]).toInt() : 0;
    Watcher watcher;
    QTimer::singleShot(delay, &app, [&watcher] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                           QDBusConnection::ExportAllContents);
        if (!bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher")))
            QCoreApplication::exit(1);
    });
    return QCoreApplication::exec();
}

#include "fake_status_notifier_watcher.moc"
