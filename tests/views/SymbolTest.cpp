#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>

#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/NotchState.h"
#include "core/OpenAnimation.h"
#include "core/Symbol.h"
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

// The companions' command buttons, whose symbol names need not have a dot.
TEST(SymbolTest, EveryCompanionCommandHasAGlyph) {
    QList<CompanionAction> actions = WritersBridge::table();
    for (const CompanionActionPages* pages :
         {&FinalCutBridge::table(), &PixelmatorBridge::catalogue(), &LogicBridge::logicTable(),
          &LogicBridge::flTable()})
        for (const QList<CompanionAction>& page : *pages) actions << page;
    for (const CompanionAction& action : actions)
        EXPECT_TRUE(Symbol::glyph(action.icon)) << action.id.toStdString();
}

// Every dotted lower-case name written in the sources is a symbol some view
// may ask for, unless it is plainly something else: a settings key, a
// reverse-DNS id or log category, a host or file name, or one of the few ids
// named here. A new name of another kind belongs on that list.
TEST(SymbolTest, EveryDottedNameInTheSourcesIsASymbolOrPlainlySomethingElse) {
    const QString sources = QStringLiteral(BRIMLET_SOURCE_DIR);
    const auto read = [](const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    };
    QSet<QString> settingsKeys;
    static const QRegularExpression settingKey(R"re(Setting<[^>]*>\s+\w+\{"([^"]+)")re");
    for (const auto& match : settingKey.globalMatch(read(sources + "/core/Settings.h")))
        settingsKeys.insert(match.captured(1));
    ASSERT_GT(settingsKeys.size(), 20);

    // Reverse-DNS ids and log categories, and the workstations', the image
    // editor's, the writers', the browser's and the sites' command ids.
    static const QSet<QString> idPrefixes = {"brimlet", "com", "org", "net", "pro", "tv", "io",
                                             "fuse",    "lp",  "fl",  "px",  "wr",  "br", "yt",
                                             "nf",      "x",   "gh",  "fb",  "ig"};
    static const QSet<QString> hostAndFileSuffixes = {
        "com",  "tv",   "be",         "fm",  "net", "dev", "log", "conf",
        "json", "part", "crdownload", "csv", "exe", "io",  "app", "ico"};
    static const QSet<QString> otherIds = {
        // animated properties
        "position.x", "position.y", "translation.x", "translation.y", "transform.scale.y",
        // weather symbol families, matched by prefix
        "cloud.sun", "cloud.moon", "moon.stars", "sun.max",
        // social reactions
        "fb.like", "x.like", "x.reply", "x.repost", "x.bookmark",
        // the assistant's default local model
        "llama3.2"};
    const auto plainlySomethingElse = [&](const QString& name) {
        const QStringList parts = name.split('.');
        return settingsKeys.contains(name) || idPrefixes.contains(parts.first()) ||
               hostAndFileSuffixes.contains(parts.last()) || otherIds.contains(name);
    };

    static const QRegularExpression dotted(R"re("([a-z][a-z0-9]*(?:\.[a-z0-9]+)+)")re");
    int files = 0;
    QDirIterator it(sources, {"*.cpp", "*.h", "*.qml"}, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path.endsWith("/SymbolGlyphs.cpp")) continue;
        ++files;
        for (const auto& match : dotted.globalMatch(read(path))) {
            const QString name = match.captured(1);
            if (plainlySomethingElse(name)) continue;
            EXPECT_TRUE(Symbol::glyph(name))
                << name.toStdString() << " in " << path.mid(sources.size()).toStdString()
                << " has no glyph";
        }
    }
    EXPECT_GT(files, 100);
}

}  // namespace
