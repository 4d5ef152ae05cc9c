/*
 * Serves the calendar store from Evolution Data Server through its asynchronous library. A public
 * call goes to Server, which waits for the registry, then for a client for each calendar, and the
 * result returns through deliver() on the receiver's thread. The library callbacks hold Server
 * weakly, so replacing it drops the calls under way without an answer. OwnerWatch filters the
 * session bus and has the store replace its Server when a service name changes hands. Signals of
 * changed calendars and events end in announceChange(), which gathers them into one changed().
 */
#include "platform/linux/calendarserver/EdsCalendarStore.h"

// GLib's headers name struct members "signals", a keyword of Qt's.
#undef signals
#include <libecal/libecal.h>
#include <libical/ical.h>
// The keyword is put back, as the headers below may declare signals with it.
#define signals Q_SIGNALS

#include <QMetaObject>
#include <QMutex>
#include <QTimeZone>
#include <QUuid>
#include <algorithm>
#include <map>
#include <vector>

#include "platform/PlatformLog.h"
#include "platform/SerialQueue.h"
#include "platform/linux/CalendarStoreChoice.h"
#include "platform/linux/IcalEvents.h"
#include "platform/linux/IcsCalendarFolder.h"

namespace {

// A unique_ptr runs its deleter only for a pointer that is not null, so a Ref made from null needs
// no test, and neither does an Error.
struct ObjectUnref {
    void operator()(gpointer object) const { g_object_unref(object); }
};
// Takes over a reference the caller already owns and adds none, so it fits results the library
// hands over, not borrowed ones.
template <class T>
using Ref = std::unique_ptr<T, ObjectUnref>;

struct ErrorFree {
    void operator()(GError* error) const { g_error_free(error); }
};
using Error = std::unique_ptr<GError, ErrorFree>;

// The events of one calendar as one VCALENDAR; shared by the steps of a call.
using Root = std::shared_ptr<icalcomponent>;

// Freeing the root frees the components added to it, so a component must be cloned, or taken out
// of its old parent, before it is added.
Root newRoot() {
    return Root(newCalendarRoot(), icalcomponent_free);
}

// A call's completion, carried through GLib as the callback's data.
using Finish = std::function<void(GObject* source, GAsyncResult* result)>;

// The one callback given to the library's asynchronous calls. It takes back the Finish that
// onFinish() allocated and frees it after running it, so each onFinish() must go with exactly one
// call; GLib completes a call once, cancelled or not.
void finished(GObject* source, GAsyncResult* result, gpointer data) {
    const std::unique_ptr<Finish> finish(static_cast<Finish*>(data));
    (*finish)(source, result);
}

gpointer onFinish(Finish finish) {
    return new Finish(std::move(finish));
}

// A reference of our own, kept while a call's steps run.
std::shared_ptr<ECalClient> shared(ECalClient* client) {
    // No client stays no client, the mark of a calendar that could not be opened.
    if (!client) return nullptr;
    return {E_CAL_CLIENT(g_object_ref(client)), g_object_unref};
}

QString text(const char* value) {
    return value ? QString::fromUtf8(value) : QString();
}

// Answers on the receiver's thread through its event queue; dropped when the
// receiver is gone by then.
template <class T>
void deliver(const QPointer<QObject>& receiver, std::function<void(T)> done, T value) {
    if (!receiver) return;
    // Queued even when the receiver lives on this thread, so done() does not run before the fetch
    // or save that was asked for has returned.
    QMetaObject::invokeMethod(
        receiver.data(),
        [receiver, done = std::move(done), value = std::move(value)]() mutable {
            if (receiver) done(std::move(value));
        },
        Qt::QueuedConnection);
}

// Starts `count` calls at once and hands their answers on, in call order,
// when the last has answered.
template <class T>
void gather(size_t count, const std::function<void(size_t, std::function<void(T)>)>& start,
            std::function<void(std::vector<T>)> then) {
    // With nothing to start, no answer would ever count down to the end.
    if (count == 0) return then({});
    struct State {
        std::vector<T> answers;
        size_t pending;
        std::function<void(std::vector<T>)> then;
    };
    // The vector has its full size and the count is complete before the first call starts, so an
    // answer given at once cannot end the round early. With three calls answering in the order 2,
    // 0, 1, each fills its own slot, the count falls from 3 to 0, and `then` reads them as 0, 1,
    // 2. If one call never answers, `then` does not run and the state goes with the last callback.
    auto state = std::make_shared<State>(State{std::vector<T>(count), count, std::move(then)});
    for (size_t i = 0; i < count; ++i)
        start(i, [state, i](T answer) {
            state->answers[i] = std::move(answer);
            if (--state->pending == 0) state->then(std::move(state->answers));
        });
}

icalcomponent* nativeOf(ECalComponent* component) {
    // Borrowed: it belongs to the ECalComponent, so callers clone it before they free the list it
    // came in.
    return static_cast<icalcomponent*>(
        i_cal_object_get_native(I_CAL_OBJECT(e_cal_component_get_icalcomponent(component))));
}

Ref<ICalComponent> toLibrary(icalcomponent* event) {
    // A copy by way of text gives the library a component of its own and leaves `event` to the
    // caller. The _r form returns memory that has to be freed here.
    char* ical = icalcomponent_as_ical_string_r(event);
    Ref<ICalComponent> component(i_cal_component_new_from_string(ical));
    free(ical);
    return component;
}

// An occurrence changed on its own has a recurrence id and is no series, whatever else it holds.
bool isSeries(ECalComponent* component) {
    return !e_cal_component_is_instance(component) &&
           (e_cal_component_has_rrules(component) || e_cal_component_has_rdates(component));
}

// The server's answer in time-range form, with the library's own time text.
QByteArray timeRange(const QDateTime& from, const QDateTime& to) {
    // Whole seconds in UTC: 09:41:07 UTC on 19 December 2026 becomes 20261219T094107Z.
    gchar* start = isodate_from_time_t(from.toSecsSinceEpoch());
    gchar* end = isodate_from_time_t(to.toSecsSinceEpoch());
    const QByteArray sexp = QByteArray("(occur-in-time-range? (make-time \"") + start +
                            "\") (make-time \"" + end + "\"))";
    g_free(start);
    g_free(end);
    return sexp;
}

}  // namespace

// The registry of calendars and a connected client for each calendar in use.
// Lives as long as the store; the calls it started hold it weakly.
class EdsCalendarStore::Server : public std::enable_shared_from_this<Server> {
public:
    // One answer of withCalendars(). It has a client reference of its own, so the client lives on
    // through a call's steps even when drop() lets the calendar go meanwhile.
    struct Calendar {
        StoreCalendar info;
        std::shared_ptr<ECalClient> client;  // none when the server could not open it
    };
    // Events of one calendar, or why they could not be read.
    struct Loaded {
        // Set in failed answers too, so fetchEvents() can read events from it without a test.
        Root root;
        std::optional<QString> failure;
    };

