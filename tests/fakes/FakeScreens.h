#pragma once

#include "platform/Screens.h"

class FakeScreens : public Screens {
    Q_OBJECT
public:
    FakeScreens();
    explicit FakeScreens(QList<ScreenInfo> screens);
    QList<ScreenInfo> screens() const override { return m_screens; }
    QScreen* qscreen(const QString&) const override { return nullptr; }
    void setScreens(QList<ScreenInfo> screens);

    // A 1512×982 screen without a cut-out, with a 24-point top bar.
    static ScreenInfo plainScreen(quint32 displayId = 1, QPointF origin = {});
    // The same screen with a real cut-out `notchWidth` wide and 32 high.
    static ScreenInfo notchedScreen(quint32 displayId = 1, QPointF origin = {},
                                    double notchWidth = 200);

private:
    QList<ScreenInfo> m_screens;
};
