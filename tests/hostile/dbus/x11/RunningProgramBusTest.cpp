/*
 * Starts the real program as a child process and feeds it malformed D-Bus messages, checking after
 * each group that it still works. Tables of valid messages are the starting point: sendHostile
 * swaps in bad bodies and sends them through a HostilePeer, handledAll waits until the program has
 * got through them, and notchOpens moves the pointer and watches the input shape of the program's
 * window. SetUp must have found the program's bus name and its closed notch before that. The
 * calendar fixtures put another base class first, so that the server or its impostor is on the bus
 * before the program starts.
 */
#include <gtest/gtest.h>

#include <QDBusConnectionInterface>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QProcess>
#include <QRect>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>

#include "support/CalendarServerBus.h"
#include "support/ChildProcesses.h"
#include "support/HostilePeer.h"
#include "support/XdoTool.h"

// After Qt's headers, whose names Xlib's macros would take.
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/extensions/shape.h>

// The program itself on the test's bus, which also stands in for the
// system bus, and X server: a program of the session takes the names of the
// services it listens to and sends every signal it hears, and calls every
// method it offers, with bodies of other types, too few and too many
// arguments, and empty and huge containers; so does a program that owns
// none of them. After each the program is up, its main thread answers, and
// the notch opens under the pointer.
namespace {

using namespace bus;
using MapOfMaps = QMap<QString, QVariantMap>;

// Bounds the slow waits, for a service or the program to come up. kWaitMs bounds the reactions of
// something already running, such as the notch opening or a process ending.
constexpr int kStartMs = 60000;
constexpr int kWaitMs = 10000;
const QString kServices = QStringLiteral("com.quillfen.Brimlet");
const QString kServicesPath = QStringLiteral("/com/quillfen/Brimlet/Services");
const QString kServicesInterface = QStringLiteral("com.quillfen.Brimlet.Services");

// The names whose owners send what the program listens to.
const QStringList kNames{
    "com.quillfen.Wharfkin",          "org.freedesktop.UPower",   "org.bluez",
    "org.freedesktop.NetworkManager", "org.freedesktop.UDisks2",  "org.freedesktop.login1",
    "org.freedesktop.timedate1",      "org.freedesktop.GeoClue2", "org.freedesktop.portal.Desktop",
    "org.mpris.MediaPlayer2.hostile"};

// One valid signal for each match rule the program may install; a portal's
// answer goes to the path of the program's first request.
QList<BusMessage> listenedSignals(const QString& self) {
    const QString device = "/org/freedesktop/UPower/devices/battery_BAT0";
    const QString headphones = "/org/bluez/hci0/dev_00_11_22_33_44_55";
    const QString block = "/org/freedesktop/UDisks2/block_devices/sdz1";
    const QString manager = "/org/freedesktop/NetworkManager";
    // An InterfacesAdded signal carries interface names mapped to maps of properties, hence a map
    // of maps.
    const MapOfMaps bluetooth{{"org.bluez.Device1", {{"Alias", "Słuchawki"}, {"Connected", true}}}};
    // UDisks2 gives device and mount paths as byte arrays, not strings, so a valid body has to use
    // QByteArray here.
    const MapOfMaps filesystem{
        {"org.freedesktop.UDisks2.Block", {{"Device", QByteArray("/dev/sdz1")}}},
        {"org.freedesktop.UDisks2.Filesystem",
         {{"MountPoints", QVariant::fromValue(QList<QByteArray>{"/run/media/ja/KARTA"})}}}};
    // The C++ type of each argument decides its D-Bus type: 70u goes out unsigned, 40.0 as a
    // double. None of these messages names a service, which is how sendHostile knows them for
    // signals. The portal's request path is built from the program's unique name without its colon
    // and with dots turned to underscores, so ":1.7" gives ".../request/1_7/brimlet1". The name is
    // copied first because remove() and replace() change the string in place.
    return {
        {"/com/quillfen/Notifications",
         "com.quillfen.Notifications",
         "Posted",
         {"com.quillfen.pet.state", QVariantMap{{"kind", "cat"}, {"place", "dock"}}}},
        propertiesChanged("/org/freedesktop/UPower", "org.freedesktop.UPower",
                          {{"OnBattery", true}}),
        propertiesChanged(device, "org.freedesktop.UPower.Device", {{"Percentage", 40.0}}),
        {"/org/freedesktop/UPower", "org.freedesktop.UPower", "DeviceAdded", {path(device)}},
        {"/org/freedesktop/UPower", "org.freedesktop.UPower", "DeviceRemoved", {path(device)}},
        {"/",
         kObjectManager,
         "InterfacesAdded",
         {path(headphones), QVariant::fromValue(bluetooth)}},
        {"/",
         kObjectManager,
         "InterfacesRemoved",
         {path(headphones), QStringList{"org.bluez.Device1"}}},
        propertiesChanged(headphones, "org.bluez.Device1", {{"Connected", false}}),
        propertiesChanged(manager, "org.freedesktop.NetworkManager", {{"State", 70u}}),
        {manager, "org.freedesktop.NetworkManager", "DeviceAdded", {path(manager + "/Devices/1")}},
        {"/org/freedesktop/UDisks2",
         kObjectManager,
         "InterfacesAdded",
         {path(block), QVariant::fromValue(filesystem)}},
        {"/org/freedesktop/UDisks2",
         kObjectManager,
         "InterfacesRemoved",
         {path(block), QStringList{"org.freedesktop.UDisks2.Filesystem"}}},
        propertiesChanged(block, "org.freedesktop.UDisks2.Filesystem",
                          {{"MountPoints", QVariant::fromValue(QList<QByteArray>())}}),
        {"/org/freedesktop/login1", "org.freedesktop.login1.Manager", "PrepareForSleep", {false}},
        propertiesChanged("/org/freedesktop/timedate1", "org.freedesktop.timedate1",
                          {{"Timezone", "Europe/Warsaw"}}),
        {"/org/freedesktop/GeoClue2/Client/1",
         "org.freedesktop.GeoClue2.Client",
         "LocationUpdated",
         {path("/"), path("/org/freedesktop/GeoClue2/Location/1")}},
        {"/org/freedesktop/portal/desktop",
         "org.freedesktop.portal.Settings",
         "SettingChanged",
         {"org.gnome.desktop.interface", "enable-animations", variant(false)}},
        {"/org/freedesktop/portal/desktop/request/" + QString(self).remove(0, 1).replace('.', '_') +
             "/brimlet1",
         "org.freedesktop.portal.Request",
         "Response",
         {0u, QVariantMap{{"uri", "file:///tmp/a.png"}}}},
        propertiesChanged("/org/mpris/MediaPlayer2", "org.mpris.MediaPlayer2.Player",
                          {{"PlaybackStatus", "Playing"},
                           {"Metadata", QVariantMap{{"xesam:title", "Kołysanka"}}}}),
    };
}

// One valid call of each method the program offers, at `self`. None of
// them is ever sent as it stands here: only the hostile bodies made of it.
QList<BusMessage> offeredMethods(const QString& self) {
    const QString mpris = "/org/mpris/MediaPlayer2";
    const QString player = "org.mpris.MediaPlayer2.Player";
    // The calls go to the program's unique name, so they reach this very process whichever
    // well-known names it holds. The service also marks them as calls for sendHostile. MPRIS
    // declares 64-bit offsets and positions, hence qlonglong(1): a plain 1 would go out as a
    // 32-bit integer and the body would not be valid.
    return {
        {kServicesPath, kServicesInterface, "TranslateInNotch", {"Dzień dobry"}, self},
        {kServicesPath, kServicesInterface, "SummarizeInNotch", {"Dzień dobry"}, self},
        {mpris, player, "PlayPause", {}, self},
        {mpris, player, "Seek", {qlonglong(1)}, self},
        {mpris, player, "SetPosition", {path("/x"), qlonglong(1)}, self},
        {mpris, player, "OpenUri", {"file:///tmp/a.ogg"}, self},
        {mpris, "org.mpris.MediaPlayer2", "Raise", {}, self},
        {mpris, kProperties, "Get", {player, "Metadata"}, self},
        {mpris, kProperties, "GetAll", {player}, self},
        {mpris, kProperties, "Set", {player, "Volume", variant(0.5)}, self},
    };
}

// What the calendar server's registry and its calendars send.
QList<BusMessage> calendarServerSignals() {
    const QString manager = "/org/gnome/evolution/dataserver/SourceManager";
    const QString source = manager + "/Source_1";
    const QString view = "/org/gnome/evolution/dataserver/Subprocess/1/ViewObject/1";
    const MapOfMaps sourceObject{
        {"org.gnome.evolution.dataserver.Source",
         {{"UID", "system-calendar"}, {"Data", "[Data Source]\nDisplayName=Osobisty\n"}}}};
    // As in listenedSignals, no service is named, so these are sent as signals. The source's path
    // is the same in the three messages about it, which add it, remove it and then change it.
    return {
        {manager,
         kObjectManager,
         "InterfacesAdded",
         {path(source), QVariant::fromValue(sourceObject)}},
        {manager,
         kObjectManager,
         "InterfacesRemoved",
         {path(source), QStringList{"org.gnome.evolution.dataserver.Source"}}},
        propertiesChanged(source, "org.gnome.evolution.dataserver.Source",
                          {{"Data", "[Data Source]\nDisplayName=Praca\n"}}),
        {view,
         "org.gnome.evolution.dataserver.CalendarView",
         "ObjectsAdded",
         {QStringList{"BEGIN:VEVENT\r\nUID:x\r\nEND:VEVENT\r\n"}}},
        {view, "org.gnome.evolution.dataserver.CalendarView", "Complete", {QStringList()}},
    };
}

QString where(const BusMessage& message) {
    return message.interface + '.' + message.member + " at " + message.path;
}

// The calendar server's registry, started by the bus with a home of its own.
class CalendarServerOnBus {
public:
    // Runs before the program is started, because this class is the first base of its fixture. A
    // failure is only noted in m_problem, since a constructor cannot skip a test; SetUp does that
    // later. The private home and the in-memory GSettings backend keep the server away from the
    // user's own calendars and settings.
    CalendarServerOnBus() {
        m_problem =
            provideCalendarServer(m_services, {{"HOME", m_home.path()},
                                               {"XDG_CONFIG_HOME", m_home.filePath("config")},
                                               {"XDG_DATA_HOME", m_home.filePath("data")},
                                               {"XDG_CACHE_HOME", m_home.filePath("cache")},
                                               {"GSETTINGS_BACKEND", "memory"}});
        if (!m_problem.isEmpty()) return;
        QDBusMessage start =
            QDBusMessage::createMethodCall("org.freedesktop.DBus", "/org/freedesktop/DBus",
                                           "org.freedesktop.DBus", "StartServiceByName");
        start << QString(kRegistry) << 0u;
        // Blocks until the bus reports the registry started or failed, so on success its name is
        // already there when the program looks for it.
        const QDBusMessage started =
            QDBusConnection::sessionBus().call(start, QDBus::Block, kStartMs);
        if (started.type() != QDBusMessage::ReplyMessage)
            m_problem = "the calendar server does not start: " + started.errorMessage();
    }

