#include "ui/desktop/presence_monitor.h"

#include <QGuiApplication>

#ifdef TALLYLOOM_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusReply>
#endif

#if defined(TALLYLOOM_HAVE_XSS) && QT_CONFIG(xcb)
#define TALLYLOOM_USE_XSS
#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#endif

#include <chrono>

namespace tallyloom {
namespace {

#ifdef TALLYLOOM_HAVE_QTDBUS
// A blocked desktop service must not freeze the window: the question can wait for the next poll.
constexpr int kCallTimeoutMs = 250;

// Asks one method on the session bus that answers a number of milliseconds.
class BusIdleSource : public IdleSource {
public:
    BusIdleSource(QString service, QString path, QString interface, QString method)
        : service_(std::move(service))
        , path_(std::move(path))
        , interface_(std::move(interface))
        , method_(std::move(method)) {}

    QString name() const override { return interface_ + QLatin1Char('.') + method_; }

    std::optional<std::int64_t> idleSeconds() override {
        QDBusConnection bus = QDBusConnection::sessionBus();
        if (!bus.isConnected()) {
            return std::nullopt;
        }
        // One plain call, without an interface object's owner lookup and introspection: while
        // the user is away this is asked every second. A service with no owner answers an error.
        QDBusMessage reply = bus.call(QDBusMessage::createMethodCall(service_, path_, interface_, method_),
                                      QDBus::Block, kCallTimeoutMs);
        if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
            return std::nullopt;
        }
        bool ok = false;
        qulonglong milliseconds = reply.arguments().constFirst().toULongLong(&ok);
        if (!ok) {
            return std::nullopt;
        }
        return static_cast<std::int64_t>(milliseconds / 1000);
    }

private:
    QString service_;
    QString path_;
    QString interface_;
    QString method_;
};
#endif

#ifdef TALLYLOOM_USE_XSS
// The X server's own count since the last input; present on every X server, Xvfb included.
class X11IdleSource : public IdleSource {
public:
    QString name() const override { return QStringLiteral("MIT-SCREEN-SAVER"); }

    std::optional<std::int64_t> idleSeconds() override {
        // A program without a GUI (a test, say) has no display to ask.
        auto* gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
        auto* x11 = gui ? gui->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
        Display* display = x11 ? x11->display() : nullptr;
        if (display == nullptr) {
            return std::nullopt;
        }
        int eventBase = 0;
        int errorBase = 0;
        if (!XScreenSaverQueryExtension(display, &eventBase, &errorBase)) {
            return std::nullopt;
        }
        XScreenSaverInfo* info = XScreenSaverAllocInfo();
        if (info == nullptr) {
            return std::nullopt;
        }
        std::optional<std::int64_t> seconds;
        if (XScreenSaverQueryInfo(display, DefaultRootWindow(display), info) != 0) {
            seconds = static_cast<std::int64_t>(info->idle / 1000);
        }
        XFree(info);
        return seconds;
    }
};
#endif

} // namespace

PresenceMonitor::PresenceMonitor(QObject* parent)
    : PresenceMonitor(desktopSources(), parent) {
    connectBusSignals();
}

PresenceMonitor::PresenceMonitor(std::vector<std::unique_ptr<IdleSource>> sources, QObject* parent)
    : QObject(parent)
    , sources_(std::move(sources))
    , watchers_(std::make_shared<std::map<int, std::function<void(PresenceChange, Instant)>>>()) {}

PresenceMonitor::~PresenceMonitor() = default;

std::vector<std::unique_ptr<IdleSource>> PresenceMonitor::desktopSources() {
    std::vector<std::unique_ptr<IdleSource>> sources;
#ifdef TALLYLOOM_HAVE_QTDBUS
    // GNOME answers in milliseconds of the compositor's own count, on X11 and Wayland alike.
    sources.push_back(std::make_unique<BusIdleSource>(
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
        QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime")));
    // KDE and others answer in milliseconds too.
    sources.push_back(std::make_unique<BusIdleSource>(
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("/org/freedesktop/ScreenSaver"),
        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("GetSessionIdleTime")));
#endif
#ifdef TALLYLOOM_USE_XSS
    sources.push_back(std::make_unique<X11IdleSource>());
#endif
    return sources;
}

std::optional<std::int64_t> PresenceMonitor::idleSeconds() {
    // The source that answered last is asked first; the others only when it stops answering.
    if (answering_) {
        if (std::optional<std::int64_t> seconds = answering_->idleSeconds()) {
            return seconds;
        }
    }
    for (const std::unique_ptr<IdleSource>& source : sources_) {
        if (source.get() == answering_) {
            continue;
        }
        if (std::optional<std::int64_t> seconds = source->idleSeconds()) {
            answering_ = source.get();
            return seconds;
        }
    }
    answering_ = nullptr;
    return std::nullopt;
}

namespace {

class PresenceWatch : public Cancellable {
public:
    using Watchers = std::map<int, std::function<void(PresenceChange, Instant)>>;
    PresenceWatch(std::weak_ptr<Watchers> watchers, int id)
        : watchers_(std::move(watchers))
        , id_(id) {}
    ~PresenceWatch() override {
        if (auto watchers = watchers_.lock()) {
            watchers->erase(id_);
        }
    }

private:
    std::weak_ptr<Watchers> watchers_;
    int id_;
};

} // namespace

std::unique_ptr<Cancellable> PresenceMonitor::watch(std::function<void(PresenceChange, Instant)> changed) {
    int id = nextWatcher_++;
    (*watchers_)[id] = std::move(changed);
    return std::make_unique<PresenceWatch>(watchers_, id);
}

void PresenceMonitor::report(PresenceChange change) {
    Instant now = std::chrono::system_clock::now();
    // A watcher may cancel itself, or another, while being told.
    auto copy = *watchers_;
    for (auto& [id, changed] : copy) {
        if (watchers_->count(id) != 0) {
            changed(change, now);
        }
    }
}

void PresenceMonitor::screenSaverActiveChanged(bool active) {
    // GNOME and KDE may both announce one lock; only a change counts.
    if (active == locked_) {
        return;
    }
    locked_ = active;
    report(active ? PresenceChange::screenLocked : PresenceChange::screenUnlocked);
}

void PresenceMonitor::prepareForSleep(bool start) {
    report(start ? PresenceChange::goingToSleep : PresenceChange::wokeUp);
}

void PresenceMonitor::connectBusSignals() {
#ifdef TALLYLOOM_HAVE_QTDBUS
    // Naming the service makes the bus deliver only what its owner sends: another program on the
    // session bus cannot fake a lock or a sleep.
    QDBusConnection session = QDBusConnection::sessionBus();
    if (session.isConnected()) {
        session.connect(QStringLiteral("org.freedesktop.ScreenSaver"),
                        QStringLiteral("/org/freedesktop/ScreenSaver"),
                        QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                        SLOT(screenSaverActiveChanged(bool)));
        session.connect(QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("/org/gnome/ScreenSaver"),
                        QStringLiteral("org.gnome.ScreenSaver"), QStringLiteral("ActiveChanged"), this,
                        SLOT(screenSaverActiveChanged(bool)));
    }
    QDBusConnection system = QDBusConnection::systemBus();
    if (system.isConnected()) {
        system.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                       QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"),
                       this, SLOT(prepareForSleep(bool)));
    }
#endif
}

} // namespace tallyloom
