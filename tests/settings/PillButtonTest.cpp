#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "fakes/FakePlatform.h"
#include "support/ViewHarness.h"

namespace {

// The darkest point of an item drawn over the light paper of a window in the
// system's colours.
int darkestOverPaper(ViewHarness& view, QQuickItem* item) {
    const QImage drawn = view.grab(item);
    QImage paper(drawn.size(), QImage::Format_ARGB32);
    paper.fill(Qt::white);
    QPainter(&paper).drawImage(0, 0, drawn);
    int darkest = 255;
    for (int y = 0; y < paper.height(); ++y)
        for (int x = 0; x < paper.width(); ++x)
            darkest = std::min(darkest, qGray(paper.pixel(x, y)));
    return darkest;
}

// A plain capsule button in a window of the system's colours takes the
// window's text colour: the dark pages' white title would vanish there.
TEST(PillButtonTest, APlainButtonInALightWindowShowsItsTitle) {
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
        EXPECT_LT(darkestOverPaper(view, button), 100) << c.view << " " << c.button;
    }
}

}  // namespace
