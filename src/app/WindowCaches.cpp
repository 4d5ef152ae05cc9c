#include "app/WindowCaches.h"

#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgcontext_p.h>

#include <QQuickWindow>
#include <QRunnable>

namespace WindowCaches {

void releaseUnused(QQuickWindow& window, QObject* context, std::function<void()> freed) {
    // Handed to the thread that draws the window, ahead of its next frame.
    window.releaseResources();
    // The glyph caches belong to that thread too, and are freed there while
    // the application's thread, with the window's items and `context`, waits
    // for the frame.
    QQuickWindow* drawn = &window;
    window.scheduleRenderJob(QRunnable::create([drawn, context, freed = std::move(freed)] {
                                 QSGRenderContext* drawing =
                                     QQuickWindowPrivate::get(drawn)->context;
                                 if (drawing) drawing->invalidateGlyphCaches();
                                 QMetaObject::invokeMethod(context, freed, Qt::QueuedConnection);
                             }),
                             QQuickWindow::BeforeSynchronizingStage);
    window.update();
}

}  // namespace WindowCaches