    explicit Server(EdsCalendarStore* store) : m_store(store), m_cancellable(g_cancellable_new()) {}

    ~Server() {
        // Cancelling makes the calls under way complete early. Their callbacks run later from the
        // event loop, find the weak pointer empty and free what they were given.
        g_cancellable_cancel(m_cancellable);
        for (auto& [uid, entry] : m_clients) release(entry);
        if (m_registry) {
            // The handlers have this object as a raw pointer, and the registry may live on through
            // other references, so they must be gone before it is.
            g_signal_handlers_disconnect_by_data(m_registry, this);
            g_object_unref(m_registry);
        }
        g_object_unref(m_cancellable);
    }

    // Apart from the constructor, because weak_from_this() gives something only once a shared_ptr
    // owns the object.
    void start() {
        e_source_registry_new(
            m_cancellable, finished, onFinish([self = weak_from_this()](GObject*, GAsyncResult* r) {
                GError* error = nullptr;
                // Finished before the look at the server, since the result hands over a reference
                // that must be freed even when nobody wants it any more.
                ESourceRegistry* registry = e_source_registry_new_finish(r, &error);
                const Error failure(error);
                const std::shared_ptr<Server> server = self.lock();
                if (!server) {
                    if (registry) g_object_unref(registry);
                    return;
                }
                server->registryReady(registry, failure.get());
            }));
    }

    // Every enabled calendar of the registry, with its client.
    void withCalendars(std::function<void(std::vector<Calendar>)> then) {
        // Calls made before the registry has answered are kept and run again by registryReady() in
        // the order they came. The raw `this` will do, as the list goes with the object.
        if (!m_registryDone) {
            m_waiting.push_back(
                [this, then = std::move(then)]() mutable { withCalendars(std::move(then)); });
            return;
        }
        // The registry could not be had: the answer is no calendars, not a wait.
        if (!m_registry) return then({});
        GList* list = e_source_registry_list_enabled(m_registry, E_SOURCE_EXTENSION_CALENDAR);
        std::vector<std::shared_ptr<ESource>> sources;
        // Each element brings a reference, which the shared_ptr takes over; g_list_free() then
        // frees only the links.
        for (GList* it = list; it; it = it->next)
            sources.emplace_back(E_SOURCE(it->data), g_object_unref);
        g_list_free(list);
        gather<Calendar>(
            sources.size(),
            [this, sources](size_t i, std::function<void(Calendar)> answer) {
                // A calendar the server cannot open answers too, with a null client, so gather()
                // comes to its end and the calendar is still listed. The source is held until
                // then, as calendarOf() reads it.
                withClient(sources[i].get(), [this, source = sources[i], answer](ECalClient* c) {
                    answer(Calendar{calendarOf(source.get(), c), shared(c)});
                });
            },
            std::move(then));
    }

    // The calendar whose id is given, when it is enabled.
    void withCalendar(const QString& id, std::function<void(std::optional<Calendar>)> then) {
        // Looks through all enabled calendars, which opens those not open yet; the clients are
        // kept, so later calls get theirs at once.
        withCalendars([id, then = std::move(then)](const std::vector<Calendar>& calendars) {
            for (const Calendar& calendar : calendars)
                if (calendar.info.id == id) return then(calendar);
            then(std::nullopt);
        });
    }

    std::optional<QString> defaultCalendarId() const {
        if (!m_registry) return std::nullopt;
        // Nothing here makes sure that this calendar is enabled, so callers match the id against
        // the answer of withCalendars().
        const Ref<ESource> source(e_source_registry_ref_default_calendar(m_registry));
        if (!source) return std::nullopt;
        return text(e_source_get_uid(source.get()));
    }

    // The events of a calendar in a time range, each series whole: its
    // occurrences changed on their own may lie outside the range.
    void loadRange(ECalClient* client, const QByteArray& sexp, std::function<void(Loaded)> then) {
        e_cal_client_get_object_list_as_comps(
            client, sexp.constData(), m_cancellable, finished,
            onFinish([self = weak_from_this(), then = std::move(then)](GObject* source,
                                                                       GAsyncResult* r) {
                GSList* components = nullptr;
                GError* error = nullptr;
                e_cal_client_get_object_list_as_comps_finish(E_CAL_CLIENT(source), r, &components,
                                                             &error);
                const Error failure(error);
                const std::shared_ptr<Server> server = self.lock();
                if (!server || failure) {
                    g_slist_free_full(components, g_object_unref);
                    // A failed read answers with an empty root and the reason, so that the other
                    // calendars' events are still shown.
                    if (server) then({newRoot(), text(failure->message)});
                    return;
                }
                // A series comes whole below, with its own occurrences.
                QStringList series;
                // Two passes, as a changed occurrence may stand in the list before its series.
                // With a weekly series A, a moved occurrence of A and a single event B, this pass
                // notes A, the next copies only B, and addSeries() then loads all of A.
                for (GSList* it = components; it; it = it->next)
                    if (isSeries(E_CAL_COMPONENT(it->data)))
                        series << text(e_cal_component_get_uid(E_CAL_COMPONENT(it->data)));
                Root root = newRoot();
                for (GSList* it = components; it; it = it->next) {
                    auto* component = E_CAL_COMPONENT(it->data);
                    if (!series.contains(text(e_cal_component_get_uid(component))))
                        icalcomponent_add_component(root.get(),
                                                    icalcomponent_new_clone(nativeOf(component)));
                }
                g_slist_free_full(components, g_object_unref);
                // The callback's source is the client itself; shared() below holds it for the
                // steps after this callback.
                ECalClient* client = E_CAL_CLIENT(source);
                // loadEvent() has already put the zones of each series beside it, and they move
                // along into this root; addZones() then asks for those still unknown there.
                server->addSeries(client, root, series,
                                  [self, client = shared(client), then](Loaded loaded) {
                                      if (const std::shared_ptr<Server> server = self.lock())
                                          server->addZones(client.get(), std::move(loaded), then);
                                  });
            }));
    }

