#include "platform/linux/X11Connection.h"

#include <QAbstractEventDispatcher>
#include <QSocketNotifier>
#include <atomic>

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// BadAccess errors on the shared connection since refusedAccess last looked.
// Xlib calls the error handler on whichever thread reads the error.
std::atomic<Display*> sharedDisplay{nullptr};
std::atomic<int> accessErrors{0};

// Events handled in one pass of the event loop: a client that floods us (a
// window whose title changes a thousand times a second) must not keep the
// loop from the rest of its work; what is left waits for the next pass.
constexpr int kEventsPerPass = 64;

struct XFreeDeleter {
    void operator()(unsigned char* p) const {
        if (p) XFree(p);
    }
};

}  // namespace

X11Connection* X11Connection::shared() {
    static X11Connection* connection = [] {
        Display* display = openDisplay();
        return display ? new X11Connection(display) : nullptr;
    }();
    return connection;
}

Display* X11Connection::openDisplay() {
    if (qEnvironmentVariableIsEmpty("DISPLAY")) return nullptr;
    // Xlib's own handler ends the process on any error, such as reading a
    // property of a window that was just closed.
    static const bool tolerant = [] {
        XSetErrorHandler([](Display* display, XErrorEvent* error) {
            if (display == sharedDisplay && error->error_code == BadAccess) ++accessErrors;
            return 0;
        });
        return true;
    }();
    Q_UNUSED(tolerant);
    return XOpenDisplay(nullptr);
}

X11Connection::X11Connection(Display* display) : m_display(display) {
    sharedDisplay = display;
    auto* notifier = new QSocketNotifier(ConnectionNumber(display), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, &X11Connection::dispatch);
    // A round trip made outside dispatch (a pointer query, a property read)
    // can pull events into Xlib's queue and leave the socket quiet: look at
    // the queue on each pass of the event loop, before it sleeps and, for
    // loops that never sleep (processEvents in a wait), as it wakes.
    if (auto* dispatcher = QAbstractEventDispatcher::instance(thread())) {
        const auto drainQueue = [this] {
            if (XEventsQueued(m_display, QueuedAlready) > 0) dispatch();
        };
        connect(dispatcher, &QAbstractEventDispatcher::aboutToBlock, this, drainQueue);
        connect(dispatcher, &QAbstractEventDispatcher::awake, this, drainQueue);
    }
}

Window X11Connection::root() const {
    return DefaultRootWindow(m_display);
}

Atom X11Connection::atom(const char* name) const {
    return XInternAtom(m_display, name, False);
}

void X11Connection::addListener(QObject* context, Listener listener) {
    m_listeners.push_back({context, std::move(listener)});
}

void X11Connection::watchRootProperties() {
    selectRootEvents(PropertyChangeMask);
}

void X11Connection::selectRootEvents(long mask) {
    XWindowAttributes attributes{};
    XGetWindowAttributes(m_display, root(), &attributes);
    XSelectInput(m_display, root(), attributes.your_event_mask | mask);
    XFlush(m_display);
}

void X11Connection::flush() const {
    XFlush(m_display);
}

bool X11Connection::refusedAccess(const std::function<void()>& requests) const {
    XSync(m_display, False);
    accessErrors = 0;
    requests();
    XSync(m_display, False);
    return accessErrors > 0;
}

void X11Connection::dispatch() {
    for (int handled = 0; XPending(m_display) > 0; ++handled) {
        if (handled == kEventsPerPass) {
            if (!m_passQueued) {
                m_passQueued = true;
                QMetaObject::invokeMethod(
                    this,
                    [this] {
                        m_passQueued = false;
                        dispatch();
                    },
                    Qt::QueuedConnection);
            }
            break;
        }
        XEvent event;
        XNextEvent(m_display, &event);
        // A listener may add listeners, so index and copy.
        for (size_t i = 0; i < m_listeners.size(); ++i) {
            if (m_listeners[i].context.isNull()) continue;
            Listener listener = m_listeners[i].listener;
            listener(event);
        }
    }
    std::erase_if(m_listeners, [](const ListenerEntry& e) { return e.context.isNull(); });
}

std::vector<unsigned long> X11Connection::cardinalProperty(Window window, Atom property) const {
    return readCardinals(m_display, window, property);
}

std::vector<unsigned long> X11Connection::readCardinals(Display* display, Window window,
                                                        Atom property) {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(display, window, property, 0, 1024, False, AnyPropertyType, &type,
                           &format, &count, &after, &raw) != Success)
        return {};
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (format != 32 || !raw) return {};
    // Xlib returns 32-bit items as longs.
    const auto* items = reinterpret_cast<const unsigned long*>(raw);
    return std::vector<unsigned long>(items, items + count);
}

std::vector<Window> X11Connection::windowProperty(Window window, Atom property) const {
    const auto values = cardinalProperty(window, property);
    return std::vector<Window>(values.begin(), values.end());
}

QString X11Connection::stringProperty(Window window, Atom property) const {
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* raw = nullptr;
    if (XGetWindowProperty(m_display, window, property, 0, 4096, False, AnyPropertyType, &type,
                           &format, &count, &after, &raw) != Success)
        return {};
    std::unique_ptr<unsigned char, XFreeDeleter> data(raw);
    if (format != 8 || !raw) return {};
    return QString::fromUtf8(reinterpret_cast<const char*>(raw), static_cast<qsizetype>(count));
}

std::pair<QString, QString> X11Connection::windowClass(Window window) const {
    XClassHint hint{};
    if (!XGetClassHint(m_display, window, &hint)) return {};
    std::pair<QString, QString> out{QString::fromUtf8(hint.res_name ? hint.res_name : ""),
                                    QString::fromUtf8(hint.res_class ? hint.res_class : "")};
    if (hint.res_name) XFree(hint.res_name);
    if (hint.res_class) XFree(hint.res_class);
    return out;
}
