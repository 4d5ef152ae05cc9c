#include <gtest/gtest.h>
#include <sys/prctl.h>
#include <unistd.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QQuickItem>
#include <QRasterWindow>
#include <QTemporaryDir>
#include <QTest>
#include <csignal>
#include <cstdio>
#include <functional>

#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/DragPasteboard.h"
#include "platform/Paths.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "support/ChildProcesses.h"
#include "support/WaitFor.h"
#include "support/XdoTool.h"

namespace {

// Where the other application's window stands on the first screen.
const QRect kSourceFrame(100, 420, 200, 120);

// The other application of the drag: a window that drags the file named in
// BRIMLET_DRAG_FILE once the mouse moves with its button down, and says how
// the drag ended.
class DragSourceWindow : public QRasterWindow {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter(this).fillRect(QRect(QPoint(), size()), Qt::darkGray);
    }
    void mousePressEvent(QMouseEvent*) override { m_pressed = true; }
    void mouseReleaseEvent(QMouseEvent*) override { m_pressed = false; }
    void mouseMoveEvent(QMouseEvent*) override {
        if (!m_pressed || m_dragged) return;
        m_dragged = true;
        auto* data = new QMimeData;
        data->setUrls({QUrl::fromLocalFile(qEnvironmentVariable("BRIMLET_DRAG_FILE"))});
        auto* drag = new QDrag(this);
        drag->setMimeData(data);
        std::printf("dragging\n");
        std::fflush(stdout);
        const Qt::DropAction action = drag->exec(Qt::CopyAction);
        std::printf("ended %d\n", int(action));
        std::fflush(stdout);
    }

private:
    bool m_pressed = false;
    bool m_dragged = false;
};

// Run by the test below as a process of its own.
TEST(NotchDropX11Peer, DISABLED_DragSource) {
    // Ends with the test that started it, however that ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() == 1) return;
    DragSourceWindow window;
    window.setFlags(Qt::FramelessWindowHint);
    window.setGeometry(kSourceFrame);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    std::printf("ready\n");
    std::fflush(stdout);
    QEventLoop().exec();  // until the test ends it
}

void collect(QQuickItem* item, const QString& name, QList<QQuickItem*>& found) {
    if (item->objectName() == name && item->isVisible()) found.append(item);
    for (QQuickItem* child : item->childItems()) collect(child, name, found);
}

// The shown items of this name under `item`.
QList<QQuickItem*> shown(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    if (item) collect(item, name, found);
    return found;
}

// The open notch has grown to its full size, so what it shows stands still.
bool grown(NotchPanel& panel) {
    QQuickItem* root = panel.rootObject();
    const QList<QQuickItem*> shell = shown(root, "shell");
    return shell.size() == 1 && !shell[0]->property("reshaping").toBool() &&
           shell[0]->width() == root->property("notchWidth").toReal() &&
           shell[0]->height() == root->property("notchHeight").toReal();
}

QString centreOf(const QQuickItem* item, int axis) {
    const QPointF centre = item->mapToGlobal(QPointF(item->width() / 2, item->height() / 2));
    return QString::number(qRound(axis == 0 ? centre.x() : centre.y()));
}

void moveTo(const QQuickItem* item) {
    xdotool({"mousemove", centreOf(item, 0), centreOf(item, 1)});
}

class DragSource {
public:
    explicit DragSource(const QString& file) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("BRIMLET_TEST_PEERS", "none");
        environment.insert("QT_QPA_PLATFORM", "xcb");
        environment.insert("BRIMLET_DRAG_FILE", file);
        m_process.setProcessEnvironment(environment);
        m_process.start(QCoreApplication::applicationFilePath(),
                        {"--gtest_filter=NotchDropX11Peer.DISABLED_DragSource",
                         "--gtest_also_run_disabled_tests"});
    }
    ~DragSource() { ChildProcesses::end(m_process); }
    bool said(const QByteArray& line) {
        return waitFor([&] {
            m_output += m_process.readAllStandardOutput();
            return m_output.contains(line);
        });
    }
    QByteArray output() const { return m_output; }

private:
    QProcess m_process;
    QByteArray m_output;
};

