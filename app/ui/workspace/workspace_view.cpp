/*
 * Builds the main view, with a top bar, two message banners and one page per tab in a stack, and
 * keeps it in step with the shared state object. A click on a tab, on the timer buttons or on a
 * banner button mostly just changes the state; the view follows when StateSignals reports the
 * change and refreshClock(), refresh() or refreshOverdue() reads the state again. Those three use
 * the widgets without null checks, so the build methods have to run first. The helpers at the top
 * colour the tab switch, describe it to screen readers and fit it into the bar.
 */
#include "ui/workspace/workspace_view.h"

#include "records/formatting.h"
#include "state/workspace_tab.h"
#include "ui/desktop/state_texts.h"
#include "ui/sheets/timer_start_editor.h"
#include "ui/widgets/dialog_window.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/widgets/text_fit.h"
#include "ui/workspace/tab_pages.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QButtonGroup>
#include <QClipboard>
#include <QDialog>
#include <QEvent>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <map>

namespace tallyloom {

namespace {

// Has no default case, so a compiler that checks switches over enums can point out a tab added
// without an icon. A value outside the cases gives an empty name.
QString tabIconName(WorkspaceTab tab) {
    switch (tab) {
    case WorkspaceTab::log:
        return QStringLiteral("list.bullet.rectangle");
    case WorkspaceTab::invoice:
        return QStringLiteral("doc.text");
    case WorkspaceTab::profile:
        return QStringLiteral("building.2");
    case WorkspaceTab::reports:
        return QStringLiteral("chart.bar");
    case WorkspaceTab::invoices:
        return QStringLiteral("tray");
    }
    return {};
}

// Writes a colour for a style sheet with its alpha as a fraction, which QColor::name() would drop:
// opaque red becomes "rgba(255,0,0,1)".
QString rgba(const QColor& c) {
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(c.red()).arg(c.green()).arg(c.blue()).arg(c.alphaF());
}

// The tint behind the chosen segment, and its text colour, readable on that tint.
QColor checkedSegmentFill() {
    // The tint is mixed with the background here because segmentSheet() writes this colour with
    // name(), which carries no alpha. The text colour below is also chosen against the mixed
    // result.
    return style::over(style::withAlpha(style::accent(), 0.18), style::controlBackground());
}
QColor checkedSegmentText() {
    return style::readableOn(style::accent(), checkedSegmentFill());
}

// Neighbours share one line: each segment but the last leaves out its right border, and the left
// border of the next one draws it. Only the outer ends are rounded, so a single segment, being
// first and last, is rounded on both sides. Above and below, 1 pixel of border and 3 of padding
// become 2 and 2 with the focus ring, which is 4 either way.
QString segmentSheet(bool first, bool last) {
    const QString line = rgba(style::withAlpha(style::primaryText(), 0.18));
    // The focused segment trades a pixel of padding for a two-pixel ring, so its size stays.
    QString sheet =
        QStringLiteral("QToolButton { border: 1px solid %1; background: %2; padding: 3px 10px;"
                       " color: %3; %4 %5 }"
                       "QToolButton:hover { background: %6; }"
                       "QToolButton:checked { background: %7; color: %8; font-weight: 600; }"
                       "QToolButton[keyboardFocus=\"true\"] { border: 2px solid %9; padding: 2px 9px; }")
            .arg(line, style::controlBackground().name(), style::primaryText().name(),
                 first ? QStringLiteral("border-top-left-radius: 6px; border-bottom-left-radius: 6px;")
                       : QString(),
                 last ? QStringLiteral("border-top-right-radius: 6px; border-bottom-right-radius: 6px;")
                      : QStringLiteral("border-right: none;"),
                 rgba(style::withAlpha(style::primaryText(), 0.05)), checkedSegmentFill().name(),
                 checkedSegmentText().name())
            .arg(style::focusRing().name());
    return sheet;
}

// The tab switch reads as what it is, a list of page tabs with the chosen one selected, not a
// row of check boxes in a plain group.
class TabSegmentAccessible : public QAccessibleWidget {
public:
    explicit TabSegmentAccessible(QWidget* segment)
        : QAccessibleWidget(segment, QAccessible::PageTab) {}

