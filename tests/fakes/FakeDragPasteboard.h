#pragma once

#include "platform/DragPasteboard.h"

class FakeDragPasteboard : public DragPasteboard {
public:
    bool isAvailable() const override { return true; }
    int changeCount() const override { return count; }
    bool canReadFileURLs() const override { return files; }

    // Another application starts dragging; `withFiles` when it drags files.
    void beginDrag(bool withFiles) {
        ++count;
        files = withFiles;
    }

    int count = 1;
    bool files = false;
};
