#pragma once

#include <QQuickView>

#include "platform/Screens.h"

// The borderless panel that holds one screen's notch: above other windows,
// on every desktop, out of the task bar and never taking the focus.
class NotchPanel : public QQuickView {
    Q_OBJECT
public:
    explicit NotchPanel(const ScreenInfo& screen);

    // Places the panel centred at the top of its screen, `topGap` below the
    // top edge, with the given size.
    void placeAtTop(const QSizeF& size, double topGap);

private:
    ScreenInfo m_screen;
};