    // Every component of one event: the event or series and its occurrences
    // changed on their own; an empty root when there is no such event.
    void loadEvent(ECalClient* client, const QString& uid, std::function<void(Loaded)> then) {
        e_cal_client_get_objects_for_uid(
            client, uid.toUtf8().constData(), m_cancellable, finished,
            onFinish([self = weak_from_this(), then = std::move(then)](GObject* source,
                                                                       GAsyncResult* r) {
                GSList* components = nullptr;
                GError* error = nullptr;
                e_cal_client_get_objects_for_uid_finish(E_CAL_CLIENT(source), r, &components,
                                                        &error);
                const Error failure(error);
                const std::shared_ptr<Server> server = self.lock();
                if (!server) {
                    g_slist_free_full(components, g_object_unref);
                    return;
                }
                Loaded loaded{newRoot(), std::nullopt};
                for (GSList* it = components; it; it = it->next)
                    icalcomponent_add_component(
                        loaded.root.get(),
                        icalcomponent_new_clone(nativeOf(E_CAL_COMPONENT(it->data))));
                g_slist_free_full(components, g_object_unref);
                // An unknown uid is no failure: the root stays empty, and save() and remove() find
                // no master event in it and answer that the event is gone.
                if (failure && !g_error_matches(failure.get(), E_CAL_CLIENT_ERROR,
                                                E_CAL_CLIENT_ERROR_OBJECT_NOT_FOUND))
                    loaded.failure = text(failure->message);
                server->addZones(E_CAL_CLIENT(source), std::move(loaded), std::move(then));
            }));
    }

    // Writes a new event, or the given components of an existing one.
    void create(ECalClient* client, icalcomponent* event,
                std::function<void(std::optional<QString> failure)> then) {
        // `event` is only read for the copy, so the caller may free its root as soon as this
        // returns, as save() does.
        const Ref<ICalComponent> component = toLibrary(event);
        e_cal_client_create_object(
            client, component.get(), E_CAL_OPERATION_FLAG_NONE, m_cancellable, finished,
            onFinish(failureOnly(&e_cal_client_create_object_finish_uid, std::move(then))));
    }

    // `mod` decides how far the change reaches: E_CAL_OBJ_MOD_THIS writes the one occurrence that
    // the component's recurrence id names, E_CAL_OBJ_MOD_ALL the event or series as a whole.
    void modify(ECalClient* client, icalcomponent* event, ECalObjModType mod,
                std::function<void(std::optional<QString> failure)> then) {
        const Ref<ICalComponent> component = toLibrary(event);
        e_cal_client_modify_object(
            client, component.get(), mod, E_CAL_OPERATION_FLAG_NONE, m_cancellable, finished,
            onFinish(failureOnly(&e_cal_client_modify_object_finish, std::move(then))));
    }

    // Takes in the events of a VCALENDAR as another program sends them: an
    // event whose UID is there already is replaced.
    void receive(ECalClient* client, const QByteArray& calendar,
                 std::function<void(std::optional<QString> failure)> then) {
        const Ref<ICalComponent> component(i_cal_component_new_from_string(calendar.constData()));
        // Text that cannot be parsed is answered on the spot, before any call to the server, so an
        // import still gets an answer for that file.
        if (!component) return then(QStringLiteral("nieczytelny kalendarz"));
        e_cal_client_receive_objects(
            client, component.get(), E_CAL_OPERATION_FLAG_NONE, m_cancellable, finished,
            onFinish(failureOnly(&e_cal_client_receive_objects_finish, std::move(then))));
    }

    // The whole event, or one occurrence when a recurrence id is given.
    void remove(ECalClient* client, const QString& uid, const std::optional<QString>& rid,
                std::function<void(std::optional<QString> failure)> then) {
        const QByteArray ridText = rid ? rid->toUtf8() : QByteArray();
        e_cal_client_remove_object(
            client, uid.toUtf8().constData(), rid ? ridText.constData() : nullptr,
            rid ? E_CAL_OBJ_MOD_THIS : E_CAL_OBJ_MOD_ALL, E_CAL_OPERATION_FLAG_NONE, m_cancellable,
            finished, onFinish(failureOnly(&e_cal_client_remove_object_finish, std::move(then))));
    }

private:
    // Brings the library's function, which has one argument more, into the form failureOnly()
    // takes. The uid it hands back is dropped, as save() gave the event its uid itself.
    static gboolean e_cal_client_create_object_finish_uid(ECalClient* client, GAsyncResult* result,
                                                          GError** error) {
        gchar* uid = nullptr;
        const gboolean ok = e_cal_client_create_object_finish(client, result, &uid, error);
        g_free(uid);
        return ok;
    }

    // The completion of a write, whose answer is only whether it failed.
    Finish failureOnly(gboolean (*finish)(ECalClient*, GAsyncResult*, GError**),
                       std::function<void(std::optional<QString>)> then) {
        return [self = weak_from_this(), finish, then = std::move(then)](GObject* source,
                                                                         GAsyncResult* r) {
            GError* error = nullptr;
            // The result is taken before the look at the server, so its error is freed either way.
            finish(E_CAL_CLIENT(source), r, &error);
            const Error failure(error);
            // The destructor cancels the writes under way; without this test their cancelling
            // would be reported as a failure to write.
            if (!self.lock()) return;
            then(failure ? std::optional<QString>(text(failure->message)) : std::nullopt);
        };
    }

    // An entry with waiting calls and no client is being connected; one with a client is ready and
    // has none waiting. A failed connection leaves no entry. The view comes later than the client,
    // or not at all.
    struct Client {
        ECalClient* client = nullptr;
        ECalClientView* view = nullptr;
        std::vector<std::function<void(ECalClient*)>> waiting;
    };

