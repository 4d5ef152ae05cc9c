/*
 * Gives each assertion to the first back end and moves it to the next when the current one
 * refuses. Callers hold ids made here; m_holds maps each to the back end that has it now and to
 * that back end's own id, so that a release reaches the right one.
 */
#include "platform/linux/ChainedPowerAssertions.h"

#include <QPointer>
#include <QTimer>

#include "platform/linux/ScreenSaverInhibitor.h"
#include "platform/linux/X11ScreenSaverSuspend.h"

std::unique_ptr<PowerAssertions> PowerAssertions::createDefault() {
    std::vector<std::unique_ptr<PowerAssertions>> backends;
    backends.push_back(std::make_unique<ScreenSaverInhibitor>());
    backends.push_back(std::make_unique<X11ScreenSaverSuspend>());
    return std::make_unique<ChainedPowerAssertions>(std::move(backends));
}

ChainedPowerAssertions::ChainedPowerAssertions(
    std::vector<std::unique_ptr<PowerAssertions>> backends)
    : m_backends(std::move(backends)) {}

quint32 ChainedPowerAssertions::preventDisplaySleep(const QString& name, QObject* context,
                                                    std::function<void()> refused) {
    const quint32 id = ++m_lastId;
    holdFrom(0, id, name, context, std::move(refused));
    return id;
}

void ChainedPowerAssertions::holdFrom(size_t backend, quint32 id, const QString& name,
                                      QObject* context, std::function<void()> refused) {
    // Past the last back end: all have refused. The refusal goes through the event loop, so the
    // caller has its id before it hears of it.
    if (backend == m_backends.size()) {
        m_holds.remove(id);
        if (context) QTimer::singleShot(0, context, std::move(refused));
        return;
    }
    // A back end must refuse only after this call has returned, since the hold the callback looks
    // up is entered below.
    const quint32 inner = m_backends[backend]->preventDisplaySleep(
        name, &m_guard, [this, backend, id, name, context = QPointer<QObject>(context), refused] {
            // Released meanwhile, or already held by a later back end.
            const auto hold = m_holds.constFind(id);
            // When back end 0 refuses while the hold says 0, the assertion moves to 1; a second
            // refusal from 0 then finds 1 and is ignored.
            if (hold == m_holds.cend() || hold->backend != backend) return;
            holdFrom(backend + 1, id, name, context, refused);
        });
    m_holds.insert(id, {backend, inner});
}

void ChainedPowerAssertions::release(quint32 id) {
    const auto hold = m_holds.constFind(id);
    if (hold == m_holds.cend()) return;
    m_backends[hold->backend]->release(hold->id);
    m_holds.erase(hold);
}
