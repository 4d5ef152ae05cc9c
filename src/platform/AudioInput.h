#pragma once

#include <QList>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// One process that is recording from an input device right now.
struct RecordingProcess {
    qint64 pid = 0;
    QList<qint64> ancestors;  // parent first, up to the first process of the session
    QString applicationId;    // the application the stream names, "" when none

    bool operator==(const RecordingProcess&) const = default;
};

// What the default input device offers and where it stands.
struct InputDeviceState {
    bool hasMute = false;
    bool muteSettable = false;
    bool muted = false;
    bool hasVolume = false;
    float volume = 1.0f;  // 0 … 1

    bool operator==(const InputDeviceState&) const = default;
};

// The sound server's inputs: who records, and the default input's mute and
// volume. Every read and write may block on the server: call them on a
// worker queue.
class AudioInput : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<AudioInput> createDefault();

    // From now on `changed` follows the recording streams and the default
    // input, on the main thread. Call it on the main thread.
    virtual void startWatching() = 0;

    // In the order the server lists its recording streams.
    virtual QList<RecordingProcess> recordingProcesses() = 0;
    // None when there is no default input device or the server cannot be asked.
    virtual std::optional<InputDeviceState> defaultInput() = 0;
    virtual bool setDefaultInputMuted(bool muted) = 0;
    virtual bool setDefaultInputVolume(float volume) = 0;

signals:
    // The recording streams or the default input may have changed.
    void changed();
};
