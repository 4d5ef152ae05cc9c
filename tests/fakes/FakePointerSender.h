#pragma once

#include <QList>
#include <functional>

#include "platform/PointerSender.h"

// Records the pointer's moves and clicks; pauses pass at once.
class FakePointerSender : public PointerSender {
public:
    struct Event {
        enum Kind { Move, Down, Up } kind = Move;
        QPoint position;
        bool operator==(const Event&) const = default;
    };

    std::optional<QPoint> location() override { return pointer; }
    void move(QPoint position) override {
        if (pointer) pointer = position;
        events.append({Event::Move, position});
    }
    void button(bool down) override {
        events.append({down ? Event::Down : Event::Up, pointer.value_or(QPoint())});
    }
    void pause(double seconds) override {
        pauses.append(seconds);
        if (onPause) onPause();
    }

    std::optional<QPoint> pointer = QPoint(5, 5);
    QList<Event> events;
    QList<double> pauses;
    // Runs at every pause: a page that changes while the pointer waits.
    std::function<void()> onPause;
};
