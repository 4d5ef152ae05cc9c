#include "platform/linux/X11DragPasteboard.h"

#include "platform/linux/X11Connection.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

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
    files = files || ownerListsFiles();
    if (files == m_hasFiles) return;
    m_hasFiles = files;
    emit changed();
}

bool X11DragPasteboard::ownerListsFiles() const {
    X11Connection* x = X11Connection::shared();
    const Window owner = XGetSelectionOwner(x->display(), x->atom(kSelection));
    if (owner == 0) return false;
    const Atom fileList = x->atom(kFileList);
    for (unsigned long type : x->cardinalProperty(owner, x->atom("XdndTypeList")))
        if (type == fileList) return true;
    return false;
}
