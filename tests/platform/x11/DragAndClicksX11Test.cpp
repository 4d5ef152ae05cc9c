/*
 * Checks the X11 drag pasteboard and the global mouse monitor against a running X server, with
 * drags and input the tests make themselves. A drag comes from DragSource, an X client on a
 * connection of its own: taking XdndSelection starts it, serve() answers or refuses requests, and
 * enter() announces its types to a window. The source has no loop, so a test has to call serve()
 * while it waits for an answer. The mouse tests fake presses and motion with XTest and compare the
 * monitor's signals with what the server was told to do.
 */
#include <gtest/gtest.h>

#include <QAbstractNativeEventFilter>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>
#include <functional>

#include "platform/GlobalMouseMonitor.h"
#include "platform/linux/X11Connection.h"
#include "platform/linux/X11DragPasteboard.h"
#include "support/WaitFor.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <xcb/xcb.h>

namespace {

// Another application that starts a drag: it owns the XdndSelection and
// answers TARGETS, or refuses and only lists its types on its window, or
// neither and tells its types only to the window the drag enters.
class DragSource {
public:
    DragSource(std::vector<const char*> types, bool answersTargets, bool listsTypes = true)
        : m_display(XOpenDisplay(nullptr)), m_answersTargets(answersTargets) {
        m_window =
            XCreateSimpleWindow(m_display, DefaultRootWindow(m_display), 0, 0, 1, 1, 0, 0, 0);
        for (const char* type : types) m_types.push_back(XInternAtom(m_display, type, False));
        // The list goes on the window before the selection changes hands, so a client that reacts
        // to the new owner finds it already there.
        if (listsTypes)
            XChangeProperty(m_display, m_window, XInternAtom(m_display, "XdndTypeList", False),
                            XA_ATOM, 32, PropModeReplace,
                            reinterpret_cast<unsigned char*>(m_types.data()), int(m_types.size()));
        XSetSelectionOwner(m_display, XInternAtom(m_display, "XdndSelection", False), m_window,
                           CurrentTime);
        // Xlib only buffers the requests above; without the flush the server, and so the
        // pasteboard, might not hear of the drag.
        XFlush(m_display);
    }
    ~DragSource() { XCloseDisplay(m_display); }

    // Refusals count too, so a test can wait for either kind of reply.
    int answered = 0;

    // The drag comes over `target`: XdndEnter with up to three types.
    void enter(unsigned long target) {
        XEvent enter{};
        enter.xclient.type = ClientMessage;
        enter.xclient.window = target;
        enter.xclient.message_type = XInternAtom(m_display, "XdndEnter", False);
        enter.xclient.format = 32;
        enter.xclient.data.l[0] = long(m_window);
        // 5 in the top byte gives 0x05000000. The lowest bit stays clear, which in XDND means that
        // the message holds all the types.
        enter.xclient.data.l[1] = 5L << 24;  // protocol version
        // Slots 2 to 4 hold the types; a drag with one type fills slot 2 and leaves the other two
        // at 0, which is None.
        for (size_t i = 0; i < m_types.size() && i < 3; ++i)
            enter.xclient.data.l[2 + i] = long(m_types[i]);
        // With an empty event mask the server sends the event to the client that created the
        // window, here the application under test.
        XSendEvent(m_display, target, False, NoEventMask, &enter);
        XFlush(m_display);
    }

