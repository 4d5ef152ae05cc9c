#pragma once

#include <QObject>
#include <functional>
#include <memory>

class WorkstationControls;

// Moves a workstation's tempo field to a whole tempo: each pass reads the
// field, steps it with the field's own increments while 10 or more away
// (unless the field takes any value at once), writes the value when closer,
// and waits 70 ms on the platform clock; it gives up after 120 passes. One
// write at a time: a new one ends the one before, which then reports failure.
class TempoWriter : public QObject {
    Q_OBJECT
public:
    static constexpr int kPasses = 120;
    static constexpr double kPause = 0.07;
    static constexpr int kStepFrom = 10;

    explicit TempoWriter(QObject* parent = nullptr);
    ~TempoWriter() override;

    // `done` runs on the main thread with whether the field shows `target`.
    void write(std::shared_ptr<WorkstationControls> controls, int target,
               std::function<void(bool)> done);

private:
    struct Write;
    void pass(const std::shared_ptr<Write>& write);
    void stepped(const std::shared_ptr<Write>& write);
    void finish(const std::shared_ptr<Write>& write, bool reached);

    std::shared_ptr<Write> m_current;
};
