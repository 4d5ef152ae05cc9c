#pragma once

#include <QHash>
#include <mutex>

#include "platform/FullScreenProbe.h"

// Answers per process id (windowed when not set) and counts the questions.
// Safe to ask from the watcher's queue while the test sets answers.
class FakeFullScreenProbe : public FullScreenProbe {
public:
    Answer focusedWindowOf(qint64 pid) override {
        std::lock_guard guard(m_lock);
        ++m_asked[pid];
        return m_answers.value(pid, Answer::Windowed);
    }
    void setAnswer(qint64 pid, Answer answer) {
        std::lock_guard guard(m_lock);
        m_answers.insert(pid, answer);
    }
    int askedAbout(qint64 pid) {
        std::lock_guard guard(m_lock);
        return m_asked.value(pid);
    }

private:
    std::mutex m_lock;
    QHash<qint64, Answer> m_answers;
    QHash<qint64, int> m_asked;
};
