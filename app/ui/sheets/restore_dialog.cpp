/*
 * Lists the store's backup copies and replaces the current data with a chosen copy or a picked
 * file. reload() reads the candidates on a pool thread and hands them to showCandidates() on the
 * main thread, which fills candidates_, times_ and the rows; a row's stored index ties the three
 * together. restoreChosen() and restoreFromFile() each load a document and pass it to restore(),
 * which asks for confirmation, changes the state and closes the dialog. A document that cannot be
 * loaded leaves the dialog open with an error.
 */
#include "ui/sheets/restore_dialog.h"

#include "ui/widgets/focus_frame.h"
#include "ui/widgets/qt_text.h"
#include "ui/widgets/style.h"
#include "ui/widgets/ui_formats.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDateTime>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QThreadPool>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <chrono>
#include <optional>
#include <utility>

namespace tallyloom {

namespace {

// Item data under this role, in the date column, holds the row's index into candidates_; rowFor()
// writes it and chosen() reads it.
constexpr int kIndexRole = Qt::UserRole;
constexpr int kColumnGap = 18;
const QString kNone = QStringLiteral("—");

// The confirmation used unless setConfirmation() replaces it. It blocks in exec() while events
// keep running. Escape or closing the box counts as Cancel, so only a click on Restore, or Return
// on it as the default, gives true.
bool askToReplace(QWidget* parent, const QString& question) {
    QMessageBox ask(QMessageBox::Question,
                    QCoreApplication::translate("tallyloom::RestoreDialog", "Restore from Backup"), question,
                    QMessageBox::NoButton, parent);
    QPushButton* restore = ask.addButton(QCoreApplication::translate("tallyloom::RestoreDialog", "Restore"),
                                         QMessageBox::AcceptRole);
    ask.addButton(QMessageBox::Cancel);
    // The restore can be undone, so going ahead is the expected answer.
    ask.setDefaultButton(restore);
    ask.exec();
    return ask.clickedButton() == restore;
}

// Builds a row that belongs to nobody yet; the list takes ownership when showCandidates() adds it.
// `index` must be the candidate's position in candidates_, and `time` is passed in because whether
// it needs seconds depends on the other rows.
QTreeWidgetItem* rowFor(const RestoreCandidate& candidate, int index, const QString& time) {
    auto* item = new QTreeWidgetItem;
    item->setText(RestoreDialog::dateColumn, time);
    item->setText(RestoreDialog::kindColumn, backupKindText(candidate.kind));
    item->setText(RestoreDialog::sizeColumn, backupSizeText(candidate.size));
    item->setTextAlignment(RestoreDialog::entriesColumn, Qt::AlignCenter);
    item->setTextAlignment(RestoreDialog::sizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    item->setData(RestoreDialog::dateColumn, kIndexRole, index);
    const QString name = qs(candidate.path.filename().string());
    if (candidate.readable) {
        item->setText(RestoreDialog::entriesColumn,
                      QLocale().toString(static_cast<qulonglong>(candidate.entryCount)));
        item->setText(RestoreDialog::latestColumn,
                      candidate.latestEntryDate ? qs(*candidate.latestEntryDate) : kNone);
        item->setToolTip(RestoreDialog::dateColumn, name);
    } else {
        item->setText(RestoreDialog::entriesColumn,
                      QCoreApplication::translate("tallyloom::RestoreDialog", "Unreadable"));
        item->setText(RestoreDialog::latestColumn, kNone);
        // Listed so that nothing seems to be missing, but there is no document in it to bring back.
        item->setFlags(Qt::NoItemFlags);
        // Covers the whole row, whichever cell the pointer is on. The loop relies on sizeColumn
        // being the last value of Column, so a column added after it would get no tooltip.
        for (int column = 0; column <= RestoreDialog::sizeColumn; ++column) {
            item->setToolTip(
                column, name + QCoreApplication::translate("tallyloom::RestoreDialog",
                                                           " cannot be read, so it cannot be restored."));
        }
    }
    return item;
}

// The kind inside a sentence: only its first letter lowered, as some languages keep capitals
// further in ("vor dem Import").
QString lowerFirst(QString text) {
    if (!text.isEmpty()) {
        text[0] = text[0].toLower();
    }
    return text;
}

// The singular has its own string because "%Ln entries" without a loaded translation would read "1
// entries".
QString entriesText(std::size_t count) {
    return count == 1
               ? QCoreApplication::translate("tallyloom::RestoreDialog", "1 entry")
               : QCoreApplication::translate("tallyloom::RestoreDialog", "%Ln entries", nullptr, int(count));
}

} // namespace

// The free functions here name the dialog's translation context by hand, so their strings sit with
// those from its tr() calls. The switch has no default, which lets compilers warn about a kind
// without a case; the empty string at the end is for values outside the enum.
QString backupKindText(BackupKind kind) {
    switch (kind) {
    case BackupKind::daily:
        return QCoreApplication::translate("tallyloom::RestoreDialog", "Daily");
    case BackupKind::beforeImport:
        return QCoreApplication::translate("tallyloom::RestoreDialog", "Before import");
    case BackupKind::beforeRestore:
        return QCoreApplication::translate("tallyloom::RestoreDialog", "Before restore");
    case BackupKind::previousSave:
        return QCoreApplication::translate("tallyloom::RestoreDialog", "Previous save");
    case BackupKind::setAside:
        return QCoreApplication::translate("tallyloom::RestoreDialog", "Set aside");
    case BackupKind::beforeSync:
        return QCoreApplication::translate("tallyloom::RestoreDialog", "Before sync");
    }
    return QString();
}

QString backupTimeText(Instant at, bool withSeconds) {
    const auto milliseconds =
        std::chrono::duration_cast<std::chrono::milliseconds>(at.time_since_epoch()).count();
    const QDateTime local = QDateTime::fromMSecsSinceEpoch(milliseconds);
    return uiDate(str(local.toString(QStringLiteral("yyyy-MM-dd")))) +
           local.toString(withSeconds ? QStringLiteral(" HH:mm:ss") : QStringLiteral(" HH:mm"));
}

QString backupSizeText(std::uintmax_t bytes) {
    if (bytes < 1000) {
        return bytes == 1
                   ? QCoreApplication::translate("tallyloom::RestoreDialog", "1 byte")
                   : QCoreApplication::translate("tallyloom::RestoreDialog", "%n bytes", nullptr, int(bytes));
    }
    return QLocale().formattedDataSize(static_cast<qint64>(bytes), 1, QLocale::DataSizeSIFormat);
}

RestoreDialog::RestoreDialog(TallyloomAppState& state, Platform& platform, QWidget* parent)
    : QDialog(parent)
    , state_(state)
    , platform_(platform)
    , confirm_(askToReplace) {
    setObjectName(QStringLiteral("restoreDialog"));
    setWindowTitle(tr("Restore from Backup"));
    setWindowModality(Qt::WindowModal);
    style::useAccentHighlight(this);
    resize(640, 400);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(18, 18, 18, 18);
    column->setSpacing(10);

    // Labels, list and buttons are created without a parent; adding them to the layout installed
    // on this dialog makes the dialog their owner.
    auto* title = new QLabel(tr("Restore from Backup"));
    title->setFont(style::font(style::TextStyle::headline));
    column->addWidget(title);
    auto* explanation = new QLabel(
        tr("Choose a copy of your data to bring back. The current data is kept as a backup first."));
    explanation->setWordWrap(true);
    explanation->setFont(style::font(style::TextStyle::subheadline));
    style::setTextColor(explanation, style::Ink::secondary);
    column->addWidget(explanation);

    list_ = new QTreeWidget;
    list_->setObjectName(QStringLiteral("backupList"));
    list_->setAccessibleName(tr("Backups"));
    list_->setRootIsDecorated(false);
    list_->setUniformRowHeights(true);
    list_->setAllColumnsShowFocus(true);
    list_->setSelectionMode(QAbstractItemView::SingleSelection);
    list_->setHeaderLabels({tr("Date"), tr("Kind"), tr("Entries"), tr("Latest Entry"), tr("Size")});
    list_->headerItem()->setTextAlignment(entriesColumn, Qt::AlignCenter);
    list_->headerItem()->setTextAlignment(sizeColumn, Qt::AlignRight | Qt::AlignVCenter);
    list_->setAlternatingRowColors(true);
    showFocusFrame(list_);
    // A tree's header stretches its last column by default. That is turned off so that the kind
    // column alone takes the spare width and the sizes stay next to their neighbours.
    list_->header()->setStretchLastSection(false);
    list_->header()->setSectionsMovable(false);
    list_->header()->setSectionResizeMode(kindColumn, QHeaderView::Stretch);
    column->addWidget(list_, 1);

    // Serves two states: the notice that reading is under way, and the text for an empty list.
    // showCandidates() hides it when there are rows.
    emptyText_ = new QLabel;
    emptyText_->setObjectName(QStringLiteral("noBackups"));
    style::setTextColor(emptyText_, style::Ink::secondary);
    column->addWidget(emptyText_);

    error_ = new QLabel;
    error_->setObjectName(QStringLiteral("restoreError"));
    error_->setWordWrap(true);
    style::setTextColor(error_, style::Ink::warning);
    error_->hide();
    column->addWidget(error_);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(8);
    auto* fromFile = style::borderedButton(tr("Restore from File…"), QString(), style::ControlSize::regular);
    fromFile->setObjectName(QStringLiteral("restoreFromFile"));
    // As an auto-default button this would become the default when focused, and Return would open
    // the file panel instead of restoring. Cancel is treated the same way.
    fromFile->setAutoDefault(false);
    auto* cancel = style::borderedButton(tr("Cancel"), QString(), style::ControlSize::regular);
    cancel->setObjectName(QStringLiteral("cancel"));
    cancel->setAutoDefault(false);
    restoreButton_ = style::prominentButton(tr("Restore"), QString(), style::ControlSize::regular);
    restoreButton_->setObjectName(QStringLiteral("restore"));
    restoreButton_->setDefault(true);
    buttons->addWidget(fromFile);
    buttons->addStretch(1);
    buttons->addWidget(cancel);
    buttons->addWidget(restoreButton_);
    column->addLayout(buttons);

    connect(list_, &QTreeWidget::itemSelectionChanged, this, &RestoreDialog::updateRestoreButton);
    // Return reaches the default button; a double-click on an unreadable row never arrives,
    // since such rows are disabled.
    connect(list_, &QTreeWidget::itemDoubleClicked, this, [this] { restoreChosen(); });
    connect(fromFile, &QPushButton::clicked, this, &RestoreDialog::restoreFromFile);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(restoreButton_, &QPushButton::clicked, this, &RestoreDialog::restoreChosen);

    // Comes last because reload() uses the list, the empty text and the restore button at once.
    reload();
    list_->setFocus();
}

void RestoreDialog::reload() {
    reading_ = true;
    // Each reading gets its own number, starting at 1. If reload() runs again while reading 4 is
    // under way, the counter moves to 5 and the result of 4 no longer matches when it arrives.
    const std::uint64_t generation = ++readingGeneration_;
    // Emptied before the rows, so a selection change caused by clearing the list finds no valid
    // index in chosen().
    candidates_.clear();
    list_->clear();
    emptyText_->setText(tr("Reading the backups…"));
    emptyText_->show();
    updateRestoreButton();

    // The worker reads through its own copy of the store (the file calls keep no state); the
    // answer comes back through the application object, which outlives the dialog, and is
    // dropped when the dialog is gone or has asked again meanwhile.
    QThreadPool::globalInstance()->start(
        [store = state_.store(), dialog = QPointer<RestoreDialog>(this), generation]() mutable {
            // Runs on the pool thread and must not touch the dialog or its widgets. The QPointer
            // is only moved along here; it is tested on the main thread, where the dialog lives,
            // so the dialog cannot vanish between the test and the call.
            std::vector<RestoreCandidate> candidates = store.restoreCandidates();
            QMetaObject::invokeMethod(
                qApp,
                [dialog = std::move(dialog), generation, candidates = std::move(candidates)]() mutable {
                    if (dialog && dialog->readingGeneration_ == generation) {
                        dialog->showCandidates(std::move(candidates));
                    }
                },
                Qt::QueuedConnection);
        });
}

void RestoreDialog::showCandidates(std::vector<RestoreCandidate> candidates) {
    reading_ = false;
    candidates_ = std::move(candidates);
    // Copies made within one minute (an import right after the day's first save) differ only
    // in their seconds, so those rows show them.
    QHash<QString, int> perMinute;
    // Counts the copies per minute text first, since a row can only know whether it shares its
    // minute once all are counted. With copies at 09:05:12, 09:05:40 and 09:06:03, the key for
    // 09:05 reaches 2 and its rows show seconds, while the third stays "09:06".
    for (const RestoreCandidate& candidate : candidates_) {
        ++perMinute[backupTimeText(candidate.modifiedAt)];
    }
    times_.clear();
    QList<QTreeWidgetItem*> rows;
    for (std::size_t i = 0; i < candidates_.size(); ++i) {
        const Instant at = candidates_[i].modifiedAt;
        // times_ must stay parallel to candidates_: restoreChosen() looks up the label by the
        // candidate's index.
        times_.append(backupTimeText(at, perMinute.value(backupTimeText(at)) > 1));
        rows.append(rowFor(candidates_[i], static_cast<int>(i), times_.back()));
    }
    list_->addTopLevelItems(rows);
    // Fitted to the contents with room between the columns; the kind takes what is left.
    for (const int fitted : {dateColumn, entriesColumn, latestColumn, sizeColumn}) {
        // Has to follow adding the rows, because the width is measured from the contents present
        // at that moment.
        list_->resizeColumnToContents(fitted);
        list_->setColumnWidth(fitted, list_->columnWidth(fitted) + kColumnGap);
    }
    emptyText_->setText(tr("No backups yet. They are made as you work."));
    emptyText_->setVisible(candidates_.empty());
    // Start on the newest readable copy, which is what people usually come for.
    for (QTreeWidgetItem* row : rows) {
        // Unreadable rows have no flags and are skipped. If no row is selectable, nothing gets
        // selected and Restore stays disabled.
        if (row->flags() & Qt::ItemIsSelectable) {
            list_->setCurrentItem(row);
            break;
        }
    }
    updateRestoreButton();
    emit candidatesShown();
}

// Gives the candidate of the selected row, or null when nothing is selected, the index is out of
// range or the copy is unreadable. The pointer goes into candidates_, so it is valid only until
// the next reload() or showCandidates().
const RestoreCandidate* RestoreDialog::chosen() const {
    const QList<QTreeWidgetItem*> selected = list_->selectedItems();
    if (selected.isEmpty()) {
        return nullptr;
    }
    const int index = selected.front()->data(dateColumn, kIndexRole).toInt();
    if (index < 0 || static_cast<std::size_t>(index) >= candidates_.size() ||
        !candidates_[static_cast<std::size_t>(index)].readable) {
        return nullptr;
    }
    return &candidates_[static_cast<std::size_t>(index)];
}

void RestoreDialog::updateRestoreButton() {
    restoreButton_->setEnabled(chosen() != nullptr);
}

void RestoreDialog::restoreChosen() {
    const RestoreCandidate* candidate = chosen();
    // A double-click comes here without passing the button, so its disabled state is no protection
    // and the check is needed again.
    if (!candidate) {
        return;
    }
    // Path, label and details are taken before anything else happens, because reload() below
    // clears candidates_ and leaves `candidate` dangling.
    const std::filesystem::path path = candidate->path;
    // The distance from the start of the vector is the candidate's index, which is also its place
    // in times_.
    const QString label = times_.value(static_cast<int>(candidate - candidates_.data()));
    const QString details =
        tr("%1, %2").arg(lowerFirst(backupKindText(candidate->kind)), entriesText(candidate->entryCount));
    // The list holds only a summary of each copy, so the full document is read now, from the file
    // as it is at this moment.
    std::optional<AppDatabase> document = state_.store().loadFile(path);
    if (!document) {
        // Replaced or damaged since the list was read.
        reload();
        // reload() returns at once and does not touch the error label, so the message stays
        // visible while the list is read again.
        showError(tr("The backup of %1 can no longer be read. Choose another one.").arg(label));
        return;
    }
    restore(*document, label, details);
}

void RestoreDialog::restoreFromFile() {
    const std::optional<std::filesystem::path> path =
        platform_.chooseFileToOpen(FilePanelRequest{"Restore from File", {"json"}, ""});
    // No path means no file was chosen, which ends the action without an error.
    if (!path) {
        return;
    }
    const QString name = qs(path->filename().string());
    std::optional<AppDatabase> document = state_.store().loadFile(*path);
    if (!document) {
        showError(tr("“%1” could not be restored: it is not a readable Tallyloom data file.").arg(name));
        return;
    }
    // The file's local modification time stands in for a backup time. If it cannot be read, the
    // file name becomes the label.
    const QDateTime modified = QFileInfo(qs(path->string())).lastModified();
    const QString label = modified.isValid() ? uiDate(str(modified.toString(QStringLiteral("yyyy-MM-dd")))) +
                                                   modified.toString(QStringLiteral(" HH:mm"))
                                             : name;
    restore(*document, label, tr("a file, %1").arg(entriesText(document->entries.size())));
}

// The common last step of both ways to restore. False means the user declined: the data is
// unchanged and the dialog stays open for another choice. The caller owns `document` and must keep
// it alive throughout, including while the question is open.
bool RestoreDialog::restore(const AppDatabase& document, const QString& label, const QString& details) {
    error_->hide();
    // Both values go into one arg() call, which fills them in a single pass. With chained calls, a
    // file name containing "%2" would be taken for the second placeholder.
    QString question =
        tr("Replace the current data with the backup of %1 (%2)? You can undo this.").arg(label, details);
    const QString kept = keptInvoicesText(state_.invoiceMarksKeptByRestoring(document));
    if (!kept.isEmpty()) {
        question += QStringLiteral("\n\n") + kept;
    }
    if (!confirm_(this, question)) {
        return false;
    }
    state_.restoreDatabase(document, str(label));
    accept();
    return true;
}

QString RestoreDialog::keptInvoicesText(const std::vector<KeptInvoiceMarks>& kept) {
    if (kept.empty()) {
        return {};
    }
    // A single entry in total needs the singular verb, "stays". All other cases end in "stay",
    // even when each invoice has just one entry.
    if (kept.size() == 1 && kept.front().entryCount == 1) {
        return tr("1 entry on %1 stays invoiced.").arg(qs(kept.front().invoiceNumber));
    }
    QStringList parts;
    for (const KeptInvoiceMarks& invoice : kept) {
        parts << (invoice.entryCount == 1
                      ? tr("1 entry on %1").arg(qs(invoice.invoiceNumber))
                      : tr("%1 entries on %2")
                            .arg(QLocale().toString(static_cast<qulonglong>(invoice.entryCount)),
                                 qs(invoice.invoiceNumber)));
    }
    // The last part is split off to be joined with "and". Parts of 2, 1 and 3 entries give "2
    // entries on A, 1 entry on B and 3 entries on C stay invoiced."; with one invoice nothing
    // remains in `parts`, and `last` is used alone.
    const QString last = parts.takeLast();
    const QString all = parts.isEmpty() ? last : tr("%1 and %2").arg(parts.join(QStringLiteral(", ")), last);
    return tr("%1 stay invoiced.").arg(all);
}

// The message stays until the next attempt that gets as far as restore(), which hides it.
void RestoreDialog::showError(const QString& message) {
    error_->setText(message);
    error_->show();
}

// Returns as soon as the dialog is shown, so `state` and `platform` must outlive it. The parent is
// widened to its top-level window, and a null parent is accepted.
void openRestoreDialog(TallyloomAppState& state, Platform& platform, QWidget* parent) {
    auto* dialog = new RestoreDialog(state, platform, parent ? parent->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->open();
}

} // namespace tallyloom