    // The bus started the server for this test; it goes with it, and so do
    // the address books of its birthdays calendar.
    ~CalendarServerOnBus() {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // The registry comes last, after the services that work with it.
        for (const char* name :
             {kFactory, "org.gnome.evolution.dataserver.AddressBook10", kRegistry}) {
            const uint pid = bus->servicePid(name).value();
            // A name without an owner gives pid 0 and is skipped. The check must come before
            // kill(), because kill(0, SIGTERM) would signal the test's own process group.
            if (pid == 0 || ::kill(pid_t(pid), SIGTERM) != 0) continue;
            // Waiting for the name to go keeps the next step, and the removal of m_home after this
            // body, from overtaking a server that is still shutting down. EXPECT is needed here: a
            // fatal assertion returns from the function, which googletest does not allow in a
            // destructor, and the remaining services would be left running.
            EXPECT_TRUE(
                QTest::qWaitFor([&] { return !bus->isServiceRegistered(name).value(); }, kWaitMs));
        }
    }

    static constexpr char kRegistry[] = "org.gnome.evolution.dataserver.Sources5";
    static constexpr char kFactory[] = "org.gnome.evolution.dataserver.Calendar8";

protected:
    // Members are destroyed in reverse order and after the destructor's body, so the provided
    // services and the home directory outlast the processes that are ended there.
    PrivateBus::ProvidedServices m_services;
    QTemporaryDir m_home;
    QString m_problem;
};

// The program as a child process with an empty home of its own. The constructor does not report a
// failed start; callers see it through running() and ended().
class RunningProgram {
public:
    RunningProgram() {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // With the XDG directories unset, their defaults lie under HOME, which is the temporary
        // directory. Left in place, they would lead the program to the files of whoever runs the
        // test. Without QT_QPA_PLATFORM the program does not inherit a platform chosen for the
        // test process.
        for (const char* name : {"BRIMLET_TEST_PEERS", "XDG_CONFIG_HOME", "XDG_DATA_HOME",
                                 "XDG_STATE_HOME", "XDG_CACHE_HOME", "QT_QPA_PLATFORM"})
            environment.remove(name);
        environment.insert("HOME", m_home.path());
        environment.insert("XDG_RUNTIME_DIR", m_home.filePath("run"));
        QDir(m_home.path()).mkpath("run");
        // The XDG rules ask for a runtime directory that only its owner can use, mode 0700, and
        // mkpath alone leaves the mode to the umask.
        QFile::setPermissions(m_home.filePath("run"), QFileDevice::ReadOwner |
                                                          QFileDevice::WriteOwner |
                                                          QFileDevice::ExeOwner);
        // Services such as UPower, BlueZ and login1 normally live on the system bus. With both
        // addresses the same, one peer on one connection can play them and the session's services
        // alike.
        environment.insert("DBUS_SYSTEM_BUS_ADDRESS",
                           environment.value("DBUS_SESSION_BUS_ADDRESS"));
        m_process.setProcessEnvironment(environment);
        // The program's error output appears among the test's own, next to the assertion it may
        // explain.
        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(BRIMLET_PROGRAM, QStringList());
        m_process.waitForStarted(kWaitMs);
    }
    // Ends the process in the body, while m_home still exists; the directory is removed afterwards
    // with the members.
    ~RunningProgram() { ChildProcesses::end(m_process, kWaitMs); }

