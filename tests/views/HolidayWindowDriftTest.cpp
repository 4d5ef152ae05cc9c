#include <QPainter>
#include <QQuickItemGrabResult>
#include <QQuickWindow>

#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"
#include "views/HolidayLayerItem.h"

namespace {

constexpr double kFrame = 1.0 / 24;

// The holiday layer of a panel with content over its lower half: see-through
// by half on the left, all but opaque on the right (a picture of content with
// nothing see-through in it would hide every emoji, and is not used).
class CoveredLayer {
public:
    explicit CoveredLayer(FakePlatform& platform)
        : m_platform(platform),
          m_view("HolidayLayer.qml", QSize(200, 100),
                 {{"holiday", QVariant::fromValue(*Holiday::make("christmas"))},
                  {"reduceMotion", false}}) {
        content = m_view.add(
            "Item { width: 200; height: 100\n"
            "  Rectangle { objectName: 'glass'; y: 50; width: 100; height: 50; color: '#8033aaff' "
            "}\n"
            "  Rectangle { x: 100; y: 50; width: 100; height: 50; color: '#feffcc00' } }",
            m_view.root()->parentItem());
        m_view.root()->setProperty("coveredBy", QVariant::fromValue(content));
    }

    QString errors() const { return m_view.errors(); }
    HolidayLayerItem* layer() const { return qobject_cast<HolidayLayerItem*>(m_view.root()); }
    QQuickWindow* window() const { return m_view.root()->window(); }
    QImage& shown() { return m_platform.windowPixels.shown[window()]; }
    // The window's own frame as it would draw it now.
    QImage frame() const {
        return window()->grabWindow().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    }
    // Whole frames of the motion clock: the last frame's emoji stand where
    // the window's own frame would draw them now.
    void step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            m_platform.clock.advance(kFrame);
            QCoreApplication::processEvents();
        }
    }
    // Steps the drift until the emoji are drawn into the window, which shows
    // its own frames meanwhile; then takes in the frame that leaves them out.
    bool drawIntoWindow() {
        m_platform.windowPixels.available = true;
        for (int i = 0; i < 120 && !layer()->drawsIntoWindow(); ++i) {
            shown() = frame();
            step();
        }
        if (!layer()->drawsIntoWindow()) return false;
        QCoreApplication::processEvents();
        shown() = frame();
        emit window()->frameSwapped();
        QCoreApplication::processEvents();
        // Past the frames the layer itself asked for.
        step(6);
        return layer()->drawsIntoWindow();
    }
    // The window's own frame with the emoji where the drift draws them now.
    QImage ownFrame() {
        layer()->setVisible(false);
        layer()->setVisible(true);
        QCoreApplication::processEvents();
        return frame();
    }

    QQuickItem* content = nullptr;

private:
    FakePlatform& m_platform;
    ViewHarness m_view;
};

// The largest difference of one channel between two pictures, and how many
// pixels of `region` differ from `clean` in `a` by more than rounding. An
// emoji cut by the window's edge is sampled from another pixel of its picture
// by the two, and the edges are left out.
int largestDifference(const QImage& a, const QImage& b) {
    int largest = 0;
    const int edge = a.width() > 1 ? 8 : 0;
    for (int y = edge; y < a.height() - edge; ++y)
        for (int x = edge; x < a.width() - edge; ++x) {
            const QColor p = a.pixelColor(x, y);
            const QColor q = b.pixelColor(x, y);
            largest = std::max({largest, std::abs(p.red() - q.red()),
                                std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())});
        }
    return largest;
}

int differing(const QImage& a, const QImage& clean, const QRect& region) {
    int count = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x)
            count += largestDifference(a.copy(x, y, 1, 1), clean.copy(x, y, 1, 1)) > 1;
    return count;
}

// Drawn straight into the window, the emoji look as the window's own frames
// draw them: behind the half see-through content they show through it, behind
// the opaque one not at all, and where they were nothing of them stays.
TEST(HolidayWindowDriftTest, DrawsTheEmojiAsTheWindowsOwnFramesDo) {
    FakePlatform platform;
    CoveredLayer panel(platform);
    ASSERT_NE(panel.content, nullptr) << panel.errors().toStdString();
    int throughGlass = 0;
    int behindOpaque = 0;
    int elsewhere = 0;
    for (int round = 0; round < 6; ++round) {
        ASSERT_TRUE(panel.drawIntoWindow()) << "round " << round;
        panel.step();
        panel.step();
        const QImage drawn = panel.shown();
        platform.windowPixels.available = false;
        const QImage clean = panel.frame();  // the emoji left out
        const QImage own = panel.ownFrame();
        EXPECT_LE(largestDifference(drawn, own), 3) << "round " << round;
        throughGlass += differing(drawn, clean, QRect(0, 50, 100, 50));
        behindOpaque += differing(drawn, clean, QRect(100, 50, 100, 50));
        elsewhere += differing(drawn, clean, QRect(0, 0, 200, 50));
        panel.step(31);
    }
    EXPECT_GT(throughGlass, 0);
    EXPECT_EQ(behindOpaque, 0);
    EXPECT_GT(elsewhere, 0);
}

