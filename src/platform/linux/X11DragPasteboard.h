#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include "platform/DragPasteboard.h"

typedef unsigned long Window;
typedef union _XEvent XEvent;

// Drags seen through the owner of the XdndSelection: every new owner is a new
// drag (XFixes tells us), and the owner's TARGETS tell whether it offers
// "text/uri-list". The answer comes back asynchronously, a few milliseconds
// after the drag started. Some sources answer no TARGETS and list no types on
// their window (Qt's, when they offer three types or fewer): their types are
// read from the XdndEnter that reaches one of our windows as the drag comes
// over it.
class X11DragPasteboard : public QObject,
                          public DragPasteboard,
                          private QAbstractNativeEventFilter {
    Q_OBJECT
public:
    // The requestor window lives as long as the connection.
    X11DragPasteboard();
    ~X11DragPasteboard() override;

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
    bool listsFiles(Window window) const;
    // Our windows' XdndEnter, as Qt receives it.
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    void setHasFiles(bool files);

    int m_fixesEventBase = 0;
    Window m_requestor = 0;
    int m_changeCount = 0;
    bool m_hasFiles = false;
};
