#pragma once

#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// A sound output device.
struct OutputDevice {
    QString id;
    QString name;
    bool bluetooth = false;
    bool operator==(const OutputDevice&) const = default;
};

// The system's default sound output: which device it is, its volume (0…1)
// and mute. Reads come from a cache the back end keeps current, so they never
// block; changes arrive as signals on the main thread.
class AudioOutput : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<AudioOutput> createDefault();

    virtual void start() = 0;
    virtual std::optional<OutputDevice> defaultDevice() const = 0;
    virtual std::optional<float> volume(const QString& device) const = 0;
    virtual std::optional<bool> isMuted(const QString& device) const = 0;
    // Asks the device for `volume`; returns the volume it takes, which the
    // device may round, or none when the request cannot be made.
    virtual std::optional<float> setVolume(const QString& device, float volume) = 0;
    virtual bool setMuted(const QString& device, bool muted) = 0;

signals:
    void defaultDeviceChanged();
    void volumeChanged(const QString& device);
};
