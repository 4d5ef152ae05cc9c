/*
 * Checks how Workspace reads a desktop entry's name and icon, using entries and an icon theme
 * written to a temporary directory. The fixture builds the theme and makes it Qt's current one;
 * each test then writes its entries and asks the workspace about their paths. The colour of the
 * icon tells which way it was found: red through the theme, blue from a file.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>

#include "platform/Workspace.h"
#include "support/QtPrinters.h"

namespace {

// Application bundles are desktop entry files: their Name= and their Icon=,
// a file or a name looked up in the icon theme.
class WorkspaceBundleTest : public ::testing::Test {
protected:
    WorkspaceBundleTest() {
        // QFile and QImage create no directories, so the deepest one is made first, and its
        // parents with it.
        QDir(root.path()).mkpath("icons/fixture/48x48/apps");
        writeFile(
            "icons/fixture/index.theme",
            "[Icon "
            "Theme]\nName=fixture\nDirectories=48x48/apps\n\n[48x48/apps]\nSize=48\nType=Fixed\n");
        solid(Qt::red).save(path("icons/fixture/48x48/apps/calculator.png"));
        solid(Qt::blue).save(path("editor.png"));
        // Replaces the search paths for the whole process, so icons installed on the machine's own
        // theme paths do not take part.
        QIcon::setThemeSearchPaths({path("icons")});
        QIcon::setThemeName("fixture");
    }

    static QImage solid(Qt::GlobalColor color) {
        QImage image(48, 48, QImage::Format_ARGB32);
        image.fill(color);
        return image;
    }
    QString path(const QString& name) const { return QDir(root.path()).filePath(name); }
    QString writeFile(const QString& name, const QByteArray& body) const {
        QFile file(path(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(body);
        // The file is closed, and its text written out, as the function returns, so callers can
        // hand the path on at once.
        return file.fileName();
    }
    static QColor centreOf(const QIcon& icon) {
        // A missing icon gives an invalid colour here, which equals neither red nor blue.
        return icon.pixmap(48, 48).toImage().pixelColor(24, 24);
    }

    QTemporaryDir root;
    std::unique_ptr<Workspace> workspace = Workspace::createDefault();
};

TEST_F(WorkspaceBundleTest, NameAndIconComeFromTheDesktopEntry) {
    // The second group has a Name= too, so the test fails if the last one in the file wins over
    // that of [Desktop Entry].
    const QString calculator =
        writeFile("org.example.Calculator.desktop",
                  "[Desktop Entry]\nType=Application\nName=Kalkulator\nIcon=calculator\n[Desktop "
                  "Action x]\nName=Inna\n");
    const QString editor =
        writeFile("editor.desktop",
                  "[Desktop Entry]\nName=Edytor\nIcon=" + path("editor.png").toUtf8() + "\n");

    EXPECT_EQ(workspace->displayName(calculator), "Kalkulator");
    EXPECT_EQ(centreOf(workspace->icon(calculator)), QColor(Qt::red));
    EXPECT_EQ(workspace->displayName(editor), "Edytor");
    EXPECT_EQ(centreOf(workspace->icon(editor)), QColor(Qt::blue));
}

TEST_F(WorkspaceBundleTest, AMissingEntryShowsItsFileName) {
    // Only the last suffix goes; the dots before it are part of the name.
    EXPECT_EQ(workspace->displayName(path("org.example.Gone.desktop")), "org.example.Gone");
    EXPECT_FALSE(workspace->openApplication(QUrl("https://example.org/app.desktop")));
}

}  // namespace