    // The visible title serves as the name; other kinds of text, such as the description, come
    // from the widget as usual.
    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            return button()->text();
        }
        return QAccessibleWidget::text(kind);
    }
    // The chosen segment is reported as selected, and the check flags are cleared so that it is
    // not also announced as a checked button.
    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.selectable = true;
        state.selected = button()->isChecked();
        state.checkable = false;
        state.checked = false;
        return state;
    }
    QStringList actionNames() const override { return {pressAction()}; }
    // Goes through click(), so a press from a screen reader sends the same clicked signal as the
    // mouse and changes the tab by the same path.
    void doAction(const QString& action) override {
        if (action == pressAction()) {
            button()->click();
        }
    }

private:
    // The cast needs no check because tabSwitchAccessible() makes this class only for a
    // QToolButton.
    QAbstractButton* button() const { return static_cast<QAbstractButton*>(widget()); }
};

// Qt asks this for an object's own class name and then for those of its base classes. A null
// answer leaves the object to the other factories, so tool buttons without the "tabSegment"
// property and widgets not named "tabSwitch" keep their usual interface.
QAccessibleInterface* tabSwitchAccessible(const QString& className, QObject* object) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (!widget) {
        return nullptr;
    }
    if (className == QLatin1String("QToolButton") && widget->property("tabSegment").toBool()) {
        return new TabSegmentAccessible(widget);
    }
    if (className == QLatin1String("QWidget") && widget->objectName() == QLatin1String("tabSwitch")) {
        return new QAccessibleWidget(widget, QAccessible::PageTabList, widget->accessibleName());
    }
    return nullptr;
}

// The switch's width for its segments as they show now: equal segments, at most 540, so the
// switch does not move when the timer control beside it changes between "Start Timer" and the
// running capsule; titles too long for that (longer languages) get each its own width.
int fitSegments(const std::map<WorkspaceTab, QAbstractButton*>& segments, bool equal) {
    int widest = 0;
    int sum = 0;
    for (const auto& [tab, segment] : segments) {
        // Lifts the fixed width an earlier call may have set. Otherwise a segment would keep that
        // width and could not stretch to its equal share.
        segment->setMinimumWidth(0);
        segment->setMaximumWidth(QWIDGETSIZE_MAX);
        widest = std::max(widest, segment->sizeHint().width());
        sum += segment->sizeHint().width();
    }
    const int count = static_cast<int>(segments.size());
    // With five tabs and a widest title of 100 the switch gets 500, and the layout shares it out.
    // A widest title of 120 would need 600, so the segments are fixed to their own widths below
    // and the sum is returned.
    if (equal && widest * count <= 540) {
        return widest * count;
    }
    for (const auto& [tab, segment] : segments) {
        segment->setFixedWidth(segment->sizeHint().width());
    }
    return sum;
}

// In a window too narrow for the switch with its icons beside the timer control (five tabs, a
// longer language), the tab titles go without their icons, so the two never overlap.
class TabSwitchFit : public QObject {
public:
    // Measures the switch once without and once with icons. The second pass comes last so that the
    // bar starts with its icons, as icons_ says. The object is a child of the bar and so lives
    // just as long as the bar it watches.
    TabSwitchFit(QWidget* bar, QWidget* switcher, QWidget* title,
                 std::map<WorkspaceTab, QAbstractButton*> segments)
        : QObject(bar)
        , bar_(bar)
        , switcher_(switcher)
        , title_(title)
        , segments_(std::move(segments)) {
        show(false);
        bare_ = switcher_->minimumWidth();
        show(true);
        full_ = switcher_->minimumWidth();
        titleWidth_ = title_->sizeHint().width();
        bar->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        const QEvent::Type type = event->type();
        // A LayoutRequest counts as well as a resize: when the timer control swaps its button for
        // the capsule, the space needed changes while the bar may keep its width.
        if (watched == bar_ &&
            (type == QEvent::Resize || type == QEvent::Show || type == QEvent::LayoutRequest)) {
            // The event is only observed here; the base class's answer lets it travel on to the
            // bar.
            update();
        }
        return QObject::eventFilter(watched, event);
    }

private:
    void show(bool icons) {
        icons_ = icons;
        for (const auto& [tab, segment] : segments_) {
            if (auto* button = qobject_cast<QToolButton*>(segment)) {
                button->setToolButtonStyle(icons ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonTextOnly);
            }
        }
        // Must follow the style change, because the size hints that fitSegments() reads depend on
        // whether the icons show. Without icons the segments are not made equal, which saves the
        // most width.
        switcher_->setFixedWidth(fitSegments(segments_, icons));
    }

