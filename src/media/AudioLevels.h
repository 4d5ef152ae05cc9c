#pragma once

#include <QList>
#include <QObject>

class PlatformTimer;

// The meter of the system output in four frequency bands, counted by users:
// it measures only while some view that shows it holds a user count.
class AudioLevels : public QObject {
    Q_OBJECT
public:
    static constexpr int kBandCount = 4;
    // A band above this level counts as signal.
    static constexpr double kSignalLevel = 0.02;
    // How long the last signal keeps `hasSignal` true, in seconds.
    static constexpr double kSignalHold = 2.0;

    static AudioLevels& shared();

    // Always exactly four levels from 0 to 1; all zero while nobody listens.
    const QList<double>& bands() const { return m_bands; }
    // True while some band exceeded the signal level within the hold time.
    bool hasSignal() const { return m_hasSignal; }
    int users() const { return m_users; }

    // Adds one user; the first one starts the measuring.
    void start();
    // Removes one user, never below none; the last one stops the measuring
    // and clears the levels.
    void stop();

    // A new reading of the meter; ignored while nobody listens.
    void publish(const QList<double>& bands);

signals:
    void bandsChanged();
    void hasSignalChanged();
    void usersChanged();

private:
    friend class ServiceRegistry;
    AudioLevels();
    void setHasSignal(bool value);

    QList<double> m_bands;
    bool m_hasSignal = false;
    int m_users = 0;
    PlatformTimer* m_signalLapse;
};
