/*
 * Checks plain value records and their lookup tables: names, titles and symbols of device
 * categories and headphone models, and what makes two device, headphone or screenshot records
 * equal. No platform or shared state is involved; the tests use only fixed tables and values they
 * build themselves.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QSet>

#include "activities/DeviceInfo.h"
#include "activities/HeadphoneInfo.h"
#include "activities/HeadphoneModel.h"
#include "activities/ScreenshotItem.h"

namespace {

using Category = DeviceInfo::Category;

TEST(DeviceInfoTest, CategoryFromRawNameIsExact) {
    EXPECT_EQ(DeviceInfo::categoryFromRawName("hub"), Category::hub);
    EXPECT_EQ(DeviceInfo::categoryFromRawName("Hub"), std::nullopt);
    EXPECT_EQ(DeviceInfo::categoryFromRawName(""), std::nullopt);
    // The two functions must undo each other for every listed category. Two categories sharing a
    // raw name would fail here, as the lookup can return only one of them.
    for (Category c : DeviceInfo::allCategories())
        EXPECT_EQ(DeviceInfo::categoryFromRawName(DeviceInfo::rawName(c)), c);
}

TEST(DeviceInfoTest, TwentyTwoCategoriesInTableOrder) {
    const auto& all = DeviceInfo::allCategories();
    // Fatal, because first() and last() below need a list that is not empty. A new category
    // changes this number and the one for the titles.
    ASSERT_EQ(all.size(), 22);
    EXPECT_EQ(all.first(), Category::iphone);
    EXPECT_EQ(all.last(), Category::generic);
    EXPECT_EQ(DeviceInfo::title(Category::serial), QStringLiteral("Płytka / port szeregowy"));
    EXPECT_EQ(DeviceInfo::symbol(Category::trackpad),
              QStringLiteral("rectangle.and.hand.point.up.left.fill"));
    EXPECT_EQ(DeviceInfo::title(Category::generic), QStringLiteral("Urządzenie USB"));
    // A set drops duplicates, so 22 entries mean that no two categories share a title.
    QSet<QString> titles;
    for (Category c : all) titles.insert(DeviceInfo::title(c));
    EXPECT_EQ(titles.size(), 22);
}

TEST(DeviceInfoTest, EqualityTellsConnectedAndAbsentDetailApart) {
    DeviceInfo a{"Magic Keyboard", "Apple Inc.", Category::keyboard, std::nullopt, true};
    DeviceInfo b = a;
    EXPECT_EQ(a, b);
    b.connected = false;
    EXPECT_NE(a, b);
    // Copied afresh, so that detail is the only difference in the last comparison.
    b = a;
    // A null QString inside the optional still counts as a value, so it differs from having no
    // detail.
    b.detail = QString();
    EXPECT_NE(a, b);
}

TEST(HeadphoneInfoTest, AbsentLevelDiffersFromPresentOne) {
    HeadphoneInfo a{"AirPods", HeadphoneModel::airpodsPro, 80, 90, std::nullopt, std::nullopt, {}};
    HeadphoneInfo b = a;
    EXPECT_EQ(a, b);
    // A level of 0 is a real reading of an empty battery, not the same as an unknown one.
    b.chargingCase = 0;
    EXPECT_NE(a, b);
}

TEST(HeadphoneModelTest, SingleBatteryModels) {
    const QSet<HeadphoneModel> single = {
        HeadphoneModel::airpodsMax,        HeadphoneModel::beatsHeadphones,
        HeadphoneModel::beatsEarphones,    HeadphoneModel::powerbeats,
        HeadphoneModel::genericHeadphones, HeadphoneModel::speaker};
    // Walks the enum by number, which relies on values without gaps from 0 and on speaker being
    // the last. A model added after speaker would not be visited. Models outside the set above
    // must report false.
    for (int i = 0; i <= static_cast<int>(HeadphoneModel::speaker); ++i) {
        const auto model = static_cast<HeadphoneModel>(i);
        EXPECT_EQ(HeadphoneModels::isSingleBattery(model), single.contains(model))
            << HeadphoneModels::caseName(model).toStdString();
    }
    EXPECT_EQ(HeadphoneModels::symbolName(HeadphoneModel::powerbeatsPro), "beats.powerbeats.pro");
    EXPECT_EQ(HeadphoneModels::caseName(HeadphoneModel::genericEarbuds), "genericEarbuds");
}

TEST(ScreenshotItemTest, ComparedByFileOnly) {
    QImage red(4, 4, QImage::Format_RGB32);
    red.fill(Qt::red);
    QImage blue(8, 8, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QUrl file = QUrl::fromLocalFile("/tmp/Zrzut ekranu.png");
    // The images differ in size and colour, yet the items are equal because the file is the same.
    // Below, the same image with another file is a different item.
    EXPECT_EQ((ScreenshotItem{file, red}), (ScreenshotItem{file, blue}));
    EXPECT_NE((ScreenshotItem{file, red}),
              (ScreenshotItem{QUrl::fromLocalFile("/tmp/b.png"), red}));
}

}  // namespace
