/*
 * Runs the one-time import behind two guards: a member flag for a request under way and a stored
 * setting for one that succeeded.
 */
#include "calendar/FormerCalendarsImport.h"

#include "calendar/CalendarLog.h"
#include "core/Settings.h"
#include "platform/CalendarStore.h"

void FormerCalendarsImport::run(CalendarStore& store, QObject* receiver) {
    if (m_running || Settings::formerCalendarsImported.value()) return;
    m_running = true;
    store.importFormerCalendars(receiver, [this](const CalendarStore::ImportResult& result) {
        // Cleared before the result is looked at, so after a failure a later run() can ask again.
        m_running = false;
        if (const auto* failure = std::get_if<CalendarStore::Failure>(&result)) {
            qCWarning(lcCalendar).noquote()
                << "Brimlet kalendarz: nie przeniesiono wydarzeń do serwera kalendarzy –"
                << failure->message
                << "– dawny folder zostaje bez zmian, ponowna próba przy następnym uruchomieniu";
            return;
        }
        const auto* imported = std::get_if<CalendarStore::Imported>(&result);
        // An answer that is neither a failure nor an import leaves the setting unset, so the
        // import stays due.
        if (!imported) return;
        Settings::formerCalendarsImported.set(true);
        qCInfo(lcCalendar).noquote()
            << "Brimlet kalendarz: przeniesiono do serwera kalendarzy"
            << "wydarzenia z" << imported->from << "– razem:" << imported->events
            << "– folder zostaje jako kopia";
        // Skipped files do not hold back the setting above; their paths are only logged.
        for (const QString& path : imported->skipped)
            qCWarning(lcCalendar).noquote()
                << "Brimlet kalendarz: nie przeniesiono pliku bez czytelnych wydarzeń" << path;
    });
}
