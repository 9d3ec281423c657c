/*
 * Puts an icon, tooltip, text label and menu into a desktop panel's tray by exporting an object on
 * the session bus. The owner passes new values to a private bus object, which stores them, answers
 * property reads from them and emits a signal so that the host takes up the change. Clicks travel
 * the other way: the host calls a slot on the bus object, and that emits the owner's signal.
 * Construction registers the D-Bus types, then publish exports the object and announces it; values
 * set before that are kept for the first read.
 */
#include "ui/tray/status_notifier_item.h"

#include "ui/tray/dbus_menu_exporter.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusServiceWatcher>
#include <QImage>
#include <QtEndian>

#include <unistd.h>

// Travels as (iiay), so both stream operators must keep the order width, height, bytes.
struct SniPixmap {
    int width = 0;
    int height = 0;
    QByteArray argb; // ARGB32 in network byte order, row by row
};
using SniPixmapList = QList<SniPixmap>;
// Travels as (sa(iiay)ss); a changed member order in the operators would alter the signature hosts
// expect.
struct SniToolTip {
    QString iconName;
    SniPixmapList pixmaps;
    QString title;
    QString text;
};
Q_DECLARE_METATYPE(SniPixmap)
Q_DECLARE_METATYPE(SniToolTip)

QDBusArgument& operator<<(QDBusArgument& argument, const SniPixmap& pixmap) {
    argument.beginStructure();
    argument << pixmap.width << pixmap.height << pixmap.argb;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, SniPixmap& pixmap) {
    argument.beginStructure();
    argument >> pixmap.width >> pixmap.height >> pixmap.argb;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const SniToolTip& tip) {
    argument.beginStructure();
    argument << tip.iconName << tip.pixmaps << tip.title << tip.text;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, SniToolTip& tip) {
    argument.beginStructure();
    argument >> tip.iconName >> tip.pixmaps >> tip.title >> tip.text;
    argument.endStructure();
    return argument;
}

namespace tallyloom {

namespace {

const QString kWatcherService = QStringLiteral("org.kde.StatusNotifierWatcher");

// Renders the icon at six sizes so that the host can pick one close to its panel's height. An icon
// without a picture gives an empty list, since null images are skipped.
SniPixmapList pixmapsOf(const QIcon& icon) {
    SniPixmapList list;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        const QImage image = icon.pixmap(size, size).toImage().convertToFormat(QImage::Format_ARGB32);
        if (image.isNull()) {
            continue;
        }
        // Measured from the image, not from the requested size, because QIcon may return a smaller
        // pixmap than asked for. A 22 by 22 image needs 22 * 22 * 4 = 1936 bytes.
        SniPixmap pixmap{image.width(), image.height(), {}};
        pixmap.argb.resize(static_cast<qsizetype>(image.width()) * image.height() * 4);
        auto* out = reinterpret_cast<quint32*>(pixmap.argb.data());
        for (int y = 0; y < image.height(); ++y) {
            // Format_ARGB32 keeps a pixel as a 0xAARRGGBB number in host byte order. The
            // conversion fixes the byte order on any machine: 0xFF102030 is sent as FF 10 20 30.
            const auto* row = reinterpret_cast<const quint32*>(image.constScanLine(y));
            for (int x = 0; x < image.width(); ++x) {
                *out++ = qToBigEndian(row[x]);
            }
        }
        list << pixmap;
    }
    return list;
}

} // namespace

// The object on the bus: properties, methods and signals as the protocol names them.
class StatusNotifierItemObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.kde.StatusNotifierItem")
    Q_PROPERTY(QString Category READ category)
    Q_PROPERTY(QString Id READ id)
    Q_PROPERTY(QString Title READ title)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(int WindowId READ windowId)
    Q_PROPERTY(QString IconName READ emptyText)
    Q_PROPERTY(QString IconThemePath READ emptyText)
    Q_PROPERTY(SniPixmapList IconPixmap READ iconPixmap)
    Q_PROPERTY(QString OverlayIconName READ emptyText)
    Q_PROPERTY(SniPixmapList OverlayIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionIconName READ emptyText)
    Q_PROPERTY(SniPixmapList AttentionIconPixmap READ noPixmaps)
    Q_PROPERTY(QString AttentionMovieName READ emptyText)
    Q_PROPERTY(SniToolTip ToolTip READ toolTip)
    Q_PROPERTY(bool ItemIsMenu READ itemIsMenu)
    Q_PROPERTY(QDBusObjectPath Menu READ menu)
    Q_PROPERTY(QString XAyatanaLabel READ label)
    Q_PROPERTY(QString XAyatanaLabelGuide READ labelGuide)
    Q_PROPERTY(uint XAyatanaOrderingIndex READ orderingIndex)

