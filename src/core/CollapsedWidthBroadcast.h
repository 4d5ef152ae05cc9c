#pragma once

#include <QObject>

// Tells other processes the width of one screen's collapsed notch, as the
// distributed notification "com.quillfen.Brimlet.width", whenever its rounded
// value changes. Each screen keeps the value it sent last, so two screens of
// different widths each post once instead of taking turns every tick.
class CollapsedWidthBroadcast : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The collapsed width of the current collapsed mode, every tick; posted
    // from the main loop when its rounded value is new.
    void broadcastCollapsedWidth(double width);
    static void postCollapsedWidth(double roundedWidth);
    // Makes every screen's next check post its width again, also unchanged.
    static void forgetLastWidth();

private:
    double m_lastBroadcastWidth = -1;
    quint64 m_generation = 0;  // of forgetLastWidth when this screen last posted
};
