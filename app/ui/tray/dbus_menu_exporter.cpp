/*
 * Serves a QMenu to a tray host as a D-Bus menu one level deep: a root whose items get their ids
 * from the positions of the menu's actions. Hosts pull layout and properties through the slots of
 * DBusMenuObject, and its signals push changes: a changed text goes out at once, while items that
 * appear or vanish are gathered by a zero-delay timer into a new layout revision. Clicks come back
 * as events that trigger the matching QAction. The stream operators set the wire format, and the
 * exporter's constructor registers them, so it has run before publish() puts the object on the
 * bus.
 */
#include "ui/tray/dbus_menu_exporter.h"

#include <QAction>
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QHash>
#include <QMenu>
#include <QTimer>
#include <QVariantMap>

struct DBusMenuLayoutItem {
    int id = 0;
    QVariantMap properties;
    QList<DBusMenuLayoutItem> children;
};
struct DBusMenuItem {
    int id = 0;
    QVariantMap properties;
};
struct DBusMenuItemKeys {
    int id = 0;
    QStringList properties;
};
// Marshalled as (isvu), so the operators below must keep the order id, event name, data,
// timestamp.
struct DBusMenuEvent {
    int id = 0;
    QString eventId;
    QDBusVariant data;
    uint timestamp = 0;
};
using DBusMenuItemList = QList<DBusMenuItem>;
using DBusMenuItemKeysList = QList<DBusMenuItemKeys>;
using DBusMenuEventList = QList<DBusMenuEvent>;
// These stand ahead of the operators because the layout operator already wraps a
// DBusMenuLayoutItem in a QVariant.
Q_DECLARE_METATYPE(DBusMenuLayoutItem)
Q_DECLARE_METATYPE(DBusMenuItem)
Q_DECLARE_METATYPE(DBusMenuItemKeys)
Q_DECLARE_METATYPE(DBusMenuEvent)

// (ia{sv}av): the children travel as variants of the same structure.
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    // The element type is named explicitly because an item without children writes no element, and
    // the empty array still needs its signature "av".
    argument.beginArray(qMetaTypeId<QDBusVariant>());
    for (const DBusMenuLayoutItem& child : item.children) {
        argument << QDBusVariant(QVariant::fromValue(child));
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuLayoutItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.beginArray();
    // The target may hold children from earlier use; without the clear, the ones read here would
    // be appended to them.
    item.children.clear();
    while (!argument.atEnd()) {
        QDBusVariant child;
        argument >> child;
        // A structure inside a variant arrives as a still packed QDBusArgument, which qdbus_cast
        // unpacks by calling this operator again, once per level of the tree.
        item.children << qdbus_cast<DBusMenuLayoutItem>(child.variant());
    }
    argument.endArray();
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItem& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItem& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuItemKeys& item) {
    argument.beginStructure();
    argument << item.id << item.properties;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuItemKeys& item) {
    argument.beginStructure();
    argument >> item.id >> item.properties;
    argument.endStructure();
    return argument;
}
QDBusArgument& operator<<(QDBusArgument& argument, const DBusMenuEvent& event) {
    argument.beginStructure();
    argument << event.id << event.eventId << event.data << event.timestamp;
    argument.endStructure();
    return argument;
}
const QDBusArgument& operator>>(const QDBusArgument& argument, DBusMenuEvent& event) {
    argument.beginStructure();
    argument >> event.id >> event.eventId >> event.data >> event.timestamp;
    argument.endStructure();
    return argument;
}

namespace tallyloom {

// The object on the bus; its slots, signals and properties are the protocol.
class DBusMenuObject : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.canonical.dbusmenu")
    Q_PROPERTY(uint Version READ version)
    Q_PROPERTY(QString TextDirection READ textDirection)
    Q_PROPERTY(QString Status READ status)
    Q_PROPERTY(QStringList IconThemePath READ iconThemePath)

public:
    // The menu must hold its actions already, since watchActions() connects to those it finds now.
    explicit DBusMenuObject(QMenu* menu, QObject* parent)
        : QObject(parent)
        , menu_(menu) {
        // Many changes in one burst (a start, a stop) are one layout update.
        layoutChanged_.setSingleShot(true);
        // With interval 0 the timer fires once control is back in the event loop, and start() on a
        // pending timer only restarts it. Three items that flip in one go thus move the revision
        // from 1 to 2, not to 4.
        layoutChanged_.setInterval(0);
        connect(&layoutChanged_, &QTimer::timeout, this, [this] {
            ++revision_;
            emit LayoutUpdated(revision_, 0);
        });
        watchActions();
    }

