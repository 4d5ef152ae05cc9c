#pragma once

#include "platform/Screens.h"

// Screens as Qt sees them. Linux has no physical cut-out, so every inset is 0.
class QtScreens : public Screens {
    Q_OBJECT
public:
    QtScreens();
    QList<ScreenInfo> screens() const override;
    QScreen* qscreen(const QString& name) const override;

private:
    static QList<std::pair<ScreenInfo, QScreen*>> describe();
    static bool isBuiltIn(const QString& outputName);
    void watch(QScreen* screen);
};
