#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/linux/SystemdKeepAliveUnit.h"
#include "platform/linux/XdgAutostartEntry.h"

namespace {

using Status = ManagedService::Status;

// Points the user's configuration folder at a temporary one.
class XdgLoginServicesTest : public ::testing::Test {
protected:
    QTemporaryDir home;
    const QString executable = "/opt/My $Apps/brim\"let";

    void SetUp() override { qputenv("XDG_CONFIG_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    static QString read(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
};

TEST_F(XdgLoginServicesTest, AutostartEntryStartsThisProgramAtLogin) {
    XdgAutostartEntry entry(executable);
    EXPECT_EQ(XdgAutostartEntry::path(), home.path() + "/autostart/brimlet.desktop");
    EXPECT_EQ(entry.status(), Status::NotRegistered);

    EXPECT_FALSE(entry.registerService());
    EXPECT_EQ(entry.status(), Status::Enabled);
    EXPECT_TRUE(read(XdgAutostartEntry::path()).contains(R"(Exec="/opt/My \$Apps/brim\"let")"));

    EXPECT_FALSE(entry.unregisterService());
    EXPECT_EQ(entry.status(), Status::NotRegistered);
    EXPECT_FALSE(entry.unregisterService());  // nothing left to remove is no failure
}

TEST_F(XdgLoginServicesTest, AnEntryTheUserHidIsNotRegistered) {
    XdgAutostartEntry entry(executable);
    ASSERT_FALSE(entry.registerService());
    QFile file(XdgAutostartEntry::path());
    ASSERT_TRUE(file.open(QIODevice::Append));
    file.write("Hidden=true\n");
    file.close();
    EXPECT_EQ(entry.status(), Status::NotRegistered);
}

TEST_F(XdgLoginServicesTest, KeepAliveUnitIsWantedByTheSessionAndRestartsOnFailure) {
    SystemdKeepAliveUnit unit(executable);
    EXPECT_EQ(unit.status(), Status::NotRegistered);

    EXPECT_FALSE(unit.registerService());
    EXPECT_EQ(unit.status(), Status::Enabled);
    const QString text = read(SystemdKeepAliveUnit::unitPath());
    EXPECT_TRUE(text.contains(R"(ExecStart="/opt/My $$Apps/brim\"let")")) << text.toStdString();
    EXPECT_TRUE(text.contains("Restart=on-failure"));
    EXPECT_EQ(QFileInfo(SystemdKeepAliveUnit::wantsLinkPath()).symLinkTarget(),
              SystemdKeepAliveUnit::unitPath());
    EXPECT_TRUE(SystemdKeepAliveUnit::unitPath().endsWith(
        "/systemd/user/com.quillfen.Brimlet.keepalive.service"));

    EXPECT_FALSE(unit.unregisterService());
    EXPECT_EQ(unit.status(), Status::NotRegistered);
    EXPECT_FALSE(QFileInfo::exists(SystemdKeepAliveUnit::unitPath()));
    EXPECT_FALSE(QFileInfo(SystemdKeepAliveUnit::wantsLinkPath()).isSymLink());
}

}  // namespace
