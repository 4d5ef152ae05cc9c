/*
 * Opens each window from a table under a running window manager and reads back the X11 properties
 * of its native window. A row tells how to open the window, how to get its view and what to
 * expect; the one parameterised test takes a row through opening, waiting for the window manager,
 * and then the checks on actions, state and icon.
 */
#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QQuickView>
#include <algorithm>
#include <functional>

#include "app/AboutWindow.h"
#include "core/AppIcon.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "platform/linux/X11Connection.h"
#include "settings/CustomReminderWindow.h"
#include "settings/SettingsWindow.h"
#include "settings/WhatsNew.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"

// Brimlet's own windows as a window manager (openbox) takes them: what it
// offers to do with each, whether it keeps it above, and the icon it shows.
namespace {

// The window is reached through functions because the table is filled before main() runs, when no
// window exists yet. Call window() after open().
struct OwnWindow {
    const char* name;
    std::function<void()> open;
    std::function<QQuickView*()> window;
    // When false, the test does not ask for the other actions to be offered; it just skips the
    // checks that they are absent.
    bool onlyMovesAndCloses;
    bool keptAbove;
};

const OwnWindow kWindows[] = {
    {"About", [] { AboutWindow::show(); }, [] { return AboutWindow::window(); }, true, true},
    {"ReleaseNotes", [] { WhatsNew::show("0"); }, [] { return WhatsNew::window(); }, true, true},
    {"CustomReminder", [] { CustomReminderWindow::openWindow(); },
     [] { return CustomReminderWindow::window(); }, true, true},
    {"Settings", [] { SettingsWindow::show(); }, [] { return SettingsWindow::window(); }, false,
     false},
};

// GoogleTest finds this by the argument's type, so it must stay in the same namespace; without it
// a failing row is printed as raw bytes.
void PrintTo(const OwnWindow& window, std::ostream* os) {
    *os << window.name;
}

class OwnWindowsX11Test : public WithWindowManager<::testing::TestWithParam<OwnWindow>> {
protected:
    static QStringList atomNames(const std::vector<unsigned long>& atoms) {
        QStringList names;
        for (unsigned long atom : atoms) {
            // Xlib allocates the name and the caller frees it with XFree(); the QString holds its
            // own copy by then.
            char* name = XGetAtomName(X11Connection::shared()->display(), atom);
            names << QString::fromLatin1(name);
            XFree(name);
        }
        return names;
    }
    static QStringList atomsOf(WId window, const char* property) {
        // Atoms, like cardinals, are 32-bit items, so one reader serves both.
        X11Connection* x = X11Connection::shared();
        return atomNames(x->cardinalProperty(window, x->atom(property)));
    }
};

TEST_P(OwnWindowsX11Test, TheWindowManagerOffersWhatTheWindowDoes) {
    const OwnWindow& own = GetParam();
    Platform::install(std::make_unique<UserDefaults>(QString()));
    own.open();
    QQuickView* view = own.window();
    ASSERT_NE(view, nullptr);
    const WId id = view->winId();
    // The window manager answers once it has framed the window.
    ASSERT_TRUE(waitFor([&] { return !atomsOf(id, "_NET_WM_ALLOWED_ACTIONS").isEmpty(); }));
    const QStringList actions = atomsOf(id, "_NET_WM_ALLOWED_ACTIONS");
    X11Connection* x = X11Connection::shared();

    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_CLOSE")) << actions.join(' ').toStdString();
    EXPECT_TRUE(actions.contains("_NET_WM_ACTION_MOVE")) << actions.join(' ').toStdString();
    if (own.onlyMovesAndCloses) {
        for (const char* offered :
             {"_NET_WM_ACTION_MINIMIZE", "_NET_WM_ACTION_MAXIMIZE_HORZ",
              "_NET_WM_ACTION_MAXIMIZE_VERT", "_NET_WM_ACTION_RESIZE", "_NET_WM_ACTION_FULLSCREEN"})
            EXPECT_FALSE(actions.contains(offered)) << offered;
        // What other window managers read: the Motif functions, of which
        // resize, minimise and maximise (bits 1, 3 and 4) are left out.
        const std::vector<unsigned long> motif =
            x->cardinalProperty(id, x->atom("_MOTIF_WM_HINTS"));
        // The first word holds flags telling which fields count, the second the functions; bit 0
        // of the flags stands for the functions. Move and close alone are 4 + 32 = 36, and 36 & 26
        // is 0, while adding resize (2) would leave 2.
        ASSERT_GE(motif.size(), 2u);
        EXPECT_TRUE(motif[0] & 1) << "functions given";
        EXPECT_EQ(motif[1] & 0b11010, 0u) << motif[1];
    }
    EXPECT_EQ(atomsOf(id, "_NET_WM_STATE").contains("_NET_WM_STATE_ABOVE"), own.keptAbove);

    // The first icon of the title bar's is the application's, as Qt draws
    // it at that size.
    const std::vector<unsigned long> icon = x->cardinalProperty(id, x->atom("_NET_WM_ICON"));
    // The property holds width, height and then the pixels row by row, and further sizes may
    // follow. A 16 by 16 icon needs at least 2 + 256 = 258 values.
    ASSERT_GE(icon.size(), 2u);
    const int width = int(icon[0]);
    const int height = int(icon[1]);
    ASSERT_GE(icon.size(), size_t(2 + width * height));
    const QImage expected = QIcon(kAppIconPath)
                                .pixmap(QSize(width, height))
                                .toImage()
                                .convertToFormat(QImage::Format_ARGB32);
    // QIcon may hand back a smaller pixmap than asked for, and the loop below needs each pixel to
    // be inside the image.
    ASSERT_EQ(expected.size(), QSize(width, height));
    int differing = 0;
    // At a width of 16, row 1, column 0 is value 18. The cast is needed where unsigned long has 64
    // bits and a pixel 32.
    for (int row = 0; row < height; ++row)
        for (int column = 0; column < width; ++column)
            differing += QRgb(icon[2 + row * width + column]) != expected.pixel(column, row);
    EXPECT_EQ(differing, 0);
    view->close();
}

// The names become part of the test names, so they must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Windows, OwnWindowsX11Test, ::testing::ValuesIn(kWindows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
