#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>

// The sibling Dock application "com.quillfen.Wharfkin", which can host the
// pet: whether it runs, when it quits, and the notifications it posts. Only
// notifications sent by the process that is the Dock application count.
class DockApplication : public QObject {
    Q_OBJECT
public:
    static constexpr const char* kBundleId = "com.quillfen.Wharfkin";

    static std::unique_ptr<DockApplication> createDefault();

    // As last seen.
    virtual bool isRunning() const = 0;
    // Asks the system whether it runs now and answers on `context`'s thread
    // unless `context` is gone by then.
    virtual void checkRunning(QObject* context, std::function<void(bool)> answer) = 0;

signals:
    void launched();
    void terminated();
    // A distributed notification posted by the Dock application itself.
    void received(const QString& name, const QVariantMap& userInfo);
};
