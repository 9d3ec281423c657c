/*
 * Carries out the state's requests with Qt: ticks, file dialogs, whole-file reads and writes,
 * opening things in other programs, presence and folder watching. Repeating services are handed
 * out as Cancellable objects that the caller owns, and destroying one ends its callbacks. File
 * operations report failure as translated text for the user instead of throwing. Both dialogs
 * share the last folder used, and idle time and presence watching share one monitor made on first
 * use.
 */
#include "ui/desktop/qt_platform.h"

#include "ui/desktop/folder_watcher.h"

#include "records/text.h"
#include "ui/desktop/state_texts.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>
#include <QTimer>
#include <QUrl>

#ifdef TALLYLOOM_HAVE_QTDBUS
#include <QDBusConnection>
#include <QDBusMessage>
#endif

namespace tallyloom {

namespace {

// Owns a one-second timer for as long as the subscription lives. The callback is stored in the
// timer's own connection, so it goes away together with the timer.
class TimerSubscription : public Cancellable {
public:
    explicit TimerSubscription(std::function<void(Instant)> tick)
        : timer_(new QTimer) {
        timer_->setInterval(1000);
        // Qt's default coarse timer may be off by 5 percent, 50 ms at this interval.
        timer_->setTimerType(Qt::PreciseTimer);
        QObject::connect(timer_, &QTimer::timeout, timer_,
                         [tick = std::move(tick)] { tick(std::chrono::system_clock::now()); });
        timer_->start();
    }
    ~TimerSubscription() override {
        // Stopped at once, because the deferred deletion waits for the event loop and no tick may
        // come in between.
        timer_->stop();
        // The owner may drop the subscription from inside a tick.
        timer_->deleteLater();
    }

private:
    QTimer* timer_;
};

QString fileName(const std::filesystem::path& path) {
    return QString::fromStdString(path.filename().string());
}

// Unlisted extensions are shown in capitals, so "json" becomes "JSON".
QString extensionLabel(const std::string& extension) {
    if (extension == "csv") {
        return QStringLiteral("CSV");
    }
    if (extension == "txt") {
        return QCoreApplication::translate("tallyloom::QtPlatform", "plain text");
    }
    if (extension == "pdf") {
        return QStringLiteral("PDF");
    }
    return QString::fromStdString(extension).toUpper();
}

} // namespace

// Builds the labels and the patterns side by side: csv and txt give "CSV or plain text files
// (*.csv *.txt)". An empty list puts no limit on the files shown.
QString QtPlatform::nameFilter(const std::vector<std::string>& extensions) {
    QStringList labels;
    QStringList patterns;
    for (const std::string& extension : extensions) {
        labels << extensionLabel(extension);
        patterns << QStringLiteral("*.") + QString::fromStdString(extension);
    }
    if (labels.isEmpty()) {
        return QCoreApplication::translate("tallyloom::QtPlatform", "All files (*)");
    }
    QString description = labels.join(QCoreApplication::translate("tallyloom::QtPlatform", " or "));
    // Matters when plain text comes first: txt alone gives "Plain text files (*.txt)", while "CSV"
    // stays as it is.
    description[0] = description[0].toUpper();
    return QCoreApplication::translate("tallyloom::QtPlatform", "%1 files (%2)")
        .arg(description, patterns.join(QLatin1Char(' ')));
}

Instant QtPlatform::now() {
    return std::chrono::system_clock::now();
}

std::unique_ptr<Cancellable> QtPlatform::everySecond(std::function<void(Instant)> tick) {
    return std::make_unique<TimerSubscription>(std::move(tick));
}

// Prefers the window that was set, then the active one. With neither, the dialog opens without a
// parent.
QWidget* QtPlatform::parentForDialog() const {
    // A popup keeps the keyboard to itself; the dialog must not open behind it.
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
    }
    // dialogParent_ is a QPointer, so it reads as null once the window has been destroyed.
    if (dialogParent_ && dialogParent_->isVisible()) {
        return dialogParent_;
    }
    QWidget* active = QApplication::activeWindow();
    if (active && active->windowType() != Qt::Popup) {
        return active;
    }
    return nullptr;
}

