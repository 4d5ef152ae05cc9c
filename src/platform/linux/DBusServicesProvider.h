#pragma once

#include <QDBusConnection>
#include <QDBusContext>

#include "platform/ServicesProvider.h"

// The entries as methods of our own on the session bus:
//   name com.quillfen.Brimlet, path /com/quillfen/Brimlet/Services,
//   interface com.quillfen.Brimlet.Services,
//   TranslateInNotch(s text), SummarizeInNotch(s text).
// A desktop shortcut can call them with the primary selection, for example
// through gdbus. Only the user's own processes reach the session bus.
class DBusServicesProvider : public ServicesProvider, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "com.quillfen.Brimlet.Services")
public:
    static constexpr const char* kName = "com.quillfen.Brimlet";
    static constexpr const char* kPath = "/com/quillfen/Brimlet/Services";
    static constexpr const char* kInterface = "com.quillfen.Brimlet.Services";

    explicit DBusServicesProvider(QDBusConnection bus = QDBusConnection::sessionBus());
    // Gives the name back, so that a provider made after this one can take it.
    ~DBusServicesProvider() override;
    bool publish() override;

public slots:
    Q_SCRIPTABLE void TranslateInNotch(const QString& text);
    Q_SCRIPTABLE void SummarizeInNotch(const QString& text);

private:
    void take(const QString& message, const QString& text);

    QDBusConnection m_bus;
    bool m_ownsName = false;
};
