#pragma once

#include <QObject>
#include <memory>

// The desktop's accessibility wish for less movement on screen. Decorations
// that only move for show stand still while it is on.
class ReduceMotion : public QObject {
    Q_OBJECT
public:
    static std::unique_ptr<ReduceMotion> createDefault();

    // False where the desktop does not say; motion is then not reduced.
    virtual bool isAvailable() const = 0;
    virtual bool isOn() const = 0;

signals:
    void changed();
};
