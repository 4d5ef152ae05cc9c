#pragma once

#include <QObject>
#include <QQuickItem>
#include <QQuickView>
#include <QWindow>
#include <Qt>
#include <QtMath>

// Makes `view` a small window of the application that only closes (the
// About window, the release notes, a reminder lead of the user's own),
// titled and kept above the other programs' windows, with the application's
// icon, at the size its content gives it, that the window manager offers
// only to move and to close. Called once its view is set, before it is first shown.
void makeClosableOnly(QQuickView* view);

// Keeps `view` at the size its content gives it: the window manager offers
// neither a resize nor a maximise for a window whose least and largest sizes
// are one. Called once its view is set.
inline void fixToContentSize(QQuickView* view) {
    QQuickItem* content = view->rootObject();
    if (!content) return;
    const auto fix = [view, content] {
        const QSize size(qCeil(content->width()), qCeil(content->height()));
        if (size.isEmpty()) return;
        view->setMinimumSize(size);
        view->setMaximumSize(size);
        view->resize(size);
    };
    QObject::connect(content, &QQuickItem::widthChanged, view, fix);
    QObject::connect(content, &QQuickItem::heightChanged, view, fix);
    fix();
}

// A window kept above the other programs' windows that the notch panels stay
// above: the window manager keeps both in its one layer above the others and
// raises the window over the panels when it comes to the front, and the
// panels then raise themselves over it (the About window).
inline void keepBelowTheNotch(QWindow* window) {
    window->setProperty("belowTheNotch", true);
}

inline bool keptBelowTheNotch(const QWindow* window) {
    return window->property("belowTheNotch").toBool();
}
