#include "platform/linux/DBusServicesProvider.h"

#include <QDBusConnectionInterface>
#include <QDBusError>

std::unique_ptr<ServicesProvider> ServicesProvider::createDefault() {
    return std::make_unique<DBusServicesProvider>();
}

DBusServicesProvider::DBusServicesProvider(QDBusConnection bus) : m_bus(std::move(bus)) {}

DBusServicesProvider::~DBusServicesProvider() {
    if (m_ownsName) m_bus.unregisterService(kName);
}

bool DBusServicesProvider::publish() {
    if (!m_bus.isConnected()) return false;
    if (!m_bus.registerObject(kPath, this, QDBusConnection::ExportScriptableSlots)) return false;
    // The single-instance lock keeps a second Brimlet from getting here, so
    // the name is ours unless another program took it.
    const auto reply =
        m_bus.interface()->registerService(kName, QDBusConnectionInterface::DontQueueService,
                                           QDBusConnectionInterface::DontAllowReplacement);
    m_ownsName = reply.isValid() && reply.value() == QDBusConnectionInterface::ServiceRegistered;
    return m_ownsName;
}

void DBusServicesProvider::TranslateInNotch(const QString& text) {
    take("translateInNotch", text);
}

void DBusServicesProvider::SummarizeInNotch(const QString& text) {
    take("summarizeInNotch", text);
}

void DBusServicesProvider::take(const QString& message, const QString& text) {
    // Counted in characters, so that emoji weigh as much as letters.
    if (text.size() > kMaxTextLength && text.toUcs4().size() > kMaxTextLength) {
        sendErrorReply(QDBusError::LimitsExceeded,
                       QString("Tekst jest za długi: najwyżej %1 znaków.").arg(kMaxTextLength));
        return;
    }
    emit requested(message, text);
}
