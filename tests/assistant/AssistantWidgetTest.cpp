/*
 * Checks what the assistant widget shows, partly through the real QML view and partly through its
 * view model alone. The view tests look items up by name, click actions by invoking their signal
 * and complete the fake replies; the others change the shared assistant model and read the panel,
 * labels and flags derived from it. Both sides follow that one model, so a change made to it in a
 * test is expected on the widget straight away.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "assistant/AssistantModel.h"
#include "assistant/AssistantWidgetModel.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/ViewHarness.h"

namespace {

using Action = AssistantModel::Action;
using Panel = AssistantWidgetModel::Panel;

// An item that does not exist counts as not shown, and so does one inside a hidden parent. An
// EXPECT_FALSE on this therefore also passes for a misspelt name.
bool shown(ViewHarness& view, const char* name) {
    QQuickItem* item = view.find(name);
    return item && item->isVisible();
}

// The name must belong to an existing item, as the result of find is used without a check.
QString textOf(ViewHarness& view, const char* name) {
    return view.find(name)->property("text").toString();
}

class AssistantWidgetTest : public ::testing::Test {
protected:
    // Text language and target are both en here, the case in which a translation has to go into
    // the second language instead.
    AssistantWidgetTest() {
        platform.defaults.setValue("ai.target", "en");
        platform.languages.language = "en";
    }

    FakePlatform platform;
    AssistantModel& model = AssistantModel::shared();
};

TEST_F(AssistantWidgetTest, AnEmptyAssistantShowsTheHintAndThePromise) {
    ViewHarness view("AssistantWidget.qml", QSize(470, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    model.finishReads();  // the capture on coming on screen found nothing
    EXPECT_EQ(textOf(view, "origin"), "Ze schowka");
    EXPECT_FALSE(shown(view, "clear"));
    EXPECT_TRUE(shown(view, "paste"));
    EXPECT_TRUE(shown(view, "hint"));
    EXPECT_TRUE(shown(view, "idle"));
    EXPECT_EQ(textOf(view, "language"), "→ EN");
    EXPECT_FALSE(shown(view, "copy"));
    EXPECT_EQ(view.findAll("action-summarize").size(), 1);
    EXPECT_FALSE(view.find("action-summarize")->property("selected").toBool());
}

// The four actions' captions are drawn at one size: each fits its capsule
// whole, so none is shrunk below its neighbours.
TEST_F(AssistantWidgetTest, EveryActionsCaptionFitsItsCapsuleAtFullSize) {
    ViewHarness view("AssistantWidget.qml", QSize(470, 150));
    ASSERT_NE(view.root(), nullptr) << view.errors().toStdString();
    view.grab();
    const QList<QQuickItem*> captions = view.findAll("caption");
    ASSERT_EQ(captions.size(), 4);
    for (QQuickItem* caption : captions) {
        const QString text = caption->property("text").toString();
        // The width the text would take in its own font with no limit. If it exceeds the item's
        // width, the caption would have to be shrunk or cut.
        const double natural =
            QFontMetricsF(caption->property("font").value<QFont>()).horizontalAdvance(text);
        EXPECT_LE(natural, caption->width()) << text.toStdString();
        // Within its capsule, beside the symbol.
        const QQuickItem* capsule = caption->parentItem()->parentItem();
        // Maps the caption's right edge into the capsule's coordinates so it can be held against
        // the capsule's width. The capsule is taken to be the caption's grandparent; another level
        // of nesting in the QML would change which item is measured.
        EXPECT_LE(caption->mapToItem(capsule, QPointF(caption->width(), 0)).x(), capsule->width())
            << text.toStdString();
    }
}

TEST_F(AssistantWidgetTest, ComingOnScreenTakesTheSelection) {
    // The selection has to exist before the view does, because the capture starts when the widget
    // comes on screen; finishReads then brings it to its end.
    platform.selectedText.selection = "Good morning, Ala";
    ViewHarness view("AssistantWidget.qml", QSize(470, 150));
    model.finishReads();
    EXPECT_EQ(textOf(view, "preview"), "Good morning, Ala");
    EXPECT_EQ(textOf(view, "origin"), "Zaznaczony tekst");
    EXPECT_TRUE(shown(view, "clear"));
    EXPECT_FALSE(shown(view, "hint"));
}

TEST_F(AssistantWidgetTest, ATranslationShowsItsLanguageAndTheCopyButton) {
    ViewHarness view("AssistantWidget.qml", QSize(470, 150));
    model.setText("Good morning", {});
    view.find("action-translate")
        ->metaObject()
        ->invokeMethod(view.find("action-translate"), "clicked");
    EXPECT_TRUE(shown(view, "busy"));
    // The widget's runner hands the request over: English into the second language.
    ASSERT_EQ(platform.translator.calls.size(), 1);
    EXPECT_EQ(platform.translator.calls[0].target, "pl");
    platform.translator.calls[0].reply->succeed("Dzień dobry");

    EXPECT_TRUE(shown(view, "result"));
    EXPECT_EQ(textOf(view, "resultText"), "Dzień dobry");
    EXPECT_TRUE(view.find("action-translate")->property("selected").toBool());
    // The label names the language actually used: the target is en, but English text went into pl.
    // Once the text is cleared below, the label returns to the target.
    EXPECT_EQ(textOf(view, "language"), "→ PL");
    EXPECT_TRUE(shown(view, "copy"));

    model.clear();
    EXPECT_EQ(textOf(view, "language"), "→ EN");
}

TEST_F(AssistantWidgetTest, ALongAnswerWrapsWithinThePanel) {
    ViewHarness view("AssistantWidget.qml", QSize(470, 150));
    model.setText("Good morning", {});
    QMetaObject::invokeMethod(view.find("action-translate"), "clicked");
    ASSERT_EQ(platform.translator.calls.size(), 1);
    // The sentence is 59 characters long with its final space, so four of them make 236, far more
    // than one line of a 470 wide widget holds.
    platform.translator.calls[0].reply->succeed(
        QString("Dzień dobry, to jest dłuższe tłumaczenie na kilka wierszy. ").repeated(4));
    ASSERT_TRUE(shown(view, "result"));
    const QQuickItem* panel = view.find("panel");
    const QQuickItem* text = view.find("resultText");
    // Text and panel have different coordinate systems, so both right edges are compared in scene
    // coordinates.
    EXPECT_LE(text->mapRectToScene(text->boundingRect()).right(),
              panel->mapRectToScene(panel->boundingRect()).right());
    EXPECT_GT(text->property("lineCount").toInt(), 2);
}

TEST_F(AssistantWidgetTest, ThePanelFollowsTheRun) {
    AssistantWidgetModel widget;
    // No text has been set yet, so the run ends in a message instead of a busy state.
    model.run(Action::Fix);  // nothing to work on
    EXPECT_EQ(widget.panel(), Panel::Message);
    model.setText("Tekst", {});
    model.run(Action::Summarize);
    EXPECT_EQ(widget.panel(), Panel::Busy);
    platform.languageModel.calls.last().reply->update("Częściowe");
    // Partial text takes the panel over from the busy sign as soon as there is any, although the
    // run has not ended.
    EXPECT_EQ(widget.panel(), Panel::Result);  // while still busy
    EXPECT_EQ(widget.selectedAction(), "summarize");
    // The language button belongs to translations, so a summary does without it; copying is
    // already offered for the partial text.
    EXPECT_FALSE(widget.languageShown());
    EXPECT_TRUE(widget.copyShown());
}

TEST_F(AssistantWidgetTest, ADroppedFileIsNamedWithItsExtension) {
    AssistantWidgetModel widget;
    model.setText("Treść", {AssistantModel::Origin::Kind::File, "Sprawozdanie roczne.pdf"});
    EXPECT_EQ(widget.originSymbol(), "doc.text");
    EXPECT_EQ(widget.originLabel(), "Sprawozdanie roczne.pdf");
    EXPECT_TRUE(widget.clearShown());
}

TEST_F(AssistantWidgetTest, CopyConfirmsFor1Point2SecondsAfterEachPress) {
    AssistantWidgetModel widget;
    model.setText("Tekst", {});
    model.run(Action::Fix);
    platform.languageModel.calls.last().reply->succeed("Tekst.");
    widget.copy();
    // The presses are at 0 and 1.0 s. The first one's reset falls at 1.2 s and is not put off by
    // the second, so the confirmation ends 0.2 s after the second press.
    platform.clock.advance(1.0);
    widget.copy();
    EXPECT_TRUE(widget.copied());
    platform.clock.advance(0.2);
    EXPECT_FALSE(widget.copied());  // the first press's reset
    EXPECT_EQ(platform.pasteboard.current()->text(), "Tekst.");
}

}  // namespace