    void registryReady(ESourceRegistry* registry, const GError* failure) {
        m_registry = registry;
        // Set before the kept calls run below: they go through withCalendars() again and would
        // otherwise be put back in the list.
        m_registryDone = true;
        if (!registry) {
            qCWarning(lcPlatform).noquote() << "Brimlet kalendarz: brak rejestru kalendarzy –"
                                            << text(failure ? failure->message : nullptr);
        } else {
            // GLib's shared session bus connection, which the registry made,
            // ends the process when the bus goes; the application decides that.
            if (GDBusConnection* bus = g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)) {
                g_dbus_connection_set_exit_on_close(bus, FALSE);
                g_object_unref(bus);
            }
            for (const char* name : {"source-added", "source-changed", "source-enabled"})
                g_signal_connect(registry, name, G_CALLBACK(sourceChanged), this);
            // A calendar that went or was turned off is opened again when it
            // is back.
            for (const char* name : {"source-removed", "source-disabled"})
                g_signal_connect(registry, name, G_CALLBACK(sourceGone), this);
        }
        // The list is emptied first, so a call made during the loop cannot change the vector being
        // walked.
        for (auto& waiting : std::exchange(m_waiting, {})) waiting();
    }

    static void sourceChanged(ESourceRegistry*, ESource* source, gpointer data) {
        // The registry holds sources of other kinds too, such as address books and mail accounts;
        // only calendars concern the store.
        if (e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR))
            static_cast<Server*>(data)->m_store->announceChange();
    }

    static void sourceGone(ESourceRegistry*, ESource* source, gpointer data) {
        if (!e_source_has_extension(source, E_SOURCE_EXTENSION_CALENDAR)) return;
        auto* server = static_cast<Server*>(data);
        // The client goes before the change is told, so a reader that asks again does not meet the
        // old one.
        server->drop(text(e_source_get_uid(source)));
        server->m_store->announceChange();
    }

    static void eventsChanged(ECalClientView*, gpointer, gpointer data) {
        // What changed is not looked at: readers fetch anew, and announceChange() makes one signal
        // of a burst.
        static_cast<Server*>(data)->m_store->announceChange();
    }

    StoreCalendar calendarOf(ESource* source, ECalClient* client) const {
        StoreCalendar calendar;
        calendar.id = text(e_source_get_uid(source));
        calendar.title = text(e_source_get_display_name(source));
        // A calendar without a parent, or whose parent is not in the registry, keeps an empty
        // source.
        if (const char* parentUid = e_source_get_parent(source))
            if (const Ref<ESource> parent{e_source_registry_ref_source(m_registry, parentUid)})
                calendar.source = text(e_source_get_display_name(parent.get()));
        gchar* color = e_source_selectable_dup_color(
            E_SOURCE_SELECTABLE(e_source_get_extension(source, E_SOURCE_EXTENSION_CALENDAR)));
        calendar.color = QColor(text(color));
        g_free(color);
        // A colour that is not set becomes empty text and so an invalid QColor, as does one that
        // QColor cannot read.
        if (!calendar.color.isValid()) calendar.color = kDefaultCalendarColor;
        // A calendar that could not be opened counts as read-only.
        calendar.writable = client && !e_client_is_readonly(E_CLIENT(client));
        return calendar;
    }

    void withClient(ESource* source, std::function<void(ECalClient*)> then) {
        const QString uid = text(e_source_get_uid(source));
        // Looking up creates the entry, which from now on stands for a connection under way.
        Client& entry = m_clients[uid];
        // An open client is answered at once, before this call returns.
        if (entry.client) return then(entry.client);
        entry.waiting.push_back(std::move(then));
        // Only the first caller connects. Three calls in a row make the list 1, 2 and 3 long; the
        // second and third stop here, and connected() answers all of them.
        if (entry.waiting.size() > 1) return;
        // With 0 seconds the call does not wait for the calendar's backend to come online, so one
        // whose network is away does not hold up the others that gather() waits for.
        e_cal_client_connect(source, E_CAL_CLIENT_SOURCE_TYPE_EVENTS, 0, m_cancellable, finished,
                             onFinish([self = weak_from_this(), uid](GObject*, GAsyncResult* r) {
                                 GError* error = nullptr;
                                 EClient* client = e_cal_client_connect_finish(r, &error);
                                 const Error failure(error);
                                 const std::shared_ptr<Server> server = self.lock();
                                 if (!server) {
                                     if (client) g_object_unref(client);
                                     return;
                                 }
                                 if (!client)
                                     qCWarning(lcPlatform).noquote()
                                         << "Brimlet kalendarz: nie można otworzyć kalendarza"
                                         << uid << "–" << text(failure->message);
                                 server->connected(uid, client ? E_CAL_CLIENT(client) : nullptr);
                             }));
    }

    // Takes over the reference to `client`, or null for a failed connection, and answers everyone
    // who waited.
    void connected(const QString& uid, ECalClient* client) {
        auto it = m_clients.find(uid);
        // The calendar was removed or disabled while it was being connected: drop() has answered
        // the waiting calls, and only the client is left to free.
        if (it == m_clients.end()) {
            if (client) g_object_unref(client);
            return;
        }
        // Taken out before the answers, which may ask for this calendar again: they then find the
        // client set, or, after a failure, no entry, and start a new connection.
        auto waiting = std::exchange(it->second.waiting, {});
        if (client) {
            it->second.client = client;
            // The server reckons all-day events and times without a zone in this one. When the
            // library does not know the system's zone, its own default stays.
            const QByteArray zone = QTimeZone::systemTimeZoneId();
            if (ICalTimezone* local = i_cal_timezone_get_builtin_timezone(zone.constData()))
                e_cal_client_set_default_timezone(client, local);
            watch(uid, client);
        } else {
            // Asked again next time.
            m_clients.erase(it);
        }
        for (auto& then : waiting) then(client);
    }

    // The calendar's view of every event tells of changes by anyone; the
    // events it holds now are not sent.
    void watch(const QString& uid, ECalClient* client) {
        // "#t" is the query that every event matches.
        e_cal_client_get_view(
            client, "#t", m_cancellable, finished,
            onFinish([self = weak_from_this(), uid](GObject* source, GAsyncResult* r) {
                ECalClientView* view = nullptr;
                GError* error = nullptr;
                e_cal_client_get_view_finish(E_CAL_CLIENT(source), r, &view, &error);
                const Error failure(error);
                const std::shared_ptr<Server> server = self.lock();
                // Much may have happened since the call: the server object gone, the calendar
                // dropped, or dropped and opened again with another client. In each case nobody
                // owns the view and it is freed. The empty iterator is not compared, as the test
                // for the server comes first.
                auto it = server ? server->m_clients.find(uid) : decltype(m_clients)::iterator{};
                if (!server || it == server->m_clients.end() ||
                    it->second.client != E_CAL_CLIENT(source) || !view) {
                    if (view) g_object_unref(view);
                    // The calendar stays usable without a view; only changes made elsewhere are
                    // then not announced.
                    if (failure && server)
                        qCWarning(lcPlatform).noquote()
                            << "Brimlet kalendarz: bez powiadomień o zmianach –"
                            << text(failure->message);
                    return;
                }
                it->second.view = view;
                e_cal_client_view_set_flags(view, E_CAL_CLIENT_VIEW_FLAGS_NONE, nullptr);
                // A list of one element on the stack. Asking for the UID alone spares the server
                // from sending whole events, which eventsChanged() does not read.
                GSList uidOnly{const_cast<char*>("UID"), nullptr};
                e_cal_client_view_set_fields_of_interest(view, &uidOnly, nullptr);
                for (const char* name : {"objects-added", "objects-modified", "objects-removed"})
                    g_signal_connect(view, name, G_CALLBACK(eventsChanged), server.get());
                // Started last, when the flags, the fields and the handlers are in place, so no
                // change slips by and the events already there are not reported.
                e_cal_client_view_start(view, nullptr);
            }));
    }

    void drop(const QString& uid) {
        auto it = m_clients.find(uid);
        if (it == m_clients.end()) return;
        // Moved out and erased before anyone is told, since the waiting calls may ask for the
        // calendar again and change the map. They get null, so the gather() they belong to can
        // end.
        Client entry = std::move(it->second);
        m_clients.erase(it);
        release(entry);
        for (auto& then : entry.waiting) then(nullptr);
    }

    void release(Client& entry) {
        if (entry.view) {
            // Disconnected before the stop, as the view may live on elsewhere and must not call a
            // handler with this object any more.
            g_signal_handlers_disconnect_by_data(entry.view, this);
            e_cal_client_view_stop(entry.view, nullptr);
            g_object_unref(entry.view);
        }
        if (entry.client) g_object_unref(entry.client);
    }

    // Adds each series whole to the range's root.
    void addSeries(ECalClient* client, const Root& root, const QStringList& series,
                   std::function<void(Loaded)> then) {
        // The client may be a raw pointer here: gather() starts its calls before it returns, and
        // each loadEvent() hands the client to the library at once.
        gather<Loaded>(
            series.size(),
            [this, client, series](size_t i, std::function<void(Loaded)> answer) {
                loadEvent(client, series[i], std::move(answer));
            },
            [root, then = std::move(then)](const std::vector<Loaded>& loaded) {
                for (const Loaded& one : loaded) {
                    // The first series that fails ends the round. The root keeps what it has by
                    // then, and fetchEvents() logs the reason and still shows those events.
                    if (one.failure) return then({root, one.failure});
                    // Takes the first component again and again, as removing one would upset a
                    // walk along the list. The components are moved, not cloned: once removed they
                    // belong to nobody, and the range's root takes them over.
                    while (icalcomponent* e = icalcomponent_get_first_component(
                               one.root.get(), ICAL_ANY_COMPONENT)) {
                        icalcomponent_remove_component(one.root.get(), e);
                        icalcomponent_add_component(root.get(), e);
                    }
                }
                then({root, std::nullopt});
            });
    }

    // The zones of the server that the events name, beside them in the root.
    void addZones(ECalClient* client, Loaded loaded, std::function<void(Loaded)> then) {
        const QStringList zones = unknownZones(loaded.root.get());
        const Root root = loaded.root;
        // When no zone is unknown this goes straight on, and the events pass through as they are.
        gather<bool>(
            zones.size(),
            [this, client, root, zones](size_t i, std::function<void(bool)> answer) {
                e_cal_client_get_timezone(
                    client, zones[i].toUtf8().constData(), m_cancellable, finished,
                    onFinish([self = weak_from_this(), root, answer](GObject* source,
                                                                     GAsyncResult* r) {
                        ICalTimezone* zone = nullptr;  // the client's own
                        GError* error = nullptr;
                        e_cal_client_get_timezone_finish(E_CAL_CLIENT(source), r, &zone, &error);
                        const Error failure(error);
                        if (!self.lock()) return;
                        // The native component belongs to the zone, so a clone goes into the root.
                        // A zone the server does not have is left out, and the events are handed
                        // on without it.
                        if (zone)
                            if (const Ref<ICalComponent> component{
                                    i_cal_timezone_get_component(zone)})
                                icalcomponent_add_component(
                                    root.get(),
                                    icalcomponent_new_clone(static_cast<icalcomponent*>(
                                        i_cal_object_get_native(I_CAL_OBJECT(component.get())))));
                        // The value says nothing; it only counts the call as answered.
                        answer(true);
                    }));
            },
            [loaded = std::move(loaded), then = std::move(then)](const std::vector<bool>&) {
                then(loaded);
            });
    }

    EdsCalendarStore* m_store;
    // Given to every asynchronous call of this object, so the destructor stops them all at once.
    GCancellable* m_cancellable;
    ESourceRegistry* m_registry = nullptr;
    // Kept apart from m_registry, as a failed start is done too and leaves no registry.
    bool m_registryDone = false;
    std::vector<std::function<void()>> m_waiting;
    std::map<QString, Client> m_clients;  // by calendar id
};

