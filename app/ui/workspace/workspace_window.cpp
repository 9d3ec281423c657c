/*
 * Assembles the main window around the workspace view: menus, window-wide shortcuts and a loading
 * page that shares a stack with the view. Commands run through the shared app state or leave as
 * signals, so quitting and the timer panel are left to whoever is connected. Two state
 * notifications flow back: a loading change swaps the page and switches the document commands on
 * or off, and a history change renames Undo and Redo. The constructor fills the list of document
 * commands, partly through its helpers, before it applies the loading state for the first time.
 */
#include "ui/workspace/workspace_window.h"

#include "state/workspace_tab.h"
#include "ui/desktop/qt_platform.h"
#include "ui/desktop/state_texts.h"
#include "ui/sheets/restore_dialog.h"
#include "ui/time_log/time_log_tab.h"
#include "ui/widgets/field_undo_yield.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"
#include "ui/workspace/tab_pages.h"
#include "ui/workspace/workspace_view.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace tallyloom {

// The menu and shortcut handlers keep references to state and platform, so both must outlive the
// window. The view is created without a parent and gets its owner when it is added to the stack.
WorkspaceWindow::WorkspaceWindow(TallyloomAppState& state, QtPlatform& platform, QWidget* parent)
    : QMainWindow(parent)
    , view_(new WorkspaceView(state, platform))
    , pages_(new QStackedWidget)
    , loadingPage_(new QWidget) {
    setObjectName(QStringLiteral("workspace"));
    setWindowTitle(QStringLiteral("Tallyloom"));
    setWindowIcon(style::icon(QStringLiteral("clock.badge.checkmark"), style::accent()));
    loadingPage_->setObjectName(QStringLiteral("loadingPage"));
    auto* loadingColumn = new QVBoxLayout(loadingPage_);
    loadingColumn->addStretch(1);
    auto* loadingText = new QLabel(tr("Loading your time log…"));
    loadingText->setObjectName(QStringLiteral("loadingNotice"));
    loadingText->setAlignment(Qt::AlignCenter);
    loadingText->setFont(style::font(style::TextStyle::title3));
    loadingColumn->addWidget(loadingText);
    // Busy rather than a percentage: the decoder does not tell how far it is.
    auto* busy = new QProgressBar;
    busy->setRange(0, 0);
    busy->setTextVisible(false);
    busy->setFixedWidth(220);
    // The bar shows no text of its own, so a screen reader gets the notice's wording as its name.
    busy->setAccessibleName(loadingText->text());
    loadingColumn->addWidget(busy, 0, Qt::AlignHCenter);
    loadingColumn->addStretch(1);
    pages_->addWidget(loadingPage_);
    pages_->addWidget(view_);
    setCentralWidget(pages_);
    style::useAccentHighlight(this);
    style::useAccentHighlightInPopups();
    style::useFocusRingStyle();
    // The content's minimum; the menu bar comes on top of it.
    pages_->setMinimumSize(880, 580);
    resize(980, 640);

    menuBar()->setAccessibleName(tr("Menu bar"));
    QMenu* file = menuBar()->addMenu(tr("&File"));
    import_ = file->addAction(tr("Import Harvest CSV…"));
    import_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_I));
    export_ = file->addAction(tr("Export CSV Backup…"));
    export_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_E));
    QAction* exportXML = file->addAction(tr("Export E-Invoice XML…"));
    exportXML->setObjectName(QStringLiteral("exportEInvoiceXMLAction"));
    connect(exportXML, &QAction::triggered, this, [&state] { state.exportEInvoiceXML(); });
    QAction* restore = file->addAction(tr("Restore from Backup…"));
    restore->setObjectName(QStringLiteral("restoreFromBackupAction"));
    connect(restore, &QAction::triggered, this,
            [this, &state, &platform] { openRestoreDialog(state, platform, this); });
    file->addSeparator();
    close_ = file->addAction(tr("Close Window"));
    close_->setObjectName(QStringLiteral("closeWindowAction"));
    close_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_W));
    connect(close_, &QAction::triggered, this, &QWidget::close);
    quit_ = file->addAction(tr("Quit"));
    quit_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
    quit_->setMenuRole(QAction::QuitRole);

    // These helpers must run before the document commands are gathered below: addEditMenu creates
    // addEntry_, which is null until then, and followLoading dereferences every action in the
    // list.
    addEditMenu(state);
    addViewMenu();
    addKeyboardCommands(state);

    connect(import_, &QAction::triggered, this, [&state] { state.importHarvestCSV(); });
    connect(export_, &QAction::triggered, this, [&state] { state.exportCSVBackup(); });
    connect(quit_, &QAction::triggered, this, &WorkspaceWindow::quitRequested);

    // Close, Quit and the timer panel are left out and so stay usable during loading. Undo and
    // Redo are left out too, because their enabled state follows the history instead.
    needDocument_.insert(needDocument_.end(), {import_, export_, exportXML, restore, addEntry_});
    connect(new StateSignals(state, Change::loaded, this), &StateSignals::changed, this,
            [this, &state] { followLoading(state); });
    // The signal reports only later changes, so the current loading state is applied once by hand.
    // Without this call, a window opened during loading would have its document commands enabled.
    followLoading(state);
}

