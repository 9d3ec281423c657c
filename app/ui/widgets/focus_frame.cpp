/*
 * A transparent child laid over a scroll area paints a rounded ring while the area has the focus.
 * It filters the view's events to follow its size and focus, and belongs to the view as its child,
 * so callers keep no pointer to it.
 */
#include "ui/widgets/focus_frame.h"

#include "ui/widgets/style.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QPainter>
#include <QWidget>

namespace tallyloom {

namespace {

class FocusFrame : public QWidget {
public:
    explicit FocusFrame(QAbstractScrollArea* view)
        : QWidget(view)
        , view_(view) {
        setObjectName(QStringLiteral("focusFrame"));
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setAttribute(Qt::WA_NoSystemBackground);
        setFocusPolicy(Qt::NoFocus);
        view->installEventFilter(this);
        setGeometry(view->rect());
        setVisible(false);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
        case QEvent::Resize:
            setGeometry(view_->rect());
            break;
        case QEvent::FocusIn:
        case QEvent::FocusOut:
            // Qt moves the focus before it sends these events, so hasFocus() already tells the new
            // state.
            setVisible(view_->hasFocus());
            raise();
            break;
        default:
            break;
        }
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QPen pen(style::focusRing(), 2);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // The 2-pixel pen straddles its path, so the path is inset by 1: at a width of 100 it runs
        // from 1 to 99 and the stroke fills 0 to 100, with nothing clipped.
        painter.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 3, 3);
    }

private:
    QAbstractScrollArea* view_;
};

} // namespace

void showFocusFrame(QAbstractScrollArea* view) {
    new FocusFrame(view);
}

} // namespace tallyloom