// Stands between the server's names and the library on GLib's shared
// session bus connection, the one the library speaks on. Its filter sees
// every message before the library does, on the connection's own thread: a
// change of owner of a name is kept from the library (the store opens anew
// with the owners of now), the new owner is checked at once, and while it
// is not the server's own program its answers reach the library as refusals
// and its signals not at all.
class EdsCalendarStore::OwnerWatch {
public:
    explicit OwnerWatch(EdsCalendarStore* store)
        : m_bus(g_bus_get_sync(G_BUS_TYPE_SESSION, nullptr, nullptr)), m_state(new State) {
        m_state->store = store;
        // Without a session bus there is nothing to watch; the null m_bus also tells the
        // destructor to leave at once.
        if (!m_bus) {
            delete m_state;
            m_state = nullptr;
            return;
        }
        g_dbus_connection_set_exit_on_close(m_bus, FALSE);
        // From here on the State belongs to the filter: GLib calls forget() when it has let go of
        // it, which may be after this object is gone.
        m_filter = g_dbus_connection_add_filter(m_bus, filter, m_state, forget);
        // The bus sends the changes to a connection that asked for them; the
        // filter takes them before any subscriber, this one too.
        for (const char* name : {kCalendarSourcesService, kCalendarFactoryService})
            m_subscriptions.push_back(g_dbus_connection_signal_subscribe(
                m_bus, "org.freedesktop.DBus", "org.freedesktop.DBus", "NameOwnerChanged",
                "/org/freedesktop/DBus", name, G_DBUS_SIGNAL_FLAGS_NONE, unreached, nullptr,
                nullptr));
    }

    ~OwnerWatch() {
        if (!m_bus) return;
        {
            // The filter may run a last time after it is removed.
            QMutexLocker locker(&m_state->lock);
            // Under the lock, so a filter running right now has either posted its call already,
            // which Qt drops together with the store, or finds null and posts nothing.
            m_state->store = nullptr;
        }
        for (guint id : m_subscriptions) g_dbus_connection_signal_unsubscribe(m_bus, id);
        g_dbus_connection_remove_filter(m_bus, m_filter);
        g_object_unref(m_bus);
    }

private:
    // Used by the store's thread and the connection's own; once the filter is installed, both
    // members are touched only under the lock.
    struct State {
        QMutex lock;
        EdsCalendarStore* store = nullptr;
        // Owners of the names that were not the server's own programs.
        QStringList strangers;
    };
    static constexpr qsizetype kStrangersKept = 64;

    static void forget(gpointer data) { delete static_cast<State*>(data); }
    static void unreached(GDBusConnection*, const gchar*, const gchar*, const gchar*, const gchar*,
                          GVariant*, gpointer) {}

