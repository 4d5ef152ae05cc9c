#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <optional>

// One request to the desktop portal: waits for the Response signal on the
// request object, hands a successful answer's results (none for one the user
// cancelled) to the answer while `context` exists, then goes. A request the
// portal ended otherwise, as one whose back end lacks the tool does, goes to
// `failed` instead.
class PortalRequest : public QObject {
    Q_OBJECT
public:
    using Answer = std::function<void(std::optional<QVariantMap> results)>;

    PortalRequest(QDBusConnection bus, QObject* context, Answer answer,
                  std::function<void()> failed);

    // The request object's path as the portal's rules make it from our bus
    // name and `token`; the signal is subscribed to before the call.
    static QString expectedPath(const QDBusConnection& bus, const QString& token);
    // Listens on `path` instead of the path listened on so far.
    bool listen(const QString& path);
    void finish(std::optional<QVariantMap> results);
    // Goes to `failed` in place of the answer.
    void fail();

public slots:
    // 0 is success, 1 cancelled by the user, 2 ended otherwise.
    void response(uint code, const QVariantMap& results);

private:
    void unsubscribe();

    QDBusConnection m_bus;
    QPointer<QObject> m_context;
    Answer m_answer;
    std::function<void()> m_failed;
    QString m_path;
    bool m_finished = false;
};
