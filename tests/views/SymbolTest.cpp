#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QFont>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QTextLayout>

#include "activities/BatteryCenter.h"
#include "activities/BluetoothService.h"
#include "activities/BrightnessService.h"
#include "activities/DeviceInfo.h"
#include "activities/HeadphoneCardModel.h"
#include "activities/HeadphoneModel.h"
#include "activities/ListeningModeMonitor.h"
#include "activities/VolumeService.h"
#include "companions/browser/BrowserShortcuts.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/NotchState.h"
#include "core/OpenAnimation.h"
#include "core/Symbol.h"
#include "core/SymbolGlyphs.h"
#include "settings/SettingsPages.h"
#include "weather/WeatherCodes.h"
#include "widgets/NookWidget.h"

namespace {

TEST(SymbolTest, EveryNameInTheTableHasAGlyphInTheIconFont) {
    const QRawFont icons = QRawFont::fromFont(QFont(Symbol::fontFamily()));
    ASSERT_TRUE(icons.isValid());
    ASSERT_EQ(icons.familyName(), Symbol::fontFamily()) << "icon font not installed";
    const QRawFont standIn = QRawFont::fromFont(QFont(SymbolGlyphs::standInFontFamily()));
    ASSERT_EQ(standIn.familyName(), SymbolGlyphs::standInFontFamily()) << "not installed";
    for (const QString& name : Symbol::names()) {
        const auto glyph = Symbol::glyph(name);
        ASSERT_TRUE(glyph) << name.toStdString();
        // A stand-in's code point must be free in the icon font, or the icon
        // font's own glyph would be drawn instead.
        const bool fromStandIn = SymbolGlyphs::fromStandIn(name);
        EXPECT_EQ(icons.supportsCharacter(glyph->at(0)), !fromStandIn) << name.toStdString();
        if (fromStandIn) {
            EXPECT_TRUE(standIn.supportsCharacter(glyph->at(0))) << name.toStdString();
        }
    }
}

// A text in the icon font draws a stand-in's symbol from the stand-in font.
TEST(SymbolTest, AStandInSymbolIsDrawnFromTheStandInFont) {
    QFont font(Symbol::fontFamily());
    font.setPixelSize(24);
    QTextLayout layout(*Symbol::glyph("cloud.rain.fill"), font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].rawFont().familyName(), SymbolGlyphs::standInFontFamily());
}

QStringList g_warnings;

// A view draws a symbol's glyph; a name the table lacks draws a visible
// replacement and is logged; a view with no symbol given draws nothing and
// logs nothing, also before the name it is given reaches it.
TEST(SymbolTest, AViewDrawsTheGlyphOfItsNameAndLogsOnlyAMissingOne) {
    const struct {
        const char* name;
        QString drawn;
        bool logged;
    } cases[] = {
        {"checkmark", *Symbol::glyph("checkmark"), false},
        {"no.such.symbol", QString(QChar(0xe8fd)), true},
        {"", QString(), false},
    };
    const Symbol symbol;
    for (const auto& c : cases) {
        g_warnings.clear();
        const QtMessageHandler previous = qInstallMessageHandler(
            [](QtMsgType, const QMessageLogContext&, const QString& text) { g_warnings << text; });
        const QString drawn = symbol.text(c.name);
        qInstallMessageHandler(previous);
        EXPECT_EQ(drawn, c.drawn) << c.name;
        EXPECT_EQ(!g_warnings.filter("no glyph").isEmpty(), c.logged)
            << c.name << ": " << g_warnings.join('\n').toStdString();
    }
}