    // The filter owns `message`: it returns that one, or frees it and returns another in its
    // place, or null, which lets nothing through. Messages wait while it runs.
    static GDBusMessage* filter(GDBusConnection*, GDBusMessage* message, gboolean incoming,
                                gpointer data) {
        if (!incoming) return message;
        auto* state = static_cast<State*>(data);
        const QString sender = text(g_dbus_message_get_sender(message));
        const GDBusMessageType type = g_dbus_message_get_message_type(message);
        if (type == G_DBUS_MESSAGE_TYPE_SIGNAL && sender == u"org.freedesktop.DBus" &&
            text(g_dbus_message_get_member(message)) == u"NameOwnerChanged") {
            // Changes of other names go on to the library; those of the server's two names end
            // here.
            if (!ownerChanged(*state, g_dbus_message_get_body(message))) return message;
            g_object_unref(message);
            return nullptr;
        }
        {
            QMutexLocker locker(&state->lock);
            // A message without a sender reads as empty text and never matches, since
            // ownerChanged() keeps no empty names.
            if (!state->strangers.contains(sender)) return message;
        }
        // Nobody waits for a signal, so it can simply be dropped.
        if (type == G_DBUS_MESSAGE_TYPE_SIGNAL) {
            g_object_unref(message);
            return nullptr;
        }
        // An error already carries no result and passes as it is, as does a method call.
        if (type != G_DBUS_MESSAGE_TYPE_METHOD_RETURN) return message;
        // A reply cannot just be dropped, or the library's call would wait for its timeout; it
        // gets an error in its place.
        GDBusMessage* refusal = g_dbus_message_new();
        g_dbus_message_set_message_type(refusal, G_DBUS_MESSAGE_TYPE_ERROR);
        // The serial ties the refusal to the waiting call; without it the library could not tell
        // which call was answered.
        g_dbus_message_set_reply_serial(refusal, g_dbus_message_get_reply_serial(message));
        g_dbus_message_set_sender(refusal, g_dbus_message_get_sender(message));
        g_dbus_message_set_error_name(refusal, "org.freedesktop.DBus.Error.AccessDenied");
        g_dbus_message_set_body(refusal,
                                g_variant_new("(s)", "not the calendar server's own program"));
        g_object_unref(message);
        return refusal;
    }

    // Whether `body` tells of a new owner of one of the server's names; the
    // store hears of it on its own thread.
    static bool ownerChanged(State& state, GVariant* body) {
        // From the bus daemon, whose types are sure; checked all the same.
        if (!body || !g_variant_is_of_type(body, G_VARIANT_TYPE("(sss)"))) return false;
        const gchar* name = nullptr;
        const gchar* oldOwner = nullptr;
        const gchar* newOwner = nullptr;
        // The "&s" form lends the strings out of `body`, so they hold only as long as it does;
        // what is kept longer is copied by text().
        g_variant_get(body, "(&s&s&s)", &name, &oldOwner, &newOwner);
        if (qstrcmp(name, kCalendarSourcesService) != 0 &&
            qstrcmp(name, kCalendarFactoryService) != 0)
            return false;
        const QString owner = text(newOwner);
        // An empty new owner means the name was given up, which makes no stranger. The program is
        // checked before the lock is taken, so the store's destructor, which needs the lock, does
        // not wait for the check.
        const bool stranger = !owner.isEmpty() && !runsServiceProgram(owner, text(name));
        QMutexLocker locker(&state.lock);
        // A connection's name is never given again; the oldest are forgotten.
        if (stranger && !state.strangers.contains(owner)) {
            state.strangers.push_back(owner);
            // The 65th entry pushes out the first.
            if (state.strangers.size() > kStrangersKept) state.strangers.pop_front();
        }
        // The factory's own program taking its free name keeps what is open:
        // the bus started it for the library's call.
        const bool factoryStarted =
            !*oldOwner && !stranger && qstrcmp(name, kCalendarFactoryService) == 0;
        // When the factory ends and is started again, two changes come: from :1.5 to nobody, which
        // makes the store open anew, and from nobody to :1.9, which is passed over here. A start
        // of the sources service is always told.
        if (state.store && !factoryStarted)
            QMetaObject::invokeMethod(
                state.store, [store = state.store] { store->ownersChanged(); },
                Qt::QueuedConnection);
        // True for the factory's start as well: the store is left alone then, but the library does
        // not hear of the owner either.
        return true;
    }

    GDBusConnection* m_bus;
    State* m_state;  // the filter's, freed when it is removed
    guint m_filter = 0;
    std::vector<guint> m_subscriptions;
};

EdsCalendarStore::EdsCalendarStore(std::optional<QString> formerFolder)
    : m_formerFolder(std::move(formerFolder)),
      m_queue(std::make_unique<SerialQueue>("brimlet.calendar.import")) {
    // The watch stands before takeUp() makes its first call, so the server's answers pass the
    // filter from the beginning.
    m_ownerWatch = std::make_unique<OwnerWatch>(this);
    takeUp();
}

EdsCalendarStore::~EdsCalendarStore() {
    // Done first, while the store is still a whole object: afterwards the filter, on its own
    // thread, posts nothing more to it.
    m_ownerWatch.reset();
}

void EdsCalendarStore::takeUp() {
    // Empty text means that the server can be used. After this either m_server is set or
    // m_unavailable holds the reason, and the public calls test the one and answer with the other.
    m_unavailable = calendarServerProblem();
    if (!m_unavailable.isEmpty()) return;
    m_server = std::make_shared<Server>(this);
    m_server->start();
}

void EdsCalendarStore::ownersChanged() {
    // Its calls under way hold it weakly: their answers are dropped.
    m_server.reset();
    // Read before takeUp() overwrites it, so that only a switch between available and not is
    // logged, not every change of owner.
    const bool wasAvailable = m_unavailable.isEmpty();
    takeUp();
    if (wasAvailable != m_unavailable.isEmpty())
        qCInfo(lcPlatform).noquote()
            << "Brimlet kalendarz:"
            << (m_unavailable.isEmpty() ? QStringLiteral("serwer kalendarzy znów dostępny")
                                        : m_unavailable);
    // Announced in any case, as the calls dropped above got no answer and the events may be others
    // now.
    announceChange();
}

QUrl EdsCalendarStore::settingsUrl() const {
    return QUrl::fromLocalFile(text(e_get_user_data_dir()) + "/calendar");
}

void EdsCalendarStore::announceChange() {
    // Ten signals before the event loop turns give one changed().
    if (m_changePending) return;
    m_changePending = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before the signal, so a change announced by one of its receivers gets a turn
            // of its own.
            m_changePending = false;
            emit changed();
        },
        Qt::QueuedConnection);
}