    void update() {
        // Changing the icons or the title alters the bar's layout and can lead back into this
        // filter; the flag stops such a nested call. A bar without a layout has nothing to
        // measure.
        if (updating_ || !bar_->layout()) {
            return;
        }
        updating_ = true;
        // What the bar needs with everything shown, whatever shows now; then the icons go
        // first and the app's name, which the window's title also carries, after them.
        const int needed = bar_->layout()->minimumSize().width() + (icons_ ? 0 : full_ - bare_) +
                           (title_->isVisible() ? 0 : titleWidth_);
        // Say the bar needs 900 with everything shown, and the switch takes 540 with icons and 400
        // without. The icons go below 900, and the title goes below 900 - 140 = 760. Once the
        // icons are gone the layout asks for only 760, and adding the 140 back gives 900 again, so
        // the limit stays put and the icons do not flicker at the edge.
        const bool icons = bar_->width() >= needed;
        if (icons != icons_) {
            show(icons);
        }
        const bool title = bar_->width() >= needed - (full_ - bare_);
        // Compares with isHidden(), the label's own flag. isVisible() is also false while a parent
        // is not shown yet, which would look like a title that had been taken away.
        if (title != !title_->isHidden()) {
            title_->setVisible(title);
        }
        updating_ = false;
    }

    QWidget* bar_;
    QWidget* switcher_;
    QWidget* title_;
    std::map<WorkspaceTab, QAbstractButton*> segments_;
    // Taken once in the constructor and added to the need while the title is not visible, since a
    // layout leaves hidden widgets out of its minimum.
    int titleWidth_ = 0;
    // The switch's widths with and without icons; their difference is the room gained by dropping
    // the icons.
    int full_ = 0;
    int bare_ = 0;
    bool icons_ = true;
    bool updating_ = false;
};
} // namespace

// Builds the bars and the pages first, then connects to the state, and only then draws for the
// first time. The platform object is not kept here, only passed on to the pages.
WorkspaceView::WorkspaceView(TallyloomAppState& state, QtPlatform& platform, QWidget* parent)
    : QWidget(parent)
    , state_(state)
    , signals_(new StateSignals(
          state,
          {Change::clock, Change::timer, Change::banner, Change::history, Change::tab, Change::invoices},
          this)) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(buildTopBar());
    column->addWidget(buildBanner());
    column->addWidget(buildOverdueBanner());
    column->addWidget(style::divider());

    stack_ = new QStackedWidget;
    // All pages are made at once and stay alive in the stack, so changing tabs only changes which
    // one shows and a page keeps what it holds.
    for (WorkspaceTab tab : allWorkspaceTabs()) {
        QWidget* page = makeTabPage(tab, state_, platform, stack_);
        page->setObjectName(QStringLiteral("page-%1").arg(QString::fromStdString(rawValue(tab))));
        pages_[tab] = page;
        stack_->addWidget(page);
    }
    // The stretch gives the pages all the height that the bars above leave over.
    column->addWidget(stack_, 1);

    // The tick changes only the capsule's clock; everything else waits for a change of content.
    connect(signals_, &StateSignals::changed, this, [this](Changes kinds) {
        refreshClock();
        if (kinds.any({Change::timer, Change::banner, Change::history, Change::tab})) {
            refresh();
        }
        if (kinds.has(Change::invoices)) {
            refreshOverdue();
        }
    });
    // Invoices fall overdue at local midnight without any change of the document; a look each
    // minute is enough for a day's boundary.
    dayWatch_ = new QTimer(this);
    dayWatch_->setInterval(60'000);
    connect(dayWatch_, &QTimer::timeout, this, [this] { state_.invoices().followDay(); });
    // Called once right away, before refreshOverdue() below reads the summary, because the timer
    // fires for the first time only after its full interval of one minute.
    state_.invoices().followDay();
    dayWatch_->start();
    refresh();
    refreshOverdue();
}

// Gives null for a tab that has no page; refresh() checks for that before it switches the stack.
QWidget* WorkspaceView::page(WorkspaceTab tab) const {
    auto found = pages_.find(tab);
    return found == pages_.end() ? nullptr : found->second;
}

