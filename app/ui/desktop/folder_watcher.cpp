/*
 * Turns raw file-system events into one settled callback. rewatch() brings the watched paths in
 * line with what is on disk and lists each watched folder; somethingChanged() compares a folder's
 * event with that listing and, when it counts, starts the settle timer, whose end rewatches and
 * then calls back. A second, repeating timer does the same without any event.
 */
#include "ui/desktop/folder_watcher.h"

#include <QDir>
#include <QFileInfo>

namespace tallyloom {
namespace {

// Gives each entry as name/size/time, sorted by name, so two listings of a folder differ only when
// a counted entry came, went or changed: log.csv growing from 120 to 130 bytes turns
// "log.csv/120/…" into "log.csv/130/…".
QStringList countedNames(const QString& folder) {
    QStringList names;
    const QFileInfoList infos =
        QDir(folder).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name);
    for (const QFileInfo& info : infos) {
        if (!FolderWatcher::isEngineTemporary(info.fileName())) {
            names << info.fileName() + QLatin1Char('/') + QString::number(info.size()) + QLatin1Char('/') +
                         QString::number(info.lastModified().toMSecsSinceEpoch());
        }
    }
    return names;
}

} // namespace

FolderWatcher::FolderWatcher(std::vector<std::filesystem::path> folders, std::function<void()> changed)
    : folders_(std::move(folders))
    , changed_(std::move(changed)) {
    // Each start() begins the wait anew, so events at 0, 100 and 250 ms give one callback at about
    // 550 ms.
    settle_.setSingleShot(true);
    settle_.setInterval(kSettleMilliseconds);
    connect(&settle_, &QTimer::timeout, this, [this] {
        // Comes before the callback because QFileSystemWatcher drops a file that was renamed or
        // removed; one replaced by a rename must be added again to be heard next time.
        rewatch();
        changed_();
    });
    rescan_.setInterval(kRescanMilliseconds);
    connect(&rescan_, &QTimer::timeout, this, [this] {
        rewatch();
        changed_();
    });
    rescan_.start();
    connect(&watcher_, &QFileSystemWatcher::directoryChanged, this, &FolderWatcher::somethingChanged);
    connect(&watcher_, &QFileSystemWatcher::fileChanged, this, &FolderWatcher::somethingChanged);
    rewatch();
}

bool FolderWatcher::isEngineTemporary(const QString& name) {
    return name.startsWith(QLatin1String(".syncthing.")) || name.startsWith(QLatin1String("~syncthing~"));
}

void FolderWatcher::rewatch() {
    QStringList wanted;
    for (const std::filesystem::path& folder : folders_) {
        const QString top = QString::fromStdString(folder.string());
        if (!QFileInfo(top).isDir()) {
            continue;
        }
        wanted << top;
        const QFileInfoList inside =
            QDir(top).entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks);
        for (const QFileInfo& computer : inside) {
            wanted << computer.filePath();
            const QFileInfoList files =
                QDir(computer.filePath()).entryInfoList(QDir::Files | QDir::NoSymLinks);
            for (const QFileInfo& file : files) {
                if (!isEngineTemporary(file.fileName())) {
                    wanted << file.filePath();
                }
            }
        }
    }
    // Only the difference is removed and added, so paths still wanted keep the watch they have.
    QStringList stale = watcher_.files() + watcher_.directories();
    for (const QString& path : wanted) {
        stale.removeAll(path);
    }
    if (!stale.isEmpty()) {
        watcher_.removePaths(stale);
    }
    QStringList fresh;
    for (const QString& path : wanted) {
        if (!watcher_.files().contains(path) && !watcher_.directories().contains(path)) {
            fresh << path;
        }
    }
    if (!fresh.isEmpty()) {
        watcher_.addPaths(fresh);
    }
    listings_.clear();
    for (const QString& folder : watcher_.directories()) {
        listings_[folder] = countedNames(folder);
    }
}

void FolderWatcher::somethingChanged(const QString& path) {
    if (isEngineTemporary(QFileInfo(path).fileName())) {
        return;
    }
    // Only folders have a listing; a change to a watched file goes straight to the timer.
    auto known = listings_.find(path);
    if (known != listings_.end()) {
        // A folder's change that only an engine's temporary file made is none of ours.
        QStringList now = countedNames(path);
        if (now == known->second) {
            return;
        }
        known->second = std::move(now);
    }
    settle_.start();
}

} // namespace tallyloom
