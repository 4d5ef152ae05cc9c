#include <gtest/gtest.h>

#include <QPointer>
#include <QQuickItem>
#include <QTest>
#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "companions/editors/FinalCutBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "notch/NotchPanel.h"
#include "notch/NotchWindowController.h"
#include "platform/PanelWindowing.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"
#include "platform/linux/X11Connection.h"
#include "support/FocusHolder.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowStacking.h"
#include "support/XTestPointer.h"

// X11 last: its macros clash with Qt names.
#include <X11/Xlib.h>
#include <X11/keysym.h>

namespace {

using Tab = NotchTab::Tab;

// A field of a companion tab, shown while its application runs.
struct Field {
    const char* name;
    Tab tab;
    CompanionBridge& (*bridge)();
    const char* toolKey;  // the setting that picks the tab's tool
    const char* tool;
};

const Field kTimecode{"Timecode", Tab::Editors,
                      []() -> CompanionBridge& { return FinalCutBridge::shared(); }, "editors.tool",
                      "timecode"};
const Field kDictionary{"Dictionary", Tab::Writers,
                        []() -> CompanionBridge& { return WritersBridge::shared(); },
                        "writers.tools", "docs=dictionary"};

using Wm = WindowManager::Kind;

std::string nameOf(Wm wm) {
    return wm == WindowManager::KWin ? "UnderKWin" : "UnderOpenbox";
}

// The notch of a real panel under a window manager, opened by hovering over
// a companion tab while another application's window has the keyboard. The
// rest of the platform is faked: the mouse the notch sees, its clock, the
// front application the bridges report.
class KeyboardHandBack : public ::testing::Test {
public:
    void SetUp() override {
        windowManager = std::make_unique<WindowManager>(windowManagerKind());
        ASSERT_TRUE(windowManager->started);
        editor.emplace(100);
        ASSERT_NE(editor->window, 0u);
        ASSERT_TRUE(editor->activate());
    }
    // The window and the panel go before the window manager.
    void TearDown() override {
        controller.reset();
        editor.reset();
    }
    virtual Wm windowManagerKind() const = 0;

    // Opens the notch on `field`'s tab and clicks into the field.
    void typeInto(const Field& field, const char* cutout = "auto") {
        this->field = &field;
        platform.defaults.setValue("cutoutStyle", cutout);
        platform.defaults.setValue(field.toolKey, field.tool);
        field.bridge().setRunning(true);
        Platform::install<PanelWindowing>(PanelWindowing::createDefault());
        Platform::install<Screens>(Screens::createDefault());
        controller =
            std::make_unique<NotchWindowController>(Platform::get<Screens>().screens().first());
        state().setTab(field.tab);
        platform.mouse.moveTo(controller->baseRect().center());
        ASSERT_TRUE(waitFor([&] {
            platform.clock.advance(0.1);
            return state().isExpanded();
        }));
        // Past the opening phase.
        platform.clock.advance(1);
        NotchPanel& panel = *controller->panel();
        ASSERT_TRUE(waitFor([&] { return panel.isExposed() && (input = findInput()); }));
        // Until the notch has reached its open size the field moves.
        QPointF at;
        ASSERT_TRUE(waitFor([&] {
            const QPointF now = input->mapToGlobal(input->boundingRect().center());
            const bool still = now == at;
            at = now;
            if (!still) QTest::qWait(300);
            return still;
        }));
        clickAt(at.toPoint());
        // Qt lets a window go only a while after the server moved the focus
        // away: the server's focus is the one the keys follow.
        const auto panelHasKeyboard = [&] {
            Window focus = 0;
            int revert = 0;
            XGetInputFocus(X11Connection::shared()->display(), &focus, &revert);
            return panel.isTypingTarget() && focus == panel.winId();
        };
        ASSERT_TRUE(waitFor(panelHasKeyboard));
        QTest::qWait(200);
        ASSERT_TRUE(panelHasKeyboard());
        const QString before = text();
        typeText("7");
        ASSERT_TRUE(waitFor([&] { return text().contains('7') && text() != before; }))
            << qPrintable(before) << " became " << qPrintable(text());
        typed = text();
        ASSERT_EQ(editor->typed(), "");
    }

    // What the window manager keeps of the panel's state.
    bool panelKeptAbove() const {
        X11Connection* x = X11Connection::shared();
        const auto states =
            x->cardinalProperty(controller->panel()->winId(), x->atom("_NET_WM_STATE"));
        return std::find(states.begin(), states.end(), x->atom("_NET_WM_STATE_ABOVE")) !=
               states.end();
    }

    NotchState& state() { return controller->state(); }
    QString text() const { return input->property("text").toString(); }
    void pointerAway() { platform.mouse.moveTo({50, 700}); }