    uint version() const { return 3; }
    QString textDirection() const { return QStringLiteral("ltr"); }
    QString status() const { return QStringLiteral("normal"); }
    QStringList iconThemePath() const { return {}; }
    unsigned revision() const { return revision_; }

public slots:
    // QtDBus sends the return value first and the non-const reference after it, so the reply is
    // revision, then layout. No item has children here, so a depth of 1 and a negative one give
    // the same result; depth 0 returns the root alone.
    uint GetLayout(int parentId, int recursionDepth, const QStringList& propertyNames,
                   DBusMenuLayoutItem& layout) {
        layout = {};
        layout.id = parentId;
        if (parentId == 0) {
            layout.properties.insert(QStringLiteral("children-display"), QStringLiteral("submenu"));
            if (recursionDepth != 0) {
                for (int id = 1; id <= actions().size(); ++id) {
                    layout.children << DBusMenuLayoutItem{id, properties(id, propertyNames), {}};
                }
            }
        } else {
            layout.properties = properties(parentId, propertyNames);
        }
        return revision_;
    }

    DBusMenuItemList GetGroupProperties(const QList<int>& ids, const QStringList& propertyNames) {
        DBusMenuItemList items;
        // An id with no action behind it is left out of the answer instead of being returned with
        // an empty map.
        for (int id : ids) {
            if (id == 0 || action(id)) {
                items << DBusMenuItem{id, properties(id, propertyNames)};
            }
        }
        return items;
    }

    QDBusVariant GetProperty(int id, const QString& name) {
        return QDBusVariant(properties(id, {name}).value(name));
    }

    void Event(int id, const QString& eventId, const QDBusVariant&, uint) {
        QAction* target = action(id);
        // The host may click on a picture of the menu that is out of date, so the action's present
        // state decides. Event names other than "clicked" are ignored. The action is also the
        // context of the timer below, so a trigger still pending when the action is deleted is
        // dropped.
        if (eventId != QLatin1String("clicked") || !target || !target->isEnabled() || target->isSeparator()) {
            return;
        }
        // After the reply: the action may open a window or quit.
        QTimer::singleShot(0, target, [target] { target->trigger(); });
    }

    // Returns the ids that match nothing. The root counts as known, but Event() then finds no
    // action for id 0 and does nothing.
    QList<int> EventGroup(const DBusMenuEventList& events) {
        QList<int> unknown;
        for (const DBusMenuEvent& event : events) {
            if (event.id != 0 && !action(event.id)) {
                unknown << event.id;
            } else {
                Event(event.id, event.eventId, event.data, event.timestamp);
            }
        }
        return unknown;
    }

    // False tells the host that it need not fetch the layout again before opening, as changes are
    // announced by signals.
    bool AboutToShow(int) { return false; }

    QList<int> AboutToShowGroup(const QList<int>& ids, QList<int>& idErrors) {
        idErrors.clear();
        for (int id : ids) {
            if (id != 0 && !action(id)) {
                idErrors << id;
            }
        }
        return {};
    }

signals:
    void ItemsPropertiesUpdated(const DBusMenuItemList& updatedProps,
                                const DBusMenuItemKeysList& removedProps);
    void LayoutUpdated(uint revision, int parent);
    void ItemActivationRequested(int id, uint timestamp);

private:
    // Read afresh on each call. Once the menu is deleted menu_ is null, the list is empty, and no
    // id from 1 up resolves to an action.
    QList<QAction*> actions() const { return menu_ ? menu_->actions() : QList<QAction*>(); }
    // With three actions, id 1 is list index 0 and id 3 is index 2, while 0 and 4 give nullptr.
    QAction* action(int id) const {
        const QList<QAction*> list = actions();
        return id >= 1 && id <= list.size() ? list.at(id - 1) : nullptr;
    }

