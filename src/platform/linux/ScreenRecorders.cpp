/*
 * Offers several recorders as one by walking a list in order of preference. openFrom() asks the
 * recorder at an index, and its answer either ends the walk with true or asks the next index, so a
 * later recorder is tried only after the earlier one has failed. The callbacks hold this object,
 * which must therefore live until the answer comes.
 */
#include "platform/linux/ScreenRecorders.h"

#include <QTimer>

#include "platform/linux/DesktopEntries.h"
#include "platform/linux/GnomeShellScreencast.h"
#include "platform/linux/LaunchedRecorder.h"

std::unique_ptr<ScreenRecorder> ScreenRecorder::createDefault() {
    std::vector<std::unique_ptr<ScreenRecorder>> recorders;
    recorders.push_back(std::make_unique<GnomeShellScreencast>());
    recorders.push_back(std::make_unique<LaunchedRecorder>(&LaunchedRecorder::spectacle));
    recorders.push_back(std::make_unique<LaunchedRecorder>(
        [] { return LaunchedRecorder::fromDesktopEntries(*DesktopEntries::shared()); }));
    return std::make_unique<ScreenRecorders>(std::move(recorders));
}

ScreenRecorders::ScreenRecorders(std::vector<std::unique_ptr<ScreenRecorder>> recorders)
    : m_recorders(std::move(recorders)) {}

void ScreenRecorders::open(QObject* context, std::function<void(bool)> done) {
    openFrom(0, context, std::move(done));
}

void ScreenRecorders::openFrom(size_t index, QObject* context, std::function<void(bool)> done) {
    if (index == m_recorders.size()) {
        // Past the last recorder the answer is posted, not given inside the call, and is dropped
        // if the context is destroyed first.
        QTimer::singleShot(0, context, [done = std::move(done)] { done(false); });
        return;
    }
    m_recorders[index]->open(context, [this, index, context, done](bool opened) {
        if (opened)
            done(true);
        else
            openFrom(index + 1, context, done);
    });
}
