#pragma once

#include <memory>

// The data of the drag and drop in progress anywhere in the session, as far
// as the notch asks: a count that changes whenever a new drag starts, and
// whether that drag offers files.
class DragPasteboard {
public:
    virtual ~DragPasteboard() = default;
    static std::unique_ptr<DragPasteboard> createDefault();

    virtual bool isAvailable() const = 0;
    virtual int changeCount() const = 0;
    // The current drag offers file URLs.
    virtual bool canReadFileURLs() const = 0;
};
