#include "app/WindowCaches.h"

#include <QtQuick/private/qquickwindow_p.h>
#include <QtQuick/private/qsgcontext_p.h>

#include <QQuickWindow>
#include <QRunnable>

namespace WindowCaches {

void releaseUnused(QQuickWindow& window, QObject* context, std::function<void()> freed) {
    // Handed to the thread that draws the window, between its frames: a
    // window at rest draws none for it.
    window.releaseResources();
    // The glyph caches belong to that thread too, and are freed there as
    // soon as it draws no frame.
    QQuickWindow* drawn = &window;
    window.scheduleRenderJob(QRunnable::create([drawn, context, freed = std::move(freed)] {
                                 QSGRenderContext* drawing =
                                     QQuickWindowPrivate::get(drawn)->context;
                                 if (drawing) drawing->invalidateGlyphCaches();
                                 QMetaObject::invokeMethod(context, freed, Qt::QueuedConnection);
                             }),
                             QQuickWindow::NoStage);
}

}  // namespace WindowCaches
