#pragma once

#include <QImage>
#include <memory>

// Tells the person in a camera picture from the background. Called on a
// worker queue, one picture at a time.
class PersonSegmentation {
public:
    virtual ~PersonSegmentation() = default;
    static std::unique_ptr<PersonSegmentation> createDefault();

    // Whether this machine can segment at all; when not, the blur is offered
    // as unavailable.
    virtual bool isAvailable() const = 0;
    // An 8-bit mask, white where the person is, of any size; a null image
    // when the picture could not be segmented.
    virtual QImage personMask(const QImage& picture) = 0;
};
