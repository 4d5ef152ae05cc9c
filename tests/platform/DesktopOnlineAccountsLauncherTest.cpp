/*
 * Checks which settings program is chosen for the online accounts of a desktop, and that opening
 * really starts it. Each test builds a small machine in a temporary folder, with shell scripts for
 * programs and empty files for Qt modules, and makes launchers that look only there. The table
 * compares the chosen command; the last test runs a script and reads back the line it wrote.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "platform/linux/DesktopOnlineAccountsLauncher.h"

namespace {

using Command = DesktopOnlineAccountsLauncher::Command;

// A machine's programs and Qt plugin folder, as fixture files: each program
// writes the arguments it was started with.
class OnlineAccountsMachine {
public:
    QString bin() const { return root.path() + "/bin"; }
    QString plugins() const { return root.path() + "/plugins"; }
    QString started() const { return root.path() + "/started"; }

    // The script records its own path and its arguments in started(). The file is closed before it
    // gets its execute bit, because Linux refuses to run a file that is still open for writing.
    void program(const QString& name) {
        QDir().mkpath(bin());
        QFile file(bin() + "/" + name);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("#!/bin/sh\necho \"$0 $*\" > '" + started().toUtf8() + "'\n");
        file.close();
        file.setPermissions(file.permissions() | QFile::ExeOwner);
    }
    // The place may name subfolders, which are made first. The file stays empty, so it can be
    // found but never loaded.
    void module(const QString& place) {
        QDir().mkpath(QFileInfo(plugins() + "/" + place).path());
        QFile file(plugins() + "/" + place);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    // The desktop is a colon-separated list: "ubuntu:GNOME" gives two names, and "" gives an empty
    // list rather than one empty name.
    DesktopOnlineAccountsLauncher launcher(const QString& desktop) const {
        return DesktopOnlineAccountsLauncher(desktop.split(':', Qt::SkipEmptyParts), {bin()},
                                             {plugins()});
    }

    QTemporaryDir root;
};

TEST(DesktopOnlineAccountsLauncher, TheDesktopsOwnAccountsSettingsAreChosen) {
    // The Plasma 6 module lies in this subfolder, while the kcmshell5 case has it directly under
    // kcms. A Plasma case needs both a module and a program to get a command.
    const QString plasma6 = "plasma/kcms/systemsettings/kcm_kaccounts.so";
    struct Case {
        const char* name;
        QString desktop;
        QStringList programs;
        QString module;   // under the plugin folder, "" for none
        QString program;  // what runs, "" for nothing
        QStringList arguments;
    };
    const QList<Case> cases = {
        {"GNOME",
         "GNOME",
         {"gnome-control-center"},
         "",
         "gnome-control-center",
         {"online-accounts"}},
        {"GNOME's flavours",
         "ubuntu:GNOME",
         {"gnome-control-center"},
         "",
         "gnome-control-center",
         {"online-accounts"}},
        {"GNOME without its Settings", "GNOME", {}, "", "", {}},
        {"Plasma 6",
         "KDE",
         {"systemsettings", "kcmshell6"},
         plasma6,
         "systemsettings",
         {"kcm_kaccounts"}},
        {"Plasma with only the module shell",
         "KDE",
         {"kcmshell5"},
         "kcms/kcm_kaccounts.so",
         "kcmshell5",
         {"kcm_kaccounts"}},
        {"Plasma without the accounts module", "KDE", {"systemsettings"}, "", "", {}},
        {"Plasma without its programs", "KDE", {}, plasma6, "", {}},
        {"a bare window manager", "", {"gnome-control-center", "systemsettings"}, plasma6, "", {}},
        {"another desktop", "XFCE", {"gnome-control-center"}, "", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new machine for each case keeps the programs of one from being found in the next.
        OnlineAccountsMachine machine;
        for (const QString& name : c.programs) machine.program(name);
        if (!c.module.isEmpty()) machine.module(c.module);
        const DesktopOnlineAccountsLauncher launcher = machine.launcher(c.desktop);
        EXPECT_EQ(launcher.isAvailable(), !c.program.isEmpty());
        if (c.program.isEmpty()) {
            EXPECT_FALSE(launcher.command());
            continue;
        }
        ASSERT_TRUE(launcher.command());
        // The full path under this machine's bin is expected. Where systemsettings and kcmshell6
        // are both there, systemsettings is taken.
        EXPECT_EQ(*launcher.command(), (Command{machine.bin() + "/" + c.program, c.arguments}));
    }
}

TEST(DesktopOnlineAccountsLauncher, OpeningStartsTheSettingsAndNothingWhereThereAreNone) {
    OnlineAccountsMachine machine;
    machine.program("gnome-control-center");
    DesktopOnlineAccountsLauncher none = machine.launcher("");
    // The program is installed, but with no desktop named nothing is chosen and open() reports
    // false.
    EXPECT_FALSE(none.open());

    DesktopOnlineAccountsLauncher gnome = machine.launcher("GNOME");
    ASSERT_TRUE(gnome.open());
    QFile started(machine.started());
    // The shell creates the file before echo writes to it, so existence alone is not enough and
    // the size is awaited too.
    ASSERT_TRUE(QTest::qWaitFor([&] { return started.exists() && started.size() > 0; }, 5000));
    ASSERT_TRUE(started.open(QIODevice::ReadOnly));
    EXPECT_EQ(started.readAll().trimmed(),
              (machine.bin() + "/gnome-control-center online-accounts").toUtf8());
}

}  // namespace
