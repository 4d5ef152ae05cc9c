#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <cstdio>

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

// A watched folder made a link for a while, to another folder, to its
// watched parent or to itself, then a real folder again: what is written
// through the link and what is written after are both told.
TEST(FolderWatchTest, AFolderThatWasALinkIsWatchedAgainOnceItIsAFolder) {
    QTemporaryDir root, elsewhere;
    const QString outer = root.filePath("Obrazy");
    const QString inner = outer + "/Screenshots";
    const auto write = [](const QString& path) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("png");
    };
    struct Case {
        const char* what;
        QString target;
        bool leads;
    } cases[] = {{"another folder", elsewhere.path(), true},
                 {"its parent", outer, true},
                 {"itself", inner, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(QDir().mkpath(inner));
        FolderWatch watch;
        watch.setFolders({inner, outer});
        QSignalSpy changed(&watch, &FolderWatch::changed);
        ASSERT_TRUE(QDir(inner).removeRecursively());
        ASSERT_TRUE(QFile::link(c.target, inner));
        QTest::qWait(200);  // the folder's own news first
        changed.clear();
        if (c.leads) {
            write(inner + "/przez-link.png");
            EXPECT_TRUE(QTest::qWaitFor([&] { return named(changed, inner); }, 5000));
        }
        ASSERT_TRUE(QFile::remove(inner));
        ASSERT_TRUE(QDir().mkpath(inner));
        QTest::qWait(200);
        changed.clear();
        write(inner + "/po.png");
        EXPECT_TRUE(QTest::qWaitFor([&] { return named(changed, inner); }, 5000));
        ASSERT_TRUE(QDir(outer).removeRecursively());
        QDir(elsewhere.path()).removeRecursively();
        QDir().mkpath(elsewhere.path());
    }
}

// A big folder need not be read whole: the entries that changed are named,
// as the file system spells them, and a folder that just appeared names none
// (any of its entries may be new).
TEST(FolderWatchTest, NamesTheEntriesThatChanged) {
    QTemporaryDir root;
    const QString folder = root.filePath("Zrzuty");
    FolderWatch watch;
    watch.setFolders({folder});
    QSignalSpy spy(&watch, &FolderWatch::entriesChanged);
    // Whether the folder was reported with `name` among the names, or with
    // none for an empty `name`.
    const auto reported = [&](const QByteArray& name) {
        return QTest::qWaitFor(
            [&] {
                for (const QList<QVariant>& arguments : spy) {
                    const auto names = arguments[1].value<QList<QByteArray>>();
                    if (arguments[0].toString() == folder &&
                        (name.isEmpty() ? names.isEmpty() : names.contains(name)))
                        return true;
                }
                return false;
            },
            5000);
    };
    ASSERT_TRUE(QDir().mkpath(folder));
    ASSERT_TRUE(reported({}));

    const auto write = [](const QByteArray& path) {
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT, 0644);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "png", 3), 3);
        ::close(fd);
    };
    const QByteArray native = QFile::encodeName(folder);
    struct Case {
        const char* what;
        QByteArray name;
        bool movedIn;
    } cases[] = {
        {"a file written", "zrzut.png", false},
        {"a file moved in", "przeniesiony.png", true},
        {"a name that is not UTF-8", "zrzut-\xff.png", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        spy.clear();
        const QByteArray path = native + "/" + c.name;
        if (c.movedIn) {
            const QByteArray outside = QFile::encodeName(root.filePath("roboczy"));
            write(outside);
            ASSERT_EQ(::rename(outside.constData(), path.constData()), 0);
        } else {
            write(path);
        }
        EXPECT_TRUE(reported(c.name));
    }
    // Not a name QTemporaryDir can remove.
    ::unlink((native + "/zrzut-\xff.png").constData());
}

}  // namespace