    // QProcess notices the end of its child through the event loop, which QTest::qWaitFor keeps
    // running while it polls.
    bool running() const { return m_process.state() == QProcess::Running; }
    qint64 pid() const { return m_process.processId(); }
    // Text for assertion messages. A failed start is told apart first, as there is no exit code
    // then; otherwise an exit with code 3 reads "ended with 3", and a crash adds ", crashed".
    std::string ended() const {
        if (m_process.error() == QProcess::FailedToStart)
            return "did not start: " + m_process.errorString().toStdString();
        return QString("ended with %1%2")
            .arg(m_process.exitCode())
            .arg(m_process.exitStatus() == QProcess::CrashExit ? ", crashed" : "")
            .toStdString();
    }

private:
    QTemporaryDir m_home;
    QProcess m_process;
};

// Where the program's notch takes the pointer, read from the X server: the
// one window of the program whose input shape is a part of it.
class NotchOnScreen {
public:
    // Opens its own connection to the display named by DISPLAY, which the program inherits too. If
    // that fails, inputArea() stays empty and SetUp gives up with its message about the notch. The
    // object owns the connection, so it must not be copied: the second destructor would close it
    // again.
    explicit NotchOnScreen(qint64 pid) : m_display(XOpenDisplay(nullptr)), m_pid(pid) {}
    ~NotchOnScreen() {
        if (m_display) XCloseDisplay(m_display);
    }

