#pragma once

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

namespace tallyloom {

// Desktop notifications through org.freedesktop.Notifications, with buttons. Each notification
// has a tag of ours; showing one with the same tag replaces the one before.
class DesktopNotifications : public QObject {
    Q_OBJECT

public:
    struct Action {
        QString key;
        QString label;
    };

    explicit DesktopNotifications(QObject* parent = nullptr);

    // False where no notification service answers.
    virtual bool show(const QString& tag, const QString& summary, const QString& body,
                      const QList<Action>& actions);
    virtual void withdraw(const QString& tag);

signals:
    void actionInvoked(const QString& tag, const QString& actionKey);

private slots:
    void serviceActionInvoked(uint id, const QString& actionKey);
    void serviceClosed(uint id, uint reason);

private:
    QHash<QString, uint> shown_; // tag -> the service's id
};

} // namespace tallyloom
