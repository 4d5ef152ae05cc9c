#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

// The brightest point of an item drawn over the dark window colour of the
// About window and the reminder lead's window.
int brightestOverTheWindow(ViewHarness& view, QQuickItem* item) {
    const QImage drawn = view.grab(item);
    QImage window(drawn.size(), QImage::Format_ARGB32);
    window.fill(QColor::fromRgbF(0.11f, 0.11f, 0.11f));
    QPainter(&window).drawImage(0, 0, drawn);
    int brightest = 0;
    for (int y = 0; y < window.height(); ++y)
        for (int x = 0; x < window.width(); ++x)
            brightest = std::max(brightest, qGray(window.pixel(x, y)));
    return brightest;
}

// A plain capsule button in the application's own dark windows shows its
// title light on the dark: the system's dark window text would vanish there.
TEST(PillButtonTest, APlainButtonInADarkWindowShowsItsTitle) {
    struct Case {
        const char* view;
        QSize size;
        const char* button;
    };
    const Case cases[] = {
        {"AboutView.qml", {380, 640}, "check"},
        {"AboutView.qml", {380, 640}, "close"},
        {"CustomReminderView.qml", {320, 200}, "cancelButton"},
    };
    for (const Case& c : cases) {
        FakePlatform platform;
        ViewHarness view(c.view, c.size);
        ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
        QQuickItem* button = view.find(c.button);
        ASSERT_TRUE(button && button->isVisible()) << c.button;
        EXPECT_GT(brightestOverTheWindow(view, button), 180) << c.view << " " << c.button;
    }
}

}  // namespace
