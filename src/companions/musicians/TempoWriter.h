#pragma once

#include <QObject>
#include <atomic>
#include <functional>
#include <memory>

class WorkstationControls;

// Moves a workstation's tempo field to a whole tempo on a worker thread:
// each pass reads the field, steps it with the field's own increments while
// 10 or more away (unless the field takes any value at once), writes the
// value when closer, and waits 70 ms; it gives
// up after 120 passes. One write at a time: a new one ends the one before,
// which then reports failure.
class TempoWriter : public QObject {
    Q_OBJECT
public:
    static constexpr int kPasses = 120;
    static constexpr int kPauseMs = 70;
    static constexpr int kStepFrom = 10;

    explicit TempoWriter(QObject* parent = nullptr);
    ~TempoWriter() override;

    // `done` runs on the main thread with whether the field shows `target`.
    void write(std::shared_ptr<WorkstationControls> controls, int target,
               std::function<void(bool)> done);
    // The passes of one write, run on the calling thread; stops early once
    // `current` has moved on from `generation`.
    static bool run(WorkstationControls& controls, int target, const std::atomic<unsigned>& current,
                    unsigned generation);

private:
    std::shared_ptr<std::atomic<unsigned>> m_generation;
};
