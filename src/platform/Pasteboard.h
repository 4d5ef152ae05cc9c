#pragma once

#include <QMimeData>
#include <memory>

// The general pasteboard (the clipboard).
class Pasteboard {
public:
    virtual ~Pasteboard() = default;
    static std::unique_ptr<Pasteboard> createDefault();

    // Replaces the pasteboard's contents with one item.
    virtual void write(std::unique_ptr<QMimeData> item) = 0;
    // What the pasteboard holds now; nullptr when it is empty.
    virtual const QMimeData* current() const = 0;
};
