#include <gtest/gtest.h>

#include <QDir>
#include <QTemporaryDir>

#include "fakes/FakePlatform.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "settings/SettingsStorage.h"

namespace {

// The settings window's notice follows the settings file of the services in
// use, also after they were made again (each test here makes its own).
class SettingsStorageTest : public ::testing::TestWithParam<int> {
protected:
    FakePlatform platform;
};

TEST_P(SettingsStorageTest, AFailedWriteShowsOnTheNotice) {
    QTemporaryDir dir;
    const QString path = dir.filePath("settings.json");
    QDir().mkpath(path);  // a folder where the file goes: every write fails
    Platform::install(std::make_unique<UserDefaults>(path));

    SettingsStorage* storage = SettingsStorage::create(nullptr, nullptr);
    int changes = 0;
    QObject::connect(storage, &SettingsStorage::problemChanged, [&] { ++changes; });
    Platform::get<UserDefaults>().setValue("notes.text", "nie zgub mnie");
    platform.clock.advance(UserDefaults::kWriteDelay);
    Platform::get<UserDefaults>().flush();

    EXPECT_GE(changes, 1);
    EXPECT_TRUE(storage->problem().startsWith("Nie udało się zapisać"))
        << storage->problem().toStdString();
}

INSTANTIATE_TEST_SUITE_P(TwiceInOneProcess, SettingsStorageTest, ::testing::Values(1, 2));

}  // namespace