QWidget* WorkspaceView::buildTopBar() {
    auto* bar = new QWidget;
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(16, 10, 16, 10);
    row->setSpacing(12);

    auto* titleGroup = new QHBoxLayout;
    titleGroup->setSpacing(6);
    QLabel* logo = style::iconLabel(QStringLiteral("clock.badge.checkmark"), style::Ink::accent, 18);
    logo->setAccessibleName(tr("Tallyloom logo"));
    titleGroup->addWidget(logo);
    auto* title = new QLabel(QStringLiteral("Tallyloom"));
    title->setFont(style::font(style::TextStyle::headline));
    titleGroup->addWidget(title);
    row->addLayout(titleGroup);

    // The initializer of a local static runs once per process, however many views are built. It
    // runs here, before the switch and its segments exist, so the factory is in place when their
    // accessible interfaces are first asked for.
    static const bool accessibleTabs = [] {
        QAccessible::installFactory(tabSwitchAccessible);
        return true;
    }();
    (void)accessibleTabs;
    auto* switcher = new QWidget;
    // The name is set before the accessible name, as is the "tabSegment" property below. Qt keeps
    // the interface it first makes for an object, and the factory recognises these widgets only by
    // those marks.
    switcher->setObjectName(QStringLiteral("tabSwitch"));
    switcher->setAccessibleName(tr("Workspace tabs"));
    auto* segments = new QHBoxLayout(switcher);
    segments->setContentsMargins(0, 0, 0, 0);
    segments->setSpacing(0);
    tabs_ = new QButtonGroup(this);
    // Checking one segment unchecks the one before it, so refresh() only ever has to check the
    // chosen one. A click on the chosen segment leaves it checked.
    tabs_->setExclusive(true);
    const auto& all = allWorkspaceTabs();
    for (std::size_t i = 0; i < all.size(); ++i) {
        const WorkspaceTab tab = all[i];
        auto* segment = new QToolButton;
        segment->setProperty("tabSegment", true);
        segment->setObjectName(QStringLiteral("tab-%1").arg(QString::fromStdString(rawValue(tab))));
        segment->setText(tabTitle(tab));
        // The icon is drawn in the palette's colours, so it has to be made again when the palette
        // changes. The lambda copies tab because it outlives this turn of the loop.
        style::followPalette(segment, [segment, tab] {
            segment->setIcon(style::icon(tabIconName(tab), style::primaryText(), checkedSegmentText()));
        });
        segment->setIconSize(QSize(14, 14));
        segment->setFocusPolicy(Qt::StrongFocus);
        style::markKeyboardFocus(segment);
        segment->setAccessibleName(tabTitle(tab));
        // The index counts from 0 and the shortcut from 1, so the third tab is described with
        // Ctrl+3.
        segment->setAccessibleDescription(tr("Shows the %1 tab (Ctrl+%2)").arg(tabTitle(tab)).arg(i + 1));
        segment->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        segment->setCheckable(true);
        segment->setFont(style::font(style::TextStyle::body));
        // Expanding lets the segments fill the width fixed on the switch when fitSegments() makes
        // them equal.
        segment->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        segment->setCursor(Qt::PointingHandCursor);
        const bool first = i == 0;
        const bool last = i + 1 == all.size();
        style::setStyleSheetFollowingPalette(segment, [first, last] { return segmentSheet(first, last); });
        tabs_->addButton(segment);
        segments->addWidget(segment);
        segments_[tab] = segment;
        // Listens to clicked and not to toggled: refresh() also checks segments, and that must not
        // be sent back to the state as a new choice.
        connect(segment, &QToolButton::clicked, this, [this, tab] { state_.setSelectedTab(tab); });
    }
    row->addWidget(switcher);
    row->addStretch(1);
    row->addWidget(buildTimerControl());
    // Comes last because it measures finished segments and copies the map, so a segment added
    // later would not be fitted. The bar owns it, which is why no pointer is kept.
    new TabSwitchFit(bar, switcher, title, segments_);
    return bar;
}

