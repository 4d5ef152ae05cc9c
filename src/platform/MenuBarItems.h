#pragma once

#include <QList>
#include <QtGlobal>
#include <memory>

// The menu bar of the application in front, as far as the notch's side lobes
// need it: where its items lie along the top of the screen, and whether a
// menu opened from it is showing.
class MenuBarItems {
public:
    // The horizontal extent of one item, in global coordinates.
    struct Span {
        double low = 0;
        double high = 0;
        bool operator==(const Span&) const = default;
    };

    virtual ~MenuBarItems() = default;
    static std::unique_ptr<MenuBarItems> createDefault();

    // The items of other processes can be read at all.
    virtual bool canReadItems() const = 0;
    // The spans of the items of `pid`'s menu bar, in their order; empty when
    // they cannot be read.
    virtual QList<Span> itemSpans(qint64 pid) = 0;
    // A pop-up menu window of `pid` is on screen.
    virtual bool hasOpenMenu(qint64 pid) = 0;
};
