#pragma once

#include "records/instant.h"
#include "state/platform.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace tallyloom {

// One way of asking the desktop how long the user has not touched the keyboard or mouse.
class IdleSource {
public:
    virtual ~IdleSource() = default;
    virtual QString name() const = 0;
    // Seconds since the last input, or nothing when this source does not answer here.
    virtual std::optional<std::int64_t> idleSeconds() = 0;
};

// What the desktop tells about the user's presence: idle time from the first source that
// answers (GNOME's idle monitor, the freedesktop screensaver, the X11 screen saver extension),
// screen locks from the screensaver interfaces and sleeps from logind. Every part is optional; a
// desktop without any of them leaves the state to notice sleeps from gaps between its ticks.
class PresenceMonitor : public QObject {
    Q_OBJECT

public:
    explicit PresenceMonitor(QObject* parent = nullptr);
    // For tests: these sources instead of the desktop's, and no bus signals.
    explicit PresenceMonitor(std::vector<std::unique_ptr<IdleSource>> sources, QObject* parent = nullptr);
    ~PresenceMonitor() override;

    std::optional<std::int64_t> idleSeconds();
    // The source that answered last, or an empty name when none has.
    QString idleSourceName() const { return answering_ ? answering_->name() : QString(); }

    std::unique_ptr<Cancellable> watch(std::function<void(PresenceChange, Instant)> changed);

    // The sources tried, in order, on this desktop.
    static std::vector<std::unique_ptr<IdleSource>> desktopSources();

public slots:
    // The screensaver's and logind's signals, also callable by tests.
    void screenSaverActiveChanged(bool active);
    void prepareForSleep(bool start);

private:
    void report(PresenceChange change);
    void connectBusSignals();

    std::vector<std::unique_ptr<IdleSource>> sources_;
    IdleSource* answering_ = nullptr;
    std::shared_ptr<std::map<int, std::function<void(PresenceChange, Instant)>>> watchers_;
    int nextWatcher_ = 1;
    bool locked_ = false;
};

} // namespace tallyloom
