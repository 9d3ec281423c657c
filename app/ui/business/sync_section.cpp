/*
 * Shows how the time log is synced through a folder and lets the user choose the folder, stop
 * syncing and rename this computer. Each action calls the state's sync object, which answers with
 * a problem text or nothing; showProblem() keeps that answer and redraws. refresh() rebuilds the
 * texts from a fresh status, after an action as well as on each sync change signalled by the
 * state. The section itself remembers only the last action's failure.
 */
#include "ui/business/sync_section.h"

#include "state/tallyloom_app_state.h"
#include "ui/widgets/state_signals.h"
#include "ui/widgets/style.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace tallyloom {
namespace {

using style::TextStyle;

QLabel* caption(QWidget* parent, const char* name) {
    auto* label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(style::font(TextStyle::caption));
    label->setWordWrap(true);
    style::setTextColor(label, style::secondaryText());
    return label;
}

// An unstamped value gets its own wording instead of a date. Otherwise `wall` is read as
// milliseconds since the start of 1970 in UTC and shown in local time: 86400000 is midnight UTC on
// 2 January 1970.
QString lastChangeText(const sync::Stamp& stamp) {
    if (!stamp.isStamped()) {
        return SyncSection::tr("no changes yet");
    }
    const QDateTime when = QDateTime::fromMSecsSinceEpoch(stamp.wall).toLocalTime();
    return SyncSection::tr("last change %1").arg(QLocale().toString(when, QLocale::ShortFormat));
}

} // namespace

SyncSection::SyncSection(TallyloomAppState& state, QWidget* parent)
    : QWidget(parent)
    , state_(state) {
    setObjectName(QStringLiteral("syncSection"));
    // chooseFolder() asks through this callable rather than opening the dialog itself. Whatever is
    // stored here must return an empty string for a cancelled choice, as getExistingDirectory()
    // does.
    chooseFolder_ = [this] {
        return QFileDialog::getExistingDirectory(this, tr("Sync Through a Folder"), QDir::homePath());
    };
    auto* stack = new QVBoxLayout(this);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(10);

    auto* title = new QLabel(tr("Sync"), this);
    title->setFont(style::font(TextStyle::headline));
    stack->addWidget(title);

    folder_ = new QLabel(this);
    folder_->setObjectName(QStringLiteral("syncFolder"));
    folder_->setWordWrap(true);
    folder_->setTextInteractionFlags(Qt::TextSelectableByMouse);
    stack->addWidget(folder_);

    auto* buttons = new QHBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    // Created without a text: refresh() sets it, because the wording depends on whether a folder
    // is in use.
    choose_ = new QPushButton(this);
    choose_->setObjectName(QStringLiteral("syncChooseFolder"));
    connect(choose_, &QPushButton::clicked, this, &SyncSection::chooseFolder);
    stop_ = new QPushButton(tr("Stop Syncing"), this);
    stop_->setObjectName(QStringLiteral("syncStop"));
    connect(stop_, &QPushButton::clicked, this, &SyncSection::stopSyncing);
    buttons->addWidget(choose_);
    buttons->addWidget(stop_);
    buttons->addStretch(1);
    stack->addLayout(buttons);

    auto* nameRow = new QHBoxLayout;
    nameRow->setContentsMargins(0, 0, 0, 0);
    auto* nameLabel = new QLabel(tr("This computer’s name:"), this);
    name_ = new QLineEdit(this);
    name_->setObjectName(QStringLiteral("syncComputerName"));
    name_->setAccessibleName(tr("This computer’s name"));
    name_->setMaxLength(1000);
    nameLabel->setBuddy(name_);
    // Fires on Return and again when the focus leaves, so commitName() has to cope with a name
    // that is already saved.
    connect(name_, &QLineEdit::editingFinished, this, &SyncSection::commitName);
    nameRow->addWidget(nameLabel);
    nameRow->addWidget(name_, 1);
    stack->addLayout(nameRow);

    others_ = new QLabel(this);
    others_->setObjectName(QStringLiteral("syncOtherComputers"));
    others_->setWordWrap(true);
    stack->addWidget(others_);

    problem_ = caption(this, "syncProblem");
    // Must follow caption(), which has already given the label the secondary colour.
    style::setTextColor(problem_, style::destructive());
    stack->addWidget(problem_);

    auto* note = caption(this, "syncNote");
    note->setText(
        tr("Choose a folder of its own that Syncthing, Nextcloud, Dropbox or a network share replicates "
           "between your computers; each computer writes only its own files there, so nothing is lost "
           "when two change the time log while apart. Syncing the data folder itself is not the "
           "supported way: the app then merges what it finds, but edits made on two computers at once "
           "can be lost."));
    stack->addWidget(note);

    connect(new StateSignals(state_, Change::sync, this), &StateSignals::changed, this,
            &SyncSection::refresh);
    // Fills in the texts and hides what does not apply; the widgets it touches must exist by now.
    refresh();
}

