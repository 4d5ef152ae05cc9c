#pragma once

#include <QObject>
#include <optional>

// Follows the default sound output's volume and mute, changes them on
// request and shows the volume activity, also for changes made elsewhere.
class VolumeService : public QObject {
    Q_OBJECT
    Q_PROPERTY(float volume READ volume NOTIFY volumeChanged)
public:
    static VolumeService& shared();

    void start();
    float volume() const { return m_volume; }

    std::optional<float> readVolume() const;
    // The mute last written or reported by the device; a write shows here at
    // once, before the device's report arrives.
    bool isMuted() const { return m_muted; }
    Q_INVOKABLE void setVolume(float volume);
    void setMuted(bool muted);
    // One step of a volume key: unmutes, moves the volume, shows it, plays the tone.
    void step(float delta);
    void showVolumeActivity();

    static QString iconFor(float volume);

signals:
    void volumeChanged();
    // Sound moved to a Bluetooth device, by its name; never for the device
    // present at launch.
    void bluetoothOutputSwitched(const QString& name);

private:
    friend class ServiceRegistry;
    VolumeService() = default;
    void bindDefaultDevice();
    void deviceVolumeChanged();
    void publish(float volume);
    void readMuted();
    void suppressFor(double seconds);
    bool suppressed() const;

    bool m_started = false;
    float m_volume = 0;
    bool m_muted = false;
    QString m_device;
    double m_suppressUntil = -1e300;
    bool m_firstBind = true;
};
