#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QQuickWindow>
#include <QTest>

#include "fakes/FakePlatform.h"
#include "notch/NotchState.h"
#include "platform/UserDefaults.h"
#include "send/TrayStore.h"
#include "support/ViewHarness.h"

namespace {

using Tab = NotchTab::Tab;

NotchState::Geometry notchedScreen() {
    NotchState::Geometry g;
    g.notchSize = {185, 32};
    g.hasNotch = true;
    return g;
}

QStringList buttonTitles(ViewHarness& view) {
    QQuickItem* row = view.find("tabRow");
    QStringList titles;
    if (!row) return titles;
    QList<QQuickItem*> buttons;
    for (QQuickItem* child : row->childItems())
        if (child->objectName().startsWith("tab-")) buttons << child;
    std::sort(buttons.begin(), buttons.end(),
              [](QQuickItem* a, QQuickItem* b) { return a->x() < b->x(); });
    for (QQuickItem* button : buttons) titles << button->property("title").toString();
    return titles;
}

TEST(ExpandedViewTest, ShowsTheVisibleTabsInOrder) {
    FakePlatform platform;
    platform.defaults.setValue("tabOrder", "radio,mirror");
    platform.defaults.setValue("hiddenTabs", "quick,ai");
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    ASSERT_NE(view.find("tabPill"), nullptr);
    EXPECT_EQ(buttonTitles(view),
              (QStringList{"Radio", "Lusterko", "Start", "Kalendarz", "Pliki",
                           QString::fromUtf8("Przerzuć"), "Schowek", QString::fromUtf8("Narzędzia"),
                           "Prompter", "Ustawienia"}));
    EXPECT_DOUBLE_EQ(view.find("header")->height(), 32);

    // A new order shows at once.
    platform.defaults.setValue("tabOrder", "mirror");
    QCoreApplication::processEvents();
    EXPECT_EQ(buttonTitles(view).first(), "Lusterko");
}

TEST(ExpandedViewTest, ClickingATabSelectsIt) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    QQuickItem* radio = view.find(QString("tab-%1").arg(static_cast<int>(Tab::Radio)));
    ASSERT_NE(radio, nullptr);
    QMetaObject::invokeMethod(radio, "clicked");
    EXPECT_EQ(state.tab(), Tab::Radio);
    EXPECT_EQ(view.find("tabContent")->property("item").value<QQuickItem*>()->objectName(),
              "radioView");
}

TEST(ExpandedViewTest, AWidgetTabShowsItsBoard) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setTab(Tab::Quick);
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    EXPECT_NE(view.find("column-network"), nullptr);
    EXPECT_NE(view.find("column-batteries"), nullptr);

    // The edit switch turns the board's edit mode on; another tab ends it.
    QQuickItem* edit = view.find("editButton");
    ASSERT_NE(edit, nullptr);
    QTest::mouseClick(view.root()->window(), Qt::LeftButton, {},
                      edit->mapToScene(QPointF(10, 10)).toPoint());
    EXPECT_TRUE(state.editingNook());
    EXPECT_TRUE(view.find("addColumn")->isVisible());
    state.setTab(Tab::Tools);
    QCoreApplication::processEvents();
    EXPECT_FALSE(state.editingNook());
    EXPECT_NE(view.find("column-notes"), nullptr);
    EXPECT_EQ(view.find("column-network"), nullptr);
}

TEST(ExpandedViewTest, ADropOfTwoFilesGoesToTheShelfTab) {
    FakePlatform platform;
    NotchState state(notchedScreen());
    state.setIsExpanded(true);
    ViewHarness view("ExpandedView.qml", QSize(1000, 190),
                     {{"notchState", QVariant::fromValue(&state)}});
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();

    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/tmp/a.txt"), QUrl::fromLocalFile("/tmp/b.txt")});
    const QPointF where(500, 120);
    QDragEnterEvent enter(where.toPoint(), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.root()->window(), &enter);
    EXPECT_TRUE(state.dropTargeted());
    QDropEvent drop(where, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(view.root()->window(), &drop);

    EXPECT_EQ(state.tab(), Tab::Tray);
    EXPECT_EQ(platform.defaults.value("drop.lastWidget"), "tray");
    EXPECT_EQ(TrayStore::shared().items().size(), 2);
    QCoreApplication::processEvents();
    QQuickItem* tray = view.find(QString("tab-%1").arg(static_cast<int>(Tab::Tray)));
    EXPECT_EQ(tray->property("title").toString(), QString::fromUtf8("Pliki · 2"));
}

}  // namespace
