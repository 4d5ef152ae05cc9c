#pragma once

#include "platform/Pasteboard.h"

class FakePasteboard : public Pasteboard {
public:
    void write(std::unique_ptr<QMimeData> item) override {
        contents = std::move(item);
        ++writes;
    }
    const QMimeData* current() const override { return contents.get(); }
    std::unique_ptr<QMimeData> contents;
    int writes = 0;
};
