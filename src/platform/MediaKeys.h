#pragma once

#include <QList>
#include <QObject>
#include <Qt>
#include <memory>

// The keyboard's volume and brightness keys, taken from the desktop so that
// they reach only us while taken; released keys go back to the desktop.
class MediaKeys : public QObject {
    Q_OBJECT
public:
    enum class Key { soundUp, soundDown, mute, brightnessUp, brightnessDown };
    Q_ENUM(Key)

    static std::unique_ptr<MediaKeys> createDefault();

    // Takes the volume keys with any modifiers and, when `brightness` is set,
    // the brightness keys unless Control is held. Taking again replaces the
    // earlier choice. A key another program holds stays with it (see
    // `heldElsewhere`). False when no key could be taken (no display, or
    // every one held elsewhere).
    virtual bool grab(bool brightness) = 0;
    virtual void release() = 0;
    // The keys the last grab left with another program.
    virtual QList<Key> heldElsewhere() const = 0;

signals:
    // A taken key went down (also for each key repeat); its release is
    // swallowed.
    void pressed(MediaKeys::Key key, Qt::KeyboardModifiers modifiers);
};
