#pragma once

#include <QIcon>
#include <QObject>
#include <QPoint>
#include <QString>

class QMenu;

namespace tallyloom {

class DBusMenuExporter;
class StatusNotifierItemObject;

// The tray item as a StatusNotifierItem of its own over Qt D-Bus: icon, tooltip, the menu
// exported over com.canonical.dbusmenu, and a text beside the icon (XAyatanaLabel) on hosts that
// draw one. Registers with org.kde.StatusNotifierWatcher, again whenever the watcher returns.
class StatusNotifierItem : public QObject {
    Q_OBJECT
public:
    static constexpr char kPath[] = "/StatusNotifierItem";

    explicit StatusNotifierItem(QMenu* menu, QObject* parent = nullptr);
    ~StatusNotifierItem() override;

    // Takes a bus name, exports the item and its menu and registers with the watcher; false
    // when there is no session bus or nothing could be exported.
    bool publish();
    QString serviceName() const { return serviceName_; }

    void setIcon(const QIcon& icon);
    void setToolTip(const QString& title, const QString& text);
    // The text beside the icon; `guide` is its widest form, so a host can keep the width.
    void setLabel(const QString& label, const QString& guide);
    QString label() const;
    QString toolTipTitle() const;

    // Whether org.kde.StatusNotifierWatcher is on the session bus now.
    static bool watcherPresent();

signals:
    // A click on the icon (Activate or SecondaryActivate), at the pointer's place when known.
    void activated(const QPoint& where);
    void contextMenuRequested(const QPoint& where);

private:
    void registerWithWatcher();

    StatusNotifierItemObject* object_;
    DBusMenuExporter* menu_;
    QString serviceName_;
    bool published_ = false;
};

} // namespace tallyloom
