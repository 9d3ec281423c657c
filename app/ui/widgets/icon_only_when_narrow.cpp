/*
 * An event filter on a bar switches its buttons between icon with text and icon alone, by
 * comparing the bar's width with what it would need with every text shown. A resize, show or
 * layout request on the bar runs update(), which measures the buttons first if their stored widths
 * are stale. A font or style change on a button only marks those widths stale, and the next such
 * bar event measures again.
 */
#include "ui/widgets/icon_only_when_narrow.h"

#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QPushButton>
#include <QWidget>

#include <vector>

namespace tallyloom {

namespace {

class IconOnlyWhenNarrow : public QObject {
public:
    IconOnlyWhenNarrow(QWidget* bar, const QList<QPushButton*>& buttons)
        : QObject(bar)
        , bar_(bar) {
        for (QPushButton* button : buttons) {
            button->setAccessibleName(button->text());
            // The text is copied once and update() writes this copy back, so a text set on the
            // button elsewhere does not last.
            buttons_.push_back({button, button->text()});
        }
        bar->installEventFilter(this);
        for (QPushButton* button : buttons) {
            button->installEventFilter(this);
        }
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (watched == bar_ &&
            (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest)) {
            update();
        } else if (watched != bar_ && (type == QEvent::FontChange || type == QEvent::StyleChange)) {
            measured_ = false; // the widths with and without text change with the font
        }
        return QObject::eventFilter(watched, event);
    }

private:
    struct Button {
        // Turns null if the button is deleted before the bar, and the loops then skip it.
        QPointer<QPushButton> button;
        QString text;
        int full = 0;
        int bare = 0;
    };

    void measure() {
        // Each button's width with and without its text; the layout's own minimum then tells
        // what the bar needs in either form, whatever the form shown now.
        for (Button& b : buttons_) {
            if (!b.button) {
                continue;
            }
            const QString shown = b.button->text();
            b.button->setText(b.text);
            b.full = b.button->sizeHint().width();
            b.button->setText(QString());
            b.bare = b.button->sizeHint().width();
            b.button->setText(shown);
        }
        measured_ = true;
    }

    void update() {
        // Changing texts can bring on further layout events; the flag turns away any that arrive
        // while an update is still running.
        if (!bar_->layout() || updating_) {
            return;
        }
        updating_ = true;
        if (!measured_) {
            measure();
        }
        // The minimum reflects the form shown now, so each blank button adds the width its text
        // would take. With a minimum of 200 and two blank buttons of 90 full and 30 bare, needed
        // is 200 + 60 + 60 = 320. Taking the bare minimum alone would bring the texts back at 200
        // and make the bar flip between the forms.
        int needed = bar_->layout()->minimumSize().width();
        for (const Button& b : buttons_) {
            if (b.button && b.button->text().isEmpty()) {
                needed += b.full - b.bare;
            }
        }
        const bool iconsOnly = bar_->width() < needed;
        for (const Button& b : buttons_) {
            if (!b.button) {
                continue;
            }
            const QString text = iconsOnly ? QString() : b.text;
            if (b.button->text() != text) {
                b.button->setText(text);
            }
            b.button->setToolTip(iconsOnly ? b.text : QString());
        }
        updating_ = false;
    }

    QWidget* bar_;
    std::vector<Button> buttons_;
    bool measured_ = false;
    bool updating_ = false;
};

} // namespace

void showIconsOnlyWhenNarrow(QWidget* bar, const QList<QPushButton*>& buttons) {
    new IconOnlyWhenNarrow(bar, buttons);
}

} // namespace tallyloom
