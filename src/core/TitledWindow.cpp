#include "core/TitledWindow.h"

#include <QIcon>

#include "core/AppIcon.h"
#include "platform/Platform.h"
#include "platform/WindowActions.h"

void makeClosableOnly(QQuickView* view) {
    view->setFlags(kClosableWindowFlags);
    view->setIcon(QIcon(kAppIconPath));
    fixToContentSize(view);
    Platform::get<WindowActions>().allowOnlyMoveAndClose(view);
}
