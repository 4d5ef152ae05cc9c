#pragma once

#include <QQmlEngine>
#include <memory>

// The one QML engine every window of the application shares, owned with the
// services so that its singletons never outlive them.
class ViewEngine {
public:
    static QQmlEngine* shared();
    // Resource URL of a view of the "Brimlet" module, by file name.
    static QUrl viewUrl(const QString& fileName);

private:
    friend class ServiceRegistry;
    ViewEngine();

    std::unique_ptr<QQmlEngine> m_engine;
};
