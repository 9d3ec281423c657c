// The D-Bus Status method answers from memory: a panel polling every second must not wait for a
// save that is still being written.
#include "ui_fixture.h"

#include "ui/desktop/control_service.h"

#include <QTest>

#include <condition_variable>
#include <mutex>

using namespace tallyloom;

namespace {

// Writes that stop until released, once armed: a save held on the worker thread.
class HeldWrites : public PosixFileOperations {
public:
    ssize_t write(int fd, const void* buffer, std::size_t size) override {
        std::unique_lock lock(mutex_);
        if (armed_) {
            held_ = true;
            changed_.notify_all();
            changed_.wait(lock, [this] { return !armed_; });
        }
        lock.unlock();
        return PosixFileOperations::write(fd, buffer, size);
    }
    void arm() {
        std::lock_guard lock(mutex_);
        armed_ = true;
    }
    bool waitUntilHeld() {
        std::unique_lock lock(mutex_);
        return changed_.wait_for(lock, std::chrono::seconds(20), [this] { return held_; });
    }
    void release() {
        std::lock_guard lock(mutex_);
        armed_ = false;
        changed_.notify_all();
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool armed_ = false;
    bool held_ = false;
};

} // namespace

class ControlStatusTest : public QObject {
    Q_OBJECT
private slots:
    void statusAnswersWhileASaveIsBeingWritten() {
        tallyloom::testing::TempDir dir;
        auto files = std::make_shared<HeldWrites>();
        tallyloom::testing::FakeQtPlatform platform;
        platform.setSavesInBackground(true);
        TallyloomAppState state(LocalDatabaseStore(dir / "database.json", files), platform);
        ControlService service(state, platform);

        files->arm();
        state.startTimer();
        QVERIFY(files->waitUntilHeld());
        // The save of the started timer is held in its write; Status answers now, from memory.
        const QVariantMap status = service.Status();
        QCOMPARE(status.value(QStringLiteral("running")).toBool(), true);
        files->release();
        state.finishSaving();
    }
};

QTEST_MAIN(ControlStatusTest)
#include "control_status_test.moc"
