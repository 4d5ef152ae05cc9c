#pragma once

#include <QAbstractAnimation>
#include <QCoreApplication>
#include <QVariantAnimation>
#include <algorithm>

// Drives every Qt and QML animation of the process by hand while it lives:
// time stands still until a test steps it, so an animation is checked at
// exact moments instead of after real waits.
class SteppedAnimations : public QAnimationDriver {
public:
    SteppedAnimations() {
        install();
        // While only pauses run, Qt times them with a wall-clock timer; an
        // animation that always runs keeps them on this clock.
        m_keeper.setStartValue(0.0);
        m_keeper.setEndValue(1.0);
        m_keeper.setDuration(1000);
        m_keeper.setLoopCount(-1);
        m_keeper.start();
    }
    ~SteppedAnimations() override {
        m_keeper.stop();
        uninstall();
    }

    // Moves the animation clock on by `ms` milliseconds in frames of at most
    // `frameMs`, handling the events each frame posts.
    void step(int ms, int frameMs = 16) {
        // A frame of no time first: it starts what is waiting to start now.
        QCoreApplication::processEvents();
        advance();
        QCoreApplication::processEvents();
        while (ms > 0) {
            const int frame = std::min(ms, frameMs);
            m_now += frame;
            ms -= frame;
            advance();
            QCoreApplication::processEvents();
        }
    }

    // Time since the driver last started, as the animation timer expects.
    qint64 elapsed() const override { return m_now - m_startedAt; }

protected:
    void start() override {
        m_startedAt = m_now;
        QAnimationDriver::start();
    }

private:
    QVariantAnimation m_keeper;
    qint64 m_now = 0;
    qint64 m_startedAt = 0;
};