    // In the screen's coordinates; empty while there is none.
    QRect inputArea() const {
        // Nothing is cached: each call walks the window tree anew, so polling it shows the notch
        // change size.
        if (!m_display) return {};
        QRect area;
        visit(DefaultRootWindow(m_display), area);
        return area;
    }

private:
    // Searches depth first and stops at the first window that qualifies. The whole tree is walked,
    // not just the root's children, because a window manager may put a program's window inside a
    // frame of its own.
    void visit(Window window, QRect& area) const {
        if (area.isEmpty()) area = ownInputArea(window);
        Window root = 0;
        Window parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(m_display, window, &root, &parent, &children, &count)) return;
        for (unsigned i = 0; i < count && area.isEmpty(); ++i) visit(children[i], area);
        // Xlib allocates the list of children and the caller must free it; it is null when there
        // are none.
        if (children) XFree(children);
    }

    QRect ownInputArea(Window window) const {
        XWindowAttributes attributes{};
        // Hidden windows and those of other processes are left out before their shape is asked
        // for.
        if (!XGetWindowAttributes(m_display, window, &attributes) ||
            attributes.map_state != IsViewable || pidOf(window) != m_pid)
            return {};
        int count = 0;
        int ordering = 0;
        XRectangle* rects = XShapeGetRectangles(m_display, window, ShapeInput, &count, &ordering);
        QRect shape;
        // Joins the rectangles into the one that bounds them all, in the window's own coordinates.
        for (int i = 0; i < count; ++i)
            shape |= QRect(rects[i].x, rects[i].y, rects[i].width, rects[i].height);
        if (rects) XFree(rects);
        const QRect whole(0, 0, attributes.width, attributes.height);
        // A window without a special input shape takes the pointer everywhere and is passed over,
        // as is one that takes it nowhere. For example, a window of 800x200 with the input
        // rectangle 200x30 at (300, 0) does not cover the whole and counts as the notch; a
        // rectangle of 800x200 at (0, 0) would not.
        if (shape.isEmpty() || shape.contains(whole)) return {};
        int x = 0;
        int y = 0;
        Window child = 0;
        // A window's own position is relative to its parent, which may be a frame, so the server
        // is asked where its corner lies on the root. With the corner at (560, 0), the rectangle
        // at (300, 0) above ends up at (860, 0).
        XTranslateCoordinates(m_display, window, DefaultRootWindow(m_display), 0, 0, &x, &y,
                              &child);
        return shape.translated(x, y);
    }

