/*
 * Registers the program to start with a Linux desktop session in two ways, an XDG autostart entry
 * and a systemd user unit, and reads back the files each one writes. The fixture points
 * XDG_CONFIG_HOME at a folder made anew for each test, so nothing lands in the real configuration.
 * The register and unregister calls return something that tests true on failure, so EXPECT_FALSE
 * around them means success.
 */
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
    // The space, dollar and quote all need care on a command line, and the two formats differ: the
    // desktop entry is expected to write the dollar as \$, the unit as $$.
    const QString executable = "/opt/My $Apps/brim\"let";

    void SetUp() override { qputenv("XDG_CONFIG_HOME", home.path().toUtf8()); }
    void TearDown() override { qunsetenv("XDG_CONFIG_HOME"); }

    // A file that cannot be opened reads as a null string, so a missing file fails the comparison.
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
    // Closing flushes the line to disk. The status must come from the file, since this same object
    // registered the entry.
    file.close();
    EXPECT_EQ(entry.status(), Status::NotRegistered);
}

TEST_F(XdgLoginServicesTest, KeepAliveUnitIsWantedByTheSessionAndRestartsOnFailure) {
    SystemdKeepAliveUnit unit(executable);
    EXPECT_EQ(unit.status(), Status::NotRegistered);

    EXPECT_FALSE(unit.registerService());
    EXPECT_EQ(unit.status(), Status::Enabled);
    EXPECT_EQ(unit.unitPath(),
              home.path() + "/systemd/user/com.quillfen.Brimlet.keepalive.service");
    // A clean exit stays ended, a failure status is started again, and the
    // process it runs knows it from the mark.
    EXPECT_EQ(read(unit.unitPath()).toStdString(),
              "[Unit]\n"
              "Description=Brimlet, started again when it ends\n"
              "PartOf=graphical-session.target\n"
              "After=graphical-session.target\n"
              "\n"
              "[Service]\n"
              "ExecStart=\"/opt/My $$Apps/brim\\\"let\"\n"
              "Environment=BRIMLET_KEEPALIVE=1\n"
              "Restart=on-failure\n"
              "RestartSec=2\n"
              "\n"
              "[Install]\n"
              "WantedBy=graphical-session.target\n");
    EXPECT_EQ(QFileInfo(unit.wantsLinkPath()).symLinkTarget(), unit.unitPath());

    EXPECT_FALSE(unit.unregisterService());
    EXPECT_EQ(unit.status(), Status::NotRegistered);
    EXPECT_FALSE(QFileInfo::exists(unit.unitPath()));
    // Asks for the link itself, because exists() follows links and would also be false for one
    // left dangling.
    EXPECT_FALSE(QFileInfo(unit.wantsLinkPath()).isSymLink());
}

TEST_F(XdgLoginServicesTest, TheProcessTheUnitRunsKnowsItAndItsChildrenDoNot) {
    EXPECT_FALSE(SystemdKeepAliveUnit(executable).runsThisProcess());
    qputenv("BRIMLET_KEEPALIVE", "1");
    EXPECT_TRUE(SystemdKeepAliveUnit(executable).runsThisProcess());
    // Asking took the mark out of the environment, so programs started from here on do not inherit
    // it.
    EXPECT_FALSE(qEnvironmentVariableIsSet("BRIMLET_KEEPALIVE"));
}

}  // namespace
