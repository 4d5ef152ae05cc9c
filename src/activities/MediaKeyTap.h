#pragma once

#include <QObject>

#include "platform/MediaKeys.h"

// Takes the volume, mute and brightness keys from the desktop while
// "activity.volume" is on: the notch shows the change, the volume and the
// brightness move in sixteenths (sixty-fourths with Shift and Option) and a
// short tone plays. The brightness keys are taken only where there is a
// built-in panel to serve them.
class MediaKeyTap : public QObject {
    Q_OBJECT
public:
    static MediaKeyTap& shared();

    // Installs the tap once; a tap that could not take the keys tries again
    // at the next start.
    void start();
    bool isInstalled() const { return m_installed; }

    void handle(MediaKeys::Key key, Qt::KeyboardModifiers modifiers);
    static float stepFor(Qt::KeyboardModifiers modifiers);

private:
    friend class ServiceRegistry;
    MediaKeyTap() = default;
    bool install();
    // Takes the keys while "activity.volume" is on, gives them back otherwise.
    bool follow();

    bool m_installed = false;
    bool m_following = false;
};