    // Gives 0 when the property is missing or malformed, which matches no running program.
    qint64 pidOf(Window window) const {
        Atom type = 0;
        int format = 0;
        unsigned long count = 0;
        unsigned long left = 0;
        unsigned char* data = nullptr;
        const Atom pid = XInternAtom(m_display, "_NET_WM_PID", False);
        qint64 out = 0;
        // The length of 1 counts 32-bit units, yet Xlib hands format 32 data back as an array of
        // long, 8 bytes each on 64-bit Linux. That is why the value is read through unsigned long
        // and not through a 32-bit type.
        if (XGetWindowProperty(m_display, window, pid, 0, 1, False, XA_CARDINAL, &type, &format,
                               &count, &left, &data) == Success &&
            data && type == XA_CARDINAL && format == 32 && count == 1)
            out = qint64(*reinterpret_cast<unsigned long*>(data));
        if (data) XFree(data);
        return out;
    }

    Display* m_display;
    qint64 m_pid;
};

// Each test gets a fresh fixture and so a program of its own, started while the members are
// constructed and ended when they are destroyed. The helpers use fatal assertions, which only
// leave the helper itself, so callers wrap them in ASSERT_NO_FATAL_FAILURE to stop the test as
// well.
class RunningProgramBusTest : public ::testing::Test {
protected:
    RunningProgramBusTest() { registerBusTypes(); }