    // Answers the requests that reached the source so far.
    void serve() {
        // XPending does not block, so serve() returns at once when nothing has been asked, and the
        // caller can go on running the Qt loop between calls.
        while (XPending(m_display) > 0) {
            XEvent event;
            XNextEvent(m_display, &event);
            if (event.type != SelectionRequest) continue;
            const XSelectionRequestEvent& request = event.xselectionrequest;
            // The property starts as None, which tells the requestor that the request is refused;
            // only the branch below replaces it.
            XEvent reply{};
            reply.xselection.type = SelectionNotify;
            reply.xselection.requestor = request.requestor;
            reply.xselection.selection = request.selection;
            reply.xselection.target = request.target;
            reply.xselection.time = request.time;
            if (m_answersTargets) {
                // A copy, so that TARGETS joins the reply but not the types that enter()
                // announces.
                std::vector<Atom> targets = m_types;
                targets.push_back(XInternAtom(m_display, "TARGETS", False));
                // The property is written before the notification is sent, so the requestor can
                // read it as soon as it hears. Format 32 data is passed to Xlib as an array of
                // long, which is the size of an Atom.
                XChangeProperty(m_display, request.requestor, request.property, XA_ATOM, 32,
                                PropModeReplace, reinterpret_cast<unsigned char*>(targets.data()),
                                int(targets.size()));
                reply.xselection.property = request.property;
            }
            XSendEvent(m_display, request.requestor, False, 0, &reply);
            // Sent on by the server before serve() returns.
            XSync(m_display, False);
            ++answered;
        }
    }

private:
    Display* m_display;
    Window m_window = 0;
    std::vector<Atom> m_types;
    bool m_answersTargets;
};

// One kind of source and whether the pasteboard should see files in its drag. The name becomes
// part of the test's name, so it may hold no spaces.
struct DragCase {
    const char* name;
    std::vector<const char*> types;
    bool answersTargets;
    bool files;
};

class X11DragPasteboardTest : public ::testing::TestWithParam<DragCase> {};

TEST_P(X11DragPasteboardTest, CountsNewDragsAndTellsWhetherTheyCarryFiles) {
    const DragCase& c = GetParam();
    X11DragPasteboard drag;
    ASSERT_TRUE(drag.isAvailable());
    // Later counts are compared with this one, since the selection may have had owners before the
    // test.
    const int before = drag.changeCount();
    EXPECT_FALSE(drag.canReadFileURLs());

    DragSource source(c.types, c.answersTargets);
    ASSERT_TRUE(waitFor([&] { return drag.changeCount() == before + 1; }));
    // The answer to TARGETS comes a little later.
    ASSERT_TRUE(waitFor([&] { return source.answered > 0; }, [&] { source.serve(); }));
    // Waits up to 300 ms for the expected answer. Where no files are expected the loop may end at
    // once, so the pass after it lets events still pending change the answer before the check.
    QDeadlineTimer settled(300);
    while (drag.canReadFileURLs() != c.files && !settled.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_EQ(drag.canReadFileURLs(), c.files);
}

// TypeListOnly refuses TARGETS, so its files can be known only from the window's list. Both cases
// with files differ in where text/uri-list stands, first or second.
INSTANTIATE_TEST_SUITE_P(
    Sources, X11DragPasteboardTest,
    ::testing::Values(DragCase{"Files", {"text/uri-list", "text/plain"}, true, true},
                      DragCase{"TextOnly", {"text/plain", "UTF8_STRING"}, true, false},
                      DragCase{"TypeListOnly", {"text/plain", "text/uri-list"}, false, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The XdndEnter messages this application has handled: each reached every
// native event filter, the pasteboard's too.
class EntryCounter : public QAbstractNativeEventFilter {
public:
    EntryCounter() { QCoreApplication::instance()->installNativeEventFilter(this); }
    ~EntryCounter() override { QCoreApplication::instance()->removeNativeEventFilter(this); }
    int entries = 0;

private:
    bool nativeEventFilter(const QByteArray& type, void* message, qintptr*) override {
        // The cast is read only once the type below has matched, as other platforms' messages have
        // another layout.
        const auto* event = static_cast<const xcb_client_message_event_t*>(message);
        // The high bit marks events made by XSendEvent: a client message, 33, arrives as 161, and
        // 161 & 0x7f is 33 again. Atoms are the same for all connections to a server, so the
        // shared connection's atom can be compared with Qt's event.
        if (type == "xcb_generic_event_t" && (event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
            event->type == X11Connection::shared()->atom("XdndEnter"))
            ++entries;
        // False passes the event on to the other filters and to Qt; true would end its way here.
        return false;
    }
};

// Qt's sources of three types or fewer neither answer TARGETS nor list their
// types: the drag's entry into one of our windows tells them. The entry and
// the refusal reach us over two connections, so either may be read first.
TEST(X11DragPasteboardTest, LearnsTheTypesFromTheDragEnteringOurWindow) {
    X11DragPasteboard drag;
    ASSERT_TRUE(drag.isAvailable());
    EntryCounter counter;
    QWindow ours;
    ours.setGeometry(0, 0, 100, 100);
    ours.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ours));
    struct EntryCase {
        std::vector<const char*> types;
        bool refusedFirst;
        bool files;
    };
    // Both orders of entry and refusal, each with and without files. When the entry comes first,
    // the refusal that follows must not wipe out the types already learnt.
    for (const EntryCase& c : {EntryCase{{"text/plain"}, true, false},
                               EntryCase{{"text/x-moz-url", "text/uri-list"}, true, true},
                               EntryCase{{"text/plain"}, false, false},
                               EntryCase{{"text/x-moz-url", "text/uri-list"}, false, true}}) {
        SCOPED_TRACE(std::string(c.types.back()) + (c.refusedFirst ? ", refused first" : ""));
        const int before = drag.changeCount();
        // Neither answers TARGETS nor lists its types, so only enter() can tell them.
        DragSource source(c.types, false, false);
        ASSERT_TRUE(waitFor([&] { return drag.changeCount() == before + 1; }));
        const auto refuse = [&] {
            ASSERT_TRUE(waitFor([&] { return source.answered > 0; }, [&] { source.serve(); }));
            // The refusal has reached our connection; the loop hands it on.
            XSync(X11Connection::shared()->display(), False);
            QCoreApplication::processEvents();
        };
        if (c.refusedFirst) {
            refuse();
            EXPECT_FALSE(drag.canReadFileURLs());
        }
        // The counter runs on through all the cases, so each waits for a rise above its own start.
        const int entries = counter.entries;
        source.enter(ours.winId());
        ASSERT_TRUE(waitFor([&] { return counter.entries > entries; }));
        if (!c.refusedFirst) refuse();
        EXPECT_EQ(drag.canReadFileURLs(), c.files);
    }
}

// A window of ours tells its own presses by their time stamp.
TEST(X11GlobalMouseMonitorTest, APressCarriesTheTimeTheWindowUnderItSees) {
    auto monitor = GlobalMouseMonitor::createDefault();
    ASSERT_TRUE(monitor->isAvailable());
    QSignalSpy presses(monitor.get(), &GlobalMouseMonitor::mouseDown);
    QWindow window;
    window.setGeometry(100, 100, 200, 200);
    window.show();
    ASSERT_TRUE(waitFor([&] { return window.isExposed(); }));
    // 0 stands for no press seen yet.
    quint64 seen = 0;
    struct PressTime : QObject {
        quint64* seen;
        bool eventFilter(QObject*, QEvent* event) override {
            if (event->type() == QEvent::MouseButtonPress)
                *seen = static_cast<QInputEvent*>(event)->timestamp();
            return false;
        }
    } filter;
    filter.seen = &seen;
    window.installEventFilter(&filter);

    Display* display = X11Connection::shared()->display();
    // Screen -1 is the one the pointer is on. The point 200,200 is inside the window, which spans
    // 100 to 300 both ways.
    XTestFakeMotionEvent(display, -1, 200, 200, CurrentTime);
    XTestFakeButtonEvent(display, 1, True, CurrentTime);
    // The server would otherwise keep the button held for the tests that follow.
    XTestFakeButtonEvent(display, 1, False, CurrentTime);
    XFlush(display);
    // The window and the monitor are told separately, in no fixed order, so both are awaited.
    ASSERT_TRUE(waitFor([&] { return seen != 0 && presses.count() == 1; }));
    EXPECT_EQ(presses.first().first().toULongLong(), seen);
}

TEST(X11GlobalMouseMonitorTest, ReportsButtonPressesButNotTheWheel) {
    auto monitor = GlobalMouseMonitor::createDefault();
    ASSERT_TRUE(monitor->isAvailable());
    QSignalSpy presses(monitor.get(), &GlobalMouseMonitor::mouseDown);
    Display* display = X11Connection::shared()->display();
    auto press = [&](unsigned int button) {
        XTestFakeButtonEvent(display, button, True, CurrentTime);
        XTestFakeButtonEvent(display, button, False, CurrentTime);
        XFlush(display);
    };
    // X reports a wheel step as a press of button 4. It is sent first, so by the time button 3 is
    // reported the wheel has had its turn, and a count of 1 shows it was left out.
    press(4);  // wheel up
    press(3);
    ASSERT_TRUE(presses.wait(10000));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 100);
    EXPECT_EQ(presses.count(), 1);
}

// The press after each movement marks where that movement's events end: X
// delivers them in order.
TEST(X11GlobalMouseMonitorTest, ReportsMotionOnlyWhileWatched) {
    auto monitor = GlobalMouseMonitor::createDefault();
    ASSERT_TRUE(monitor->isAvailable());
    QSignalSpy moves(monitor.get(), &GlobalMouseMonitor::mouseMoved);
    QSignalSpy presses(monitor.get(), &GlobalMouseMonitor::mouseDown);
    Display* display = X11Connection::shared()->display();
    auto moveThenPress = [&](int x) {
        XTestFakeMotionEvent(display, -1, x, 300, CurrentTime);
        XTestFakeButtonEvent(display, 3, True, CurrentTime);
        XTestFakeButtonEvent(display, 3, False, CurrentTime);
        XFlush(display);
        // Waits for a new press signal, so earlier presses do not end the wait.
        return presses.wait(10000);
    };
    ASSERT_TRUE(moveThenPress(100));
    EXPECT_EQ(moves.count(), 0);

    // Two retains less one release leave one watcher, so motion is still reported; the release
    // further down brings it to none.
    monitor->retainMotion();
    monitor->retainMotion();
    monitor->releaseMotion();  // one user still watches
    ASSERT_TRUE(moveThenPress(200));
    // At least one, as the number of reports for one movement is not what is tested.
    EXPECT_GE(moves.count(), 1);

    monitor->releaseMotion();
    moves.clear();
    ASSERT_TRUE(moveThenPress(300));
    EXPECT_EQ(moves.count(), 0);
}

}  // namespace
