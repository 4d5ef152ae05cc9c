#include <gtest/gtest.h>

#include <QIcon>
#include <QImage>
#include <QPainter>

#include "send/FileIconItem.h"

namespace {

// The share of a square's pixels that something was drawn on.
double covered(const QImage& image) {
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) drawn += qAlpha(image.pixel(x, y)) > 0;
    return double(drawn) / (image.width() * image.height());
}

QImage painted(FileIconItem& item) {
    QImage image(56, 56, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    item.paint(&painter);
    return image;
}

// The tray's tiles under a window manager that names no icon theme, as
// openbox: every file kind still gets a picture of its own kind.
TEST(FileIconTest, EveryKindOfFileHasAPictureWhereTheDesktopNamesNoTheme) {
    struct Case {
        const char* name;
        bool folder;
    };
    for (const Case& c :
         {Case{"Raport.pdf", false}, Case{"zdjęcie.PNG", false}, Case{"notatki.txt", false},
          Case{"miks.wav", false}, Case{"film.mkv", false}, Case{"kopia.tar.gz", false},
          Case{"bez-rozszerzenia", false}, Case{"dziwne.qqzz", false}, Case{"Projekty", true}}) {
        const QIcon icon = FileIconItem::iconFor(c.name, c.folder);
        EXPECT_FALSE(icon.isNull()) << c.name << " in theme " << QIcon::themeName().toStdString();
        FileIconItem item;
        item.setSize({56, 56});
        item.setFolder(c.folder);
        item.setUrl(QUrl::fromLocalFile(QString("/tmp/") + c.name));
        EXPECT_GT(covered(painted(item)), 0.15) << c.name;
    }
    // Kinds are told apart, not all drawn as one document.
    EXPECT_NE(FileIconItem::iconFor("a.pdf", false).name(),
              FileIconItem::iconFor("a.png", false).name());
}

TEST(FileIconTest, WhereNoThemeHasTheIconAPlainPageOrFolderIsDrawn) {
    FileIconItem::iconFor("a.txt", false);  // the theme is chosen once
    const QString chosen = QIcon::themeName();
    QIcon::setThemeName("brak-takiego-motywu");
    for (bool folder : {false, true}) {
        FileIconItem item;
        item.setSize({56, 56});
        item.setFolder(folder);
        item.setUrl(QUrl::fromLocalFile("/tmp/Raport.pdf"));
        EXPECT_GT(covered(painted(item)), 0.15) << folder;
    }
    QIcon::setThemeName(chosen);
}

}  // namespace