// Puts the start button and the running capsule into one holder; refresh() shows one of the two,
// depending on whether the timer runs.
QWidget* WorkspaceView::buildTimerControl() {
    auto* holder = new QWidget;
    auto* row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);

    start_ = style::borderedButton(tr("Start Timer"), QStringLiteral("play.fill"), style::ControlSize::small);
    start_->setObjectName(QStringLiteral("topStartTimer"));
    connect(start_, &QPushButton::clicked, this, [this] { state_.startTimer(); });
    row->addWidget(start_);

    capsule_ = new QFrame;
    capsule_->setObjectName(QStringLiteral("timerCapsule"));
    capsule_->setAccessibleName(tr("Running timer"));
    style::setStyleSheetFollowingPalette(capsule_, [] {
        // The object name in the selector matters: QLabel is a QFrame too, so a plain QFrame rule
        // would also paint the labels inside the capsule.
        return QStringLiteral("QFrame#timerCapsule { background: %1; border-radius: 13px; }")
            .arg(rgba(style::withAlpha(style::accent(), 0.12)));
    });
    auto* inside = new QHBoxLayout(capsule_);
    inside->setContentsMargins(10, 4, 10, 4);
    inside->setSpacing(6);
    auto* dot = new QLabel;
    dot->setObjectName(QStringLiteral("capsuleDot"));
    dot->setFixedSize(7, 7);
    // Round at any scale: a circle the size of the label, drawn by the style sheet.
    style::setStyleSheetFollowingPalette(dot, [] {
        return QStringLiteral("QLabel#capsuleDot { background: %1; border-radius: 3px; }")
            .arg(style::accent().name());
    });
    inside->addWidget(dot);
    capsuleClock_ = new QLabel;
    capsuleClock_->setObjectName(QStringLiteral("capsuleClock"));
    capsuleClock_->setFont(style::clockFont(12, QFont::DemiBold));
    capsuleClock_->setAccessibleName(tr("Elapsed time"));
    inside->addWidget(capsuleClock_);
    // The start beside the clock (under it the capsule would make the top bar jump when the
    // timer starts), a link to correct it.
    capsuleStarted_ = style::editLinkButton();
    capsuleStarted_->setObjectName(QStringLiteral("capsuleStarted"));
    capsuleStarted_->setFont(style::font(style::TextStyle::caption));
    capsuleStarted_->setToolTip(tr("Correct the start, or stop at another time"));
    capsuleStarted_->setAccessibleDescription(capsuleStarted_->toolTip());
    connect(capsuleStarted_, &QPushButton::clicked, this, &WorkspaceView::editTimerStart);
    inside->addWidget(capsuleStarted_);
    auto* stop = style::prominentButton(tr("Stop"), QString(), style::ControlSize::small);
    stop->setObjectName(QStringLiteral("topStop"));
    stop->setAccessibleDescription(tr("Stops the timer and saves the time as an entry"));
    connect(stop, &QPushButton::clicked, this, [this] { state_.stopAndSaveTimer(); });
    inside->addWidget(stop);
    row->addWidget(capsule_);
    // As tall as the taller of the button and the capsule, so the top bar keeps its height
    // when the timer starts or stops.
    holder->setFixedHeight(std::max(start_->sizeHint().height(), capsule_->sizeHint().height()));
    return holder;
}

// Creates the banner and its buttons once; refresh() later decides whether the banner shows, with
// which text and with which buttons.
QWidget* WorkspaceView::buildBanner() {
    banner_ = new QFrame;
    banner_->setObjectName(QStringLiteral("statusBanner"));
    auto* row = new QHBoxLayout(banner_);
    row->setContentsMargins(16, 8, 16, 8);
    row->setSpacing(8);
    bannerIcon_ = new QLabel;
    bannerIcon_->setFixedSize(14, 14);
    row->addWidget(bannerIcon_, 0, Qt::AlignVCenter);
    bannerText_ = new QLabel;
    bannerText_->setObjectName(QStringLiteral("bannerText"));
    bannerText_->setFont(style::font(style::TextStyle::caption));
    bannerText_->setWordWrap(true);
    // Keeps characters such as "<" in a message as they are; by default QLabel guesses whether a
    // text is rich text.
    bannerText_->setTextFormat(Qt::PlainText);
    // With the width hint ignored, a long message cannot force the window wider. The label takes
    // what the row leaves, and fitBannerText() cuts the text to that.
    bannerText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    // Sends the label's resizes to eventFilter(), which fits the message to the new width.
    bannerText_->installEventFilter(this);
    row->addWidget(bannerText_, 1);
    // Offered with the changes that are easy to regret (a delete, a discard, an import).
    bannerUndo_ = style::borderedButton(tr("Undo"), QString(), style::ControlSize::small);
    bannerUndo_->setObjectName(QStringLiteral("bannerUndo"));
    bannerUndo_->setAccessibleDescription(tr("Reverts the change this message reports"));
    bannerUndo_->setVisible(false);
    // Asks again at the click, because the state may have changed since refresh() last showed the
    // button.
    connect(bannerUndo_, &QPushButton::clicked, this, [this] {
        if (state_.canUndo()) {
            state_.undo();
        }
    });
    row->addWidget(bannerUndo_, 0, Qt::AlignVCenter);
    // An import names its first warning in the message; this lists them all.
    bannerWarnings_ = style::borderedButton(tr("Show Warnings…"), QString(), style::ControlSize::small);
    bannerWarnings_->setObjectName(QStringLiteral("bannerShowWarnings"));
    bannerWarnings_->setAccessibleDescription(tr("Lists every warning of the import"));
    bannerWarnings_->setVisible(false);
    connect(bannerWarnings_, &QPushButton::clicked, this, &WorkspaceView::showImportWarnings);
    row->addWidget(bannerWarnings_, 0, Qt::AlignVCenter);
    auto* dismiss = style::iconButton(QStringLiteral("xmark"), style::Ink::secondary, 10);
    dismiss->setObjectName(QStringLiteral("dismissBanner"));
    dismiss->setToolTip(tr("Dismiss"));
    dismiss->setAccessibleName(tr("Dismiss message"));
    dismiss->setAccessibleDescription(tr("Hides this message"));
    connect(dismiss, &QPushButton::clicked, this, [this] { state_.dismissBanner(); });
    row->addWidget(dismiss, 0, Qt::AlignVCenter);
    // One height for every message: two lines of text, or the Undo button, whichever is taller,
    // so the page under the banner does not move when a message comes with the button or wraps.
    const int lines = 2 * QFontMetrics(bannerText_->font()).lineSpacing();
    // The two eights are the row's top and bottom margins. With a line spacing of 15 and buttons
    // 24 high, the larger value is 2 * 15 = 30 and the banner becomes 46 high.
    banner_->setFixedHeight(
        8 + 8 + std::max({lines, bannerUndo_->sizeHint().height(), bannerWarnings_->sizeHint().height()}));
    return banner_;
}

