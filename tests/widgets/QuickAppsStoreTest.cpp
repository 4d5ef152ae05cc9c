/*
 * These tests check a saved list of application shortcuts against real desktop entries in a
 * temporary folder and a fake platform. A test usually writes entries and the "quickapps.paths"
 * setting, then changes the store by removing a URL or answering a fake chooser panel. It then
 * compares two views that can differ: the URLs the store offers and the plain paths kept in the
 * setting. Entries must exist on disk before the store reads the setting, because paths without a
 * file are left out of what it offers.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "core/ActivationPolicy.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "widgets/QuickAppsStore.h"

namespace {

class QuickAppsStoreTest : public ::testing::Test {
protected:
    FakePlatform platform;
    QTemporaryDir apps;

    // Calling this twice for one id rewrites the same file and gives the same path, so the results
    // compare equal.
    QString entry(const QString& id) {
        const QString path = QDir(apps.path()).filePath(id + ".desktop");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("[Desktop Entry]\nType=Application\nName=" + id.toUtf8() + "\n");
        return path;
    }
    QUrl url(const QString& id) { return QUrl::fromLocalFile(entry(id)); }
    QStringList stored() const { return platform.defaults.stringList("quickapps.paths"); }
};

TEST_F(QuickAppsStoreTest, NoStoredListStartsEmpty) {
    EXPECT_TRUE(QuickAppsStore().apps().isEmpty());
}

TEST_F(QuickAppsStoreTest, GoneApplicationsAreSkippedAtLaunchButStayStoredUntilTheNextSave) {
    const QString calculator = entry("calculator"), editor = entry("editor"), gone = entry("gone");
    platform.defaults.setValue("quickapps.paths", QStringList{calculator, gone, editor});
    // The file goes before the store is built, so the path is already dead when the list is first
    // read.
    QFile::remove(gone);

    QuickAppsStore store;
    EXPECT_EQ(store.apps(),
              (QList<QUrl>{QUrl::fromLocalFile(calculator), QUrl::fromLocalFile(editor)}));
    EXPECT_EQ(stored(), (QStringList{calculator, gone, editor}));

    // A save writes the list the store holds, which never took in the missing path. One removal
    // therefore shortens the stored list from three paths to one.
    store.remove(QUrl::fromLocalFile(editor));
    EXPECT_EQ(stored(), QStringList{calculator});  // plain paths, not URLs
}

TEST_F(QuickAppsStoreTest, ConfirmedChoicesJoinTheEndWithoutDuplicates) {
    const QUrl calculator = url("calculator"), editor = url("editor"), terminal = url("terminal");
    platform.defaults.setValue("quickapps.paths", QStringList{calculator.toLocalFile()});
    QuickAppsStore store;
    int changes = 0;
    QObject::connect(&store, &QuickAppsStore::appsChanged, [&] { ++changes; });

    store.addApps();
    ASSERT_EQ(platform.applicationChooser.panels.size(), 1);
    EXPECT_EQ(store.openPanel(), platform.applicationChooser.panels[0]);
    // Four picks add two entries: calculator is already listed and the second terminal repeats the
    // first. New entries keep the order they were picked in.
    platform.applicationChooser.panels[0]->confirm({terminal, calculator, editor, terminal});

    EXPECT_EQ(store.apps(), (QList<QUrl>{calculator, terminal, editor}));
    EXPECT_EQ(stored(), (QStringList{calculator.toLocalFile(), terminal.toLocalFile(),
                                     editor.toLocalFile()}));
    EXPECT_EQ(store.openPanel(), nullptr);
    // The whole confirmation counts as one change, not one per added application.
    EXPECT_EQ(changes, 1);
}

TEST_F(QuickAppsStoreTest, CancellingAddsAndSavesNothing) {
    QuickAppsStore store;
    store.addApps();
    platform.applicationChooser.panels[0]->cancel();
    EXPECT_TRUE(store.apps().isEmpty());
    // An empty list read back would not show whether a save took place, so the test asks whether
    // the key exists.
    EXPECT_FALSE(platform.defaults.hasStoredValue("quickapps.paths"));
    EXPECT_EQ(store.openPanel(), nullptr);
}

TEST_F(QuickAppsStoreTest, EachPanelHoldsTheRegularActivationUntilItCompletes) {
    auto& policy = ActivationPolicy::shared();
    QuickAppsStore store;
    store.addApps();
    EXPECT_TRUE(policy.isRegular());
    store.addApps();  // a second panel takes the first one's place
    auto& panels = platform.applicationChooser.panels;
    ASSERT_EQ(panels.size(), 2);
    EXPECT_EQ(store.openPanel(), panels[1]);
    // Replacing a panel does not release its hold. The count is 2 until each panel has been
    // confirmed or cancelled.
    EXPECT_EQ(policy.count(), 2);

    panels[0]->confirm({url("editor")});
    EXPECT_EQ(store.openPanel(), nullptr);  // even with the second still shown
    EXPECT_EQ(store.apps().size(), 1);
    EXPECT_EQ(policy.count(), 1);

    panels[1]->cancel();
    EXPECT_EQ(policy.count(), 0);
    // The count is already zero here, but the policy is only expected to have left regular once
    // the clock has moved 0.3 s.
    platform.clock.advance(0.3);
    EXPECT_FALSE(policy.isRegular());
}

TEST_F(QuickAppsStoreTest, RemovingTakesEveryEqualEntryAndSavesEvenWhenNothingWent) {
    const QUrl calculator = url("calculator"), editor = url("editor");
    // The duplicate is written straight into the setting, since adding through a panel would have
    // dropped it.
    platform.defaults.setValue(
        "quickapps.paths",
        QStringList{calculator.toLocalFile(), editor.toLocalFile(), calculator.toLocalFile()});
    QuickAppsStore store;
    store.remove(calculator);
    EXPECT_EQ(store.apps(), QList<QUrl>{editor});
    // Emptied elsewhere: taken in, and a remove of nothing still writes.
    platform.defaults.setValue("quickapps.paths", QStringList{calculator.toLocalFile()});
    EXPECT_EQ(store.apps(), QList<QUrl>{calculator});
    platform.defaults.remove("quickapps.paths");
    EXPECT_TRUE(store.apps().isEmpty());
    store.remove(url("missing"));
    // A missing key would also read as an empty list; the check after this one tells the two
    // apart.
    EXPECT_EQ(stored(), QStringList());
    EXPECT_TRUE(platform.defaults.hasStoredValue("quickapps.paths"));
}

}  // namespace
