#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "platform/SingleInstance.h"

namespace {

TEST(SingleInstance, TheSecondIsToldWhyAndTheLockIsFreeOnceTheFirstIsGone) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brimlet.lock");
    {
        SingleInstance first(path);
        EXPECT_EQ(first.acquire(), std::nullopt);
        SingleInstance second(path);
        const auto refused = second.acquire();
        ASSERT_TRUE(refused.has_value());
        EXPECT_TRUE(refused->startsWith("Brimlet już działa")) << refused->toStdString();
        EXPECT_TRUE(refused->contains(QString::number(QCoreApplication::applicationPid())));
    }
    EXPECT_EQ(SingleInstance(path).acquire(), std::nullopt);
}

// Not a running Brimlet: the user is told which file is in the way.
TEST(SingleInstance, AFolderInPlaceOfTheLockIsNamed) {
    QTemporaryDir dir;
    const QString path = dir.filePath("brimlet.lock");
    ASSERT_TRUE(QDir().mkdir(path));
    const auto refused = SingleInstance(path).acquire();
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith("Nie można założyć blokady " + path)) << refused->toStdString();
    EXPECT_FALSE(refused->contains("proces")) << refused->toStdString();
}

TEST(SingleInstance, AFolderThatCannotHoldTheLockSaysSo) {
    QTemporaryDir dir;
    const auto refused = SingleInstance(dir.filePath("nie-ma/brimlet.lock")).acquire();
    ASSERT_TRUE(refused.has_value());
    EXPECT_TRUE(refused->startsWith("Nie można założyć blokady")) << refused->toStdString();
}

}  // namespace
