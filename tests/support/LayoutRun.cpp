#include "support/LayoutRun.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QLocale>
#include <QPointer>
#include <QQuickWindow>
#include <QScopeGuard>
#include <QSet>

#include "fakes/FakePlatform.h"
#include "notch/NotchSizes.h"
#include "support/LaidOutTexts.h"
#include "support/LayoutCheck.h"
#include "support/SteppedAnimations.h"
#include "support/ViewHarness.h"
#include "support/WaitFor.h"

namespace layout {

namespace {

constexpr int kFrameMargin = 40;

QStringList moduleFiles() {
    QStringList files;
    for (const QString& name : QDir(":/Brimlet").entryList({"*.qml"}, QDir::Files)) files << name;
    return files;
}

std::string str(const QString& text) {
    return text.toStdString();
}

// How many pixels outside `inside` the views in `escaping` draw: the
// picture with them against the picture without them, the notch's own
// shadow and glow hidden.
int escapedPixels(ViewHarness& view, const QRect& inside, const QList<QQuickItem*>& escaping) {
    for (const char* outside : {"shadow", "border", "glassRim"})
        if (QQuickItem* item = view.find(outside)) item->setVisible(false);
    // A view alone lies in its window's margin, which its own picture
    // leaves out: the window's is taken.
    auto picture = [&] {
        return view.margin() ? view.root()->window()->grabWindow() : view.grab(view.root());
    };
    const QImage with = picture();
    for (QQuickItem* item : escaping) item->setVisible(false);
    const QImage without = picture();
    for (QQuickItem* item : escaping) item->setVisible(true);
    int escaped = 0;
    for (int y = 0; y < with.height(); ++y)
        for (int x = 0; x < with.width(); ++x)
            if (!inside.contains(x, y) && with.pixel(x, y) != without.pixel(x, y)) ++escaped;
    return escaped;
}

// The items under `root` that are the roots of views whose painting is read.
void collectEscaping(QQuickItem* item, QList<QQuickItem*>& found) {
    const QString type = QString::fromLatin1(item->metaObject()->className());
    const qsizetype mark = type.indexOf("_QMLTYPE_");
    const ViewRow* row = mark > 0 ? rowOf(type.left(mark) + ".qml") : nullptr;
    if (row && row->readFrame) {
        found << item;
        return;
    }
    for (QQuickItem* child : item->childItems()) collectEscaping(child, found);
}

double effectiveOpacity(const QQuickItem* item) {
    double opacity = 1;
    for (; item; item = item->parentItem()) opacity *= item->opacity();
    return opacity;
}

void collectScrollers(QQuickItem* item, QList<QQuickItem*>& found) {
    if (!item->isVisible() || item->opacity() == 0) return;
    if (item->inherits("QQuickFlickable")) found << item;
    for (QQuickItem* child : item->childItems()) collectScrollers(child, found);
}

// Every scroller under `root` that holds more than it shows, stepped through
// its content, across and down, a page at a time: `look` reads each page,
// told where it is. Each scroller is put back where it was.
void throughEveryPage(QQuickItem* root, const std::function<void(const QString&)>& look) {
    // A menu open over the view closes as the user turns to scroll it.
    if (root->window()) {
        QList<QQuickItem*> all{root->window()->contentItem()};
        for (qsizetype i = 0; i < all.size(); ++i) {
            all << all[i]->childItems();
            if (all[i]->inherits("QQuickPopupItem") && all[i]->isVisible())
                QMetaObject::invokeMethod(all[i]->parent(), "close");
        }
    }
    QList<QQuickItem*> scrollers;
    collectScrollers(root, scrollers);
    for (const QPointer<QQuickItem> scroller : scrollers) {
        if (!scroller || effectiveOpacity(scroller) < 0.05) continue;
        for (const auto& [position, extent, size] :
             {std::tuple{"contentX", "contentWidth", "width"},
              std::tuple{"contentY", "contentHeight", "height"}}) {
            const double page = scroller->property(size).toDouble();
            if (page < 1) continue;
            const double start = scroller->property(position).toDouble();
            const double origin =
                scroller->property(QByteArray(position) == "contentX" ? "originX" : "originY")
                    .toDouble();
            // A list's content grows as it makes the delegates it scrolls to.
            for (int step = 1; step < 60 && scroller; ++step) {
                const double last = origin + scroller->property(extent).toDouble() - page;
                if (last <= origin + 1) break;
                const double at = std::min(origin + step * page * 0.75, last);
                scroller->setProperty(position, at);
                layOut(scroller);
                look(QStringLiteral("scrolled to %1 %2 in %3 (%4)")
                         .arg(QLatin1String(position))
                         .arg(at)
                         .arg(scroller->objectName(), fileOf(scroller)));
                if (!scroller || at >= last) break;
            }
            if (scroller) scroller->setProperty(position, start);
        }
    }
    layOut(root);
}

}  // namespace

void expectEveryViewHasARow() {
    const QStringList files = moduleFiles();
    ASSERT_FALSE(files.isEmpty());
    for (const QString& file : files)
        EXPECT_NE(rowOf(file), nullptr) << str(file) << " has no row in the layout table";
    for (const ViewRow& row : viewRows())
        EXPECT_TRUE(files.contains(row.file)) << str(row.file) << " is no view of the module";
}

void expectScenesFit(Place place, Backdrop backdrop,
                     std::optional<QSGRendererInterface::GraphicsApi> api) {
    // The app's texts are Polish, and so are the dates and names the user's
    // locale gives them.
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    QSet<QString> shown;
    for (const Scene& scene : scenes()) {
        if (scene.place != place) continue;
        // What goes on around the notch shows in the notch itself.
        const bool notchItself = scene.file.isEmpty() && !scene.open;
        if (backdrop != Backdrop::Quiet && !notchItself) continue;
        for (const Screen& screen : screens()) {
            if (scene.islandOnly && !screen.geometry.isIsland) continue;
            if (scene.plainOnly && screen.geometry.isIsland) continue;
            // A window is the same on every screen.
            if (scene.open && screen.name != screens().first().name) continue;
            const QString where =
                scene.name + " on the " + screen.name + " screen" +
                (backdrop == Backdrop::Quiet ? QString() : ", " + nameOf(backdrop));
            SCOPED_TRACE(where.toStdString());
            SteppedAnimations animations;
            FakePlatform platform;
            NotchState state(screen.geometry);
            if (scene.fill) scene.fill(platform, state);
            setUp(backdrop, platform);
            std::unique_ptr<ViewHarness> view;
            QQuickItem* root = nullptr;
            if (scene.open) {
                QQuickView* window = scene.open();
                ASSERT_NE(window, nullptr);
                ASSERT_NE(window->rootObject(), nullptr);
                // With the window's popups: its menus and tooltips.
                root = window->contentItem();
            } else if (scene.file.isEmpty()) {
                if (place == Place::Open) state.setIsExpanded(true);
                platform.clock.advance(1);
                view = std::make_unique<ViewHarness>(
                    "NotchRootView.qml", NotchSizes(state).panelSize().toSize(),
                    QVariantMap{{"notchState", QVariant::fromValue(&state)}});
                root = view->root();
            } else {
                const ViewRow* row = rowOf(scene.file);
                const int margin = row && row->readFrame ? kFrameMargin : 0;
                view = std::make_unique<ViewHarness>(
                    scene.file, scene.size(state),
                    scene.properties ? scene.properties(state) : QVariantMap{}, margin);
                root = view->root();
            }
            ASSERT_NE(root, nullptr) << str(view ? view->errors() : QString());
            if (api) {
                ASSERT_EQ(root->window()->rendererInterface()->graphicsApi(), *api);
            }
            // Past every opening, slide and fade.
            animations.step(1500, 50);
            platform.clock.advance(2);
            animations.step(500, 50);
            if (scene.act) {
                scene.act(root);
                animations.step(1000, 50);
            }
            // A window learns its size from the window system, which on X
            // answers a moment later; one that takes its content's size
            // grows to it then. It is read once it has, as the user sees it.
            if (scene.open) {
                const auto* window = qobject_cast<QQuickView*>(root->window());
                const QQuickItem* content = window ? window->rootObject() : nullptr;
                const bool followsContent =
                    content && window->resizeMode() == QQuickView::SizeViewToRootObject;
                waitFor([&] {
                    return root->width() > 0 && root->height() > 0 &&
                           (!followsContent || (root->width() >= content->width() - 0.5 &&
                                                root->height() >= content->height() - 0.5));
                });
            }
            // The positioners lay out on the window's next frame, which the
            // render loop times by the clock: a drawn frame lays out now.
            layOut(root);
            QQuickItem* frame = view && scene.file.isEmpty() ? view->find("shell") : root;
            ASSERT_NE(frame, nullptr);
            QRectF panel = frame->mapRectToScene(QRectF(0, 0, frame->width(), frame->height()));
            if (notchItself) {
                // The notch's window hangs from the middle of the screen's top
                // edge: what lies past the screen's sides is not seen.
                const double left = (root->width() - screen.size.width()) / 2;
                const QRectF onScreen(left, 0, screen.size.width(), screen.size.height());
                if (!onScreen.adjusted(-0.5, -0.5, 0.5, 0.5).contains(panel))
                    ADD_FAILURE() << str(where) << ": the panel " << panel.x() << "," << panel.y()
                                  << " " << panel.width() << "x" << panel.height()
                                  << " reaches past the screen " << screen.size.width() << "x"
                                  << screen.size.height();
                panel = panel.intersected(onScreen);
            }
            QSet<QString> reported;
            // With the window's popups: a menu opened from the view.
            QQuickItem* withPopups = root->window() ? root->window()->contentItem() : root;
            const auto report = [&](const QString& at) {
                for (const Finding& f : check(withPopups, panel, leewayOf)) {
                    const QString what = f.file + ": " + f.what;
                    if (reported.contains(what)) continue;
                    reported.insert(what);
                    ADD_FAILURE() << str(where + at + ": " + what);
                }
            };
            report({});
            // On a holiday the open notch's header names it, or shows its
            // emoji where it is narrow, whatever else the header shows.
            if (view && scene.file.isEmpty() && place == Place::Open && onAHoliday(backdrop)) {
                const QQuickItem* header = view->find("headerRow");
                const QQuickItem* label = view->find("holidayLabel");
                if (header && header->isVisible() &&
                    (!label || !label->isVisible() || label->property("text").toString().isEmpty()))
                    ADD_FAILURE() << str(where) << ": the header leaves out today's holiday";
            }
            // What shows at rest, with its menus and helps, before scrolling
            // closes an open menu.
            const QSet<QString> files = filesShown(withPopups);
            // What lies below a scroller's fold shows once the user scrolls there.
            throughEveryPage(root, [&](const QString& at) { report(", " + at); });
            for (const QString& file : files) {
                if (!rowOf(file))
                    ADD_FAILURE() << str(where + ": " + file + " shows but has no row");
            }
            if (view) {
                QList<QQuickItem*> escaping;
                if (scene.file.isEmpty())
                    collectEscaping(root, escaping);
                else if (rowOf(scene.file) && rowOf(scene.file)->readFrame)
                    escaping << root;
                if (!escaping.isEmpty()) {
                    EXPECT_EQ(escapedPixels(*view, panel.toAlignedRect(), escaping), 0)
                        << str(where) << ": painting escapes the panel " << panel.x() << ","
                        << panel.y() << " " << panel.width() << "x" << panel.height();
                }
            }
            shown += files;
            if (!view) continue;
            const QString errors = view->errors();
            EXPECT_TRUE(errors.isEmpty()) << str(where + ": " + errors);
        }
    }
    if (backdrop != Backdrop::Quiet) return;
    for (const ViewRow& row : viewRows()) {
        if (row.place != place) continue;
        EXPECT_TRUE(shown.contains(row.file)) << str(row.file) << " shows in no scene of its place";
    }
}

}  // namespace layout
