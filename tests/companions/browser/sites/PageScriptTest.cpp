/*
 * Runs the browser's page script in a bare JavaScript engine against a hand-made page and checks
 * the JSON it returns. kPage supplies the window, document and style functions that stand for the
 * browser, and the element calls of a test fill the list that querySelectorAll returns. The tests
 * cover the colour measured from the elements, the limit on how many are counted, and the theme
 * colour and site name from the meta tags.
 */
#include <gtest/gtest.h>

#include <QJSEngine>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include "companions/browser/SiteColors.h"
#include "support/QtPrinters.h"

namespace {

// A page of a 1000 × 800 window made of the elements the test lists; the
// page script runs on it as the browser would run it.
constexpr char kPage[] = R"JS(
var window = {innerWidth: 1000, innerHeight: 800};
var location = {href: "https://example.com/page"};
var elements = [], metas = {};
function element(x, y, w, h, style, text) {
  var e = {rect: {left: x, top: y, right: x + w, bottom: y + h, width: w, height: h},
           style: style, firstChild: null};
  e.getBoundingClientRect = function () { return e.rect; };
  if (text) e.firstChild = {nodeType: 3, textContent: text, nextSibling: null};
  elements.push(e);
}
function style(background, color, border, borderWidth, fontSize) {
  return {backgroundColor: background || "rgba(0, 0, 0, 0)", color: color || "rgb(0, 0, 0)",
          borderTopColor: border || "rgb(0, 0, 0)", borderTopWidth: borderWidth || "0px",
          fontSize: fontSize || "16px"};
}
function getComputedStyle(e) { return e.style; }
var document = {
  querySelectorAll: function () { return elements; },
  querySelector: function (selector) {
    for (var key in metas)
      if (selector.indexOf(key) >= 0)
        return {getAttribute: function () { return metas[key]; }};
    return null;
  }
};
)JS";

// A new engine for each run keeps the elements and meta tags of one case out of the next. The fake
// page must be evaluated first, as the test's own lines call its element function and fill its
// metas. The script is a function expression, hence the parentheses around it and the call.
QJsonObject runOn(const QString& page) {
    QJSEngine engine;
    engine.evaluate(kPage);
    engine.evaluate(page);
    const QJSValue value = engine.evaluate("(" + SiteColors::pageScript() + ")()");
    EXPECT_FALSE(value.isError()) << value.toString().toStdString();
    return QJsonDocument::fromJson(value.toString().toUtf8()).object();
}

TEST(PageScriptTest, MeasuresTheLivelyColourThatCoversMostOfTheWindow) {
    struct Case {
        const char* what;
        const char* page;
        QJsonValue accent;
        double share;
    };
    // The share is the colour's weight over the window's 800000 pixels: the red block gives 500 x
    // 400 / 800000 = 0.25. An opacity of 0.4 is left out, while 0.5 counts. The near reds share
    // one bin, 40000 pixels of 200 and 120000 of 210, which average to 207.5 and cover 0.2.
    const Case cases[] = {
        {"nothing", "", QJsonValue::Null, 0},
        {"a red block", "element(0, 0, 500, 400, style('rgb(200, 0, 0)'))", QJsonArray{200, 0, 0},
         0.25},
        {"greys, dim and see-through colours do not count",
         "element(0, 0, 1000, 800, style('rgb(128, 128, 128)'));"
         "element(0, 0, 900, 700, style('rgb(60, 0, 0)'));"
         "element(0, 0, 800, 600, style('rgba(255, 0, 0, 0.4)'));"
         "element(0, 0, 100, 100, style('rgb(0 0 255 / 0.5)'))",
         QJsonArray{0, 0, 255}, 0.0125},
        {"hidden and tiny elements do not count",
         "element(0, 900, 500, 400, style('rgb(200, 0, 0)'));"
         "element(-600, 0, 500, 400, style('rgb(200, 0, 0)'));"
         "element(0, 0, 5, 400, style('rgb(200, 0, 0)'));"
         "element(0, 0, 10, 10, style('rgb(0, 0, 200)'))",
         QJsonArray{0, 0, 200}, 0.000125},
        {"one bin holds near colours, weighted",
         "element(0, 0, 400, 100, style('rgb(200, 0, 0)'));"
         "element(0, 0, 400, 300, style('rgb(210, 0, 0)'))",
         QJsonArray{207.5, 0, 0}, 0.2},
        {"text weighs by its length and font size",
         "element(0, 0, 1000, 800, style(null, 'rgb(0, 160, 0)', null, null, '20px'),"
         "'  ten chars!  ')",
         QJsonArray{0, 160, 0}, 500.0 / 800000},
        {"a top border weighs a hundredth of the area",
         "element(0, 0, 1000, 800, style(null, null, 'rgb(0, 0, 250)', '2px'))",
         QJsonArray{0, 0, 250}, 0.01},
        {"an element larger than the window counts as the window",
         "element(-100, -100, 3000, 3000, style('rgb(0, 100, 200)'))", QJsonArray{0, 100, 200}, 1},
    };
    for (const Case& c : cases) {
        const QJsonObject sample = runOn(c.page);
        EXPECT_EQ(sample.value("accent"), c.accent) << c.what;
        EXPECT_DOUBLE_EQ(sample.value("share").toDouble(), c.share) << c.what;
        EXPECT_EQ(sample.value("url"), "https://example.com/page") << c.what;
    }
}

TEST(PageScriptTest, StopsAfter5000CountedElements) {
    // 5000 visible red elements, then a blue one that would outweigh them.
    const QJsonObject sample = runOn(
        "for (var i = 0; i < 5000; i++) element(0, 0, 10, 10, style('rgb(200, 0, 0)'));"
        "element(0, 0, 1000, 800, style('rgb(0, 0, 200)'))");
    // The red elements weigh 5000 x 100 = 500000 and the blue one 800000, so blue would win if it
    // were counted.
    EXPECT_EQ(sample.value("accent"), (QJsonArray{200, 0, 0}));
}

TEST(PageScriptTest, ReadsTheThemeColourAndTheSiteName) {
    QJsonObject sample = runOn("");
    // A missing key would read as Undefined, which is not equal to Null, so the script has to
    // write both as null.
    EXPECT_EQ(sample.value("theme"), QJsonValue::Null);
    EXPECT_EQ(sample.value("name"), QJsonValue::Null);
    sample = runOn("metas['theme-color'] = '#123456'; metas['og:site_name'] = 'Example'");
    EXPECT_EQ(sample.value("theme"), "#123456");
    EXPECT_EQ(sample.value("name"), "Example");
}

}  // namespace