void EdsCalendarStore::fetchCalendars(QObject* receiver, std::function<void(Calendars)> done) {
    QPointer<QObject> guard(receiver);
    // Without a server the answer is an empty list, still sent through the receiver's queue.
    if (!m_server) return deliver(guard, done, Calendars{});
    std::weak_ptr<Server> weak = m_server;
    m_server->withCalendars([weak, guard, done](const std::vector<Server::Calendar>& found) {
        const std::shared_ptr<Server> server = weak.lock();
        // The server was replaced meanwhile. No answer is sent; the changed() from ownersChanged()
        // is the receiver's cue to ask again.
        if (!server) return;
        Calendars calendars;
        for (const Server::Calendar& calendar : found) calendars.all << calendar.info;
        const std::optional<QString> defaultId = server->defaultCalendarId();
        // The default is named only when it is among the calendars listed, so a receiver can
        // always find it there.
        for (const StoreCalendar& calendar : calendars.all)
            if (calendar.id == defaultId) calendars.defaultId = defaultId;
        deliver(guard, done, calendars);
    });
}

void EdsCalendarStore::fetchEvents(const QDateTime& from, const QDateTime& to, QObject* receiver,
                                   std::function<void(QList<StoreEvent>)> done) {
    QPointer<QObject> guard(receiver);
    if (!m_server) return deliver(guard, done, QList<StoreEvent>{});
    std::weak_ptr<Server> weak = m_server;
    m_server->withCalendars([weak, from, to, guard, done](std::vector<Server::Calendar> calendars) {
        const std::shared_ptr<Server> server = weak.lock();
        if (!server) return;
        // Taken out before the round starts, so that the positions in `calendars` and in `loaded`
        // agree below.
        std::erase_if(calendars, [](const Server::Calendar& c) { return !c.client; });
        // The server places an event whose zone it cannot read (a file that
        // names its zone without describing it) by a zone of its own, up to
        // a day off; it is asked for a day more on each side, and the range
        // is kept below by the times the event's own zone gives.
        const QByteArray sexp = timeRange(from.addDays(-1), to.addDays(1));
        gather<Server::Loaded>(
            calendars.size(),
            [server, calendars, sexp](size_t i, std::function<void(Server::Loaded)> answer) {
                // gather() runs this before it returns and keeps no copy, so the strong hold on
                // the server ends there and does not outlast the reads.
                server->loadRange(calendars[i].client.get(), sexp, std::move(answer));
            },
            [calendars, from, to, guard, done](const std::vector<Server::Loaded>& loaded) {
                QList<StoreEvent> events;
                // One budget for the whole answer, handed from calendar to calendar, not a new one
                // for each.
                OccurrenceBudget budget;
                for (size_t i = 0; i < loaded.size(); ++i) {
                    if (loaded[i].failure)
                        qCWarning(lcPlatform).noquote()
                            << "Brimlet kalendarz: odczyt" << calendars[i].info.title << "–"
                            << *loaded[i].failure;
                    appendOccurrences(calendars[i].info, loaded[i].root.get(), from, to, events,
                                      budget);
                }
                deliver(guard, done, events);
            });
    });
}

void EdsCalendarStore::fetchEvent(const QString& eventId, QObject* receiver,
                                  std::function<void(std::optional<StoreEvent>)> done) {
    QPointer<QObject> guard(receiver);
    // The id holds the calendar, the uid and, for one of a series, the occurrence. An id that
    // cannot be read, a calendar that is not open and an event not found all give the same empty
    // answer.
    const std::optional<EventKey> key = EventKey::fromId(eventId);
    if (!key || !m_server) return deliver(guard, done, std::optional<StoreEvent>());
    std::weak_ptr<Server> weak = m_server;
    m_server->withCalendar(key->calendarId, [weak, key, guard,
                                             done](std::optional<Server::Calendar> calendar) {
        const std::shared_ptr<Server> server = weak.lock();
        if (!server) return;
        if (!calendar || !calendar->client)
            return deliver(guard, done, std::optional<StoreEvent>());
        server->loadEvent(calendar->client.get(), key->uid,
                          [info = calendar->info, key, guard, done](const Server::Loaded& loaded) {
                              deliver(guard, done, findOccurrence(info, loaded.root.get(), *key));
                          });
    });
}

// Takes one of three ways: a change without an event id creates an event, one within the event's
// calendar modifies it, and one that names another calendar creates it there and removes it here.
// Both calendars are checked for being there, open and writable before anything is written.
void EdsCalendarStore::save(const StoreEventChange& change, QObject* receiver,
                            std::function<void(SaveResult)> done) {
    QPointer<QObject> guard(receiver);
    std::weak_ptr<Server> weak = m_server;
    auto answer = [guard, done](SaveResult result) { deliver(guard, done, std::move(result)); };
    if (!m_server) return answer(Failure{m_unavailable});
    m_server->withCalendars([weak, change, answer](const std::vector<Server::Calendar>& all) {
        const std::shared_ptr<Server> server = weak.lock();
        if (!server) return;
        // Points into `all`, which lasts only for this callback; the later steps therefore take
        // copies of the description and the client.
        auto byId = [&all](const QString& id) -> const Server::Calendar* {
            for (const Server::Calendar& calendar : all)
                if (calendar.info.id == id) return &calendar;
            return nullptr;
        };
        const Server::Calendar* target = byId(change.calendarId);
        if (!target) return answer(NoSuchCalendar{});
        if (!target->client)
            return answer(Failure{"kalendarz „" + target->info.title + "” jest niedostępny"});
        if (!target->info.writable) return answer(Failure{readOnlyCalendarMessage(target->info)});
        const StoreCalendar info = target->info;
        const std::shared_ptr<ECalClient> targetClient = target->client;
        // The answer is put together from the change asked for, not read back from the server.
        auto saved = [info, change, answer](const QString& eventId, const QString& uid) {
            answer(StoreEvent{eventId, uid, change.title, change.start, change.end, change.allDay,
                              info.id, info.color});
        };
        if (!change.eventId) {
            // The uid is made here, so the event's id is known before the server answers.
            const QString uid = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            const Root event(newEvent(uid, change), icalcomponent_free);
            return server->create(targetClient.get(), event.get(),
                                  [saved, answer, key = EventKey{info.id, uid, std::nullopt}](
                                      const std::optional<QString>& failure) {
                                      if (failure) return answer(Failure{*failure});
                                      saved(key.toId(), key.uid);
                                  });
        }
        const std::optional<EventKey> key = EventKey::fromId(*change.eventId);
        // `home` is where the event lies now, `target` where it shall lie. A `home` that was found
        // also means that `key` is set, which the next tests rely on.
        const Server::Calendar* home = key ? byId(key->calendarId) : nullptr;
        if (!home || !home->client) return answer(NoSuchEvent{});
        // An occurrence belongs to its series, so only a whole event or series can change
        // calendars.
        if (home != target && key->occurrence) return answer(Failure{kMoveOccurrenceMessage});
        if (!home->info.writable) return answer(Failure{readOnlyCalendarMessage(home->info)});
        const std::shared_ptr<ECalClient> homeClient = home->client;
        server->loadEvent(
            homeClient.get(), key->uid,
            [weak, key = *key, change, answer, saved, info, homeClient,
             targetClient](const Server::Loaded& loaded) {
                const std::shared_ptr<Server> server = weak.lock();
                if (!server) return;
                if (loaded.failure) return answer(Failure{*loaded.failure});
                icalcomponent* master = masterEvent(loaded.root.get(), key.uid);
                if (!master) return answer(NoSuchEvent{});
                // There is one client for each calendar id, so the same client means the same
                // calendar.
                if (homeClient != targetClient) {
                    // Into another calendar: made there, then taken from here.
                    const Root event(newEvent(key.uid, change), icalcomponent_free);
                    // Made first and removed after: when the first step fails nothing has changed,
                    // and when the second fails the event is in both calendars instead of none,
                    // and the failure is reported.
                    return server->create(
                        targetClient.get(), event.get(),
                        [weak, key, answer, saved, info,
                         homeClient](const std::optional<QString>& failure) {
                            const std::shared_ptr<Server> server = weak.lock();
                            if (!server) return;
                            if (failure) return answer(Failure{*failure});
                            server->remove(
                                homeClient.get(), key.uid, std::nullopt,
                                [key, answer, saved, info](const std::optional<QString>& failure) {
                                    if (failure) return answer(Failure{*failure});
                                    // The uid stays, but the id names the calendar as well, so a
                                    // moved event gets a new one.
                                    saved(EventKey{info.id, key.uid, std::nullopt}.toId(), key.uid);
                                });
                        });
                }
                // `edited` is used only within this callback, while `loaded` holds the root;
                // modify() sends a copy of it.
                icalcomponent* edited = editedEvent(loaded.root.get(), master, key);
                applyChange(edited, change);
                server->modify(homeClient.get(), edited,
                               key.occurrence ? E_CAL_OBJ_MOD_THIS : E_CAL_OBJ_MOD_ALL,
                               [key, answer, saved](const std::optional<QString>& failure) {
                                   if (failure) return answer(Failure{*failure});
                                   saved(key.toId(), key.uid);
                               });
            });
    });
}

