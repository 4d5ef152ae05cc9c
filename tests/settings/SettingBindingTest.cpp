/*
 * Exercises SettingBinding, the object through which a view reads and writes one stored setting,
 * against the fake platform's defaults. A table of cases covers reading: each stores a value or
 * nothing, sets the key, and compares what the binding shows. The remaining tests cover writing,
 * change signals, the fallback and an unknown key. The key is set before any value is read or
 * written, since it decides which setting is meant.
 */
#include <gtest/gtest.h>

#include <QSignalSpy>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "settings/SettingBinding.h"
#include "support/QtPrinters.h"

namespace {

// One row of the reading table; an invalid `shown` means that the binding has no value to give.
struct ReadCase {
    // Becomes part of the test's name, so it must be unique and made of letters and digits.
    const char* name;
    const char* key;
    QVariant stored;  // invalid: nothing stored
    QVariant shown;
};

// GoogleTest finds this by argument lookup and prints the case's name in place of its raw bytes.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

class SettingBindingRead : public ::testing::TestWithParam<ReadCase> {};

// A view shows what the key's own reader gives, and reading stores nothing.
TEST_P(SettingBindingRead, ShowsTheTypedValueAndStoresNothing) {
    FakePlatform platform;
    const ReadCase& c = GetParam();
    if (c.stored.isValid()) platform.defaults.setValue(c.key, c.stored);
    SettingBinding binding;
    binding.setKey(c.key);
    EXPECT_EQ(binding.value(), c.shown);
    EXPECT_EQ(binding.isStored(), c.stored.isValid());
    // Asked after value() has run, so a default written back by reading would be caught here.
    EXPECT_EQ(platform.defaults.hasStoredValue(c.key), c.stored.isValid());
}

// Text stored under a switch does not count as a choice: "no" under "hotkey" still shows true. A
// stored 0 is not false either, so "glassStyle" stays on.
INSTANTIATE_TEST_SUITE_P(
    Keys, SettingBindingRead,
    ::testing::Values(ReadCase{"AbsentSwitch", "openOnHover", {}, true},
                      ReadCase{"StoredFalse", "openOnHover", false, false},
                      ReadCase{"StoredTextForATypedSwitch", "hotkey", "no", true},
                      // Only a stored false turns these off.
                      ReadCase{"StoredZeroForAnOnUnlessFalseSwitch", "glassStyle", 0, true},
                      ReadCase{"AbsentText", "cutoutStyle", {}, "auto"},
                      ReadCase{"StoredText", "cutoutStyle", "island", "island"},
                      ReadCase{"AbsentTextWithoutDefault", "ai.target2", {}, {}},
                      ReadCase{"UnknownKey", "no.such.key", {}, {}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SettingBinding, WritesAtOnceAndFollowsChangesMadeElsewhere) {
    FakePlatform platform;
    SettingBinding binding;
    binding.setKey("haptics");
    // The spy starts after setKey(), so the counts cover just the changes below.
    QSignalSpy changes(&binding, &SettingBinding::valueChanged);

    binding.setValue(false);
    EXPECT_EQ(platform.defaults.value("haptics"), false);
    // One write gives one signal, even though the binding also follows changes in the store.
    EXPECT_EQ(changes.size(), 1);

    platform.defaults.setValue("haptics", true);
    EXPECT_EQ(binding.value(), true);
    EXPECT_EQ(changes.size(), 2);

    platform.defaults.setValue("hotkey", false);  // another key
    EXPECT_EQ(changes.size(), 2);
}

TEST(SettingBinding, AKeyWithoutDefaultShowsItsFallbackUntilStored) {
    FakePlatform platform;
    SettingBinding binding;
    binding.setKey("ai.target2");
    // The fallback is for showing alone: it appears as the value while the store stays empty, and
    // gives way to the first stored value.
    binding.setFallback("en");
    EXPECT_EQ(binding.value(), "en");
    EXPECT_FALSE(platform.defaults.hasStoredValue("ai.target2"));
    binding.setValue("de");
    EXPECT_EQ(platform.defaults.value("ai.target2"), "de");
    EXPECT_EQ(binding.value(), "de");
}

TEST(SettingBinding, AnUnknownKeyWritesNothing) {
    FakePlatform platform;
    SettingBinding binding;
    binding.setKey("no.such.key");
    binding.setValue(true);
    EXPECT_FALSE(platform.defaults.hasStoredValue("no.such.key"));
}

}  // namespace
