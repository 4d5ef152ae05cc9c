#pragma once

#include <memory>
#include <vector>

#include "platform/ScreenRecorder.h"

// The desktops' recorders tried in turn until one opens: GNOME Shell's
// screencast service, KDE's Spectacle, then recorders installed with a
// desktop entry. None opening means the machine has no recorder to offer.
class ScreenRecorders : public ScreenRecorder {
public:
    explicit ScreenRecorders(std::vector<std::unique_ptr<ScreenRecorder>> recorders);

    void open(QObject* context, std::function<void(bool opened)> done) override;

private:
    void openFrom(size_t index, QObject* context, std::function<void(bool)> done);

    std::vector<std::unique_ptr<ScreenRecorder>> m_recorders;
};
