/*
 * Checks a camera that puts off making the real one until a video device node or PipeWire's socket
 * is there while somebody wants pictures. FIFOs in a temporary folder serve as the nodes, and a
 * factory hands out fake cameras that count their starts and stops. Other tests cover the passing
 * on of signals, the choice of the PipeWire socket from the environment, and the answer on whether
 * access is denied, which takes a second process when run as root.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <functional>
#include <vector>

#include "fakes/FakeVideoCamera.h"
#include "platform/linux/DeviceNodeVideoCamera.h"
#include "support/ChildProcesses.h"
#include "support/WaitFor.h"

namespace {

// A device folder of the test's own, whose nodes are FIFOs (what the
// camera's look takes for device files, and any user can make), with
// PipeWire's runtime folder in "run".
struct DeviceFolder {
    // The socket's folder exists from the start, so only the socket itself is missing.
    DeviceFolder() { QDir(dir.path()).mkdir("run"); }
    QTemporaryDir dir;

    QString path() const { return dir.path(); }
    QString pipeWireSocket() const { return dir.filePath("run/pipewire-0"); }
    void add(const QString& name, mode_t mode = 0666) const {
        const QByteArray node = QFile::encodeName(dir.filePath(name));
        ASSERT_EQ(::mkfifo(node.constData(), mode), 0) << name.toStdString();
        ASSERT_EQ(::chmod(node.constData(), mode), 0);  // past the umask
    }
    // Adds a node and runs the event loop until the folder's change has been
    // told to every watcher of it, this one's included.
    void addAndSettle(const QString& name) const {
        // The watcher is set up before the node is made, or the change could be missed. It watches
        // the parent of the name, so "run/pipewire-0" is noticed in "run" and not in the device
        // folder.
        QFileSystemWatcher watch({QFileInfo(dir.filePath(name)).absolutePath()});
        QSignalSpy changed(&watch, &QFileSystemWatcher::directoryChanged);
        add(name);
        ASSERT_TRUE(waitFor([&] { return !changed.isEmpty(); }));
        // The camera's own watcher may be told after this one, so what is still queued is
        // delivered too.
        QCoreApplication::processEvents();
    }
};

// The camera under test with the fake cameras it made.
struct Camera {
    // The factory keeps this object's address, so a Camera must stay where it was built. Each fake
    // passes to the camera under test, and only a plain pointer stays here for the checks.
    explicit Camera(const DeviceFolder& folder)
        : camera(
              [this] {
                  auto made = std::make_unique<FakeVideoCamera>();
                  real.push_back(made.get());
                  return made;
              },
              folder.path(), folder.pipeWireSocket()) {}

    // Declared before the camera, so the list exists whenever the factory can run. The pointers
    // hold only as long as the camera keeps its fakes.
    std::vector<FakeVideoCamera*> real;
    DeviceNodeVideoCamera camera;
};

// Each case acts on a new folder and camera, then compares how many real cameras were made and how
// often the first was started.
TEST(DeviceNodeVideoCameraTest, MakesTheRealCameraOnlyOnceANodeOrPipeWireIsThereWhileWanted) {
    struct Case {
        const char* what;
        std::function<void(DeviceFolder&, DeviceNodeVideoCamera&)> run;
        size_t made;
        int starts;
    } const cases[] = {
        {"no node: started, nothing made",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             // This is a FIFO just like the video nodes, so its name alone sets it apart.
             dev.add("null");
             camera.start();
             camera.start();
         },
         0, 0},
        {"a node at the start: made and started at once",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             dev.add("video0");
             camera.start();
         },
         1, 1},
        {"another device appearing while wanted: nothing made",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             camera.start();
             dev.addAndSettle("null");
         },
         0, 0},
        {"a node appearing while wanted: made and started then",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             camera.start();
             // Asking twice before the node comes must still lead to one camera, started once.
             camera.start();
             dev.addAndSettle("video2");
         },
         1, 1},
        {"a node appearing after the stop: nothing made",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             camera.start();
             camera.stop();
             dev.addAndSettle("video0");
         },
         0, 0},
        {"PipeWire's server at the start: made and started at once",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             dev.add("run/pipewire-0");
             camera.start();
         },
         1, 1},
        {"PipeWire's server coming while wanted: made and started then",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             camera.start();
             dev.addAndSettle("run/pipewire-0");
         },
         1, 1},
        {"another file in PipeWire's folder: nothing made",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             camera.start();
             dev.addAndSettle("run/pulse");
         },
         0, 0},
        {"started again once the node came after the stop: made and started",
         [](DeviceFolder& dev, DeviceNodeVideoCamera& camera) {
             camera.start();
             camera.stop();
             dev.addAndSettle("video0");
             camera.start();
         },
         1, 1},
    };
    for (const Case& c : cases) {
        DeviceFolder dev;
        Camera camera(dev);
        c.run(dev, camera.camera);
        // Gives a camera made by mistake the chance to appear before the count.
        QCoreApplication::processEvents();
        // An ASSERT, because front() below must not be called on an empty list.
        ASSERT_EQ(camera.real.size(), c.made) << c.what;
        if (c.made) {
            EXPECT_EQ(camera.real.front()->starts, c.starts) << c.what;
        }
    }
}

TEST(DeviceNodeVideoCameraTest, KeepsTheRealCameraAndPassesItsSignalsOn) {
    DeviceFolder dev;
    dev.add("video0");
    Camera camera(dev);
    QSignalSpy started(&camera.camera, &VideoCamera::started);
    QList<QImage> frames;
    QObject::connect(&camera.camera, &VideoCamera::frameArrived,
                     [&](const CameraFrame& frame) { frames.append(frame.toImage()); });
    QSignalSpy failed(&camera.camera, &VideoCamera::failed);

    camera.camera.start();
    ASSERT_EQ(camera.real.size(), 1u);
    FakeVideoCamera& real = *camera.real.front();
    // The fake is made to report a start, a frame and a failure, and each must come out of the
    // outer camera once.
    real.run();
    QImage picture(4, 3, QImage::Format_RGB32);
    picture.fill(Qt::red);
    real.deliver(picture);
    real.fail();
    EXPECT_EQ(started.size(), 1);
    ASSERT_EQ(frames.size(), 1);
    EXPECT_EQ(frames.front(), picture);
    EXPECT_EQ(failed.size(), 1);

    camera.camera.stop();
    camera.camera.start();
    camera.camera.stop();
    // Stopping does not discard the real camera: the second start, even after a failure, reaches
    // the same one, giving two starts and two stops.
    EXPECT_EQ(camera.real.size(), 1u);
    EXPECT_EQ(real.starts, 2);
    EXPECT_EQ(real.stops, 2);
}

// Whether the camera finds access denied to a user who is not the machine's
// administrator, whom no permission stops: asked as "nobody" when the test
// runs as root.
bool deniedToUser(const VideoCamera& camera) {
    if (::geteuid() != 0) return camera.accessDenied();
    // Giving up root cannot be undone, so it happens in a child and the test process keeps its
    // rights.
    const pid_t child = ::fork();
    if (child == 0) {
        // The group goes first, since after setuid the process may no longer change it. Exit code
        // 2 means the switch failed, 1 that access is denied, 0 that it is not. _exit skips the
        // exit handlers and buffers copied from the parent.
        if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
        ::_exit(camera.accessDenied() ? 1 : 0);
    }
    const ChildEnd end = ChildProcesses::await(child, 20000);
    const int status = end.status;
    EXPECT_TRUE(!end.killed && WIFEXITED(status) && WEXITSTATUS(status) < 2)
        << "the look as another user failed";
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(DeviceNodeVideoCameraTest, FindsPipeWiresSocketAsItsClientsDo) {
    // PIPEWIRE_REMOTE may be a name, joined to the runtime folder, or a full path, taken as it is.
    // PIPEWIRE_RUNTIME_DIR goes before XDG_RUNTIME_DIR, and with none of them set the result is
    // empty.
    const struct {
        const char* remote;
        const char* runtime;
        const char* xdg;
        const char* socket;
    } cases[] = {
        {nullptr, nullptr, "/run/user/5", "/run/user/5/pipewire-0"},
        {nullptr, "/tmp/pw", "/run/user/5", "/tmp/pw/pipewire-0"},
        {"pipewire-1", nullptr, "/run/user/5", "/run/user/5/pipewire-1"},
        {"/srv/pw.sock", nullptr, "/run/user/5", "/srv/pw.sock"},
        {nullptr, nullptr, nullptr, ""},
    };
    // A null value removes the variable, which is not the same as setting it to "".
    const auto set = [](const char* name, const char* value) {
        if (value)
            qputenv(name, value);
        else
            qunsetenv(name);
    };
    const QByteArray saved[] = {qgetenv("PIPEWIRE_REMOTE"), qgetenv("PIPEWIRE_RUNTIME_DIR"),
                                qgetenv("XDG_RUNTIME_DIR")};
    // qgetenv returns an empty array for an unset variable and for an empty one, so whether it was
    // set is kept separately.
    const bool had[] = {qEnvironmentVariableIsSet("PIPEWIRE_REMOTE"),
                        qEnvironmentVariableIsSet("PIPEWIRE_RUNTIME_DIR"),
                        qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")};
    for (const auto& c : cases) {
        set("PIPEWIRE_REMOTE", c.remote);
        set("PIPEWIRE_RUNTIME_DIR", c.runtime);
        set("XDG_RUNTIME_DIR", c.xdg);
        // An EXPECT lets the loop go on after a mismatch, so the environment is still restored
        // below.
        EXPECT_EQ(DeviceNodeVideoCamera::defaultPipeWireSocket(), c.socket) << c.socket;
    }
    const char* names[] = {"PIPEWIRE_REMOTE", "PIPEWIRE_RUNTIME_DIR", "XDG_RUNTIME_DIR"};
    for (int i = 0; i < 3; ++i) set(names[i], had[i] ? saved[i].constData() : nullptr);
}

TEST(DeviceNodeVideoCameraTest, AccessIsDeniedWhenTheUserMayOpenNoNode) {
    struct Node {
        const char* name;
        mode_t mode;
    };
    // A node counts as open only if it can be both read and written, so 0644 is denied to another
    // user. One open video node is enough, other devices do not count, and having no node at all
    // is not a denial.
    struct Case {
        const char* what;
        std::vector<Node> nodes;
        bool denied;
    } const cases[] = {
        {"no node", {{"null", 0666}}, false},
        {"a node the user may open", {{"video0", 0666}}, false},
        {"a node closed to the user", {{"video0", 0600}}, true},
        {"a node only readable", {{"video0", 0644}}, true},
        {"one closed, another open", {{"video0", 0600}, {"video1", 0666}}, false},
        {"closed nodes beside an open other device", {{"video0", 0600}, {"null", 0666}}, true},
    };
    for (const Case& c : cases) {
        DeviceFolder dev;
        ::chmod(QFile::encodeName(dev.path()).constData(), 0755);
        // The folder was opened to everyone first: QTemporaryDir makes it for its owner only, and
        // the look may run as another user.
        for (const Node& node : c.nodes) dev.add(node.name, node.mode);
        Camera camera(dev);
        EXPECT_EQ(deniedToUser(camera.camera), c.denied) << c.what;
    }
}

}  // namespace
