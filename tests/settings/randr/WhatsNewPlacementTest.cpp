#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQuickItem>
#include <QQuickView>
#include <QWheelEvent>
#include <functional>

#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/WhatsNew.h"
#include "settings/randr/ScreenBelowTheNotch.h"
#include "support/WaitFor.h"

namespace {

QList<QQuickItem*> itemsNamed(QQuickItem* item, const QString& name) {
    QList<QQuickItem*> found;
    if (item->objectName() == name) found << item;
    for (QQuickItem* child : item->childItems()) found << itemsNamed(child, name);
    return found;
}

// Where `item` lies in the window.
QRectF inWindow(const QQuickItem* item) {
    return item->mapRectToScene({0, 0, item->width(), item->height()});
}

class WhatsNewPlacementTest : public ::testing::TestWithParam<QSize> {};

// Every note since the first release, more than either screen holds: the
// window's frame stays in the screen's work area below the notch, the
// button in sight, and the wheel brings the last note into view.
TEST_P(WhatsNewPlacementTest, TheWindowFitsBelowTheNotchAndScrollsToItsLastNote) {
    Platform::install(std::make_unique<UserDefaults>(QString()));
    QCoreApplication::setApplicationVersion("4.2");
    const QSize size = GetParam();
    ScreenBelowTheNotch screen(size);
    ASSERT_TRUE(screen.ready);

    WhatsNew::show("0");
    QQuickView* window = WhatsNew::window();
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(waitFor([&] { return window->isExposed() && !window->frameMargins().isNull(); }));

    const QRect room = screen.room();
    const QRect frame = window->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height();
    EXPECT_LE(std::abs(frame.center().x() - room.center().x()), 1);

    QQuickItem* root = window->rootObject();
    QQuickItem* list = root->findChild<QQuickItem*>("list");
    QQuickItem* done = root->findChild<QQuickItem*>("done");
    ASSERT_TRUE(list && done);
    ASSERT_TRUE(list->property("interactive").toBool()) << "the notes outgrow the screen";
    const QRectF button = inWindow(done);
    EXPECT_GE(button.top(), inWindow(list).bottom());
    EXPECT_LE(button.bottom(), window->height());

    // The wheel over the notes, as the user scrolls them.
    const QPointF over = inWindow(list).center();
    // Each turn of the wheel comes later than the one before, as a user's
    // do: the list takes no two turns of one moment.
    const auto atEnd = [&] { return list->property("atYEnd").toBool(); };
    ulong timestamp = 0;
    ASSERT_TRUE(waitFor(atEnd, [&] {
        QWheelEvent wheel(over, window->mapToGlobal(over), QPoint(), QPoint(0, -120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        wheel.setTimestamp(timestamp += 100);
        QCoreApplication::sendEvent(window, &wheel);
    }));
    const QRectF lastNote = inWindow(itemsNamed(root, "note").last());
    EXPECT_LE(lastNote.bottom(), inWindow(list).bottom() + 0.5);
    EXPECT_GE(lastNote.top(), inWindow(list).top());
    EXPECT_EQ(inWindow(done), button) << "the button stays where it was";
    window->close();
}

INSTANTIATE_TEST_SUITE_P(Screens, WhatsNewPlacementTest,
                         ::testing::Values(QSize(1920, 1080), QSize(800, 600)),
                         [](const auto& info) {
                             return std::to_string(info.param.width()) + "x" +
                                    std::to_string(info.param.height());
                         });

}  // namespace