    void SetUp() override {
        QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
        // The wait also ends when the program exits, so a crash at the start is reported at once
        // by the next assertion, with its exit code, and not as a timeout after a minute.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return !program.running() || bus->isServiceRegistered(kServices).value(); },
            kStartMs));
        ASSERT_TRUE(program.running()) << program.ended();
        // The unique name of the program's connection, which addresses the calls and forms the
        // portal's request path.
        self = bus->serviceOwner(kServices).value();
        notch.emplace(program.pid());
        ASSERT_TRUE(QTest::qWaitFor([&] { return !notch->inputArea().isEmpty(); }, kStartMs))
            << "the program's notch never came up";
        // Measured before any message is sent; notchOpens judges later sizes against it.
        closed = notch->inputArea();
        // One connection holds all the names, so the bus lets its signals through match rules that
        // name any of these services as the sender.
        for (const QString& name : kNames) ASSERT_TRUE(owner.own(name)) << name.toStdString();
    }

    // Each hostile body where `valid` belongs, from `from`; calls are
    // answered, if only with an error.
    void sendHostile(HostilePeer& from, const BusMessage& valid) {
        for (const QVariantList& body : hostileBodies(valid.body)) {
            BusMessage message = valid;
            message.body = body;
            // Without a service the message is a signal, which has no answer to wait for.
            if (message.service.isEmpty()) {
                from.send(message);
                continue;
            }
            const QDBusMessage answer = from.call(message);
            ASSERT_NE(answer.type(), QDBusMessage::InvalidMessage)
                << where(valid).toStdString() << " went unanswered: " << program.ended();
        }
    }

    // The program has handled everything `from` sent, and is up: its main
    // thread answers, after those messages, a call of `from`.
    void handledAll(HostilePeer& from, const BusMessage& after) {
        // D-Bus keeps the order of messages from one connection to another, so the answer shows
        // that the earlier ones were received first. The call must therefore come from the same
        // peer that sent them. The parameter `after` only names the message in a failure.
        const QDBusMessage answer = from.call(
            {kServicesPath, "org.freedesktop.DBus.Introspectable", "Introspect", {}, self});
        // Checked before the answer, so that a program that has died is reported with how it ended
        // and not with a bus error.
        ASSERT_TRUE(program.running()) << where(after).toStdString() << ": " << program.ended();
        ASSERT_EQ(answer.type(), QDBusMessage::ReplyMessage)
            << where(after).toStdString() << ": " << answer.errorMessage().toStdString();
    }

    // The pointer at the top of the screen opens the notch; away, it closes.
    void notchOpens(const BusMessage& after) {
        // Aims at the middle of the closed notch, one pixel below the top edge. Open means more
        // than three times the closed height: with a closed height of 30, an area 91 high counts
        // as open and one of 90 as closed.
        const QPoint top(closed.center().x(), 1);
        xdotool({"mousemove", QString::number(top.x()), QString::number(top.y())});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return notch->inputArea().height() > 3 * closed.height(); }, kWaitMs))
            << "the notch did not open after " << where(after).toStdString();
        // Leaves the pointer 500 pixels below the closed notch, so the next call starts with it
        // away from the top.
        xdotool({"mousemove", QString::number(top.x()), QString::number(closed.bottom() + 500)});
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return notch->inputArea().height() <= 3 * closed.height(); }, kWaitMs))
            << "the notch did not close after " << where(after).toStdString();
    }

    // Declared first, so it is destroyed last, after the peers and the display connection.
    RunningProgram program;
    QString self;
    // Empty until SetUp, because it needs the process id of a program known to be running.
    std::optional<NotchOnScreen> notch;
    QRect closed;
    // Owns the names in kNames, while `stranger` owns none of them, so the same signal can be sent
    // with and without the sender the program expects.
    HostilePeer owner{"owner"};
    HostilePeer stranger{"stranger"};
};

TEST_F(RunningProgramBusTest, StaysUpAfterEveryHostileSignal) {
    for (const BusMessage& valid : listenedSignals(self)) {
        // Each peer's messages are confirmed as handled before the other begins, so a failure
        // points to one sender. The slower check with the pointer runs once for both.
        for (HostilePeer* from : {&owner, &stranger}) {
            ASSERT_NO_FATAL_FAILURE(sendHostile(*from, valid));
            ASSERT_NO_FATAL_FAILURE(handledAll(*from, valid));
        }
        ASSERT_NO_FATAL_FAILURE(notchOpens(valid));
    }
}

