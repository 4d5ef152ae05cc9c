#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QVariantList>
#include <optional>

#include "platform/AudioInput.h"
#include "platform/SerialQueue.h"

class QQmlEngine;
class QJSEngine;

// Which applications record from the microphone and whether another
// application has a camera open; the collapsed notch shows the privacy pill
// while `shouldShowIndicator` holds. Once started it reads both, and then
// each again whenever its back end announces a change.
class PrivacyMonitor : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // Views get each application as a map of "id", "name" and "icon".
    Q_PROPERTY(QVariantList micApps READ micAppsForViews NOTIFY micAppsChanged)
    Q_PROPERTY(bool cameraOn READ cameraOn NOTIFY cameraOnChanged)
    Q_PROPERTY(bool micMuted READ micMuted NOTIFY micMutedChanged)

public:
    struct App {
        QString id;    // application identifier (desktop entry id)
        QString name;  // display name
        QString icon;  // image file of the icon, "" when none

        bool operator==(const App& other) const { return id == other.id; }
    };

    static PrivacyMonitor& shared();
    static PrivacyMonitor* create(QQmlEngine*, QJSEngine*);

    static const QSet<QString>& ignoredBundleIDs();

    void start();
    bool shouldShowIndicator() const;
    Q_INVOKABLE void toggleMicMute();

    QList<App> micApps() const { return m_micApps; }
    bool cameraOn() const { return m_cameraOn; }
    bool micMuted() const { return m_micMuted; }

signals:
    void micAppsChanged();
    void cameraOnChanged();
    void micMutedChanged();
    void polled();  // a reading has been applied

private:
    friend class ServiceRegistry;
    // What a reading reads: the microphone's side, the camera's, or both.
    enum Source { Microphone = 1, Camera = 2 };
    struct Reading {
        int sources = 0;
        QList<RecordingProcess> recording;
        QList<qint64> cameraUsers;
        std::optional<InputDeviceState> input;
    };
    struct ToggleResult {
        bool changed = false;
        bool muted = false;
        std::optional<float> savedVolume;
    };

    PrivacyMonitor();
    void startDeveloperList(const QString& list);
    void read(int sources);
    void apply(const Reading& reading);
    QList<App> listMicApps(const QList<RecordingProcess>& processes) const;
    QString ownerOf(const RecordingProcess& process) const;
    std::optional<QString> parentBundleID(const QString& id) const;
    App makeApp(const QString& id) const;
    static bool readMicMuted(const std::optional<InputDeviceState>& input);
    static ToggleResult toggle(bool wasMuted, std::optional<float> savedVolume);

    void setMicApps(const QList<App>& apps);
    void setCameraOn(bool on);
    QVariantList micAppsForViews() const;

    QList<App> m_micApps;
    bool m_cameraOn = false;
    bool m_micMuted = false;
    bool m_started = false;
    std::optional<float> m_savedVolume;
    bool m_reading = false;
    int m_pending = 0;  // sources to read once the running reading is done
    SerialQueue m_queue{"brimlet.privacy"};
};