public:
    explicit StatusNotifierItemObject(StatusNotifierItem* owner)
        : QObject(owner)
        , owner_(owner) {}

    QString category() const { return QStringLiteral("ApplicationStatus"); }
    QString id() const { return QStringLiteral("tallyloom"); }
    QString title() const { return QStringLiteral("Tallyloom"); }
    QString status() const { return QStringLiteral("Active"); }
    int windowId() const { return 0; }
    QString emptyText() const { return {}; }
    SniPixmapList iconPixmap() const { return pixmaps_; }
    SniPixmapList noPixmaps() const { return {}; }
    SniToolTip toolTip() const { return {QString(), {}, tipTitle_, tipText_}; }
    bool itemIsMenu() const { return false; }
    QDBusObjectPath menu() const { return QDBusObjectPath(QString::fromLatin1(DBusMenuExporter::kPath)); }
    QString label() const { return label_; }
    QString labelGuide() const { return guide_; }
    uint orderingIndex() const { return 0; }

    // Unlike the two setters below, this compares nothing: a call renders the sizes again and
    // signals the host, so callers should pass an icon only when it changed.
    void setIcon(const QIcon& icon) {
        pixmaps_ = pixmapsOf(icon);
        emit NewIcon();
    }
    // Returns early on unchanged texts, so repeated refreshes put no needless signals on the bus.
    void setToolTip(const QString& title, const QString& text) {
        if (title == tipTitle_ && text == tipText_) {
            return;
        }
        tipTitle_ = title;
        tipText_ = text;
        emit NewToolTip();
    }
    // The signal carries both texts, so a change of the guide alone must be announced too.
    void setLabel(const QString& label, const QString& guide) {
        if (label == label_ && guide == guide_) {
            return;
        }
        label_ = label;
        guide_ = guide;
        emit XAyatanaNewLabel(label_, guide_);
    }

public slots:
    void Activate(int x, int y) { emit owner_->activated(QPoint(x, y)); }
    void SecondaryActivate(int x, int y) { emit owner_->activated(QPoint(x, y)); }
    void ContextMenu(int x, int y) { emit owner_->contextMenuRequested(QPoint(x, y)); }
    // Wheel turns are accepted and ignored; the slot lets the host's call find a method.
    void Scroll(int, const QString&) {}

signals:
    void NewTitle();
    void NewIcon();
    void NewAttentionIcon();
    void NewOverlayIcon();
    void NewToolTip();
    void NewStatus(const QString& status);
    void XAyatanaNewLabel(const QString& label, const QString& guide);

private:
    StatusNotifierItem* owner_;
    SniPixmapList pixmaps_;
    QString tipTitle_;
    QString tipText_;
    QString label_;
    QString guide_;
};

StatusNotifierItem::StatusNotifierItem(QMenu* menu, QObject* parent)
    : QObject(parent)
    , object_(new StatusNotifierItemObject(this))
    , menu_(new DBusMenuExporter(menu, this)) {
    // Runs once per process, however many items are made, and before publish can export properties
    // of these types.
    static const bool registered = [] {
        qDBusRegisterMetaType<SniPixmap>();
        qDBusRegisterMetaType<SniPixmapList>();
        qDBusRegisterMetaType<SniToolTip>();
        // The properties spell the list by its alias, so the alias is registered as a type name as
        // well.
        qRegisterMetaType<SniPixmapList>("SniPixmapList");
        return true;
    }();
    (void)registered;
    // Keeps bus names distinct within one process: with process id 4242 the first item ends in
    // -4242-1 and the second in -4242-2.
    static int serial = 0;
    serviceName_ = QStringLiteral("org.kde.StatusNotifierItem-%1-%2").arg(::getpid()).arg(++serial);
}

// Only a published item has anything to withdraw. The path goes before the name, while object_
// still exists; as a child it is deleted after this body.
StatusNotifierItem::~StatusNotifierItem() {
    if (!published_) {
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    bus.unregisterObject(QString::fromLatin1(kPath));
    bus.unregisterService(serviceName_);
}

// The order of the tests matters: interface() is null without a connection, so it is checked
// before use. value() waits for the bus daemon's answer.
bool StatusNotifierItem::watcherPresent() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    return bus.isConnected() && bus.interface() &&
           bus.interface()->isServiceRegistered(kWatcherService).value();
}

bool StatusNotifierItem::publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return false;
    }
    // The one step after connecting whose failure ends publish. published_ is still false then, so
    // the destructor withdraws nothing.
    if (!bus.registerObject(QString::fromLatin1(kPath), object_,
                            QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                QDBusConnection::ExportAllProperties)) {
        return false;
    }
    // The menu and the bus name come before the watcher is told, because a host may read the item
    // as soon as it hears of it.
    menu_->publish();
    bus.registerService(serviceName_);
    published_ = true;

    // A panel that restarts brings a new watcher, which knows no items yet.
    auto* watcher =
        new QDBusServiceWatcher(kWatcherService, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &StatusNotifierItem::registerWithWatcher);
    // The connection above reports only later arrivals, so a watcher already on the bus is told
    // here.
    registerWithWatcher();
    return true;
}

// Sends only the bus name; hosts then look for the item at the protocol's usual path, which is
// kPath. The call does not wait and its reply is dropped, so a slow panel cannot hold up the
// interface.
void StatusNotifierItem::registerWithWatcher() {
    QDBusMessage call =
        QDBusMessage::createMethodCall(kWatcherService, QStringLiteral("/StatusNotifierWatcher"),
                                       kWatcherService, QStringLiteral("RegisterStatusNotifierItem"));
    call << serviceName_;
    QDBusConnection::sessionBus().asyncCall(call);
}

void StatusNotifierItem::setIcon(const QIcon& icon) {
    object_->setIcon(icon);
}

void StatusNotifierItem::setToolTip(const QString& title, const QString& text) {
    object_->setToolTip(title, text);
}

void StatusNotifierItem::setLabel(const QString& label, const QString& guide) {
    object_->setLabel(label, guide);
}

QString StatusNotifierItem::label() const {
    return object_->label();
}

QString StatusNotifierItem::toolTipTitle() const {
    return object_->toolTip().title;
}

} // namespace tallyloom

#include "status_notifier_item.moc"
