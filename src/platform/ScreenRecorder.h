#pragma once

#include <QObject>
#include <functional>
#include <memory>

// The desktop's screen recorder, opened ready to record.
class ScreenRecorder {
public:
    virtual ~ScreenRecorder() = default;
    static std::unique_ptr<ScreenRecorder> createDefault();

    // Opens the recorder in its recording mode; `done` tells later, on the
    // main thread and while `context` exists, whether one opened.
    virtual void open(QObject* context, std::function<void(bool opened)> done) = 0;
};
