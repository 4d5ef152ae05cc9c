#include "platform/linux/X11PanelWindowing.h"

#include <QDeadlineTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <vector>

#include "platform/linux/X11ClickCatcher.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11KeyboardFocus.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <X11/extensions/shape.h>

#include "platform/linux/X11DeviceRect.h"

namespace {

constexpr long kNetWmStateAdd = 1;
// How long a window manager may take to carry out a new size.
constexpr int kResizeWaitMs = 100;
constexpr unsigned long kAllDesktops = 0xFFFFFFFFul;
// What the panel follows of its own X window.
constexpr long kPanelEvents = StructureNotifyMask | PropertyChangeMask;
constexpr const char* kBlurBehind = "_KDE_NET_WM_BLUR_BEHIND_REGION";
const char* const kPanelStates[] = {"_NET_WM_STATE_ABOVE", "_NET_WM_STATE_STICKY",
                                    "_NET_WM_STATE_SKIP_TASKBAR", "_NET_WM_STATE_SKIP_PAGER"};

void sendToRoot(X11Connection& x, Window window, Atom type, long a, long b, long c) {
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = type;
    event.xclient.format = 32;
    event.xclient.data.l[0] = a;
    event.xclient.data.l[1] = b;
    event.xclient.data.l[2] = c;
    event.xclient.data.l[3] = 1;  // source: an application
    XSendEvent(x.display(), x.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
               &event);
}

// Whether the window manager gives `window` the keyboard (ICCCM's input
// hint), the window's other hints kept.
void setInputHint(X11Connection& x, Window window, bool input) {
    XWMHints* hints = XGetWMHints(x.display(), window);
    XWMHints fresh{};
    XWMHints& written = hints ? *hints : fresh;
    written.flags |= InputHint;
    written.input = input ? True : False;
    XSetWMHints(x.display(), window, &written);
    if (hints) XFree(hints);
    x.flush();
}

bool keptAbove(X11Connection& x, Window window) {
    const auto states = x.cardinalProperty(window, x.atom("_NET_WM_STATE"));
    return std::find(states.begin(), states.end(), x.atom("_NET_WM_STATE_ABOVE")) != states.end();
}

// Before the window is mapped the window manager reads the properties; once
// it is mapped only requests to the window manager change them.
void applyPanelStates(X11Connection& x, QWindow* window) {
    const Window id = static_cast<Window>(window->winId());
    const Atom state = x.atom("_NET_WM_STATE");
    const Atom desktop = x.atom("_NET_WM_DESKTOP");
    if (window->isVisible()) {
        for (size_t i = 0; i < std::size(kPanelStates); i += 2)
            sendToRoot(x, id, state, kNetWmStateAdd, long(x.atom(kPanelStates[i])),
                       long(x.atom(kPanelStates[i + 1])));
        sendToRoot(x, id, desktop, long(kAllDesktops), 0, 0);
    } else {
        // Qt merges its own states into this property when it maps the window.
        unsigned long atoms[std::size(kPanelStates)];
        for (size_t i = 0; i < std::size(kPanelStates); ++i) atoms[i] = x.atom(kPanelStates[i]);
        XChangeProperty(x.display(), id, state, XA_ATOM, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(atoms), int(std::size(atoms)));
        unsigned long all = kAllDesktops;
        XChangeProperty(x.display(), id, desktop, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(&all), 1);
    }
    // Sync: Qt maps the window on its own connection right after this.
    XSync(x.display(), False);
}

}  // namespace

std::unique_ptr<PanelWindowing> PanelWindowing::createDefault() {
    return std::make_unique<X11PanelWindowing>();
}

namespace {

Atom compositorSelection(X11Connection& x, int screen) {
    return x.atom(QByteArray("_NET_WM_CM_S" + QByteArray::number(screen)).constData());
}

}  // namespace

