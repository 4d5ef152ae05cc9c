#pragma once

#include <QString>
#include <memory>

// The system's named sounds ("Glass", …), played without waiting. A name the
// system has no sound for plays nothing.
class SystemSound {
public:
    virtual ~SystemSound() = default;
    static std::unique_ptr<SystemSound> createDefault();

    virtual void play(const QString& name) = 0;
};
