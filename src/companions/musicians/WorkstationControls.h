#pragma once

#include <QString>
#include <QVariant>
#include <optional>

// The tempo and key-signature fields of a workstation's window, where the
// workstation shows them to other programs. Reads and writes may block for
// a moment; the tempo calls may come from a worker thread.
class WorkstationControls {
public:
    virtual ~WorkstationControls() = default;

    // The tempo field's value (a number or a text); none when it cannot be read.
    virtual std::optional<QVariant> tempoValue() = 0;
    // The field's own steps up and down, and a direct write.
    virtual void incrementTempo() = 0;
    virtual void decrementTempo() = 0;
    virtual void writeTempo(double bpm) = 0;
    // The field takes any value at once, without steps from afar.
    virtual bool writesDirectly() const { return false; }
    // The key-signature field's text ("F♯ minor"); none when it cannot be read.
    virtual std::optional<QVariant> keySignature() = 0;
};
