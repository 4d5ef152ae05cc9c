#include <gtest/gtest.h>

#include <QQuickView>
#include <functional>

#include "app/AboutWindow.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/CustomReminderWindow.h"
#include "settings/SettingsWindow.h"
#include "settings/randr/ScreenBelowTheNotch.h"
#include "support/WaitFor.h"

namespace {

struct TitledWindowCase {
    const char* name;
    std::function<void()> open;
    std::function<QQuickView*()> window;
};

const TitledWindowCase kWindows[] = {
    {"About", [] { AboutWindow::show(); }, [] { return AboutWindow::window(); }},
    {"CustomReminder", [] { CustomReminderWindow::openWindow(); },
     [] { return CustomReminderWindow::window(); }},
    {"Settings", [] { SettingsWindow::show(); }, [] { return SettingsWindow::window(); }},
};

class TitledWindowPlacementTest
    : public ::testing::TestWithParam<std::tuple<TitledWindowCase, QSize>> {};

// The notch's panel stays above every window: a titled window opens with
// its whole frame, title bar first, in the work area below the notch's band,
// also on a smaller screen than the one it was shown on before (a window is
// kept from one case to the next).
TEST_P(TitledWindowPlacementTest, OpensBelowTheNotchInsideTheWorkArea) {
    const auto& [window, size] = GetParam();
    Platform::install(std::make_unique<UserDefaults>(QString()));
    ScreenBelowTheNotch screen(size);
    ASSERT_TRUE(screen.ready);

    window.open();
    QQuickView* view = window.window();
    ASSERT_NE(view, nullptr);
    ASSERT_TRUE(waitFor([&] { return view->isExposed() && !view->frameMargins().isNull(); }));

    const QRect room = screen.room();
    const QRect frame = view->frameGeometry();
    EXPECT_TRUE(room.contains(frame)) << "frame " << frame.x() << "," << frame.y() << " "
                                      << frame.width() << "x" << frame.height();
    view->close();
}

INSTANTIATE_TEST_SUITE_P(Windows, TitledWindowPlacementTest,
                         ::testing::Combine(::testing::ValuesIn(kWindows),
                                            ::testing::Values(QSize(1920, 1080), QSize(800, 600))),
                         [](const auto& info) {
                             const QSize size = std::get<1>(info.param);
                             return std::string(std::get<0>(info.param).name) + "_" +
                                    std::to_string(size.width()) + "x" +
                                    std::to_string(size.height());
                         });

}  // namespace