// Disabling an action also turns off its shortcut, so this blocks Ctrl+N or Ctrl+1 during loading
// as well as the menu items.
void WorkspaceWindow::followLoading(const TallyloomAppState& state) {
    const bool loading = state.isLoading();
    for (QAction* action : needDocument_) {
        action->setEnabled(!loading);
    }
    pages_->setCurrentWidget(loading ? loadingPage_ : static_cast<QWidget*>(view_));
}

void WorkspaceWindow::addEditMenu(TallyloomAppState& state) {
    QMenu* edit = menuBar()->addMenu(tr("&Edit"));
    undo_ = edit->addAction(tr("Undo"));
    undo_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    redo_ = edit->addAction(tr("Redo"));
    redo_->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z));
    // Asks the state again at the moment of the trigger, since the action's enabled flag only
    // dates from the last history change.
    connect(undo_, &QAction::triggered, this, [&state] {
        if (state.canUndo()) {
            state.undo();
        }
    });
    connect(redo_, &QAction::triggered, this, [&state] {
        if (state.canRedo()) {
            state.redo();
        }
    });
    // Named after the change they would revert or repeat, from the state's history.
    const auto name = [&state, this] {
        // An empty action name gives the bare text. A name that reads "Delete Entry" after
        // stateText fills %1 and gives "Undo Delete Entry".
        const auto label = [](const QString& bare, const QString& named, const std::string& action) {
            return style::literal(action.empty() ? bare : named.arg(stateText(action)));
        };
        //: %1 is the name of the change, such as "Delete Entry".
        undo_->setText(
            label(tr("Undo"), tr("Undo %1"), state.canUndo() ? state.undoActionName() : std::string()));
        undo_->setEnabled(state.canUndo());
        //: %1 is the name of the change, such as "Delete Entry".
        redo_->setText(
            label(tr("Redo"), tr("Redo %1"), state.canRedo() ? state.redoActionName() : std::string()));
        redo_->setEnabled(state.canRedo());
    };
    connect(new StateSignals(state, Change::history, this), &StateSignals::changed, this, name);
    // Sets the first texts and enabled states, which would otherwise wait for the first history
    // change.
    name();
    new FieldUndoYield(this);

    edit->addSeparator();
    addEntry_ = edit->addAction(tr("Add Entry…"));
    addEntry_->setObjectName(QStringLiteral("addEntryAction"));
    addEntry_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_N));
    connect(addEntry_, &QAction::triggered, this, [this, &state] {
        // The sheet adds to the Time Log, so the new row is seen where it lands.
        state.setSelectedTab(WorkspaceTab::log);
        if (auto* log = qobject_cast<TimeLogTab*>(view_->page(WorkspaceTab::log))) {
            log->openAddEntrySheet();
        }
    });
}

void WorkspaceWindow::addViewMenu() {
    QMenu* viewMenu = menuBar()->addMenu(tr("&View"));
    timerPanel_ = viewMenu->addAction(tr("Timer Panel"));
    timerPanel_->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    connect(timerPanel_, &QAction::triggered, this, &WorkspaceWindow::timerPanelRequested);
}

