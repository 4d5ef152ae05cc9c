#pragma once

#include <QTimer>

#include "platform/ScreenRecorder.h"

// A recorder that opens when the test says there is one.
class FakeScreenRecorder : public ScreenRecorder {
public:
    void open(QObject* context, std::function<void(bool)> done) override {
        ++openings;
        QTimer::singleShot(0, context, [this, done = std::move(done)] { done(available); });
    }

    bool available = false;
    int openings = 0;
};
