#pragma once

#include <QObject>

// The internet radio; it counts as active while playing or buffering.
class RadioService : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool playing READ playing NOTIFY playingChanged)
    Q_PROPERTY(bool buffering READ buffering NOTIFY bufferingChanged)
public:
    static RadioService& shared();

    bool playing() const { return m_playing; }
    void setPlaying(bool playing);
    bool buffering() const { return m_buffering; }
    void setBuffering(bool buffering);
    bool isActive() const { return m_playing || m_buffering; }

signals:
    void playingChanged();
    void bufferingChanged();

private:
    friend class ServiceRegistry;
    RadioService() = default;
    bool m_playing = false;
    bool m_buffering = false;
};
