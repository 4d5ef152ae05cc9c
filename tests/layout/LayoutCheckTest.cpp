/*
 * Feeds small pieces of QML to layout::check and compares its findings with what each row expects.
 * A piece is wrapped in an item of 100 × 40, shown in a window and laid out before the check reads
 * the item tree. A row expects either nothing or exactly one finding that contains a given phrase,
 * so a surplus finding fails just as a missing one does. One object name is granted a leeway, to
 * show that the check asks for it.
 */
#include <gtest/gtest.h>

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <cctype>
#include <memory>

#include "support/LaidOutTexts.h"
#include "support/LayoutCheck.h"

namespace {

// A view alone in a window of 100 × 40, as a view of the notch is laid
// out: what reaches past its edge would draw over its neighbours there.
struct Case {
    const char* name;
    const char* qml;
    // What one finding says; none found where empty.
    const char* found;
    // Read with the window's popups, which lie in its overlay.
    bool withPopups = false;
};

// Several rows mark a limit from both sides. The fill at x 80 with a width of 40 ends at 120, 20
// past the edge: it is found in opaque red and let through at an alpha of 0.1. A text with a right
// margin of -0.5 ends at 100.5 and passes.
const Case kCases[] = {
    {"a text past the view's edge", "Text { x: 60; text: 'Czas pracy'; font.pixelSize: 12 }",
     "past the right edge"},
    {"a text within a pixel of the edge",
     "Text { anchors.right: parent.right; anchors.rightMargin: -0.5; text: 'Czas';"
     " font.pixelSize: 12 }",
     ""},
    {"a text below the view's bottom", "Text { y: 32; text: 'Czas'; font.pixelSize: 12 }",
     "past the bottom edge"},
    {"a fill past the view's edge", "Rectangle { x: 80; width: 40; height: 10; color: 'red' }",
     "QQuickRectangle"},
    {"a faint fill past the view's edge",
     "Rectangle { x: 80; width: 40; height: 10; color: Qt.rgba(1, 1, 1, 0.1) }", ""},
    {"a text cut by a clipped item that does not scroll",
     "Item { width: 50; height: 20; clip: true;"
     " Text { text: 'Eksport gotowy do wysłania'; font.pixelSize: 12 } }",
     "is cut by"},
    {"a text cut away whole by a clipped item that does not scroll",
     "Item { width: 50; height: 20; clip: true;"
     " Text { x: 60; text: 'Edytuj'; font.pixelSize: 12 } }",
     "is cut away whole by"},
    {"texts scrolled out of a clipped list",
     "ListView { width: 100; height: 20; clip: true; orientation: ListView.Horizontal;"
     " model: 8; delegate: Text { width: 40; text: 'Dysk ' + index; font.pixelSize: 12 } }",
     ""},
    {"texts scrolled out of a list in the view's own window",
     "Flickable { width: 100; height: 20; contentWidth: 400;"
     " Text { x: 250; text: 'Dysk zewnętrzny'; font.pixelSize: 12 } }",
     ""},
    {"a text its row lets reach outside",
     "Text { objectName: 'hint'; x: 60; text: 'Czas pracy'; font.pixelSize: 12 }", ""},
    // A menu's highlighted item on the band the light style draws under it.
    {"a white text on a near-white band of a dark popup",
     "Popup { visible: true; width: 90; height: 30; background: Rectangle { color: '#262626' }"
     " Rectangle { width: 80; height: 20; color: '#f0f0f0'; opacity: 0.9;"
     " Text { text: 'Polski'; color: 'white'; font.pixelSize: 12 } } }",
     "reads at a contrast of", true},
    {"a white text on a lighter band of a dark popup",
     "Popup { visible: true; width: 90; height: 30; background: Rectangle { color: '#262626' }"
     " Rectangle { width: 80; height: 20; color: Qt.rgba(1, 1, 1, 0.14);"
     " Text { text: 'Polski'; color: 'white'; font.pixelSize: 12 } } }",
     "", true},
    {"a light popup",
     "Popup { visible: true; width: 90; height: 30; background: Rectangle { color: '#ffffdc' }"
     " Text { text: 'Odtwórz (K)'; color: 'black'; font.pixelSize: 12 } }",
     "is drawn light", true},
};

// GoogleTest finds this by argument-dependent lookup and prints the row's name where it would
// otherwise dump the struct's bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class LayoutCheckTest : public testing::TestWithParam<Case> {};

TEST_P(LayoutCheckTest, FindsWhatReachesPastThePanel) {
    const Case& c = GetParam();
    QQmlEngine engine;
    QQmlComponent component(&engine);
    // The row's QML becomes the body of the root item, so it can anchor to parent. The Controls
    // import is there for Popup.
    component.setData(QByteArray("import QtQuick\nimport QtQuick.Controls\n"
                                 "Item { width: 100; height: 40\n") +
                          c.qml + "\n}",
                      QUrl());
    // Declared after the engine and the component, so it is destroyed before them. setParentItem
    // sets only the visual parent, which leaves this pointer the owner.
    std::unique_ptr<QQuickItem> root(qobject_cast<QQuickItem*>(component.create()));
    ASSERT_NE(root, nullptr) << component.errorString().toStdString();
    QQuickWindow window;
    window.resize(100, 40);
    root->setParentItem(window.contentItem());
    window.show();
    layOut(root.get());

    // Static, so that the lambda can return its address without capturing it. The hint row holds
    // the same text at x 60 as the first row, which is reported; only its object name makes it
    // pass.
    static const layout::TextLeeway outside{"hint", layout::Leeway::Outside, "a hint"};
    const layout::LeewayOf leewayOf = [](const QString&, QQuickItem* item, layout::Leeway l) {
        return item->objectName() == "hint" && l == layout::Leeway::Outside ? &outside : nullptr;
    };
    QStringList found;
    // The overlay hangs under the window's content item, not under root, so a read from root would
    // miss the popups.
    QQuickItem* read = c.withPopups ? window.contentItem() : root.get();
    for (const layout::Finding& f : layout::check(read, QRectF(0, 0, 100, 40), leewayOf))
        found << f.what;
    // The empty phrase needs a branch of its own: every string contains it, so the comparison
    // below would accept any single finding.
    if (QString(c.found).isEmpty()) {
        EXPECT_TRUE(found.isEmpty()) << found.join("\n").toStdString();
    } else {
        // Has to stop the test here, since first() must not be called on an empty list.
        ASSERT_EQ(found.size(), 1) << found.join("\n").toStdString();
        EXPECT_TRUE(found.first().contains(c.found)) << found.first().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutCheckTest, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& info) {
                             // Test names may not hold spaces or punctuation, so only letters and
                             // digits are kept: "a light popup" becomes "alightpopup". Two rows
                             // that differ only in dropped characters would get the same name,
                             // which GoogleTest refuses.
                             std::string name;
                             for (const char* p = info.param.name; *p; ++p)
                                 if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                             return name;
                         });

}  // namespace
