/*
 * Holds the recording processes and the default input behind one mutex. Each setter changes them
 * in an inner scope and emits changed() only after the lock is released, because a directly called
 * slot may read the state back and would block on a mutex still held.
 */
#include "fakes/FakeAudioInput.h"

QList<RecordingProcess> FakeAudioInput::recordingProcesses() {
    QMutexLocker lock(&m_mutex);
    return m_recording;
}

std::optional<InputDeviceState> FakeAudioInput::defaultInput() {
    return input();
}

bool FakeAudioInput::setDefaultInputMuted(bool muted) {
    {
        QMutexLocker lock(&m_mutex);
        // With no input, or one that cannot be muted, nothing changes and nothing is announced.
        if (!m_input || !m_input->muteSettable) return false;
        m_input->muted = muted;
    }
    emit changed();
    return true;
}

bool FakeAudioInput::setDefaultInputVolume(float volume) {
    {
        QMutexLocker lock(&m_mutex);
        if (!m_input || !m_input->hasVolume) return false;
        m_input->volume = volume;
    }
    emit changed();
    return true;
}

void FakeAudioInput::setRecording(const QList<RecordingProcess>& processes) {
    {
        QMutexLocker lock(&m_mutex);
        m_recording = processes;
    }
    emit changed();
}

void FakeAudioInput::setInput(std::optional<InputDeviceState> input) {
    {
        QMutexLocker lock(&m_mutex);
        m_input = input;
    }
    emit changed();
}

std::optional<InputDeviceState> FakeAudioInput::input() const {
    QMutexLocker lock(&m_mutex);
    return m_input;
}
