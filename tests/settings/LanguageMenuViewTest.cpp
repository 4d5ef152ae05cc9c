#include <gtest/gtest.h>

#include <QFont>
#include <QGlyphRun>
#include <QQuickWindow>
#include <QTextLayout>

#include "fakes/FakePlatform.h"
#include "settings/InterfaceLanguage.h"
#include "support/PopupTexts.h"
#include "support/ViewHarness.h"

namespace {

// The glyphs of `text` drawn in `font` that no installed face has: each
// would show as an empty box.
int boxesIn(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int boxes = 0;
    for (const QGlyphRun& run : layout.glyphRuns())
        for (quint32 glyph : run.glyphIndexes()) boxes += glyph == 0;
    return boxes;
}

QQuickItem* textShowing(QQuickItem* item, const QString& text) {
    if (item->inherits("QQuickText") && item->property("text").toString() == text) return item;
    for (QQuickItem* child : item->childItems())
        if (QQuickItem* found = textShowing(child, text)) return found;
    return nullptr;
}

// Each language is named in its own script, Japanese, Korean and both
// Chinese ones included: the package list brings a face for each.
TEST(LanguageMenuView, EveryLanguageNameDrawsInItsOwnScript) {
    FakePlatform platform;
    ViewHarness view("LanguageMenu.qml", QSize(300, 720));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* shown = view.root()->window()->contentItem();
    // Closed, the menu lays out no name: their faces stay unloaded.
    EXPECT_TRUE(view.findAll("language-ja", shown).isEmpty());
    pointAndClick(view.root());
    for (const InterfaceLanguage::Entry& language : InterfaceLanguage::table()) {
        SCOPED_TRACE(language.code.toStdString());
        const QList<QQuickItem*> items = view.findAll("language-" + language.code, shown);
        ASSERT_EQ(items.size(), 1);
        QQuickItem* name = textShowing(items.first(), language.name);
        ASSERT_NE(name, nullptr);
        EXPECT_EQ(boxesIn(language.name, name->property("font").value<QFont>()), 0);
    }
}

}  // namespace
