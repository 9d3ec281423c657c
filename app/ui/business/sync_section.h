#pragma once

#include <QString>
#include <QWidget>

#include <functional>
#include <optional>
#include <string>

class QLabel;
class QLineEdit;
class QPushButton;

namespace tallyloom {

class TallyloomAppState;

// The Business tab's "Sync" section: the folder a sync engine replicates for several computers,
// this computer's name, the other computers seen, and Stop Syncing.
class SyncSection : public QWidget {
    Q_OBJECT

public:
    explicit SyncSection(TallyloomAppState& state, QWidget* parent = nullptr);

    // Asks for the folder to sync through: empty when cancelled. A folder dialog by default;
    // tests answer it themselves.
    void setFolderChooser(std::function<QString()> chooser) { chooseFolder_ = std::move(chooser); }

private:
    void refresh();
    void chooseFolder();
    void stopSyncing();
    void commitName();
    void showProblem(const std::optional<std::string>& problem);

    TallyloomAppState& state_;
    std::function<QString()> chooseFolder_;
    QLabel* folder_ = nullptr;
    QPushButton* choose_ = nullptr;
    QPushButton* stop_ = nullptr;
    QLineEdit* name_ = nullptr;
    QLabel* others_ = nullptr;
    QLabel* problem_ = nullptr;
    QString lastError_;
};

} // namespace tallyloom
