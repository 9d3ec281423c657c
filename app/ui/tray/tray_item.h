#pragma once

#include "state/tallyloom_app_state.h"

#include <QObject>
#include <QRect>

#include <memory>

class QAction;
class QMenu;
class QSystemTrayIcon;

namespace tallyloom {

class StateSignals;
class StatusNotifierItem;

// The tray item: the clock icon, or the record icon while a timer runs, with the running clock
// beside it where the panel draws labels (our own StatusNotifierItem), and always in the
// tooltip and at the head of the context menu. Where no StatusNotifier watcher runs (an
// XEmbed-only tray) it is a QSystemTrayIcon.
class TrayItem : public QObject {
    Q_OBJECT
public:
    enum class Kind { none, statusNotifier, systemTray };

    explicit TrayItem(TallyloomAppState& state, QObject* parent = nullptr);
    ~TrayItem() override;

    // Puts the item on the panel, as a StatusNotifierItem when a watcher runs.
    void show();
    Kind kind() const { return kind_; }
    QString toolTip() const { return toolTip_; }
    // The text beside the icon: "1:02:03" while a timer runs, empty while idle.
    QString label() const { return label_; }
    QMenu* menu() const { return menu_.get(); }
    QAction* clockAction() const { return clock_; }
    // "2 invoices are overdue: €1,840.00", shown while any is; it opens the overdue invoices.
    QAction* overdueAction() const { return overdue_; }
    // The icon's place on screen, when the tray tells it.
    QRect iconGeometry() const;
    bool showsRunningIcon() const { return running_; }
    StatusNotifierItem* statusNotifierItem() const { return item_; }

    void refresh();

signals:
    void popoverToggleRequested(const QRect& anchor);
    void openWorkspaceRequested();
    void quitRequested();

private:
    void showAsSystemTray();
    void showAsStatusNotifier();
    void pushToBackend(bool iconChanged);

    TallyloomAppState& state_;
    StateSignals* signals_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    StatusNotifierItem* item_ = nullptr;
    QAction* stop_ = nullptr;
    QAction* discard_ = nullptr;
    QAction* clock_ = nullptr;
    QAction* clockSeparator_ = nullptr;
    QAction* overdue_ = nullptr;
    QAction* overdueSeparator_ = nullptr;
    Kind kind_ = Kind::none;
    QString toolTip_;
    QString detail_;
    QString label_;
    bool running_ = false;
    bool iconSet_ = false;
};

// The tray's drawing of a symbol: legible on light and dark panels alike.
QIcon trayIcon(bool running);

} // namespace tallyloom
