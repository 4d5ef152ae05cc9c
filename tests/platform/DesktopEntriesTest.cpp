#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "platform/linux/DesktopEntries.h"

namespace {

void writeEntry(const QString& folder, const QString& id, const QByteArray& body) {
    QFile file(QDir(folder).filePath(id + ".desktop"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(body);
}

TEST(DesktopEntriesTest, UrlSchemesFindTheirHandlerWithTheFirstFolderWinning) {
    QTemporaryDir user;
    QTemporaryDir system;
    writeEntry(user.path(), "com.quillfen.Horavel",
               "[Desktop Entry]\nName=Horavel\nExec=horavel %u\n"
               "MimeType=text/plain;x-scheme-handler/horavel;\n");
    writeEntry(system.path(), "org.example.Other",
               "[Desktop Entry]\nName=Other\nMimeType=x-scheme-handler/horavel;\n"
               "[Desktop Action open]\nMimeType=x-scheme-handler/other;\n");

    const DesktopEntries entries({user.path(), system.path()});

    ASSERT_NE(entries.byUrlScheme("horavel"), nullptr);
    EXPECT_EQ(entries.byUrlScheme("HORAVEL")->id, "com.quillfen.Horavel");
    EXPECT_EQ(entries.byUrlScheme("other"), nullptr);  // only the main group counts
    EXPECT_EQ(entries.byUrlScheme("text"), nullptr);
}

}  // namespace