void SyncSection::refresh() {
    // One snapshot serves the whole redraw, so folder, names and problems describe the same
    // moment.
    const SyncStatus status = state_.sync().status();
    const bool on = status.folder.has_value();
    folder_->setText(on ? tr("Syncing through %1").arg(QString::fromStdString(status.folder->string()))
                        : tr("This time log stays on this computer."));
    choose_->setText(on ? tr("Choose Another Folder…") : tr("Sync this time log through a folder…"));
    stop_->setVisible(on);
    // A name being typed is left alone, even when a sync change arrives meanwhile.
    if (!name_->hasFocus()) {
        name_->setText(QString::fromStdString(status.self.name));
    }
    QStringList lines;
    for (const sync::ComputerSeen& other : status.others) {
        // A computer without a name is listed under its id, so its line still tells it apart.
        const QString name = other.name.empty() ? QString::fromStdString(other.id.toString())
                                                : QString::fromStdString(other.name);
        lines << tr("%1: %2").arg(name, lastChangeText(other.lastChange));
    }
    // Shown only while syncing; without a folder the list is hidden below anyway.
    if (on && lines.isEmpty()) {
        lines << tr("No other computer has written to the folder yet.");
    }
    others_->setText(lines.join(QLatin1Char('\n')));
    others_->setVisible(on);
    // The last action's failure comes first, then the current sync problem, then one line for each
    // skipped item. With one failure, one problem and two skipped items the label has four lines.
    QStringList problems;
    if (!lastError_.isEmpty()) {
        problems << lastError_;
    }
    if (status.problem) {
        problems << tr("Not syncing now: %1").arg(QString::fromStdString(*status.problem));
    }
    for (const std::string& skipped : status.skipped) {
        problems << tr("Skipped %1").arg(QString::fromStdString(skipped));
    }
    problem_->setText(problems.join(QLatin1Char('\n')));
    problem_->setVisible(!problems.isEmpty());
}

// Passing no problem clears the previous failure. The message adds its own full stop, so "disk
// full" becomes "Could not sync: disk full."
void SyncSection::showProblem(const std::optional<std::string>& problem) {
    // Told until the next thing done here.
    lastError_ = problem ? tr("Could not sync: %1.").arg(QString::fromStdString(*problem)) : QString();
    // Called directly because lastError_ belongs to this section, and no state change would
    // announce it.
    refresh();
}

void SyncSection::chooseFolder() {
    const QString chosen = chooseFolder_();
    // A cancelled dialog changes nothing, and an earlier failure stays on show.
    if (chosen.isEmpty()) {
        return;
    }
    // The same call serves a first folder and a switch to another one.
    showProblem(state_.sync().enable(chosen.toStdString()));
}

void SyncSection::stopSyncing() {
    showProblem(state_.sync().disable());
}

void SyncSection::commitName() {
    const std::string name = name_->text().trimmed().toStdString();
    // Stops the second editingFinished after Return, and a visit to the field without an edit,
    // from renaming again or clearing an earlier failure.
    if (name == state_.sync().status().self.name) {
        return;
    }
    const std::optional<std::string> problem = state_.sync().rename(name);
    // After Return the field still has focus and refresh() would skip it, so the refused name is
    // replaced by the current one here.
    if (problem) {
        name_->setText(QString::fromStdString(state_.sync().status().self.name));
    }
    showProblem(problem);
}

} // namespace tallyloom
