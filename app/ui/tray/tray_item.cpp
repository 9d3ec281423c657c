/*
 * Keeps the tray icon, its tooltip and its menu in step with the timer and the overdue invoices.
 * State changes reach refresh, which works out the texts and menu rows and hands them to whichever
 * backend is active. show picks that backend once: a StatusNotifierItem when a watcher is present
 * and publishing works, otherwise QSystemTrayIcon. Both share one menu, and clicks leave as
 * signals for the popover, the workspace or quitting.
 */
#include "ui/tray/tray_item.h"

#include "records/formatting.h"
#include "state/timer_status.h"
#include "ui/desktop/state_texts.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#ifdef TALLYLOOM_HAVE_QTDBUS
#include "ui/tray/status_notifier_item.h"
#endif

#include <QAction>
#include <QCursor>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QToolTip>

namespace tallyloom {

// Draws the icon at six sizes, so that a panel need not scale a single picture.
QIcon trayIcon(bool running) {
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        if (running) {
            painter.drawPixmap(
                QRect(0, 0, size, size),
                style::iconPixmap(QStringLiteral("record.circle.fill"), style::accent(), size, 1.0));
        } else {
            // A light face under dark hands reads on either kind of panel.
            const qreal inset = size * 0.11;
            // The inset leaves a margin around the disc: at size 32 it is 3.52, which gives a disc
            // 24.96 wide.
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 235));
            painter.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
            painter.drawPixmap(QRect(0, 0, size, size),
                               style::iconPixmap(QStringLiteral("clock"), QColor(40, 40, 40), size, 1.0));
        }
        // Painting must end before the pixmap is handed to the icon, which takes a copy.
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

// Builds the menu with empty clock and overdue rows; the closing refresh fills or hides them. No
// backend exists yet, so that refresh only prepares the texts that show will push.
TrayItem::TrayItem(TallyloomAppState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
    , signals_(
          new StateSignals(state, {Change::clock, Change::timer, Change::entries, Change::invoices}, this))
    , menu_(std::make_unique<QMenu>()) {
    // An enabled line that does nothing when chosen: a disabled one is drawn faint, and the
    // running time is what the menu is opened to read.
    clock_ = menu_->addAction(QString());
    clock_->setObjectName(QStringLiteral("trayClock"));
    stop_ = menu_->addAction(style::literal(tr("Stop & Save")));
    stop_->setObjectName(QStringLiteral("trayStopAndSave"));
    discard_ = menu_->addAction(tr("Discard"));
    discard_->setObjectName(QStringLiteral("trayDiscard"));
    // The timer may have ended by the time a choice arrives from an open menu, so it is checked
    // again here.
    connect(stop_, &QAction::triggered, this, [this] {
        if (state_.isTimerRunning()) {
            state_.stopAndSaveTimer();
        }
    });
    connect(discard_, &QAction::triggered, this, [this] {
        if (state_.isTimerRunning()) {
            state_.discardTimer();
        }
    });
    clockSeparator_ = menu_->addSeparator();
    overdue_ = menu_->addAction(QString());
    overdue_->setObjectName(QStringLiteral("trayOverdue"));
    // Filters and tab are set before the signal, so the workspace opens on the overdue invoices.
    // The client filter is cleared first, or one left from earlier could hide some of them.
    connect(overdue_, &QAction::triggered, this, [this] {
        state_.invoices().setClientFilter({});
        state_.invoices().setStatusFilter(InvoiceStatus::overdue);
        state_.setSelectedTab(WorkspaceTab::invoices);
        emit openWorkspaceRequested();
    });
    overdueSeparator_ = menu_->addSeparator();
    QAction* open = menu_->addAction(style::literal(tr("Open Workspace & Invoices")));
    QAction* quit = menu_->addAction(tr("Quit"));
    connect(open, &QAction::triggered, this, &TrayItem::openWorkspaceRequested);
    connect(quit, &QAction::triggered, this, &TrayItem::quitRequested);
    connect(signals_, &StateSignals::changed, this, &TrayItem::refresh);
    refresh();
}

// The system tray icon holds a plain pointer to the menu, so it lets go of it and is destroyed
// before the menu member is.
TrayItem::~TrayItem() {
    if (icon_) {
        icon_->setContextMenu(nullptr);
        icon_.reset();
    }
}

// Later calls do nothing once a backend is chosen. A failed publish leaves kind_ at none, and
// control falls through to the system tray.
void TrayItem::show() {
    if (kind_ != Kind::none) {
        return;
    }
#ifdef TALLYLOOM_HAVE_QTDBUS
    if (StatusNotifierItem::watcherPresent()) {
        showAsStatusNotifier();
        if (kind_ != Kind::none) {
            return;
        }
    }
#endif
    showAsSystemTray();
}

void TrayItem::showAsStatusNotifier() {
#ifdef TALLYLOOM_HAVE_QTDBUS
    // item_ is set only after publish succeeds, so pushToBackend never addresses an item that was
    // not exported.
    auto* item = new StatusNotifierItem(menu_.get(), this);
    if (!item->publish()) {
        delete item;
        return;
    }
    item_ = item;
    kind_ = Kind::statusNotifier;
    connect(item_, &StatusNotifierItem::activated, this, [this](const QPoint& where) {
        // Hosts on Wayland send no position: the pointer is the best guess of where the icon is.
        const QPoint at = where.isNull() ? QCursor::pos() : where;
        emit popoverToggleRequested(QRect(at, QSize(1, 1)));
    });
    connect(item_, &StatusNotifierItem::contextMenuRequested, this,
            [this](const QPoint& where) { menu_->popup(where.isNull() ? QCursor::pos() : where); });
    // The constructor's refresh has already marked the icon as set, so the new backend would get
    // no picture without this forced push.
    pushToBackend(true);
#endif
}

void TrayItem::showAsSystemTray() {
    icon_ = std::make_unique<QSystemTrayIcon>();
    kind_ = Kind::systemTray;
    icon_->setContextMenu(menu_.get());
    // Only a plain click toggles the popover; the context menu is opened through setContextMenu.
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger) {
            emit popoverToggleRequested(icon_->geometry());
        }
    });
    // Pushed before show, because QSystemTrayIcon needs an icon to be visible.
    pushToBackend(true);
    icon_->show();
}

