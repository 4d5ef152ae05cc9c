#pragma once

#include <QPointer>

#include "platform/ListeningModeLog.h"

// Streams the test feeds by hand. `failOpening` makes `open` fail.
class FakeListeningModeLog : public ListeningModeLog {
public:
    bool isAvailable() const override { return true; }
    std::unique_ptr<ListeningModeStream> open() override {
        if (failOpening) return nullptr;
        ++opened;
        endedByItself = false;
        auto stream = std::make_unique<ListeningModeStream>();
        latest = stream.get();
        return stream;
    }

    // True while the last opened stream is neither closed by its owner nor
    // ended by itself.
    bool running() const { return !latest.isNull() && !endedByItself; }
    void feed(const QByteArray& bytes) { emit latest->output(bytes); }
    // The log tool dies.
    void end(int status) {
        endedByItself = true;
        emit latest->ended(status);
    }

    bool failOpening = false;
    int opened = 0;
    bool endedByItself = false;
    QPointer<ListeningModeStream> latest;
};
