#include "platform/linux/X11DragPasteboard.h"

#include <QCoreApplication>

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
#include <xcb/xcb.h>

namespace {

constexpr const char* kSelection = "XdndSelection";
constexpr const char* kFileList = "text/uri-list";
// Where the owner puts its answer on our requestor window.
constexpr const char* kAnswer = "BRIMLET_DRAG_TARGETS";

}  // namespace

std::unique_ptr<DragPasteboard> DragPasteboard::createDefault() {
    return std::make_unique<X11DragPasteboard>();
}

X11DragPasteboard::X11DragPasteboard() {
    X11Connection* x = X11Connection::shared();
    int errorBase = 0;
    if (!x || !XFixesQueryExtension(x->display(), &m_fixesEventBase, &errorBase)) return;
    int major = 0, minor = 0;
    XFixesQueryVersion(x->display(), &major, &minor);
    m_requestor = XCreateSimpleWindow(x->display(), x->root(), -1, -1, 1, 1, 0, 0, 0);
    XFixesSelectSelectionInput(x->display(), x->root(), x->atom(kSelection),
                               XFixesSetSelectionOwnerNotifyMask);
    x->addListener(this, [this](const XEvent& event) { handle(event); });
    x->flush();
    if (QCoreApplication* app = QCoreApplication::instance()) app->installNativeEventFilter(this);
}

X11DragPasteboard::~X11DragPasteboard() {
    if (QCoreApplication* app = QCoreApplication::instance()) app->removeNativeEventFilter(this);
}

void X11DragPasteboard::handle(const XEvent& event) {
    X11Connection* x = X11Connection::shared();
    if (event.type == m_fixesEventBase + XFixesSelectionNotify) {
        const auto& notify = reinterpret_cast<const XFixesSelectionNotifyEvent&>(event);
        if (notify.selection != x->atom(kSelection)) return;
        ++m_changeCount;
        m_hasFiles = false;
        if (notify.owner != 0) askForTargets(notify.selection_timestamp);
        emit changed();
    } else if (event.type == SelectionNotify && event.xselection.requestor == m_requestor &&
               event.xselection.selection == x->atom(kSelection)) {
        readTargets(event.xselection.property != 0);
    }
}

void X11DragPasteboard::askForTargets(unsigned long time) {
    X11Connection* x = X11Connection::shared();
    XConvertSelection(x->display(), x->atom(kSelection), x->atom("TARGETS"), x->atom(kAnswer),
                      m_requestor, time);
    x->flush();
}

void X11DragPasteboard::readTargets(bool converted) {
    X11Connection* x = X11Connection::shared();
    bool files = false;
    if (converted) {
        const Atom fileList = x->atom(kFileList);
        for (unsigned long target : x->cardinalProperty(m_requestor, x->atom(kAnswer)))
            files = files || target == fileList;
        XDeleteProperty(x->display(), m_requestor, x->atom(kAnswer));
        x->flush();
    }
    // The drag may have told its types to one of our windows already: its
    // XdndEnter comes over Qt's connection and this answer over ours, so
    // either may be read first. A refusal does not undo what the entry told.
    setHasFiles(m_hasFiles || files || ownerListsFiles());
}

void X11DragPasteboard::setHasFiles(bool files) {
    if (files == m_hasFiles) return;
    m_hasFiles = files;
    emit changed();
}

bool X11DragPasteboard::ownerListsFiles() const {
    X11Connection* x = X11Connection::shared();
    const Window owner = XGetSelectionOwner(x->display(), x->atom(kSelection));
    return owner != 0 && listsFiles(owner);
}

bool X11DragPasteboard::listsFiles(Window window) const {
    X11Connection* x = X11Connection::shared();
    const Atom fileList = x->atom(kFileList);
    for (unsigned long type : x->cardinalProperty(window, x->atom("XdndTypeList")))
        if (type == fileList) return true;
    return false;
}

bool X11DragPasteboard::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (m_hasFiles || eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7f) != XCB_CLIENT_MESSAGE) return false;
    const auto* enter = static_cast<const xcb_client_message_event_t*>(message);
    X11Connection* x = X11Connection::shared();
    if (enter->format != 32 || enter->type != x->atom("XdndEnter")) return false;
    // Up to three types in the message, or all of them on the source's window.
    const uint32_t* data = enter->data.data32;
    bool files = (data[1] & 1) != 0 && listsFiles(data[0]);
    for (int i = 2; i < 5; ++i) files = files || data[i] == x->atom(kFileList);
    if (files) setHasFiles(true);
    return false;  // Qt goes on to deliver the drag to the window
}