    // Builds the full set first and then narrows it to the wanted names; an empty list means all
    // of them. Values that equal the protocol's default, such as enabled or visible being true,
    // are not written.
    QVariantMap properties(int id, const QStringList& wanted) const {
        QVariantMap all;
        if (QAction* item = action(id)) {
            if (item->isSeparator()) {
                all.insert(QStringLiteral("type"), QStringLiteral("separator"));
            } else {
                all.insert(QStringLiteral("label"), DBusMenuExporter::labelOf(item->text()));
                if (!item->isEnabled()) {
                    all.insert(QStringLiteral("enabled"), false);
                }
            }
            if (!item->isVisible()) {
                all.insert(QStringLiteral("visible"), false);
            }
        }
        if (wanted.isEmpty()) {
            return all;
        }
        QVariantMap some;
        for (const QString& name : wanted) {
            if (all.contains(name)) {
                some.insert(name, all.value(name));
            }
        }
        return some;
    }

    // The id captured here is the position at construction, while action() looks up the current
    // position. Both agree only as long as the menu's actions are neither reordered nor inserted
    // between.
    void watchActions() {
        const QList<QAction*> list = actions();
        for (qsizetype i = 0; i < list.size(); ++i) {
            QAction* item = list.at(i);
            const int id = static_cast<int>(i) + 1;
            shownAsVisible_.insert(id, item->isVisible());
            connect(item, &QAction::changed, this, [this, item, id] {
                // A text that changes each second (the clock) is a property update; an item that
                // appears or goes changes the layout.
                if (shownAsVisible_.value(id) != item->isVisible()) {
                    // Stored before the timer starts, so that a later change of text on the same
                    // item is not taken for another flip.
                    shownAsVisible_.insert(id, item->isVisible());
                    layoutChanged_.start();
                    return;
                }
                emit ItemsPropertiesUpdated({DBusMenuItem{id, properties(id, {})}}, {});
            });
        }
    }

    QPointer<QMenu> menu_;
    QTimer layoutChanged_;
    QHash<int, bool> shownAsVisible_;
    uint revision_ = 1;
};

DBusMenuExporter::DBusMenuExporter(QMenu* menu, QObject* parent)
    : QObject(parent)
    , object_(new DBusMenuObject(menu, this)) {
    // The initializer of a static runs once per process, however many exporters are made. QtDBus
    // can marshal these types only after this.
    static const bool registered = [] {
        qDBusRegisterMetaType<DBusMenuLayoutItem>();
        qDBusRegisterMetaType<DBusMenuItem>();
        qDBusRegisterMetaType<DBusMenuItemList>();
        qDBusRegisterMetaType<DBusMenuItemKeys>();
        qDBusRegisterMetaType<DBusMenuItemKeysList>();
        qDBusRegisterMetaType<DBusMenuEvent>();
        qDBusRegisterMetaType<DBusMenuEventList>();
        // The slots and signals name the lists by these aliases.
        qRegisterMetaType<DBusMenuItemList>("DBusMenuItemList");
        qRegisterMetaType<DBusMenuItemKeysList>("DBusMenuItemKeysList");
        qRegisterMetaType<DBusMenuEventList>("DBusMenuEventList");
        return true;
    }();
    (void)registered;
}

// The path is given back only if this exporter obtained it; object_ is a child and is deleted
// afterwards by QObject.
DBusMenuExporter::~DBusMenuExporter() {
    if (published_) {
        QDBusConnection::sessionBus().unregisterObject(QString::fromLatin1(kPath));
    }
}

// Without a session bus the registration is not tried, and it also fails if the path is already
// taken on this connection. All slots are exported, so any public slot added to DBusMenuObject
// becomes callable from the bus.
bool DBusMenuExporter::publish() {
    QDBusConnection bus = QDBusConnection::sessionBus();
    published_ = bus.isConnected() &&
                 bus.registerObject(QString::fromLatin1(kPath), object_,
                                    QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals |
                                        QDBusConnection::ExportAllProperties);
    return published_;
}

unsigned DBusMenuExporter::revision() const {
    return object_->revision();
}

// Qt marks a mnemonic with & and dbusmenu with _, so each one's literal form has to be converted
// too: "&Save_as" becomes "_Save__as".
QString DBusMenuExporter::labelOf(QString text) {
    QString label;
    label.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('&')) {
            // A pair is consumed as one literal &, from left to right: "&&&File" gives "&_File".
            // The bounds check lets a single & at the very end fall through to the other branch.
            if (i + 1 < text.size() && text.at(i + 1) == QLatin1Char('&')) {
                label += QLatin1Char('&');
                ++i;
            } else {
                label += QLatin1Char('_');
            }
        } else if (c == QLatin1Char('_')) {
            label += QStringLiteral("__");
        } else {
            label += c;
        }
    }
    return label;
}

} // namespace tallyloom

#include "dbus_menu_exporter.moc"