// Empty with the StatusNotifier backend, which reports no geometry.
QRect TrayItem::iconGeometry() const {
    return icon_ ? icon_->geometry() : QRect();
}

// Recomputes the texts on each state change, clock ticks included, but touches menu rows and the
// icon picture only where something differs.
void TrayItem::refresh() {
    const bool running = state_.isTimerRunning();
    const bool iconChanged = !iconSet_ || running != running_;
    iconSet_ = true;
    running_ = running;
    // The clock text is only there while a timer runs, as beside a menu bar icon.
    const QString clock = QString::fromStdString(Formatting::clockString(state_.elapsedSeconds()));
    toolTip_ = running ? QStringLiteral("Tallyloom — %1").arg(clock) : QStringLiteral("Tallyloom");
    detail_.clear();
    label_.clear();
    if (running) {
        // Relies on activeTimer being set whenever isTimerRunning is true.
        const ActiveTimer& timer = *state_.db().activeTimer;
        detail_ = QString::fromStdString(timer.client + " / " + timer.project);
        label_ = QString::fromStdString(compactClockString(state_.elapsedSeconds()));
    }
    clock_->setVisible(running);
    stop_->setVisible(running);
    discard_->setVisible(running);
    clockSeparator_->setVisible(running);
    // Setting the text makes the action report a change, so equal text is skipped; a hidden row
    // keeps its last time.
    if (running && clock_->text() != clock) {
        clock_->setText(clock);
    }
    const std::string& english = state_.invoices().overdueSummary();
    const QString overdue = english.empty() ? QString() : stateText(english);
    overdue_->setVisible(!overdue.isEmpty());
    overdueSeparator_->setVisible(!overdue.isEmpty());
    // The action stores the converted text, so the comparison must use the converted form too.
    if (const QString shown = style::literal(overdue); overdue_->text() != shown) {
        overdue_->setText(shown);
    }
    pushToBackend(iconChanged);
}

// Does nothing until a backend exists. The flag spares drawing the icon again on ticks where only
// the text moved.
void TrayItem::pushToBackend(bool iconChanged) {
#ifdef TALLYLOOM_HAVE_QTDBUS
    if (item_) {
        if (iconChanged) {
            item_->setIcon(trayIcon(running_));
        }
        item_->setToolTip(toolTip_, detail_);
        // The widest text of this many digits, so the panel does not shift each second.
        QString guide = label_;
        // A label of 1:23 gives the guide 8:88, which stays the same until the number of digits
        // changes. An empty label gives an empty guide.
        for (QChar& c : guide) {
            if (c.isDigit()) {
                c = QLatin1Char('8');
            }
        }
        item_->setLabel(label_, guide);
    }
#endif
    if (icon_) {
        if (iconChanged) {
            icon_->setIcon(trayIcon(running_));
        }
        // The old text is read before it is replaced, because it is what tells this icon's open
        // tooltip from one shown by some other widget.
        const QString shown = icon_->toolTip();
        if (shown != toolTip_) {
            icon_->setToolTip(toolTip_);
            // A tooltip on screen is a copy of the text at the moment it opened: renew it.
            if (QToolTip::isVisible() && QToolTip::text() == shown) {
                QToolTip::showText(QCursor::pos(), toolTip_);
            }
        }
    }
}

} // namespace tallyloom