// A file dragged out of another application's window onto the collapsed
// notch opens the drop chooser; dropped on a destination's tile it asks copy
// or move there, and "Kopiuj" copies it into that folder.
TEST(NotchDropX11Test, AFileDraggedOntoTheNotchGoesToTheChosenDestination) {
    QTemporaryDir root;
    Platform::install(std::make_unique<UserDefaults>(QString()));
    Platform::install<Paths>(Paths::underRoot(root.path()));
    const QString file = root.filePath("Raport.txt");
    {
        QFile out(file);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write("treść raportu\n");
    }
    ASSERT_TRUE(QDir().mkpath(root.filePath("nas")));
    const auto nas = SendStore::shared().addFolder(QUrl::fromLocalFile(root.filePath("nas")));
    ASSERT_TRUE(nas);

    const ScreenInfo screen = Platform::get<Screens>().screens().first();
    NotchWindowController controller(screen);
    NotchPanel& panel = *controller.panel();
    ASSERT_TRUE(waitFor([&] { return panel.isExposed(); }));
    ASSERT_FALSE(controller.isExpanded());

    DragSource source(file);
    ASSERT_TRUE(source.said("ready\n"));
    const QPoint start = kSourceFrame.center();
    xdotool({"mousemove", QString::number(start.x()), QString::number(start.y()), "mousedown", "1",
             "mousemove", QString::number(start.x() + 30), QString::number(start.y() - 30)});
    ASSERT_TRUE(source.said("dragging\n")) << source.output().toStdString();
    const DragPasteboard& drag = Platform::get<DragPasteboard>();
    ASSERT_TRUE(waitFor([&] { return drag.changeCount() > 0; })) << "the drag is not seen";
    // The notch has seen the button go down away from it.
    ASSERT_TRUE(waitFor([&] { return !controller.resting(); }));

    // Over the notch the chooser opens, one tile for the destination.
    const QPointF notch = controller.hotRect().center();
    xdotool({"mousemove", QString::number(qRound(notch.x())), QString::number(qRound(notch.y()))});
    ASSERT_TRUE(waitFor([&] { return controller.state().fileDrag() && controller.isExpanded(); }))
        << "files in the drag: " << drag.canReadFileURLs() << " drags " << drag.changeCount()
        << " mouse " << controller.snapshot().mouse.x() << "," << controller.snapshot().mouse.y()
        << " buttons " << int(controller.snapshot().buttons) << " hot "
        << controller.hotRect().contains(controller.snapshot().mouse) << " resting "
        << controller.resting() << " expanded " << controller.isExpanded();
    QList<QQuickItem*> tiles;
    ASSERT_TRUE(waitFor([&] {
        tiles = shown(panel.rootObject(), "chooserTile");
        return tiles.size() == 1 && grown(panel);
    }));
    const QPointer<QQuickItem> tile = tiles[0];
    EXPECT_EQ(shown(panel.rootObject(), "shelfTile").size(), 1);
    EXPECT_EQ(shown(panel.rootObject(), "newPlaceTile").size(), 1);

    // Held over the destination's tile, the tile lights up; let go, it asks.
    moveTo(tile);
    ASSERT_TRUE(waitFor([&] { return !tile || tile->property("targeted").toBool(); }));
    ASSERT_TRUE(tile) << "the chooser went: file drag " << controller.state().fileDrag()
                      << " expanded " << controller.isExpanded() << " buttons "
                      << int(controller.snapshot().buttons);
    xdotool({"mouseup", "1"});
    ASSERT_TRUE(source.said("ended 1\n")) << source.output().toStdString();
    ASSERT_TRUE(waitFor([&] { return SendStore::shared().choice().has_value(); }));
    EXPECT_EQ(SendStore::shared().choice()->destination, *nas);
    EXPECT_TRUE(controller.state().sendChoosing());
    QList<QQuickItem*> copy;
    ASSERT_TRUE(waitFor([&] {
        copy = shown(tile, "copyButton");
        return copy.size() == 1;
    }));

    // The question stays while the user answers it with a click.
    moveTo(copy[0]);
    xdotool({"click", "1"});
    ASSERT_TRUE(waitFor([&] { return SendStore::shared().results().contains(*nas); }));
    EXPECT_EQ(SendStore::shared().results().value(*nas).text, "Skopiowano: 1");
    QFile copied(root.filePath("nas/Raport.txt"));
    ASSERT_TRUE(copied.open(QIODevice::ReadOnly));
    EXPECT_EQ(copied.readAll(), "treść raportu\n");
    EXPECT_TRUE(QFile::exists(file)) << "copied, not moved";
    EXPECT_TRUE(waitFor([&] { return !controller.state().fileDrag(); }));
    EXPECT_FALSE(controller.state().sendChoosing());
}

}  // namespace
