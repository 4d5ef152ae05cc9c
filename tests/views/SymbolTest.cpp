#include <gtest/gtest.h>

#include <QFont>
#include <QRawFont>

#include "notch/NotchState.h"
#include "views/OpenAnimation.h"
#include "views/Symbol.h"
#include "widgets/NookWidget.h"

namespace {

TEST(SymbolTest, EveryNameInTheTableHasAGlyphInTheIconFont) {
    QFont font(Symbol::fontFamily());
    const QRawFont raw = QRawFont::fromFont(font);
    ASSERT_TRUE(raw.isValid());
    ASSERT_EQ(raw.familyName(), Symbol::fontFamily()) << "icon font not installed";
    for (const QString& name : Symbol::names()) {
        const auto glyph = Symbol::glyph(name);
        ASSERT_TRUE(glyph) << name.toStdString();
        EXPECT_TRUE(raw.supportsCharacter(glyph->at(0))) << name.toStdString();
    }
}

TEST(SymbolTest, NamesTheViewsUseAreInTheTable) {
    QStringList used = {"play.fill", "house.fill", "gearshape.fill"};
    for (const OpenAnimation& a : OpenAnimation::allCases()) used << a.symbol();
    for (NotchTab::Tab tab : NotchTab::allTabs()) used << NotchTab::icon(tab);
    for (NookWidget::Kind widget : NookWidget::allCases()) used << NookWidget::symbolName(widget);
    for (const QString& name : used) EXPECT_TRUE(Symbol::glyph(name)) << name.toStdString();
    EXPECT_FALSE(Symbol::glyph("no.such.symbol"));
}

}  // namespace
