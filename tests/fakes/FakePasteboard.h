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
    std::unique_ptr<QMimeData> contents;
    int writes = 0;
};
