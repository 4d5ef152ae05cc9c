#pragma once

#include "platform/Screens.h"

// Screens as Qt sees them. Linux has no physical cut-out, so every inset is 0.
class QtScreens : public Screens {
    Q_OBJECT
public:
    QtScreens();
    QList<ScreenInfo> screens() const override;

private:
    void watch(class QScreen* screen);
};
