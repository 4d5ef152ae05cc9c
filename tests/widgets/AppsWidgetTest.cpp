/*
 * Checks the icon grid of AppsWidget.qml with simulated mouse events on a fake platform. A test
 * creates desktop files, stores their paths in the defaults and then builds the view, whose icons
 * are compared with the list by URL. Clicks are followed to the application chooser, the
 * workspace's record of opened applications and the shared store.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPixmap>
#include <QTemporaryDir>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"
#include "support/ViewHarness.h"
#include "widgets/QuickAppsStore.h"

namespace {

// In scene coordinates, which are what QTest's mouse functions expect when they are given the
// window.
QPoint centreOf(QQuickItem* item) {
    return item->mapToScene(QPointF(item->width() / 2, item->height() / 2)).toPoint();
}

class AppsWidgetTest : public ::testing::Test {
protected:
    FakePlatform platform;
    QTemporaryDir apps;

    // Creates an empty desktop file and registers a plain coloured icon under its path, so a pixel
    // of the drawn icon tells which application it belongs to. The file is not added to the list;
    // that takes store() or the chooser.
    QUrl install(const QString& id, QColor color = Qt::red) {
        const QString path = QDir(apps.path()).filePath(id + ".desktop");
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        QPixmap icon(48, 48);
        icon.fill(color);
        platform.workspace.icons.insert(path, QIcon(icon));
        return QUrl::fromLocalFile(path);
    }
    // Writes local paths, not URLs, straight to the defaults. The tests do this before show(), so
    // the view starts with the list in place.
    void store(const QList<QUrl>& urls) {
        QStringList paths;
        for (const QUrl& url : urls) paths.append(url.toLocalFile());
        platform.defaults.setValue("quickapps.paths", paths);
    }
    std::unique_ptr<ViewHarness> show(int height = 120) {
        auto view = std::make_unique<ViewHarness>("AppsWidget.qml", QSize(150, height));
        EXPECT_TRUE(view->root()) << view->errors().toStdString();
        view->grab();  // laid out
        return view;
    }
    QList<QUrl> shownUrls(ViewHarness& view) {
        view.grab();
        // Items released with deleteLater() stay until this event is handled, and a removed icon
        // could otherwise still be found.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QList<QUrl> urls;
        for (QQuickItem* icon : view.findAll("appIcon")) urls.append(icon->property("url").toUrl());
        return urls;
    }
};

TEST_F(AppsWidgetTest, AnEmptyListShowsTheAddTileAloneInTheFirstCell) {
    auto view = show();
    EXPECT_TRUE(view->findAll("appIcon").isEmpty());
    QQuickItem* tile = view->find("addTile");
    EXPECT_EQ(tile->position(), QPointF(0, 0));  // the first cell of the grid

    QTest::mouseClick(tile->window(), Qt::LeftButton, {}, centreOf(tile));
    ASSERT_EQ(platform.applicationChooser.panels.size(), 1);
    // Confirming the chooser is enough for the new icon to appear in the view already open.
    platform.applicationChooser.panels[0]->confirm({install("calculator")});
    EXPECT_EQ(shownUrls(*view).size(), 1);
}

TEST_F(AppsWidgetTest, IconsInThreeColumnsOpenTheirApplicationAndTheTileStaysLast) {
    QList<QUrl> urls;
    for (int i = 0; i < 7; ++i)
        urls.append(install(QString("app%1").arg(i), i == 0 ? Qt::blue : Qt::red));
    store(urls);
    // Seven icons and the tile take three rows. With rows 48 apart the third starts at 96, below
    // the 80 of this view.
    auto view = show(80);
    EXPECT_EQ(shownUrls(*view), urls);
    const auto icons = view->findAll("appIcon");
    EXPECT_DOUBLE_EQ(icons[1]->x() - icons[0]->x(), 50);  // 42 wide, 8 apart
    EXPECT_EQ(icons[3]->x(), icons[0]->x());
    EXPECT_DOUBLE_EQ(icons[3]->y() - icons[0]->y(), 48);
    QQuickItem* tile = view->find("addTile");
    // Cells 0 to 2 and 3 to 5 fill two rows, icon 6 opens the third, and the tile follows it in
    // the second column.
    EXPECT_EQ(tile->x(), icons[1]->x());  // the eighth cell
    EXPECT_GT(tile->y(), icons[6]->y());

    // Taller than the widget: it scrolls.
    auto* scroll = view->find("appsScroll");
    EXPECT_GT(scroll->property("contentHeight").toDouble(), scroll->height());
    // The first application alone has a blue icon, so this also shows that icons are not mixed up.
    EXPECT_EQ(view->grab(icons[0]).pixelColor(21, 20), QColor(Qt::blue));

    // An icon of the first row, which is within the view without scrolling.
    QTest::mouseClick(icons[2]->window(), Qt::LeftButton, {}, centreOf(icons[2]));
    EXPECT_EQ(platform.workspace.openedApplications, QList<QUrl>{urls[2]});
}

TEST_F(AppsWidgetTest, TheRemoveBadgeShowsUnderThePointerAndTakesTheIconOut) {
    const QUrl calculator = install("calculator"), editor = install("editor");
    platform.workspace.names.insert(editor.toLocalFile(), "Edytor");
    store({calculator, editor});
    auto view = show();
    QQuickItem* icon = view->findAll("appIcon")[1];
    QQuickItem* badge = view->findAll("removeBadge", icon).first();
    EXPECT_FALSE(badge->isVisible());

    // The badge is hidden until the pointer is over its icon, so the move has to come before the
    // click on it.
    QTest::mouseMove(icon->window(), centreOf(icon));
    view->grab();
    EXPECT_TRUE(icon->property("hovering").toBool());
    EXPECT_TRUE(badge->isVisible());
    EXPECT_FALSE(view->findAll("removeBadge", view->findAll("appIcon")[0]).first()->isVisible());

    QTest::mouseClick(icon->window(), Qt::LeftButton, {}, centreOf(badge));
    EXPECT_EQ(QuickAppsStore::shared().apps(), QList<QUrl>{calculator});
    EXPECT_EQ(shownUrls(*view), QList<QUrl>{calculator});
    // The badge lies on the icon, yet a click on it must not also open the application.
    EXPECT_TRUE(platform.workspace.openedApplications.isEmpty());
}

TEST_F(AppsWidgetTest, TheTooltipNamesTheApplication) {
    const QUrl editor = install("org.example.Editor");
    // Without a name from the workspace the file name serves, less its ".desktop" ending; the
    // other dots stay. The name given next is picked up at once, so the fallback must not be
    // remembered.
    EXPECT_EQ(QuickAppsStore::shared().displayName(editor), "org.example.Editor");
    platform.workspace.names.insert(editor.toLocalFile(), "Edytor");
    EXPECT_EQ(QuickAppsStore::shared().displayName(editor), "Edytor");
}

}  // namespace
