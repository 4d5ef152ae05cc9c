#include "core/TitledWindow.h"

#include <QIcon>

#include "core/AppIcon.h"
#include "platform/Platform.h"
#include "platform/WindowActions.h"

namespace {

// Titled, with a close button and no other. A normal window, not a dialog:
// the window system makes a dialog transient for the application, and
// offers to minimise one so.
constexpr Qt::WindowFlags kClosableWindowFlags = Qt::Window | Qt::CustomizeWindowHint |
                                                 Qt::WindowTitleHint | Qt::WindowCloseButtonHint |
                                                 Qt::WindowStaysOnTopHint;

}  // namespace

void makeClosableOnly(QQuickView* view) {
    view->setFlags(kClosableWindowFlags);
    view->setIcon(QIcon(kAppIconPath));
    fixToContentSize(view);
    Platform::get<WindowActions>().allowOnlyMoveAndClose(view);
}
