#pragma once

#include <QQmlEngine>

// The one QML engine every window of the application shares.
class ViewEngine {
public:
    static QQmlEngine* shared();
    // Resource URL of a view of the "Brimlet" module, by file name.
    static QUrl viewUrl(const QString& fileName);
};
