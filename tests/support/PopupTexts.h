#pragma once

#include <QQuickItem>
#include <QQuickWindow>
#include <QStringList>
#include <QTest>

namespace popup_texts_detail {

inline void collect(QQuickItem* item, bool inPopup, QStringList& texts) {
    if (!item->isVisible()) return;
    inPopup = inPopup || item->inherits("QQuickPopupItem");
    if (inPopup && item->inherits("QQuickText")) texts << item->property("text").toString();
    for (QQuickItem* child : item->childItems()) collect(child, inPopup, texts);
}

}  // namespace popup_texts_detail

// The texts that the tooltips and other popups of a window show now: a
// popup's own item lies in the window's overlay.
inline QStringList shownPopupTexts(QQuickWindow* window) {
    QStringList texts;
    popup_texts_detail::collect(window->contentItem(), false, texts);
    return texts;
}

// Points at the middle of an item; returns that point in the window.
inline QPoint pointAt(QQuickItem* item) {
    const QPoint centre = item->mapToScene({item->width() / 2, item->height() / 2}).toPoint();
    QTest::mouseMove(item->window(), centre);
    return centre;
}

// Points at the middle of an item and clicks there at once, as a user who
// does not wait for a tooltip.
inline void pointAndClick(QQuickItem* item) {
    QTest::mouseClick(item->window(), Qt::LeftButton, {}, pointAt(item));
}

// Waits until the window's popups show exactly these texts.
inline bool popupTextsBecome(QQuickWindow* window, const QStringList& texts) {
    return QTest::qWaitFor([&] { return shownPopupTexts(window) == texts; }, 5000);
}