void EdsCalendarStore::remove(const QString& eventId, QObject* receiver,
                              std::function<void(RemoveResult)> done) {
    QPointer<QObject> guard(receiver);
    auto answer = [guard, done](RemoveResult result) { deliver(guard, done, std::move(result)); };
    const std::optional<EventKey> key = EventKey::fromId(eventId);
    // A malformed id is answered like an event that is gone, as it can lead to none.
    if (!key) return answer(Failure{kEventGoneMessage});
    if (!m_server) return answer(Failure{m_unavailable});
    std::weak_ptr<Server> weak = m_server;
    m_server->withCalendar(
        key->calendarId, [weak, key = *key, answer](std::optional<Server::Calendar> calendar) {
            const std::shared_ptr<Server> server = weak.lock();
            if (!server) return;
            if (!calendar || !calendar->client) return answer(Failure{kEventGoneMessage});
            if (!calendar->info.writable)
                return answer(Failure{readOnlyCalendarMessage(calendar->info)});
            const std::shared_ptr<ECalClient> client = calendar->client;
            server->loadEvent(
                client.get(), key.uid, [weak, key, answer, client](const Server::Loaded& loaded) {
                    const std::shared_ptr<Server> server = weak.lock();
                    if (!server) return;
                    if (loaded.failure) return answer(Failure{*loaded.failure});
                    // The series is needed even to remove one occurrence, as the recurrence id is
                    // worked out from it.
                    icalcomponent* master = masterEvent(loaded.root.get(), key.uid);
                    if (!master) return answer(Failure{kEventGoneMessage});
                    // Without a recurrence id Server::remove() takes the event or series whole.
                    server->remove(client.get(), key.uid, recurrenceIdText(master, key),
                                   [answer](const std::optional<QString>& failure) {
                                       if (failure) return answer(Failure{*failure});
                                       // No failure is how a RemoveResult tells success.
                                       answer(std::nullopt);
                                   });
                });
        });
}

void EdsCalendarStore::importFormerCalendars(QObject* receiver,
                                             std::function<void(ImportResult)> done) {
    QPointer<QObject> guard(receiver);
    auto answer = [guard, done](ImportResult result) { deliver(guard, done, std::move(result)); };
    if (!m_formerFolder) return answer(NothingToImport{});
    if (!m_server) return answer(Failure{m_unavailable});
    const QString from = *m_formerFolder;
    std::weak_ptr<Server> weak = m_server;
    // The folder is read in the queue's job, which has its own copy of the path and does not touch
    // the store; the server is asked only once the contents are there.
    m_queue->run<IcsCalendarFolder::Contents>(
        this, [from] { return IcsCalendarFolder(from).contents(); },
        [weak, from, answer](const IcsCalendarFolder::Contents& contents) {
            const std::shared_ptr<Server> server = weak.lock();
            if (!server) return;
            const Imported imported{from, contents.events, contents.unread};
            // No files and nothing unread means nothing to import. No files but some unread is
            // still an import, so that the receiver learns of those that could not be read.
            if (contents.files.isEmpty())
                return answer(contents.unread.isEmpty() ? ImportResult(NothingToImport{})
                                                        : ImportResult(imported));
            server->withCalendars([weak, contents, imported,
                                   answer](const std::vector<Server::Calendar>& all) {
                const std::shared_ptr<Server> server = weak.lock();
                if (!server) return;
                const std::optional<QString> defaultId = server->defaultCalendarId();
                const auto target =
                    std::find_if(all.begin(), all.end(), [&](const Server::Calendar& calendar) {
                        return calendar.info.id == defaultId;
                    });
                // The default calendar has to be enabled, open and writable; otherwise the import
                // fails before any event is sent.
                if (target == all.end() || !target->client)
                    return answer(Failure{"brak domyślnego kalendarza"});
                if (!target->info.writable)
                    return answer(Failure{readOnlyCalendarMessage(target->info)});
                const std::shared_ptr<ECalClient> client = target->client;
                // Every file is sent as a call of its own. As receive() replaces events whose UID
                // is there already, an import that failed midway can be run again without doubling
                // events.
                gather<std::optional<QString>>(
                    contents.files.size(),
                    [weak, client, contents](size_t i,
                                             std::function<void(std::optional<QString>)> then) {
                        if (const std::shared_ptr<Server> server = weak.lock())
                            server->receive(client.get(), contents.files[int(i)], std::move(then));
                    },
                    [imported, answer](const std::vector<std::optional<QString>>& failures) {
                        // The first failure in the order of the files is reported; what the other
                        // files brought in stays in the calendar.
                        for (const std::optional<QString>& failure : failures)
                            if (failure) return answer(Failure{*failure});
                        answer(imported);
                    });
            });
        });
}
