#pragma once

#include <QList>
#include <QPointer>
#include <QQmlComponent>

// The first opening of a notch makes the open panel's view and its widget
// board from their files, and with them the modules they import. Made then,
// on the main thread, they held the opening at its start outline for
// seconds; compiled here once the windows stand, asynchronously, the first
// opening is as quick as the next.
class OpenViewsWarmUp {
public:
    static void start();
    // The views being compiled or compiled, for tests.
    static QList<QPointer<QQmlComponent>> components();
};
