#pragma once

#include "database/local_database_store.h"
#include "records/instant.h"
#include "state/platform.h"
#include "state/tallyloom_app_state.h"

#include <QDialog>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace tallyloom {

// How a row of the restore dialog names its file's kind: "Daily", "Before import", ...
QString backupKindText(BackupKind kind);
// The local date and time of a backup, "2025-03-14 09:05", or "2025-03-14 09:05:27" with the
// seconds: the rows and the banner use it.
QString backupTimeText(Instant at, bool withSeconds = false);
// A file size as people read it: "512 bytes", "1.2 kB", "3.4 MB".
QString backupSizeText(std::uintmax_t bytes);

// The window-modal dialog that lists the copies of the data the store keeps (snapshots, the
// previous save, files set aside as unreadable) and replaces the document with the chosen one,
// or with any data file the user picks. Every file is read through the state's store.
class RestoreDialog : public QDialog {
    Q_OBJECT
public:
    enum Column { dateColumn, kindColumn, entriesColumn, latestColumn, sizeColumn };
    // Asked before the document is replaced; true goes ahead.
    using Confirmation = std::function<bool(QWidget* parent, const QString& question)>;

    RestoreDialog(TallyloomAppState& state, Platform& platform, QWidget* parent = nullptr);

    // Replaces the default question box (tests answer it themselves).
    void setConfirmation(Confirmation confirmation) { confirm_ = std::move(confirmation); }

    // Reads the candidates from the store again, off the main thread (each one is decoded to
    // count its entries, which takes seconds with many large files), then rebuilds the list.
    void reload();
    // True from reload() until its list is shown.
    bool isReading() const { return reading_; }
    // Restores the chosen row after confirmation; nothing without a readable row chosen.
    void restoreChosen();
    // Asks for a file through the open panel and restores its document after confirmation.
    void restoreFromFile();

    const std::vector<RestoreCandidate>& candidates() const { return candidates_; }

    // What the question adds when the copy predates invoices sent since: "3 entries on INV-1001
    // stay invoiced."; empty when nothing is kept.
    static QString keptInvoicesText(const std::vector<KeptInvoiceMarks>& kept);

signals:
    // The candidates of the latest reload() are in the list.
    void candidatesShown();

private:
    void showCandidates(std::vector<RestoreCandidate> candidates);
    // `label` names the copy in the banner, `details` what it is ("daily, 3 entries").
    bool restore(const AppDatabase& document, const QString& label, const QString& details);
    void showError(const QString& message);
    void updateRestoreButton();
    const RestoreCandidate* chosen() const;

    TallyloomAppState& state_;
    Platform& platform_;
    Confirmation confirm_;
    std::vector<RestoreCandidate> candidates_;
    QStringList times_; // each candidate's time as its row shows it
    // Which reload() the list waits for: an older reading that ends late is dropped.
    std::uint64_t readingGeneration_ = 0;
    bool reading_ = false;
    QTreeWidget* list_ = nullptr;
    QLabel* emptyText_ = nullptr;
    QLabel* error_ = nullptr;
    QPushButton* restoreButton_ = nullptr;
};

// Opens the restore dialog over `parent`'s window; it deletes itself when closed.
void openRestoreDialog(TallyloomAppState& state, Platform& platform, QWidget* parent);

} // namespace tallyloom