X11PanelWindowing::X11PanelWindowing() {
    X11Connection* x = X11Connection::shared();
    int errorBase = 0;
    if (!x || !XFixesQueryExtension(x->display(), &m_fixesEventBase, &errorBase)) return;
    int major = 0, minor = 0;
    XFixesQueryVersion(x->display(), &major, &minor);
    for (int screen = 0; screen < ScreenCount(x->display()); ++screen)
        XFixesSelectSelectionInput(
            x->display(), RootWindow(x->display(), screen), compositorSelection(*x, screen),
            XFixesSetSelectionOwnerNotifyMask | XFixesSelectionWindowDestroyNotifyMask |
                XFixesSelectionClientCloseNotifyMask);
    // The blur is announced and withdrawn on the root window's properties.
    x->watchRootProperties();
    const Atom supported = x->atom("_NET_SUPPORTED");
    const Atom blur = x->atom(kBlurBehind);
    x->addListener(this, [this, x, supported, blur](const XEvent& event) {
        if (event.type == m_fixesEventBase + XFixesSelectionNotify) emit compositingChanged();
        if (event.type == PropertyNotify && event.xproperty.window == x->root() &&
            (event.xproperty.atom == supported || event.xproperty.atom == blur))
            emit compositingChanged();
    });
    x->flush();
}

bool X11PanelWindowing::isCompositing(QWindow* window) const {
    X11Connection* x = X11Connection::shared();
    if (!x) return false;
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(x->display(), static_cast<Window>(window->winId()), &attributes))
        return false;
    const int screen = XScreenNumberOfScreen(attributes.screen);
    return XGetSelectionOwner(x->display(), compositorSelection(*x, screen)) != 0;
}

bool X11PanelWindowing::blursBehind(QWindow* window) const {
    X11Connection* x = X11Connection::shared();
    if (!x || !isCompositing(window)) return false;
    const Atom blur = x->atom(kBlurBehind);
    const auto supported = x->cardinalProperty(x->root(), x->atom("_NET_SUPPORTED"));
    if (std::find(supported.begin(), supported.end(), blur) != supported.end()) return true;
    // Any client may have made the atom: only the root's property of that
    // name says that the compositor blurs.
    int count = 0;
    Atom* properties = XListProperties(x->display(), x->root(), &count);
    const bool announced =
        properties && std::find(properties, properties + count, blur) != properties + count;
    if (properties) XFree(properties);
    return announced;
}

void X11PanelWindowing::setBlurRegion(QWindow* window, const std::optional<QRegion>& region) {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    const Window id = static_cast<Window>(window->winId());
    const Atom blur = x->atom(kBlurBehind);
    if (!region) {
        XDeleteProperty(x->display(), id, blur);
    } else {
        // An empty list would blur behind the whole window.
        std::vector<unsigned long> rects;
        for (const QRect& rect : *region) {
            const XRectangle device = toDeviceRect(rect, window->devicePixelRatio());
            rects.insert(rects.end(),
                         {static_cast<unsigned long>(device.x),
                          static_cast<unsigned long>(device.y), device.width, device.height});
        }
        if (rects.empty()) rects = {0, 0, 0, 0};
        XChangeProperty(x->display(), id, blur, XA_CARDINAL, 32, PropModeReplace,
                        reinterpret_cast<unsigned char*>(rects.data()), int(rects.size()));
    }
    x->flush();
}