TEST_F(RunningProgramBusTest, StaysUpAfterEveryHostileCall) {
    for (const BusMessage& valid : offeredMethods(self)) {
        // Calls come from the stranger alone: they are addressed to the program, so owning a
        // service's name plays no part in their delivery.
        ASSERT_NO_FATAL_FAILURE(sendHostile(stranger, valid));
        ASSERT_NO_FATAL_FAILURE(handledAll(stranger, valid));
        ASSERT_NO_FATAL_FAILURE(notchOpens(valid));
    }
}

// With the desktop's calendar server chosen, a program that is not the
// server sends what the server's registry and calendars send.
class RunningProgramWithCalendarServerTest : public CalendarServerOnBus,
                                             public RunningProgramBusTest {
protected:
    // The order of the bases matters: the server is started before the program and ended after it.
    // GTEST_SKIP returns from SetUp, so neither the base's SetUp nor the test's body runs without
    // a server.
    void SetUp() override {
        if (!m_problem.isEmpty()) GTEST_SKIP() << m_problem.toStdString();
        RunningProgramBusTest::SetUp();
    }
};

TEST_F(RunningProgramWithCalendarServerTest, StaysUpAfterSignalsOfAnotherProgram) {
    // The program reads its reminders from the server's calendars, for
    // which the bus starts the calendar factory.
    QDBusConnectionInterface* bus = QDBusConnection::sessionBus().interface();
    // Until the factory is up the program has no calendar of the server open, and the signals
    // below would not meet the state this test is about.
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return bus->isServiceRegistered(kFactory).value(); }, kStartMs))
        << "the program never opened a calendar of the server";
    for (const BusMessage& valid : calendarServerSignals()) {
        ASSERT_NO_FATAL_FAILURE(sendHostile(stranger, valid));
        ASSERT_NO_FATAL_FAILURE(handledAll(stranger, valid));
        ASSERT_NO_FATAL_FAILURE(notchOpens(valid));
    }
}

// Another program holds the name of the calendar server's registry when the
// program starts, and answers its list of calendars with nothing.
class ImpostorRegistry {
protected:
    // As the first base of its fixture, this takes the registry's name before the program is
    // started. Whether that worked is kept in m_taken for the test to assert.
    ImpostorRegistry() {
        registerBusTypes();
        m_taken = impostor.own(CalendarServerOnBus::kRegistry);
        impostor.answer(kObjectManager + ".GetManagedObjects", {},
                        [this](const QDBusMessage& call) {
                            // The service of a received call is the caller's unique name, so it
                            // can be compared with the fixture's `self`.
                            askedBy << call.service();
                            return std::optional<BusMessage>();
                        });
    }

    HostilePeer impostor{"impostor"};
    bool m_taken = false;
    QStringList askedBy;
};

class RunningProgramWithImpostorRegistryTest : public ImpostorRegistry,
                                               public RunningProgramBusTest {};

TEST_F(RunningProgramWithImpostorRegistryTest, KeepsToItsOwnCalendarsAndStaysUp) {
    // Without the name the impostor would never be asked, and the final check would pass while
    // proving nothing.
    ASSERT_TRUE(m_taken);
    // Never sent: it only tells the two helpers what to name in their failure messages.
    const BusMessage list{"/org/gnome/evolution/dataserver/SourceManager",
                          kObjectManager,
                          "GetManagedObjects",
                          {},
                          CalendarServerOnBus::kRegistry};
    ASSERT_NO_FATAL_FAILURE(handledAll(stranger, list));
    ASSERT_NO_FATAL_FAILURE(notchOpens(list));
    // Checked last, when the program has started, answered a call and opened its notch, so that a
    // question asked during any of these has had time to be recorded.
    EXPECT_FALSE(askedBy.contains(self))
        << "the program took another program for the calendar server";
}

}  // namespace