// The weather and radio symbols draw what their names say: rain falls from a
// cloud in lines (not a grid of dots, which reads as hail), and radio waves
// spread from a dot (not a radio set).
TEST(SymbolTest, WeatherAndRadioSymbolsDrawWhatTheirNamesSay) {
    const struct {
        const char* name;
        char16_t code;
        bool fromStandIn;
    } cases[] = {
        {"cloud.rain.fill", 0xf597, true},                 // weather-rainy
        {"cloud.heavyrain.fill", 0xf596, true},            // weather-pouring
        {"cloud.snow.fill", 0xe810, false},                // cloudy_snowing
        {"dot.radiowaves.left.and.right", 0xe51e, false},  // sensors
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Symbol::glyph(c.name), QString(QChar(c.code))) << c.name;
        EXPECT_EQ(SymbolGlyphs::fromStandIn(c.name), c.fromStandIn) << c.name;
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

// The tables that turn a device, a headphone model, a mode or a reading into
// a symbol; many of their names have no dot, so the source scan below
// misses them.
TEST(SymbolTest, EveryNameTheSymbolTablesProduceHasAGlyph) {
    QList<std::pair<QString, QString>> produced;  // (where from, name)
    for (DeviceInfo::Category category : DeviceInfo::allCategories())
        produced << std::pair{"device " + DeviceInfo::rawName(category),
                              DeviceInfo::symbol(category)};
    for (int m = 0; m <= int(HeadphoneModel::speaker); ++m) {
        const auto model = HeadphoneModel(m);
        const QString from = "headphones " + HeadphoneModels::caseName(model);
        produced << std::pair{from, HeadphoneModels::symbolName(model)}
                 << std::pair{from + " case", HeadphoneCardModel::caseSymbolName(model)};
    }
    using Mode = ListeningModeMonitor::Mode;
    for (Mode mode : {Mode::off, Mode::noise, Mode::transparency, Mode::adaptive})
        produced << std::pair{QString("listening mode"), ListeningModeMonitor::symbol(mode)};
    // A name for every word the battery and Bluetooth tables look for.
    for (const char* name :
         {"Etui", "AirPods Max", "AirPods Pro", "AirPods", "Beats Solo", "MX Master", "Trackpad",
          "Keyboard", "Xbox Controller", "Watch", "iPhone", "iPad", "Pencil", "JBL Flip", "Headset",
          "Mouse", "Something else"}) {
        produced << std::pair{QString("battery ") + name, BatteryCenter::symbolFor(name)}
                 << std::pair{QString("bluetooth ") + name, BluetoothService::symbolForName(name)};
    }
    for (float level : {0.0f, 0.2f, 0.5f, 1.0f})
        produced << std::pair{QString("volume"), VolumeService::iconFor(level)}
                 << std::pair{QString("brightness"), BrightnessService::iconFor(level)};
    for (SettingsPages::Page page : SettingsPages::allPages())
        produced << std::pair{QString("settings page"), SettingsPages::symbol(page)};
    for (qint64 code = -1; code <= 100; ++code)
        for (bool day : {true, false})
            produced << std::pair{"weather " + QString::number(code),
                                  WeatherCodes::weatherSymbol(code, day)};
    for (const auto& [from, name] : produced)
        EXPECT_TRUE(Symbol::glyph(name)) << from.toStdString() << ": " << name.toStdString();
}

// Every name written as an activity's icon, dotted or not.
TEST(SymbolTest, EveryActivityIconWrittenInTheSourcesHasAGlyph) {
    static const QRegularExpression start(R"re(\bActivity(?:\s+\w+)?\(\s*)re");
    static const QRegularExpression literal(R"re("([^"]*)")re");
    int icons = 0;
    QDirIterator it(QStringLiteral(BRIMLET_SOURCE_DIR), {"*.cpp"}, QDir::Files,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        QFile file(it.next());
        if (!file.open(QIODevice::ReadOnly)) continue;
        const QString text = QString::fromUtf8(file.readAll());
        for (const auto& match : start.globalMatch(text)) {
            // The first argument: up to the first comma outside parentheses.
            qsizetype end = match.capturedEnd();
            for (int depth = 0; end < text.size(); ++end) {
                const QChar c = text[end];
                if (c == '"') end = text.indexOf('"', end + 1);
                if (end < 0 || (depth == 0 && (c == ',' || c == ')'))) break;
                depth += c == '(' ? 1 : c == ')' ? -1 : 0;
            }
            if (end < 0) continue;
            const QString first = text.mid(match.capturedEnd(), end - match.capturedEnd());
            for (const auto& name : literal.globalMatch(first)) {
                ++icons;
                EXPECT_TRUE(Symbol::glyph(name.captured(1)))
                    << name.captured(1).toStdString() << " in " << file.fileName().toStdString();
            }
        }
    }
    EXPECT_GT(icons, 10);
}

// The companions' command buttons, whose symbol names need not have a dot.
TEST(SymbolTest, EveryCompanionCommandHasAGlyph) {
    QList<CompanionAction> actions = WritersBridge::table();
    for (const CompanionActionPages* pages :
         {&FinalCutBridge::table(), &PixelmatorBridge::catalogue(), &LogicBridge::logicTable(),
          &LogicBridge::flTable()})
        for (const QList<CompanionAction>& page : *pages) actions << page;
    for (const BrowserKind browser :
         {BrowserKind::Safari, BrowserKind::Chrome, BrowserKind::Firefox})
        for (const SiteKind site :
             {SiteKind::Generic, SiteKind::Youtube, SiteKind::Netflix, SiteKind::X,
              SiteKind::Github, SiteKind::Facebook, SiteKind::Instagram})
            actions << BrowserShortcuts::allActions(browser, site);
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