    FakePlatform platform;
    const Field* field = nullptr;
    std::unique_ptr<WindowManager> windowManager;
    std::optional<FocusHolder> editor;
    std::unique_ptr<NotchWindowController> controller;
    QPointer<QQuickItem> input;  // gone with its view in the ear bar
    QString typed;               // the field's text once the user typed into it

private:
    // The first text input the open notch shows.
    QQuickItem* findInput() const {
        QQuickItem* root = controller->panel()->rootObject();
        if (!root) return nullptr;
        for (QQuickItem* item : root->findChildren<QQuickItem*>())
            if (item->inherits("QQuickTextInput") && item->isVisible() && item->width() > 0)
                return item;
        return nullptr;
    }
};

// What takes the field away after the user typed into it.
struct Step {
    const char* name;
    std::function<void(KeyboardHandBack&)> run;
    // The screen's cut-out: the companion folds to its ear bar beside a
    // drawn one, to its mini bar on a plain screen.
    const char* cutout = "auto";
};

struct Case {
    Field field;
    Step step;
    Wm wm;
};

void PrintTo(const Case& c, std::ostream* out) {
    *out << c.field.name << c.step.name << nameOf(c.wm);
}

class KeyboardHandBackX11Test : public KeyboardHandBack,
                                public ::testing::WithParamInterface<Case> {
    Wm windowManagerKind() const override { return GetParam().wm; }
};

// Whatever takes the field away from under the user's hands gives the
// keyboard back to the application that had it: what the user types next
// goes there, not into the field that no longer shows.
TEST_P(KeyboardHandBackX11Test, TheApplicationBeforeGetsTheKeyboardBack) {
    const Case& c = GetParam();
    typeInto(c.field, c.step.cutout);
    if (HasFatalFailure()) return;
    NotchPanel& panel = *controller->panel();

    c.step.run(*this);
    // The window manager hands the keyboard on in its own time.
    EXPECT_TRUE(waitFor([&] { return editor->hasKeyboard(); }));
    typeText("123");
    EXPECT_TRUE(waitFor([&] { return editor->typed() == "123"; })) << qPrintable(editor->typed());
    if (input) {
        EXPECT_EQ(text(), typed);
    }
    EXPECT_TRUE(editor->hasKeyboard());
    EXPECT_TRUE(waitFor([&] { return editor->isActiveWindow(); }));
    EXPECT_FALSE(panel.isTypingTarget());
}

// The user moves away; the notch stays open while they type, and goes
// once they have stopped for a while.
void collapses(KeyboardHandBack& t) {
    t.pointerAway();
    t.platform.clock.advance(9);
    ASSERT_FALSE(t.state().isExpanded());
}

// The application comes to the front and pins its tab; the user moves away.
void folds(KeyboardHandBack& t) {
    t.field->bridge().setFrontmost(true);
    t.controller->frontApplicationChanged();
    t.pointerAway();
    t.platform.clock.advance(1);
    ASSERT_TRUE(t.state().isExpanded());
    ASSERT_TRUE(t.state().editorsMini());
}

const Step kSteps[] = {
    {"Collapses", collapses},
    {"FoldsToTheMiniBar", folds},
    {"FoldsToTheEarBar", folds, "island"},
    {"ChangesTab", [](KeyboardHandBack& t) { t.state().setTab(Tab::Calendar); }},
    {"IsToggledShut", [](KeyboardHandBack& t) { t.controller->toggle(); }},
    {"LeftByEscape", [](KeyboardHandBack&) { pressKey(XK_Escape); }},
};

std::vector<Case> cases() {
    std::vector<Case> out;
    for (const Wm wm : {WindowManager::Openbox, WindowManager::KWin})
        for (const Field& field : {kTimecode, kDictionary})
            for (const Step& step : kSteps) out.push_back({field, step, wm});
    return out;
}

INSTANTIATE_TEST_SUITE_P(Steps, KeyboardHandBackX11Test, ::testing::ValuesIn(cases()),
                         [](const auto& info) {
                             return std::string(info.param.field.name) + info.param.step.name +
                                    nameOf(info.param.wm);
                         });

class KeyboardKeptX11Test : public KeyboardHandBack, public ::testing::WithParamInterface<Wm> {
    Wm windowManagerKind() const override { return GetParam(); }
};

// The user went to another window while the field had the keyboard: that
// window keeps it when the notch collapses.
TEST_P(KeyboardKeptX11Test, AWindowTheUserChoseMeanwhileKeepsTheKeyboard) {
    typeInto(kTimecode);
    if (HasFatalFailure()) return;
    FocusHolder other(500);
    ASSERT_TRUE(other.activate());
    ASSERT_TRUE(waitFor([&] { return !controller->panel()->isActive(); }));

    collapses(*this);
    QTest::qWait(300);
    typeText("123");
    EXPECT_TRUE(waitFor([&] { return other.typed() == "123"; })) << qPrintable(other.typed());
    EXPECT_EQ(editor->typed(), "");
    EXPECT_TRUE(waitFor([&] { return other.isActiveWindow(); }));
}

// The user clicks into the field again, then into their own window: the
// panel keeps its place above every window all along, and the keys go where
// the user clicked.
TEST_P(KeyboardKeptX11Test, TheNotchStaysAboveAsTheKeyboardComesAndGoes) {
    typeInto(kDictionary);
    if (HasFatalFailure()) return;
    NotchPanel& panel = *controller->panel();
    clickAt(input->mapToGlobal(input->boundingRect().center()).toPoint());
    typeText("8");
    ASSERT_TRUE(waitFor([&] { return text().contains('8'); })) << qPrintable(text());
    const QString inField = text();
    EXPECT_TRUE(panelKeptAbove());

    clickAt(editor->centre());
    ASSERT_TRUE(waitFor([&] { return editor->hasKeyboard() && !panel.isActive(); }));
    typeText("9");
    EXPECT_TRUE(waitFor([&] { return editor->typed() == "9"; })) << qPrintable(editor->typed());
    // The window manager restacks and rewrites the states in its own time.
    QTest::qWait(500);
    EXPECT_TRUE(panelKeptAbove());
    EXPECT_TRUE(WindowStacking::isAbove(panel.winId(), editor->window));
    EXPECT_EQ(text(), inField);
}

INSTANTIATE_TEST_SUITE_P(WindowManagers, KeyboardKeptX11Test,
                         ::testing::Values(WindowManager::Openbox, WindowManager::KWin),
                         [](const auto& info) { return nameOf(info.param); });

}  // namespace
