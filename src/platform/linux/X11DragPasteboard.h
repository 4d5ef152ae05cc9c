#pragma once

#include <QObject>

#include "platform/DragPasteboard.h"

typedef unsigned long Window;
typedef union _XEvent XEvent;

// Drags seen through the owner of the XdndSelection: every new owner is a new
// drag (XFixes tells us), and the owner's TARGETS tell whether it offers
// "text/uri-list". The answer comes back asynchronously, a few milliseconds
// after the drag started.
class X11DragPasteboard : public QObject, public DragPasteboard {
    Q_OBJECT
public:
    // The requestor window lives as long as the connection.
    X11DragPasteboard();

    bool isAvailable() const override { return m_requestor != 0; }
    int changeCount() const override { return m_changeCount; }
    bool canReadFileURLs() const override { return m_hasFiles; }

signals:
    // The count or the file answer changed.
    void changed();

private:
    void handle(const XEvent& event);
    void askForTargets(unsigned long time);
    void readTargets(bool converted);
    // The owner's XdndTypeList, for sources that do not answer TARGETS.
    bool ownerListsFiles() const;

    int m_fixesEventBase = 0;
    Window m_requestor = 0;
    int m_changeCount = 0;
    bool m_hasFiles = false;
};
