#pragma once

#include <QObject>
#include <QString>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// Asks the update feed (a small JSON document {"version": "1.2.0", "url": …}
// at the address in "updateFeedURL") whether a newer version is out. It never
// downloads or runs anything: installing is the system package manager's job,
// and "Zainstaluj" opens the release page the feed names.
class UpdateChecker : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(QString availableVersion READ availableVersion NOTIFY stateChanged)
public:
    // NoFeed: asked to check while "updateFeedURL" names no web address.
    enum class State { Idle, Checking, UpToDate, Failed, Available, NoFeed };
    Q_ENUM(State)

    static UpdateChecker& shared();

    State state() const { return m_state; }
    // The version found, while the state is Available.
    QString availableVersion() const { return m_version; }

    // A check in the background; nothing while one runs; NoFeed without a feed.
    Q_INVOKABLE void checkQuietly();
    // Opens the release page of the version found.
    Q_INVOKABLE void install();

    // True when `candidate` is a later dotted version than `current`.
    static bool isNewer(const QString& candidate, const QString& current);

signals:
    void stateChanged();

private:
    friend class ServiceRegistry;
    UpdateChecker();
    void finished(QNetworkReply* reply);
    void setState(State state, const QString& version = {});

    State m_state = State::Idle;
    QString m_version;
    QUrl m_releasePage;
    QNetworkAccessManager* m_network;
};
