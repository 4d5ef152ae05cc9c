/*
 * Runs the real XdgScreenshotTool on a temporary home folder and checks which new pictures are
 * announced and copied. SetUp points the environment at that home and names its Pictures folder
 * before it installs the tool, so that the tool finds the test's folders and not the user's. Each
 * test starts the watching, writes files and then expects an announcement or quiet.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <QBuffer>
#include <QDir>
#include <QMimeData>

#include "platform/Platform.h"
#include "platform/linux/XdgScreenshotTool.h"
#include "support/ScreenshotWatching.h"

namespace {

// The real screenshot tool of this desktop, in a home of the test's own
// whose Pictures folder is "Obrazy".
class ScreenshotPicturesTest : public ScreenshotWatching {
protected:
    QString home() const { return folder.path(); }
    QString pictures() const { return home() + "/Obrazy"; }

    void SetUp() override {
        m_home = qgetenv("HOME");
        m_config = qgetenv("XDG_CONFIG_HOME");
        qputenv("HOME", QFile::encodeName(home()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home() + "/.config"));
        namePictures("Obrazy");
        QDir().mkpath(pictures());
        platform.screenshots.controls = false;
        Platform::install<ScreenshotTool>(std::make_unique<XdgScreenshotTool>());
        Platform::install<ScreenshotMark>(std::make_unique<XdgScreenshotTool>());
    }
    void TearDown() override {
        qputenv("HOME", m_home);
        // A null value means the variable was not set before, so it is removed again instead of
        // being left set to an empty value.
        if (m_config.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", m_config);
    }
    void namePictures(const QString& name) {
        QDir().mkpath(home() + "/.config");
        // Opening with WriteOnly empties the file, so a second call replaces the earlier name.
        // $HOME is written literally and left to the reader to expand: "Zdjęcia" gives
        // XDG_PICTURES_DIR="$HOME/Zdjęcia".
        QFile dirs(home() + "/.config/user-dirs.dirs");
        ASSERT_TRUE(dirs.open(QIODevice::WriteOnly));
        dirs.write("XDG_PICTURES_DIR=\"$HOME/" + name.toUtf8() + "\"\n");
    }
    // A picture under `relative` (bytes as the file system keeps them).
    QByteArray writeNative(const QByteArray& relative) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImage image(8, 4, QImage::Format_RGB32);
        image.fill(Qt::red);
        image.save(&buffer, "PNG");
        const QByteArray path = QFile::encodeName(home()) + '/' + relative;
        // Uses open() because QFile takes its name as a QString, which can't carry bytes that are
        // not valid UTF-8. O_EXCL makes a name that already exists fail instead of being
        // overwritten.
        const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
        EXPECT_GE(fd, 0) << path.toStdString();
        EXPECT_EQ(::write(fd, png.constData(), size_t(png.size())), png.size());
        ::close(fd);
        return png;
    }
    // The announcement named `title` came; its card then goes.
    void expectAnnounced(const QString& title) {
        ASSERT_TRUE(announced());
        EXPECT_EQ(ActivityCenter::shared().current()->title, title);
        // Without this the old card could still be current when the next announcement is checked.
        platform.clock.advance(8);
    }

private:
    QByteArray m_home;
    QByteArray m_config;
};

TEST_F(ScreenshotPicturesTest, AnOrdinaryPictureNeverReplacesTheClipboard) {
    start();
    auto copied = std::make_unique<QMimeData>();
    copied->setText("skopiowany tekst");
    platform.pasteboard.write(std::move(copied));
    for (const char* name : {"photo.png", "IMG_20261219_094107.jpg", "Bez nazwy.png"}) {
        SCOPED_TRACE(name);
        write(QString("Obrazy/") + name);
        EXPECT_TRUE(staysQuiet(1));
    }
    EXPECT_EQ(platform.pasteboard.contents->text(), "skopiowany tekst");
    // A screenshot name in the same folder is announced, which shows that the folder was watched
    // all along and the quiet above was a choice.
    write("Obrazy/Zrzut ekranu z 2026-12-19 09-41-07.png");
    expectAnnounced("Zrzut ekranu z 2026-12-19 09-41-07.png");
}

TEST_F(ScreenshotPicturesTest, TheScreenshotFolderIsWatchedWhenMadeLaterOrAgain) {
    start();
    ASSERT_TRUE(QDir().mkpath(pictures() + "/Screenshots"));
    write("Obrazy/Screenshots/later.png");
    expectAnnounced("later.png");

    // Removing the folder ends any watch on it, so one made later under the same name has to be
    // noticed anew.
    ASSERT_TRUE(QDir(pictures() + "/Screenshots").removeRecursively());
    write("Obrazy/Zrzut ekranu.png");  // a screenshot posted meanwhile
    expectAnnounced("Zrzut ekranu.png");
    ASSERT_TRUE(QDir().mkpath(pictures() + "/Screenshots"));
    write("Obrazy/Screenshots/again.png");
    expectAnnounced("again.png");
}

TEST_F(ScreenshotPicturesTest, APicturesFolderRenamedInTheDesktopsListIsFollowed) {
    start();
    // Made before the list names it, so the folder is there when the change is followed. start()
    // is not called again.
    ASSERT_TRUE(QDir().mkpath(home() + "/Zdjęcia/Screenshots"));
    namePictures("Zdjęcia");
    write("Zdjęcia/Screenshots/moved.png");
    expectAnnounced("moved.png");
}

TEST_F(ScreenshotPicturesTest, ANameThatIsNotUtf8ReachesItsFile) {
    ASSERT_TRUE(QDir().mkpath(pictures() + "/Screenshots"));
    start();
    // The byte 0xff occurs in no valid UTF-8 text, so a name passed through QString would no
    // longer match the file.
    const QByteArray png = writeNative("Obrazy/Screenshots/zrzut-\xff.png");
    ASSERT_TRUE(announced());
    ASSERT_TRUE(platform.pasteboard.contents);
    EXPECT_EQ(platform.pasteboard.contents->data("image/png"), png);
    EXPECT_TRUE(platform.pasteboard.contents->urls().isEmpty()) << "no URL to another file";
    // Not a name QDir can remove.
    ::unlink((QFile::encodeName(home()) + "/Obrazy/Screenshots/zrzut-\xff.png").constData());
}

}  // namespace
