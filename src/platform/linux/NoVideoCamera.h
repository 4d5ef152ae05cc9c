#pragma once

#include "platform/VideoCamera.h"

// Where the camera's module is missing: every start fails, so the mirror
// says the camera is unavailable instead of waiting forever.
class NoVideoCamera : public VideoCamera {
    Q_OBJECT
public:
    bool accessDenied() const override { return false; }
    void start() override;
    void stop() override {}
};
