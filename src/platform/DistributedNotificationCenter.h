#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <memory>

// Notifications exchanged with other processes of the user's session, such as
// "com.quillfen.Brimlet.width". Names keep their dots: they travel as an
// argument, not as a message name.
class DistributedNotificationCenter : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<DistributedNotificationCenter> createDefault();

    virtual bool isAvailable() const = 0;
    virtual void post(const QString& name, const QVariantMap& userInfo = {}) = 0;
    // From now on, notifications posted by the current owner of the bus name
    // `sender` also arrive as `receivedFrom`. Any process can post any
    // notification name, so commands are taken only this way.
    virtual void watchSender(const QString& sender) = 0;

signals:
    // Every notification seen on the session, our own posts included.
    void received(const QString& name, const QVariantMap& userInfo);
    void receivedFrom(const QString& sender, const QString& name, const QVariantMap& userInfo);
};
