/*
 * Checks the models behind the pet picker and the row that tells where the pet lives, on a fake
 * settings store and Dock. Choosing an entry is a static call that only writes the setting, and a
 * picker instance then signals the change. The row combines the stored kind and place with its own
 * remembered answer to whether the Dock runs, which changes only on a refresh.
 */
#include <gtest/gtest.h>

#include "fakes/FakePlatform.h"
#include "pet/NotchPet.h"
#include "pet/PetPicker.h"
#include "platform/UserDefaults.h"

namespace {

TEST(PetPickerTest, TheStoredKindPicksItsTileAndAnyOtherNameNoPet) {
    // Has to exist before the models, which find their settings through it without being handed
    // it.
    FakePlatform platform;
    PetPickerModel picker;
    QStringList values;
    for (const QVariant& entry : PetPickerModel::entries())
        values << entry.toMap().value("value").toString();
    EXPECT_EQ(values, (QStringList{"fox", "cat", "panda", "frog", "bunny", "off"}));
    // An empty setting selects the fox, whereas an unknown name further down selects "off".
    EXPECT_EQ(PetPickerModel::selected(), "fox");  // nothing stored

    int changes = 0;
    QObject::connect(&picker, &PetPickerModel::selectedChanged, [&] { ++changes; });
    PetPickerModel::choose("off");
    EXPECT_EQ(platform.defaults.value("pet.kind"), "off");
    EXPECT_EQ(PetPickerModel::selected(), "off");
    EXPECT_EQ(NotchPet::kindInNotch(), std::nullopt);
    EXPECT_EQ(changes, 1);
    // Written past the picker, as a damaged setting would be; names are matched with their case,
    // so this is no pet.
    platform.defaults.setValue("pet.kind", "Cat");
    EXPECT_EQ(PetPickerModel::selected(), "off");
    PetPickerModel::choose("frog");
    EXPECT_EQ(PetPickerModel::selected(), "frog");
    // Choosing a kind must leave the pet's place alone, not even storing a default for it.
    EXPECT_FALSE(platform.defaults.value("pet.inDock").isValid());
}

TEST(PetDockRowTest, TheRowSaysWhereThePetLivesAndWhenItCanGo) {
    FakePlatform platform;
    {
        PetDockRowModel row;
        EXPECT_FALSE(row.inDock());
        EXPECT_EQ(row.symbol(), "arrow.down.to.line");
        EXPECT_EQ(row.text(), u"Zwierzak może zamieszkać na Wharfkin."_qs);
        EXPECT_FALSE(row.sendEnabled());  // the Dock application does not run
        EXPECT_EQ(row.sendTooltip(), u"Uruchom Wharfkin"_qs);

        // Started while the row was shown: noticed when it comes on screen again.
        platform.dock.launch();
        EXPECT_FALSE(row.running());
        row.refreshRunning();
        EXPECT_TRUE(row.sendEnabled());
        EXPECT_EQ(row.sendTooltip(), u"Zwierzak zeskoczy z notcha do Wharfkin"_qs);
        platform.defaults.setValue("pet.kind", "off");
        // Sending needs both a running Dock and a chosen pet; the change of kind is seen without a
        // refresh, unlike the Dock's start.
        EXPECT_FALSE(row.sendEnabled());
    }
    platform.defaults.setValue("pet.inDock", true);
    PetDockRowModel row;
    EXPECT_TRUE(row.inDock());
    EXPECT_EQ(row.symbol(), "dock.rectangle");
    EXPECT_EQ(row.text(),
              u"Zwierzak mieszka teraz w Wharfkin – przeciągnij go do notcha, aby wrócił."_qs);
}

}  // namespace
