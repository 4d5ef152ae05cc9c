#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

// One request to the desktop portal: waits for the Response signal on the
// request object, hands a successful answer's results (none for a cancelled
// or failed request) to the answer while `context` exists, then goes.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(std::optional<QVariantMap> results)>;

    PortalRequest(QDBusConnection bus, QObject* context, Answer answer);

    // The request object's path as the portal's rules make it from our bus
    // name and `token`; the signal is subscribed to before the call.
    static QString expectedPath(const QDBusConnection& bus, const QString& token);
    // Listens on `path` instead of the path listened on so far.
    bool listen(const QString& path);
    void finish(std::optional<QVariantMap> results);
    // Goes without answering.
    void abandon();

public slots:
    // 0 is success, 1 cancelled by the user, 2 ended otherwise.
    void response(uint code, const QVariantMap& results);

private:
    void unsubscribe();

    QDBusConnection m_bus;
    QPointer<QObject> m_context;
    Answer m_answer;
    QString m_path;
    bool m_finished = false;
};