void X11PanelWindowing::setGeometry(QWindow* window, const QRect& geometry) {
    window->setGeometry(geometry);
    X11Connection* x = X11Connection::shared();
    if (!x || !window->isVisible()) return;
    // Qt takes the new size at once and draws its next frame at it; drawn
    // into the window at its old size, that frame would show shifted.
    const XRectangle wanted = toDeviceRect(geometry, window->devicePixelRatio());
    const QDeadlineTimer deadline(kResizeWaitMs);
    for (;;) {
        Window root = 0;
        int left = 0, top = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        if (!XGetGeometry(x->display(), static_cast<Window>(window->winId()), &root, &left, &top,
                          &width, &height, &border, &depth) ||
            (width == wanted.width && height == wanted.height) || deadline.hasExpired())
            return;
        std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
}

void X11PanelWindowing::noteKeyboardHolder(QWindow* window) {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    const Window holder = X11KeyboardFocus::holder(x->display());
    // Asked again while it has the keyboard: the window before stays noted.
    if (holder == static_cast<Window>(window->winId())) return;
    if (!m_keyboardHolders.contains(window))
        connect(window, &QObject::destroyed, this,
                [this, window] { m_keyboardHolders.remove(window); });
    m_keyboardHolders[window] = holder;
}

void X11PanelWindowing::takeKeyboard(QWindow* window, quint64 time) {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    const Window id = static_cast<Window>(window->winId());
    // Only the hint changes: Qt's flags set again on a mapped window would
    // also write its type and states again, which a window manager may take
    // as the window's own change.
    setInputHint(*x, id, true);
    // The user's press is the request's reason: sent as the user's own
    // move, it passes a focus-stealing prevention that refuses an
    // application's request for its own window.
    X11KeyboardFocus::giveTo(x->display(), id, X11KeyboardFocus::holder(x->display()),
                             static_cast<unsigned long>(time));
}

void X11PanelWindowing::refuseKeyboard(QWindow* window) {
    if (X11Connection* x = X11Connection::shared())
        setInputHint(*x, static_cast<Window>(window->winId()), false);
}

void X11PanelWindowing::forgetKeyboardHolder(QWindow* window) {
    if (m_keyboardHolders.contains(window)) m_keyboardHolders[window] = None;
}

bool X11PanelWindowing::returnKeyboard(QWindow* window) {
    X11Connection* x = X11Connection::shared();
    const Window holder = m_keyboardHolders.value(window, None);
    forgetKeyboardHolder(window);
    if (!x || holder == None) return false;
    return X11KeyboardFocus::giveTo(x->display(), holder, Window(window->winId()));
}

bool X11PanelWindowing::isAvailable() const {
    return X11Connection::shared() != nullptr;
}

void X11PanelWindowing::makeFloatingPanel(QWindow* window) {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    applyPanelStates(*x, window);
    // A reparenting window manager copies the input shape to its frame when it
    // takes the window on, and copies an empty one as none: the frame would
    // take every click. The shape set again once the window is mapped reaches
    // the frame.
    const Window id = static_cast<Window>(window->winId());
    // A window manager drops the states when the window is withdrawn.
    QObject::connect(window, &QWindow::visibleChanged, x, [x, window, id](bool visible) {
        if (!visible) return;
        XSelectInput(x->display(), id, kPanelEvents);  // another part may have changed it
        applyPanelStates(*x, window);
    });
    // A window manager may drop the state above of a window it manages (KWin
    // as the panel's keyboard comes and goes): it is asked for again.
    XSelectInput(x->display(), id, kPanelEvents);
    const Atom state = x->atom("_NET_WM_STATE");
    x->addListener(window, [x, window, id, state](const XEvent& event) {
        if (event.type == MapNotify && event.xmap.window == id) {
            applyInputShape(*x, window, catcherFor(window).mouseArea());
            // Shown again at once, the window can be mapped before the window
            // manager has withdrawn it: the window manager then drops the
            // states written for the mapping and ignores the requests made
            // before it took the window on again. Mapped by it, the window
            // asks for them once more.
            if (window->isVisible()) applyPanelStates(*x, window);
        }
        if (event.type == PropertyNotify && event.xproperty.window == id &&
            event.xproperty.atom == state && event.xproperty.state == PropertyNewValue &&
            window->isVisible() && !keptAbove(*x, id))
            applyPanelStates(*x, window);
    });
    x->flush();
}

X11ClickCatcher& X11PanelWindowing::catcherFor(QWindow* window) {
    auto* catcher = window->findChild<X11ClickCatcher*>(QString(), Qt::FindDirectChildrenOnly);
    return catcher ? *catcher : *new X11ClickCatcher(window);
}

void X11PanelWindowing::setInputRegion(QWindow* window, const QRect& region) {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    catcherFor(window).setMouseArea(region);
    applyInputShape(*x, window, region);
}

void X11PanelWindowing::applyInputShape(X11Connection& x, QWindow* window, const QRect& region) {
    XRectangle rect =
        region.isEmpty() ? XRectangle{} : toDeviceRect(region, window->devicePixelRatio());
    XShapeCombineRectangles(x.display(), static_cast<Window>(window->winId()), ShapeInput, 0, 0,
                            &rect, region.isEmpty() ? 0 : 1, ShapeSet, Unsorted);
    x.flush();
}

void X11PanelWindowing::setVisibleRegion(QWindow* window, const std::optional<QRegion>& region) {
    X11Connection* x = X11Connection::shared();
    if (!x) return;
    catcherFor(window).setDrawn(region);
    const Window id = static_cast<Window>(window->winId());
    if (!region) {
        XShapeCombineMask(x->display(), id, ShapeBounding, 0, 0, 0, ShapeSet);  // no shape
    } else {
        std::vector<XRectangle> rects;
        for (const QRect& rect : *region)
            rects.push_back(toDeviceRect(rect, window->devicePixelRatio()));
        XShapeCombineRectangles(x->display(), id, ShapeBounding, 0, 0, rects.data(),
                                int(rects.size()), ShapeSet, Unsorted);
    }
    x->flush();
}
