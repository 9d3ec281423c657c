#pragma once

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>
#include <string>

class QWidget;

namespace tallyloom {

class AwayQuestionDialog;
class DesktopNotifications;
class TallyloomAppState;

// Puts the state's away question and long-timer reminder in front of the user: the question as
// a dialog over the visible window of ours (or on its own), and, when none of our windows is
// visible, also as a desktop notification whose buttons answer it; the reminder as a
// notification offering to stop the timer, or as a banner where no notification service runs.
class AwayPresenter : public QObject {
    Q_OBJECT

public:
    // `visibleWindow` gives the window of ours the user sees, or nullptr when none is.
    AwayPresenter(TallyloomAppState& state, DesktopNotifications& notifications,
                  std::function<QWidget*()> visibleWindow, QObject* parent = nullptr);

    AwayQuestionDialog* dialog() const;
    // The window the question belongs to when it cannot stand over the visible one (the tray
    // panel, or no window at all), so it gets no taskbar button of its own.
    void setDialogOwner(QWidget* owner) { dialogOwner_ = owner; }

private:
    void refresh();
    void presentQuestion();
    void notificationAnswered(const QString& tag, const QString& actionKey);

    TallyloomAppState& state_;
    DesktopNotifications& notifications_;
    std::function<QWidget*()> visibleWindow_;
    QPointer<AwayQuestionDialog> dialog_;
    QPointer<QWidget> dialogOwner_;
    std::optional<std::string> presented_; // the message of the question on screen
};

} // namespace tallyloom
