#pragma once

#include <QObject>

// What a start's first frame leaves out. While the start waits for its
// notch's first frame the views hold back the holiday's badge: its emoji
// text would make Qt read the system's font list and resolve the emoji face
// before that frame is drawn. Made at the size that holds the badge, the
// notch shows the badge a frame later. Outside a start nothing is held.
class FirstFrameHold : public QObject {
    Q_OBJECT
public:
    static FirstFrameHold& shared();

    bool holding() const { return m_holding; }
    // From the windows' making until their first frame.
    void hold();
    void release();

signals:
    void holdingChanged();

private:
    FirstFrameHold() = default;
    friend class ServiceRegistry;

    bool m_holding = false;
};