QWidget* WorkspaceView::buildOverdueBanner() {
    overdueBanner_ = new QFrame;
    overdueBanner_->setObjectName(QStringLiteral("overdueBanner"));
    overdueBanner_->setAccessibleName(tr("Overdue invoices"));
    auto* row = new QHBoxLayout(overdueBanner_);
    row->setContentsMargins(16, 6, 16, 6);
    row->setSpacing(8);
    overdueIcon_ = new QLabel;
    overdueIcon_->setFixedSize(14, 14);
    row->addWidget(overdueIcon_, 0, Qt::AlignVCenter);
    overdueText_ = new QLabel;
    overdueText_->setObjectName(QStringLiteral("overdueText"));
    overdueText_->setFont(style::font(style::TextStyle::caption, QFont::DemiBold));
    overdueText_->setTextFormat(Qt::PlainText);
    // As in the banner above, the text's length must not set the least width of the window.
    overdueText_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(overdueText_, 1);
    auto* show = style::borderedButton(tr("Show Overdue"), QString(), style::ControlSize::small);
    show->setObjectName(QStringLiteral("showOverdue"));
    show->setAccessibleDescription(tr("Opens the Invoices tab with the overdue invoices"));
    connect(show, &QPushButton::clicked, this, &WorkspaceView::showOverdueInvoices);
    row->addWidget(show, 0, Qt::AlignVCenter);
    // Sheet, icon and text colour are all worked out from the palette, so they are set together
    // each time it changes. The lambda uses the icon and the label, which is why it is registered
    // after both are made.
    style::followPalette(overdueBanner_, [this] {
        overdueBanner_->setStyleSheet(QStringLiteral("QFrame#overdueBanner { background: %1; }")
                                          .arg(rgba(style::withAlpha(style::warning(), 0.14))));
        overdueIcon_->setPixmap(style::iconPixmap(QStringLiteral("exclamationmark.triangle.fill"),
                                                  style::warning(), 14, style::sharpRatio()));
        style::setFixedTextColor(overdueText_,
                                 style::readableOn(style::warning(), style::windowBackground()));
    });
    overdueBanner_->setVisible(false);
    return overdueBanner_;
}

// An empty summary means nothing is overdue and hides the banner; it is not passed through
// stateText(). The label is touched only when the text differs, so repeated calls with the same
// summary change nothing.
void WorkspaceView::refreshOverdue() {
    const std::string& english = state_.invoices().overdueSummary();
    const QString summary = english.empty() ? QString() : stateText(english);
    overdueBanner_->setVisible(!summary.isEmpty());
    if (overdueText_->text() != summary) {
        overdueText_->setText(summary);
        overdueText_->setAccessibleName(summary);
        overdueText_->setToolTip(summary);
    }
}

// The client filter is cleared first, or the list would show only the overdue invoices of
// whichever client was chosen before. Both filters are set before the tab changes, so the list is
// already narrowed when it appears.
void WorkspaceView::showOverdueInvoices() {
    state_.invoices().setClientFilter({});
    state_.invoices().setStatusFilter(InvoiceStatus::overdue);
    state_.setSelectedTab(WorkspaceTab::invoices);
}

