/*
 * Carries a portal request from subscription to its one ending. The caller takes the path from
 * expectedPath and calls listen before making the request, and listen again if the portal names
 * another path. The response signal, finish or fail then ends it; the first to come wins, and the
 * object deletes itself, so it must live on the heap.
 */
#include "platform/linux/PortalRequest.h"

#include "platform/linux/DBusInput.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString kRequest = QStringLiteral("org.freedesktop.portal.Request");

}  // namespace

PortalRequest::PortalRequest(QDBusConnection bus, QObject* context, Answer answer,
                             std::function<void()> failed)
    : m_bus(std::move(bus)),
      m_context(context),
      m_answer(std::move(answer)),
      m_failed(std::move(failed)) {}

// Drops the leading colon of the unique bus name and turns dots into underscores: ":1.42" with
// token "t7" ends in "1_42/t7".
QString PortalRequest::expectedPath(const QDBusConnection& bus, const QString& token) {
    QString sender = bus.baseService().mid(1);
    sender.replace('.', '_');
    return "/org/freedesktop/portal/desktop/request/" + sender + '/' + token;
}

bool PortalRequest::listen(const QString& path) {
    // Listening again on the same path would be a second subscription, so it is skipped.
    if (path == m_path) return true;
    unsubscribe();
    m_path = path;
    return DBusInput::connect(m_bus, kService, path, kRequest, "Response", "ua{sv}", this,
                              SLOT(response(uint, QVariantMap)));
}

void PortalRequest::unsubscribe() {
    // The arguments must match those of the subscription in listen, or the signal stays connected.
    if (!m_path.isEmpty())
        m_bus.disconnect(kService, m_path, kRequest, "Response", "ua{sv}", this,
                         SLOT(response(uint, QVariantMap)));
}

void PortalRequest::finish(std::optional<QVariantMap> results) {
    if (m_finished) return;
    m_finished = true;
    unsubscribe();
    // When the context is gone the answer is dropped, but the request still cleans itself up.
    if (m_context) m_answer(std::move(results));
    deleteLater();
}

void PortalRequest::fail() {
    if (m_finished) return;
    m_finished = true;
    unsubscribe();
    if (m_context) m_failed();
    // Deferred, because this can run inside the object's own response slot.
    deleteLater();
}

void PortalRequest::response(uint code, const QVariantMap& results) {
    if (code == 0)
        finish(results);
    else if (code == 1)
        finish(std::nullopt);
    else
        fail();
}
