#pragma once

#include "platform/StreamPlayer.h"

// A player that tests drive: it records what it was asked and reports the
// states the test gives it.
class FakeStreamPlayer : public StreamPlayer {
    Q_OBJECT
public:
    void open(const QUrl& url, float volume) override {
        opened << url;
        isOpen = true;
        this->volume = volume;
        m_timeControl = TimeControl::waiting;
    }
    void close() override {
        isOpen = false;
        m_timeControl = TimeControl::paused;
    }
    void setVolume(float volume) override { this->volume = volume; }
    TimeControl timeControl() const override { return m_timeControl; }

    void report(TimeControl timeControl) {
        m_timeControl = timeControl;
        emit timeControlChanged();
    }
    void fail() {
        emit failed();
        report(TimeControl::paused);
    }

    QList<QUrl> opened;
    bool isOpen = false;
    float volume = -1;

private:
    TimeControl m_timeControl = TimeControl::paused;
};
