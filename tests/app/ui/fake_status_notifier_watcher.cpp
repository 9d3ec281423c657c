// Stands in for a desktop panel on a test session bus: after the delay given as its first
// argument (milliseconds) it takes the watcher's name and says a host is registered. With
// "--host-later MS" the host registers only that much later (StatusNotifierHostRegistered).
// It also plays the host: for every item that registers it prints "item <service>", and for
// every label the item announces "label <text>", one line each on stdout.
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QStringList>
#include <QTimer>

#include <cstdio>

class Watcher : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierWatcher")
    Q_PROPERTY(bool IsStatusNotifierHostRegistered READ hostRegistered)
    Q_PROPERTY(int ProtocolVersion READ protocolVersion)
    Q_PROPERTY(QStringList RegisteredStatusNotifierItems READ items)

public:
    bool hostRegistered() const { return host_; }
    int protocolVersion() const { return 0; }
    QStringList items() const { return items_; }

    void registerHost() {
        host_ = true;
        emit StatusNotifierHostRegistered();
    }

public slots:
    void RegisterStatusNotifierItem(const QString& item, const QDBusMessage& message) {
        // An item may name itself by its bus name or, as some do, by its object path.
        const QString service = item.startsWith(QLatin1Char('/')) ? message.service() : item;
        items_ << service;
        emit StatusNotifierItemRegistered(service);
        std::printf("item %s\n", qPrintable(service));
        std::fflush(stdout);
        QDBusConnection::sessionBus().connect(
            service, QStringLiteral("/StatusNotifierItem"), QStringLiteral("org.kde.StatusNotifierItem"),
            QStringLiteral("XAyatanaNewLabel"), this, SLOT(labelChanged(QString, QString)));
    }
    void RegisterStatusNotifierHost(const QString&) { registerHost(); }

private slots:
    void labelChanged(const QString& label, const QString&) {
        std::printf("label %s\n", qPrintable(label));
        std::fflush(stdout);
    }

signals:
    void StatusNotifierItemRegistered(const QString& service);
    void StatusNotifierItemUnregistered(const QString& service);
    void StatusNotifierHostRegistered();

private:
    QStringList items_;
    bool host_ = false;
};

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const int delay = args.size() > 1 ? args.at(1).toInt() : 0;
    const qsizetype later = args.indexOf(QStringLiteral("--host-later"));
    const int hostDelay = later > 0 && later + 1 < args.size() ? args.at(later + 1).toInt() : -1;
    Watcher watcher;
    QTimer::singleShot(delay, &app, [&watcher, hostDelay] {
        QDBusConnection bus = QDBusConnection::sessionBus();
        bus.registerObject(QStringLiteral("/StatusNotifierWatcher"), &watcher,
                           QDBusConnection::ExportAllContents);
        if (hostDelay < 0) {
            watcher.registerHost();
        }
        if (!bus.registerService(QStringLiteral("org.kde.StatusNotifierWatcher"))) {
            QCoreApplication::exit(1);
        }
        std::printf("watcher\n");
        std::fflush(stdout);
        if (hostDelay >= 0) {
            QTimer::singleShot(hostDelay, &watcher, [&watcher] { watcher.registerHost(); });
        }
    });
    return QCoreApplication::exec();
}

#include "fake_status_notifier_watcher.moc"
