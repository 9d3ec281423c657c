#pragma once

#include "state/platform.h"

#include <QFileSystemWatcher>
#include <QObject>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

namespace tallyloom {

// Watches folders and the folders and files inside them (one level, which is all the sync folder
// holds) and calls back once things settle, plus every 30 seconds in case a notification was
// missed. A sync engine's own temporary files (".syncthing.*", "~syncthing~*") are not news.
class FolderWatcher : public QObject, public Cancellable {
public:
    static constexpr int kSettleMilliseconds = 300;
    static constexpr int kRescanMilliseconds = 30'000;

    FolderWatcher(std::vector<std::filesystem::path> folders, std::function<void()> changed);

    static bool isEngineTemporary(const QString& name);

private:
    void rewatch();
    void somethingChanged(const QString& path);

    std::vector<std::filesystem::path> folders_;
    std::function<void()> changed_;
    QFileSystemWatcher watcher_;
    QTimer settle_;
    QTimer rescan_;
    std::map<QString, QStringList> listings_; // the names that count in each watched folder
};

} // namespace tallyloom