void WorkspaceWindow::addKeyboardCommands(TallyloomAppState& state) {
    // The step handlers below keep a reference to this list and run long after this function has
    // returned, so the list has to outlive the window.
    const auto& tabs = allWorkspaceTabs();
    for (std::size_t i = 0; i < tabs.size(); ++i) {
        auto* show = new QAction(tabTitle(tabs[i]), this);
        // Index 0 gives Ctrl+1, index 1 gives Ctrl+2, and so on. This works for nine tabs at most,
        // as the key code after Key_9 is no longer a digit.
        show->setShortcut(QKeySequence(Qt::CTRL | static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i))));
        connect(show, &QAction::triggered, this, [&state, tab = tabs[i]] { state.setSelectedTab(tab); });
        // These actions sit in no menu; adding them to the window is what makes their shortcuts
        // work.
        addAction(show);
        needDocument_.push_back(show);
    }
    // Next and previous tab, round the ends as browsers do.
    const auto step = [&state, &tabs](int by) {
        // Adding count keeps the sum from going negative, as % in C++ keeps the sign. With three
        // tabs, stepping back from index 0 gives (0 - 1 + 3) % 3 = 2, and stepping on from index 2
        // gives (2 + 1 + 3) % 3 = 0. A selected tab that is not in the list counts as index 0.
        const auto at = std::find(tabs.begin(), tabs.end(), state.selectedTab());
        const int count = static_cast<int>(tabs.size());
        const int index = at == tabs.end() ? 0 : static_cast<int>(at - tabs.begin());
        state.setSelectedTab(tabs[static_cast<std::size_t>((index + by + count) % count)]);
    };
    auto* next = new QAction(tr("Next Tab"), this);
    next->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageDown));
    connect(next, &QAction::triggered, this, [step] { step(1); });
    auto* previous = new QAction(tr("Previous Tab"), this);
    previous->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_PageUp));
    connect(previous, &QAction::triggered, this, [step] { step(-1); });
    addAction(next);
    addAction(previous);
    needDocument_.insert(needDocument_.end(), {next, previous});

    // Found by object name, so renaming the field in the Time Log page would silently drop the
    // Find command and the Escape handling.
    search_ = view_->page(WorkspaceTab::log)->findChild<QLineEdit*>(QStringLiteral("search"));
    if (!search_) {
        return;
    }
    search_->installEventFilter(this);
    // Its placeholder is its only label; a screen reader announces the field by it.
    if (search_->accessibleName().isEmpty()) {
        search_->setAccessibleName(search_->placeholderText());
    }
    // Without one of its own, the placeholder would be read again as the description.
    search_->setAccessibleDescription(tr("Shows the entries whose text contains what you type (Ctrl+F)"));
    auto* find = new QAction(tr("Find"), this);
    find->setShortcut(QKeySequence::Find);
    connect(find, &QAction::triggered, this, [this, &state] {
        // The tab is switched first so that the field is on the visible page when it takes the
        // focus. Selecting its text lets the next typing replace the old search.
        state.setSelectedTab(WorkspaceTab::log);
        search_->setFocus(Qt::ShortcutFocusReason);
        search_->selectAll();
    });
    addAction(find);
    needDocument_.push_back(find);
}

// Sees the events of the search field, on which addKeyboardCommands installed it. Returning true
// keeps the handled Escape from the field; everything else goes on to the base class.
bool WorkspaceWindow::eventFilter(QObject* watched, QEvent* event) {
    // Escape in a search that holds text clears it; in an empty one it does nothing.
    if (watched == search_ && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape && !search_->text().isEmpty()) {
        search_->clear();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// Sets only a flag, which closeEvent reads; nothing here resets it.
void WorkspaceWindow::becomeMainWindow() {
    quitOnClose_ = true;
}

void WorkspaceWindow::bringForward() {
    // A plain show() would leave a minimized window minimized.
    if (isMinimized()) {
        showNormal();
    } else {
        show();
    }
    raise();
    activateWindow();
}

// Both the close command and the window frame's close button end up here. Without the flag,
// closing sends no quit request, and bringForward can show the window again.
void WorkspaceWindow::closeEvent(QCloseEvent* event) {
    event->accept();
    if (quitOnClose_) {
        emit quitRequested();
    }
}

} // namespace tallyloom
