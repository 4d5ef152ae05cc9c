#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <vector>

typedef struct _XDisplay Display;
typedef union _XEvent XEvent;
typedef unsigned long Window;
typedef unsigned long Atom;

// Our own connection to the X server, next to Qt's, for the desktop-wide
// facts Qt does not give: EWMH properties of other windows, the global
// pointer, key grabs. Events are read on the main thread through a socket
// notifier and handed to the listeners, a bounded number in each pass of the
// event loop.
class X11Connection : public QObject {
    Q_OBJECT
public:
    using Listener = std::function<void(const XEvent&)>;

    // The shared connection, or nullptr when there is no X display.
    static X11Connection* shared();
    // A connection of its own for a worker thread, or nullptr without X.
    // Errors of a request (a window that went away) are not fatal.
    static Display* openDisplay();
    // 32-bit items of a window property on any connection; empty when absent.
    static std::vector<unsigned long> readCardinals(Display* display, Window window, Atom property);

    Display* display() const { return m_display; }
    Window root() const;
    Atom atom(const char* name) const;

    // Listens to every event until `context` is gone.
    void addListener(QObject* context, Listener listener);
    // Adds PropertyChangeMask on the root window.
    void watchRootProperties();
    // Adds `mask` to the events this connection takes from the root window.
    void selectRootEvents(long mask);

    // Window properties; empty when absent.
    std::vector<unsigned long> cardinalProperty(Window window, Atom property) const;
    std::vector<Window> windowProperty(Window window, Atom property) const;
    QString stringProperty(Window window, Atom property) const;
    // WM_CLASS as (instance, class).
    std::pair<QString, QString> windowClass(Window window) const;

    void flush() const;
    // Sends the requests `requests` makes and waits for the server's answer:
    // true when it refused one because another client holds the resource
    // (BadAccess, as for a key someone else has grabbed).
    bool refusedAccess(const std::function<void()>& requests) const;

private:
    explicit X11Connection(Display* display);
    void dispatch();

    Display* m_display;
    // A pass for the events one pass left is on its way.
    bool m_passQueued = false;
    struct ListenerEntry {
        QPointer<QObject> context;
        Listener listener;
    };
    std::vector<ListenerEntry> m_listeners;
};
