#pragma once

#include <gtest/gtest.h>

#include <QQuickItem>
#include <QQuickWindow>
#include <QRectF>
#include <functional>

#include "support/ViewHarness.h"

// The size the open notch gives a companion tab on a screen without a
// cut-out (760 x 152 less the body's padding), and its mini bar's (420 x 40
// less the same padding).
inline const QSize kCompanionTab(708, 144);
inline const QSize kCompanionMiniBar(368, 32);

// Lets the positioners of the item's window lay it out: a drawn frame
// polishes every item first.
inline void layOut(const QQuickItem* item) {
    if (item && item->window()) item->window()->grabWindow();
}

inline QRectF sceneRect(const QQuickItem* item) {
    return item->mapRectToScene(item->boundingRect());
}

// The shown item of that name, where hidden ones share it (a folded tab's
// keys and its mini bar's); null when none shows.
inline QQuickItem* shownItem(const ViewHarness& view, const QString& name) {
    // Laid out first: the frame may delete what a loader let go of.
    layOut(view.root());
    for (QQuickItem* item : view.findAll(name))
        if (item->isVisible()) return item;
    return nullptr;
}

// The shown texts under `within`, in tree order.
inline QList<QQuickItem*> shownTexts(QQuickItem* within) {
    QList<QQuickItem*> texts;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* item) {
        if (!item->isVisible() || item->opacity() == 0) return;
        if (item->inherits("QQuickText") && !item->property("text").toString().isEmpty())
            texts.append(item);
        for (QQuickItem* child : item->childItems()) walk(child);
    };
    walk(within);
    return texts;
}

// Every shown text under `within` is whole, inside `area` (in the scene)
// and over no other.
inline void expectTextsWholeAndApart(QQuickItem* within, const QRectF& area, const char* where) {
    layOut(within);
    const QList<QQuickItem*> texts = shownTexts(within);
    const auto name = [](const QQuickItem* text) {
        const QRectF at = sceneRect(text);
        return QString("\"%1\" at %2,%3 %4x%5")
            .arg(text->property("text").toString())
            .arg(at.x())
            .arg(at.y())
            .arg(at.width())
            .arg(at.height())
            .toStdString();
    };
    for (const QQuickItem* text : texts) {
        EXPECT_FALSE(text->property("truncated").toBool()) << where << ": " << name(text);
        EXPECT_LE(text->property("contentWidth").toReal(), text->width() + 0.5)
            << where << ": " << name(text);
        EXPECT_TRUE(area.adjusted(-0.5, -0.5, 0.5, 0.5).contains(sceneRect(text)))
            << where << ": " << name(text) << " outside";
    }
    for (qsizetype i = 0; i < texts.size(); ++i)
        for (qsizetype j = i + 1; j < texts.size(); ++j) {
            const QRectF both = sceneRect(texts[i]).intersected(sceneRect(texts[j]));
            EXPECT_TRUE(both.width() < 0.5 || both.height() < 0.5)
                << where << ": " << name(texts[i]) << " over " << name(texts[j]);
        }
}