// Runs for every reported change, ticks included, so each label is set only when its text really
// differs, which spares needless repaints and layout work.
void WorkspaceView::refreshClock() {
    const QString clock = QString::fromStdString(Formatting::clockString(state_.elapsedSeconds()));
    if (capsuleClock_->text() != clock) {
        capsuleClock_->setText(clock);
    }
    // "Started …" names the day once the timer runs past midnight.
    if (state_.isTimerRunning()) {
        const QString started = timerStartedText(state_);
        if (capsuleStarted_->text() != started) {
            capsuleStarted_->setText(started);
            capsuleStarted_->setAccessibleName(started);
        }
    }
}

void WorkspaceView::refresh() {
    // Counts full redraws only; a tick that moves just the clock does not add to it.
    ++contentRedraws_;
    const WorkspaceTab selected = state_.selectedTab();
    // A click has already checked its segment, so this block is for tab changes that come from
    // elsewhere, such as showOverdueInvoices(). Checking it here makes the button group uncheck
    // the previous one.
    if (auto segment = segments_.find(selected);
        segment != segments_.end() && !segment->second->isChecked()) {
        segment->second->setChecked(true);
        // The tabs' selected states changed; a screen reader hears it.
        for (const auto& [tab, button] : segments_) {
            // The flag says which state changed, not its new value; a screen reader then asks
            // TabSegmentAccessible::state() whether the tab is selected.
            QAccessible::State changed;
            changed.selected = true;
            QAccessibleStateChangeEvent event(button, changed);
            QAccessible::updateAccessibility(&event);
        }
    }
    // Skips a page that already shows and a tab without a page, for which the stack stays as it
    // is.
    if (QWidget* shown = page(selected); shown && stack_->currentWidget() != shown) {
        stack_->setCurrentWidget(shown);
    }

    const bool running = state_.isTimerRunning();
    start_->setVisible(!running);
    capsule_->setVisible(running);
    refreshClock();

    const std::optional<std::string>& message = state_.statusBanner();
    banner_->setVisible(message.has_value());
    // The button needs a message, an action of the undo kind and something left to undo; if one is
    // lacking it stays hidden.
    bannerUndo_->setVisible(message && state_.bannerAction() == BannerAction::undo && state_.canUndo());
    bannerWarnings_->setVisible(message && !state_.bannerWarnings().empty());
    // Without a message the old text and look are left alone, since the banner is hidden. The text
    // is stored whole, because fitBannerText() needs it again at every new width.
    if (message) {
        bannerMessage_ = stateText(*message);
        fitBannerText();
        const bool error = state_.isBannerError();
        // The look is 0 for a normal message and 1 for an error, and is redrawn only when that
        // changes. changeEvent() takes a value below zero to mean that there is no look to redraw.
        if (bannerLook_ != static_cast<int>(error)) {
            bannerLook_ = static_cast<int>(error);
            applyBannerLook();
        }
    }
}

// Keeps to one editor: a second click brings the open one to the front.
void WorkspaceView::editTimerStart() {
    if (startEditor_) {
        startEditor_->raise();
        startEditor_->activateWindow();
        return;
    }
    startEditor_ = new TimerStartEditor(state_, window());
    // Qt deletes the editor when it closes, so startEditor_ has to become null by then for the
    // test above to let the next click make a new one. The same holds for warningsDialog_ below.
    startEditor_->setAttribute(Qt::WA_DeleteOnClose);
    startEditor_->setWindowModality(Qt::WindowModal);
    // open() returns at once and does not wait for the dialog, so the clock goes on ticking while
    // the editor is open.
    startEditor_->open();
}

