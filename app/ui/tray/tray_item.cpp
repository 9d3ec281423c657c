#include "ui/tray/tray_item.h"

#include "records/formatting.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QAction>
#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>

namespace tallyloom {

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
            painter.setPen(Qt::NoPen);
            painter.setBrush(QColor(255, 255, 255, 235));
            painter.drawEllipse(QRectF(inset, inset, size - 2 * inset, size - 2 * inset));
            painter.drawPixmap(QRect(0, 0, size, size),
                               style::iconPixmap(QStringLiteral("clock"), QColor(40, 40, 40), size, 1.0));
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

TrayItem::TrayItem(TallyloomAppState& state, QObject* parent)
    : QObject(parent)
    , state_(state)
    , signals_(new StateSignals(state, this))
    , menu_(std::make_unique<QMenu>())
    , icon_(std::make_unique<QSystemTrayIcon>()) {
    clock_ = menu_->addAction(QString());
    clock_->setEnabled(false);
    clockSeparator_ = menu_->addSeparator();
    QAction* open = menu_->addAction(style::literal(QStringLiteral("Open Workspace & Invoices")));
    QAction* quit = menu_->addAction(QStringLiteral("Quit"));
    connect(open, &QAction::triggered, this, &TrayItem::openWorkspaceRequested);
    connect(quit, &QAction::triggered, this, &TrayItem::quitRequested);

    icon_->setContextMenu(menu_.get());
    connect(icon_.get(), &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
        if (reason == QSystemTrayIcon::Trigger)
            emit popoverToggleRequested(icon_->geometry());
    });
    connect(signals_, &StateSignals::changed, this, &TrayItem::refresh);
    refresh();
}

TrayItem::~TrayItem() {
    icon_->setContextMenu(nullptr);
    icon_.reset();
}

void TrayItem::show() {
    icon_->show();
}

QString TrayItem::toolTip() const {
    return icon_->toolTip();
}

QRect TrayItem::iconGeometry() const {
    return icon_->geometry();
}

void TrayItem::refresh() {
    const bool running = state_.isTimerRunning();
    if (!iconSet_ || running != running_) {
        iconSet_ = true;
        running_ = running;
        icon_->setIcon(trayIcon(running));
    }
    // The clock text is only there while a timer runs, as beside a menu bar icon.
    const QString clock = QString::fromStdString(Formatting::clockString(state_.elapsedSeconds()));
    const QString tip = running ? QStringLiteral("Tallyloom — %1").arg(clock) : QStringLiteral("Tallyloom");
    if (icon_->toolTip() != tip)
        icon_->setToolTip(tip);
    clock_->setVisible(running);
    clockSeparator_->setVisible(running);
    if (running && clock_->text() != clock)
        clock_->setText(clock);
}

} // namespace tallyloom