std::optional<std::filesystem::path> QtPlatform::chooseFileToOpen(const FilePanelRequest& request) {
    QFileDialog dialog(parentForDialog(), stateText(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setNameFilter(nameFilter(request.allowedExtensions));
    dialog.setDirectory(lastFolder_.isEmpty() ? QDir::homePath() : lastFolder_);
    // A cancelled dialog returns nothing and leaves lastFolder_ as it was.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return std::filesystem::path(chosen.toStdString());
}

std::optional<std::filesystem::path> QtPlatform::chooseFileToSave(const FilePanelRequest& request) {
    QFileDialog dialog(parentForDialog(), stateText(request.title));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(nameFilter(request.allowedExtensions));
    // The first allowed extension is added to a name typed without one: with csv first, "report"
    // is saved as "report.csv".
    if (!request.allowedExtensions.empty()) {
        dialog.setDefaultSuffix(QString::fromStdString(request.allowedExtensions.front()));
    }
    QString folder = lastFolder_;
    if (folder.isEmpty()) {
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    }
    // Catches both a system that names no documents folder and a remembered folder that has since
    // been removed.
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) {
        folder = QDir::homePath();
    }
    dialog.setDirectory(folder);
    dialog.selectFile(QString::fromStdString(request.proposedName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return std::nullopt;
    }
    const QString chosen = dialog.selectedFiles().constFirst();
    lastFolder_ = QFileInfo(chosen).absolutePath();
    return std::filesystem::path(chosen.toStdString());
}

// Returns either the content or a message, never both. An empty file is a success with empty
// content.
TextFileRead QtPlatform::readTextFile(const std::filesystem::path& path) {
    const QString name = QString::fromStdString(path.string());
    // Asked first so that a folder gets a message of its own and not the system's error for
    // opening or reading one.
    if (QFileInfo(name).isDir()) {
        return {std::nullopt,
                QCoreApplication::translate("tallyloom::QtPlatform", "“%1” is a folder, not a file.")
                    .arg(fileName(path))
                    .toStdString()};
    }
    QFile file(name);
    if (!file.open(QIODevice::ReadOnly)) {
        return {std::nullopt,
                QCoreApplication::translate("tallyloom::QtPlatform", "The file “%1” could not be opened: %2.")
                    .arg(fileName(path), file.errorString())
                    .toStdString()};
    }
    const QByteArray bytes = file.readAll();
    // readAll() cannot report a failure itself and may return just the part read before it;
    // without this check a cut-off file would pass as a whole one.
    if (file.error() != QFileDevice::NoError) {
        return {std::nullopt,
                QCoreApplication::translate("tallyloom::QtPlatform", "The file “%1” could not be read: %2.")
                    .arg(fileName(path), file.errorString())
                    .toStdString()};
    }
    std::string content(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!text::isValidUtf8(content)) {
        return {std::nullopt,
                QCoreApplication::translate("tallyloom::QtPlatform", "The file “%1” is not UTF-8 text.")
                    .arg(fileName(path))
                    .toStdString()};
    }
    return {std::move(content), {}};
}

// Returns nothing on success and the message on failure. QSaveFile collects the bytes in a
// temporary file that replaces the target at commit(), so until then a failure leaves the old file
// as it was.
std::optional<std::string> QtPlatform::writeFileAtomically(const std::filesystem::path& path,
                                                           std::string_view bytes) {
    QSaveFile file(QString::fromStdString(path.string()));
    // Reads the file's error text when called, so it must run before anything else changes that
    // error.
    const auto failure = [&] {
        return QCoreApplication::translate("tallyloom::QtPlatform", "“%1” could not be saved: %2.")
            .arg(fileName(path), file.errorString())
            .toStdString();
    };
    // Unbuffered: a buffered write "succeeds" and the full disk shows only at commit, whose
    // error text then reads "Unknown error"; written straight through, the failing call's
    // own reason (such as "No space left on device") is what the message says.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        return failure();
    }
    // A short write sets no error; writing the rest makes the failing call tell its reason.
    while (!bytes.empty()) {
        const qint64 written = file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        // Zero counts as a failure too, or the loop would never end.
        if (written <= 0) {
            // The message is taken before cancelWriting(), which sets an error of its own.
            std::string error = failure();
            file.cancelWriting();
            return error;
        }
        // If 6 of 10 bytes were taken, the next round offers the remaining 4.
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    if (!file.commit()) {
        return failure();
    }
    return std::nullopt;
}

void QtPlatform::openWithDefaultApplication(const std::filesystem::path& path) {
    QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(path.string())));
}

// Asks the file manager over the session bus first. An error reply, or none within two seconds,
// leads to opening the folder itself; the caller waits meanwhile.
void QtPlatform::revealInFileManager(const std::filesystem::path& path) {
    const QFileInfo info(QString::fromStdString(path.string()));
#ifdef TALLYLOOM_HAVE_QTDBUS
    // The freedesktop file-manager interface selects the item in its folder; a plain open
    // of the folder is the fallback where no file manager offers it.
    QDBusMessage call = QDBusMessage::createMethodCall(
        QStringLiteral("org.freedesktop.FileManager1"), QStringLiteral("/org/freedesktop/FileManager1"),
        QStringLiteral("org.freedesktop.FileManager1"),
        info.isDir() ? QStringLiteral("ShowFolders") : QStringLiteral("ShowItems"));
    // The path is made absolute because the file manager does not share this program's working
    // directory.
    call << QStringList{QUrl::fromLocalFile(info.absoluteFilePath()).toString()} << QString();
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (bus.isConnected() && bus.call(call, QDBus::Block, 2000).type() == QDBusMessage::ReplyMessage) {
        return;
    }
#endif
    const QString folder = info.isDir() ? info.absoluteFilePath() : info.absolutePath();
    QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

// Makes the monitor without a lock, so calls must come from one thread. Later calls return the
// same object, which keeps its watchers and the idle source that last answered.
PresenceMonitor& QtPlatform::presence() {
    if (!presence_) {
        presence_ = std::make_unique<PresenceMonitor>();
    }
    return *presence_;
}

std::optional<std::int64_t> QtPlatform::idleSeconds() {
    return presence().idleSeconds();
}

std::unique_ptr<Cancellable> QtPlatform::watchPresence(std::function<void(PresenceChange, Instant)> changed) {
    return presence().watch(std::move(changed));
}

std::unique_ptr<Cancellable> QtPlatform::watchFolders(std::vector<std::filesystem::path> folders,
                                                      std::function<void()> changed) {
    return std::make_unique<FolderWatcher>(std::move(folders), std::move(changed));
}

// The function runs from the event loop and never inside this call, even when the caller is on the
// main thread already. The application object must exist by then.
void QtPlatform::postToMainThread(std::function<void()> function) {
    // The application object lives on the main thread; a queued call runs there.
    QMetaObject::invokeMethod(QCoreApplication::instance(), std::move(function), Qt::QueuedConnection);
}

} // namespace tallyloom
