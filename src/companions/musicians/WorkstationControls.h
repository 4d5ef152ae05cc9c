#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <functional>
#include <optional>

// The tempo and key-signature fields of a workstation's window, where the
// workstation shows them to other programs. Called on the main thread: a
// reading or a write that has to wait for the workstation answers later and
// never blocks the caller.
class WorkstationControls {
public:
    using TempoReply = std::function<void(std::optional<QVariant>)>;

    virtual ~WorkstationControls() = default;

    // Reads the tempo field's value (a number or a text); `done` hears it on
    // the main thread, none when it cannot be read, unless `context` is gone
    // by then.
    virtual void readTempo(QObject* context, TempoReply done) = 0;
    // The field's own steps up and down.
    virtual void incrementTempo() = 0;
    virtual void decrementTempo() = 0;
    // Writes `bpm`; `done` hears on the main thread once the field took it
    // or the workstation gave no answer, unless `context` is gone by then.
    virtual void writeTempo(double bpm, QObject* context, std::function<void()> done) = 0;
    // The field takes any value at once, without steps from afar.
    virtual bool writesDirectly() const { return false; }
    // The key-signature field's text ("F♯ minor"); none when it cannot be read.
    virtual std::optional<QVariant> keySignature() = 0;
};
