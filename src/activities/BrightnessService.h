#pragma once

#include <QObject>
#include <QString>
#include <optional>

// The built-in panel's brightness, stepped by the brightness keys with the
// brightness activity and the feedback tone.
class BrightnessService : public QObject {
    Q_OBJECT
public:
    static BrightnessService& shared();

    std::optional<QString> builtInDisplay() const;
    // A built-in panel whose brightness reads: the brightness keys are ours.
    bool canStep() const;
    void step(float delta);

    static QString iconFor(float brightness);

private:
    friend class ServiceRegistry;
    BrightnessService() = default;
};