// A frame the window draws over part of the emoji (the software renderer
// repaints only what changed) is taken in: what it drew there lies under
// them from then on, and elsewhere what lay there before.
TEST(HolidayWindowDriftTest, TakesInWhatAFrameOfTheWindowDrewOverThem) {
    FakePlatform platform;
    CoveredLayer panel(platform);
    ASSERT_NE(panel.content, nullptr) << panel.errors().toStdString();
    ASSERT_TRUE(panel.drawIntoWindow());
    // The see-through part turns another colour; the window's next frame
    // repaints it alone.
    QQuickItem* glass = panel.content->childItems().at(0);
    QSignalSpy framed(panel.window(), &QQuickWindow::frameSwapped);
    glass->setProperty("color", QColor("#80ff3366"));
    const QImage repainted = panel.frame();
    {
        QPainter painter(&panel.shown());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawImage(QPoint(0, 50), repainted.copy(0, 50, 100, 50));
    }
    panel.window()->update();
    ASSERT_TRUE(framed.wait(5000));
    QCoreApplication::processEvents();
    // Its new picture is taken once the window keeps still, as a frame draws.
    QSignalSpy grabbed(panel.window(), &QQuickWindow::frameSwapped);
    panel.step(9);
    ASSERT_TRUE(grabbed.wait(5000));
    QCoreApplication::processEvents();
    for (int i = 0; i < 10; ++i) panel.step();
    ASSERT_TRUE(panel.layer()->drawsIntoWindow());
    const QImage drawn = panel.shown();
    platform.windowPixels.available = false;
    EXPECT_LE(largestDifference(drawn, panel.ownFrame()), 3);
}

// While anything else in the window moves, its own frames draw the emoji:
// three frames of the window within a second take them back there, with
// nothing of them left where they were drawn, no look at a busy window
// draws into it, and one at a new tab comes soon.
TEST(HolidayWindowDriftTest, GoesBackToTheWindowsFramesWhileSomethingElseMoves) {
    FakePlatform platform;
    CoveredLayer panel(platform);
    ASSERT_NE(panel.content, nullptr) << panel.errors().toStdString();
    ASSERT_TRUE(panel.drawIntoWindow());
    const QImage clean = panel.frame();
    for (int i = 0; i < 3; ++i) {
        panel.shown() = panel.frame();
        emit panel.window()->frameSwapped();
        QCoreApplication::processEvents();
    }
    EXPECT_FALSE(panel.layer()->drawsIntoWindow());
    EXPECT_EQ(panel.shown(), clean);
    // Each step now draws a frame of the window, as a busy one does.
    for (int i = 0; i < 150; ++i) {
        panel.shown() = panel.frame();
        panel.step();
        emit panel.window()->frameSwapped();
        QCoreApplication::processEvents();
        ASSERT_FALSE(panel.layer()->drawsIntoWindow()) << "step " << i;
    }
    // The emoji are in the window's frames again.
    EXPECT_NE(panel.frame(), clean);

    // The window looked at less often while it kept drawing; another tab is
    // looked at as soon as its opening has settled.
    panel.layer()->setProperty("shownTab", 3);
    for (int i = 0; i < 24 && !panel.layer()->drawsIntoWindow(); ++i) {
        panel.shown() = panel.frame();
        panel.step();
    }
    EXPECT_TRUE(panel.layer()->drawsIntoWindow());
}

// A window that cannot be read draws the emoji in its own frames.
TEST(HolidayWindowDriftTest, AWindowThatCannotBeReadKeepsItsOwnFrames) {
    FakePlatform platform;
    CoveredLayer panel(platform);
    ASSERT_NE(panel.content, nullptr) << panel.errors().toStdString();
    platform.windowPixels.available = true;  // but nothing of the window can be read
    for (int i = 0; i < 120; ++i) {
        panel.step();
        ASSERT_FALSE(panel.layer()->drawsIntoWindow() && platform.windowPixels.writes > 0);
    }
    EXPECT_FALSE(panel.layer()->drawsIntoWindow());
    EXPECT_EQ(platform.windowPixels.writes, 0);
}

}  // namespace
