#pragma once

#include "state/platform.h"
#include "ui/desktop/presence_monitor.h"

#include <QPointer>
#include <QString>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace tallyloom {

// The desktop side of the state: the wall clock, a one-second QTimer on the main thread, modal
// file dialogs, atomic writes with QSaveFile and the desktop's default applications.
class QtPlatform : public Platform {
public:
    QtPlatform() = default;

    // The window that file dialogs are modal to while it is visible.
    void setDialogParent(QWidget* window) { dialogParent_ = window; }

    Instant now() override;
    std::unique_ptr<Cancellable> everySecond(std::function<void(Instant)> tick) override;
    std::optional<std::filesystem::path> chooseFileToOpen(const FilePanelRequest& request) override;
    std::optional<std::filesystem::path> chooseFileToSave(const FilePanelRequest& request) override;
    TextFileRead readTextFile(const std::filesystem::path& path) override;
    std::optional<std::string> writeFileAtomically(const std::filesystem::path& path,
                                                   std::string_view bytes) override;
    void openWithDefaultApplication(const std::filesystem::path& path) override;
    void revealInFileManager(const std::filesystem::path& path) override;
    std::optional<std::int64_t> idleSeconds() override;
    std::unique_ptr<Cancellable> watchPresence(std::function<void(PresenceChange, Instant)> changed) override;
    std::unique_ptr<Cancellable> watchFolders(std::vector<std::filesystem::path> folders,
                                              std::function<void()> changed) override;
    // The document is written on a worker thread, so no change waits for the disk.
    bool savesInBackground() const override { return backgroundSaves_; }
    void postToMainThread(std::function<void()> function) override;
    // Off: every save is written before the change returns (benchmarks compare the two).
    void setSavesInBackground(bool on) { backgroundSaves_ = on; }

    // Idle time, screen locks and sleeps; made on first use, after the application exists.
    PresenceMonitor& presence();

    // The dialog's file-type filter, e.g. "CSV or plain text (*.csv *.txt)".
    static QString nameFilter(const std::vector<std::string>& extensions);

private:
    QWidget* parentForDialog() const;

    QPointer<QWidget> dialogParent_;
    std::unique_ptr<PresenceMonitor> presence_;
    QString lastFolder_;
    bool backgroundSaves_ = true;
};

} // namespace tallyloom
