#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "platform/FolderWatch.h"

namespace {

bool named(const QSignalSpy& spy, const QString& folder) {
    for (const QList<QVariant>& arguments : spy)
        if (arguments.first().toString() == folder) return true;
    return false;
}

// A screenshot folder inside the Pictures folder, both watched: the inner one
// may be made only after the watch began, or deleted and made again.
TEST(FolderWatchTest, AFolderMadeInsideAnotherWatchedFolderIsWatchedToo) {
    QTemporaryDir root;
    const QString outer = root.filePath("Obrazy");
    const QString inner = outer + "/Screenshots";
    struct Case {
        const char* name;
        bool madeBefore;
    } cases[] = {{"made after the watch began", false}, {"deleted and made again", true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(QDir().mkpath(outer));
        if (c.madeBefore) {
            ASSERT_TRUE(QDir().mkpath(inner));
        }
        FolderWatch watch;
        watch.setFolders({inner, outer});
        QSignalSpy changed(&watch, &FolderWatch::changed);
        if (c.madeBefore) {
            ASSERT_TRUE(QDir(inner).removeRecursively());
            ASSERT_TRUE(QTest::qWaitFor([&] { return named(changed, outer); }, 5000));
            changed.clear();
        }
        ASSERT_TRUE(QDir().mkpath(inner));
        ASSERT_TRUE(QTest::qWaitFor([&] { return named(changed, outer); }, 5000));
        changed.clear();

        QFile file(inner + "/zrzut.png");
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
        file.close();
        EXPECT_TRUE(QTest::qWaitFor([&] { return named(changed, inner); }, 5000));
        ASSERT_TRUE(QDir(outer).removeRecursively());
    }
}

}  // namespace
