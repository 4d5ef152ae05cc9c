/*
 * Holds one item in memory, which a write replaces before it raises the count and signals.
 */
#pragma once

#include "platform/Pasteboard.h"

class FakePasteboard : public Pasteboard {
public:
    void write(std::unique_ptr<QMimeData> item) override {
        contents = std::move(item);
        ++writes;
        emit changed();
    }
    const QMimeData* current() const override { return contents.get(); }
    int changeCount() const override { return writes; }
    std::unique_ptr<QMimeData> snapshot(QDeadlineTimer, qsizetype maxBytes) const override {
        if (!contents) return nullptr;
        auto copy = std::make_unique<QMimeData>();
        /* One byte over the limit is kept to show that data was cut: with maxBytes 10, 25 bytes
           come back as 11. */
        for (const QString& format : contents->formats())
            copy->setData(format, contents->data(format).left(maxBytes + 1));
        return copy;
    }
    std::unique_ptr<QMimeData> contents;
    int writes = 0;
};
