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

// The tray item: the clock icon, or the record icon while a timer runs. Linux trays cannot
// show text beside the icon, so the running clock is in the tooltip and heads the context menu.
class TrayItem : public QObject {
    Q_OBJECT
public:
    explicit TrayItem(TallyloomAppState& state, QObject* parent = nullptr);
    ~TrayItem() override;

    void show();
    QString toolTip() const;
    QMenu* menu() const { return menu_.get(); }
    QAction* clockAction() const { return clock_; }
    // The icon's place on screen, when the tray tells it.
    QRect iconGeometry() const;
    bool showsRunningIcon() const { return running_; }

    void refresh();

signals:
    void popoverToggleRequested(const QRect& anchor);
    void openWorkspaceRequested();
    void quitRequested();

private:
    TallyloomAppState& state_;
    StateSignals* signals_;
    std::unique_ptr<QMenu> menu_;
    std::unique_ptr<QSystemTrayIcon> icon_;
    QAction* clock_ = nullptr;
    QAction* clockSeparator_ = nullptr;
    bool running_ = false;
    bool iconSet_ = false;
};

// The tray's drawing of a symbol: legible on light and dark panels alike.
QIcon trayIcon(bool running);

} // namespace tallyloom