void WorkspaceView::showImportWarnings() {
    if (warningsDialog_) {
        warningsDialog_->raise();
        warningsDialog_->activateWindow();
        return;
    }
    // The reference is used only while the dialog is built. The texts are copied into lines, so an
    // open dialog keeps its list even when the banner's warnings change.
    const std::vector<std::string>& warnings = state_.bannerWarnings();
    auto* dialog = new QDialog(window());
    warningsDialog_ = dialog;
    dialog->setObjectName(QStringLiteral("importWarningsDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    makeDialogWindow(dialog, window());
    dialog->setWindowTitle(tr("Import Warnings"));
    style::useAccentHighlight(dialog);
    auto* column = new QVBoxLayout(dialog);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);
    // One warning has its own text because the source string would otherwise read "1 warnings"
    // where no translation supplies a singular; three give "3 warnings".
    auto* title =
        new QLabel(warnings.size() == 1 ? tr("1 warning") : tr("%n warnings", nullptr, int(warnings.size())));
    title->setFont(style::font(style::TextStyle::headline));
    column->addWidget(title);
    QStringList lines;
    for (const std::string& warning : warnings) {
        lines << QString::fromStdString(warning);
    }
    // Plain text that can be selected and copied, one warning a line.
    auto* list = new QPlainTextEdit;
    list->setObjectName(QStringLiteral("importWarningsText"));
    list->setAccessibleName(tr("Warnings"));
    list->setReadOnly(true);
    list->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    list->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    list->setPlainText(lines.join(QLatin1Char('\n')));
    title->setBuddy(list);
    column->addWidget(list, 1);
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* copy = style::borderedButton(tr("Copy All"), QString(), style::ControlSize::regular);
    copy->setObjectName(QStringLiteral("copyWarnings"));
    // Push buttons in a QDialog are auto-default and act on Enter while they have the focus. With
    // that off, Enter on this button goes to Close, the default.
    copy->setAutoDefault(false);
    auto* close = style::prominentButton(tr("Close"), QString(), style::ControlSize::regular);
    close->setObjectName(QStringLiteral("closeWarnings"));
    close->setDefault(true);
    buttons->addWidget(copy);
    buttons->addStretch(1);
    buttons->addWidget(close);
    column->addLayout(buttons);
    // The lambda holds its own copy of the text, because lines is gone once this method returns.
    // With the dialog as context, the connection ends together with it.
    connect(copy, &QPushButton::clicked, dialog,
            [text = lines.join(QLatin1Char('\n'))] { QGuiApplication::clipboard()->setText(text); });
    connect(close, &QPushButton::clicked, dialog, &QDialog::accept);
    dialog->resize(560, 360);
    // Puts the keyboard in the list, so it can be scrolled and selected from without a Tab press
    // first.
    list->setFocus();
    dialog->open();
}

// Draws whatever bannerLook_ says, so the caller sets that first. The colours are fixed into the
// sheet and the pixmap, and changeEvent() therefore calls this again for a new palette.
void WorkspaceView::applyBannerLook() {
    const bool error = bannerLook_ == 1;
    const QColor tone = error ? style::warning() : style::accent();
    banner_->setStyleSheet(
        QStringLiteral("QFrame#statusBanner { background: %1; }").arg(rgba(style::withAlpha(tone, 0.10))));
    bannerIcon_->setPixmap(style::iconPixmap(error ? QStringLiteral("exclamationmark.triangle.fill")
                                                   : QStringLiteral("checkmark.circle.fill"),
                                             tone, 14, style::sharpRatio()));
    bannerIcon_->setAccessibleName(error ? tr("Error") : tr("Done"));
}

void WorkspaceView::fitBannerText() {
    // At most two lines, cut at the end; the whole message stays in the tooltip and is what
    // a screen reader reads.
    const QString shown = style::elideToLines(bannerMessage_, bannerText_->font(), bannerText_->width(), 2);
    // A message that needs three lines keeps its first line, and the rest is squeezed into the
    // second and ends in "…". Setting the label only on a difference avoids a new layout for each
    // resize that cuts at the same place.
    if (bannerText_->text() != shown) {
        bannerText_->setText(shown);
    }
    // A message shown whole gets no tooltip, as it would only repeat the label.
    bannerText_->setToolTip(shown == bannerMessage_ ? QString() : bannerMessage_);
    bannerText_->setAccessibleName(bannerMessage_);
}

bool WorkspaceView::eventFilter(QObject* watched, QEvent* event) {
    // Fitting inside a resize does not start a loop: the label's width ignores its text and the
    // banner's height is fixed, so the new text leaves the size alone. Before the first message
    // there is nothing to fit.
    if (watched == bannerText_ && event->type() == QEvent::Resize && !bannerMessage_.isEmpty()) {
        fitBannerText();
    }
    return QWidget::eventFilter(watched, event);
}

// refresh() redraws the banner's look only when it turns from normal to error or back, so a
// palette change under a standing message has to be handled here. The other coloured parts
// registered themselves with the style helpers when they were built.
void WorkspaceView::changeEvent(QEvent* event) {
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) &&
        bannerLook_ >= 0) {
        applyBannerLook();
    }
    QWidget::changeEvent(event);
}

} // namespace tallyloom
