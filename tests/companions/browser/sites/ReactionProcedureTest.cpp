/*
 * Checks how a reaction to a post is carried out, first as a bare procedure on a fake
 * accessibility tree and pointer, then through the service with its row and hint. The procedure
 * climbs from the focused element to a post, finds a like button, hovers it until the site's
 * picker opens, and presses the entry with the right label. ReactionProcedureTest builds that tree
 * and imitates the picker; FacebookReactionsTest adds a browser in front and an open page. The
 * service's outcome is read after settle, and its delays run on the fake clock.
 */
#include <gtest/gtest.h>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/browser/sites/ReactionSearch.h"
#include "companions/common/KeyStroke.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "support/QtPrinters.h"

namespace {

using Reaction = FacebookReactions::Reaction;
using Object = FakeAccessibilityReader::Object;
using Pointer = FakePointerSender::Event;
using Attribute = AccessibilityReader::Attribute;

constexpr qint64 kBrowser = 4242;

// A browser window of 1000 × 800 pixels whose focused element sits in a
// post with a like button; the site opens its picker once the pointer has
// hovered the button.
class ReactionProcedureTest : public ::testing::Test {
protected:
    ReactionProcedureTest() {
        ax.applications.insert(kBrowser, "/app");
        ax.focusedWindows.insert("/app", "/win");
        ax.focusedObjects.insert("/app", "/focus");
        add("/win",
            {.role = "frame", .children = QStringList{"/post"}, .extents = QRect(0, 0, 1000, 800)});
        add("/post", {.role = "article", .children = QStringList{"/focus", "/like"}});
        add("/focus", {.role = "section", .children = QStringList{}, .parent = "/post"});
        button("/like", "Lubię to!", QRect(100, 380, 60, 30));
        // Plays the site's part: the picker's entries join the window at a pause, once at least
        // two pointer events, the two moves of the hover, are on record. Clearing the list keeps
        // them from being added again.
        platform.pointer.onPause = [this] {
            if (platform.pointer.events.size() >= 2 && !picker.isEmpty()) {
                ax.objects["/win"].children->append(picker);
                picker.clear();
            }
        };
    }

    void add(const QString& path, Object object) { ax.objects.insert(path, std::move(object)); }
    void button(const QString& path, const QString& name, std::optional<QRect> frame,
                const QString& role = "push button") {
        add(path, {.texts = {{Attribute::Title, name}},
                   .role = role,
                   .children = QStringList{},
                   .extents = frame});
    }
    void underPost(const QString& path) { ax.objects["/post"].children->append(path); }
    // Picker entries the site shows after the hover.
    void pickerEntry(const QString& path, const QString& name,
                     std::optional<QRect> frame = QRect(300, 300, 40, 40)) {
        // The object exists at once, but a search cannot reach it until the pause handler hangs it
        // under the window.
        button(path, name, frame);
        picker.append(path);
    }

    bool react(Reaction reaction) {
        return FacebookReactions::reactOnFocusedPost(reaction, kBrowser);
    }

    FakePlatform platform;
    FakeAccessibilityReader& ax = platform.accessibility;
    QStringList picker;
};

TEST_F(ReactionProcedureTest, HoversTheLikeButtonAndPressesThePickerEntry) {
    pickerEntry("/love", "Super");
    ASSERT_TRUE(react(Reaction::Love));
    EXPECT_EQ(ax.pressed, QStringList{"/love"});
    // The button's middle is (100 + 30, 380 + 15) = (130, 395). The pointer first stops two pixels
    // below it, then moves onto it, and ends in the corner at (5, 5).
    EXPECT_EQ(platform.pointer.events, (QList<Pointer>{{Pointer::Move, {130, 397}},
                                                       {Pointer::Move, {130, 395}},
                                                       {Pointer::Move, {5, 5}}}));
    EXPECT_EQ(platform.pointer.pauses, (QList<double>{0.06, 0.15, 0.15}));
    EXPECT_EQ(platform.keys.focusRequests, QList<qint64>{kBrowser});
    EXPECT_EQ(platform.keys.threads, QStringList{"brimlet.keys"})
        << "the key sender is used by the key thread alone";
    EXPECT_EQ(ax.lastTimeout, 1.5);
}

TEST_F(ReactionProcedureTest, APickerEntryMustCarryTheExactLabel) {
    // Only the case differs from "Super", and that is enough to reject the entry. The search gives
    // up after 12 pauses of 0.15 s, 1.8 s in all, and the pointer still goes to its corner.
    pickerEntry("/love", "super");
    EXPECT_FALSE(react(Reaction::Love));
    EXPECT_TRUE(ax.pressed.isEmpty());
    EXPECT_EQ(platform.pointer.pauses.count(0.15), 12);
    EXPECT_EQ(platform.pointer.events.last(), (Pointer{Pointer::Move, {5, 5}}));
}

TEST_F(ReactionProcedureTest, ARefusedPressBecomesAClickAndNoFrameAFailure) {
    pickerEntry("/haha", "Haha");
    ax.objects["/haha"].refusesPress = true;
    ASSERT_TRUE(react(Reaction::Haha));
    // The first two events are the hover and are skipped. A refused press turns into a click on
    // the entry's middle, (300 + 20, 300 + 20).
    EXPECT_EQ(platform.pointer.events.mid(2), (QList<Pointer>{{Pointer::Move, {320, 320}},
                                                              {Pointer::Down, {320, 320}},
                                                              {Pointer::Up, {320, 320}},
                                                              {Pointer::Move, {5, 5}}}));

    // The pause handler counts the events on record, so they are cleared to make the next picker
    // wait for its own hover, and the window loses the old entry. Without a frame there is no
    // place to click, so a refused press means failure.
    platform.pointer.events.clear();
    ax.objects["/win"].children = QStringList{"/post"};
    pickerEntry("/wow", "Wow", std::nullopt);
    ax.objects["/wow"].refusesPress = true;
    EXPECT_FALSE(react(Reaction::Wow));
    EXPECT_EQ(platform.pointer.events.last(), (Pointer{Pointer::Move, {5, 5}}));
}

TEST_F(ReactionProcedureTest, NothingMovesWithoutAWindowAButtonOrTheFocus) {
    // A picker entry is ready, so a missing picker cannot be what makes these tries fail. None of
    // them gets as far as the pointer, as the last check shows.
    pickerEntry("/sad", "Przykro mi");
    ax.objects["/win"].extents.reset();
    EXPECT_FALSE(react(Reaction::Sad));
    ax.objects["/win"].extents = QRect(0, 0, 1000, 800);
    platform.keys.refuses = true;  // another application stays in front
    EXPECT_FALSE(react(Reaction::Sad));
    platform.keys.refuses = false;
    ax.objects["/like"].extents = QRect(100, 0, 60, 30);  // under the browser's bars
    EXPECT_FALSE(react(Reaction::Sad));
    ax.objects["/like"].texts[Attribute::Title] = "Comment";
    EXPECT_FALSE(react(Reaction::Sad));
    ax.available = false;
    EXPECT_FALSE(react(Reaction::Sad));
    EXPECT_TRUE(platform.pointer.events.isEmpty());
}

TEST_F(ReactionProcedureTest, WithNoWindowMarkedActiveTheBrowsersFirstWindowIsSearched) {
    // Chromium marks none of its windows active, so nothing is focused either.
    ax.focusedWindows.clear();
    ax.focusedObjects.clear();
    add("/app", {.role = "application", .children = QStringList{}});
    // The first try ends before any pointer event, so the entry is still waiting when the
    // application gets its windows.
    pickerEntry("/love", "Super");
    EXPECT_FALSE(react(Reaction::Love)) << "a browser without windows";
    EXPECT_TRUE(platform.pointer.events.isEmpty());

    ax.objects["/app"].children = QStringList{"/win", "/popup"};
    ASSERT_TRUE(react(Reaction::Love));
    EXPECT_EQ(ax.pressed, QStringList{"/love"});
}

TEST_F(ReactionProcedureTest, TheButtonNearestTheMiddleOfTheVisibleWindowIsHovered) {
    struct Case {
        const char* what;
        QList<std::pair<QString, QRect>> buttons;  // added after "/like" in this order
        QPoint hovered;
    };
    // The distance goes by height alone: middles at (130, 395) and (530, 395) are equally near,
    // although the second is much closer to the window's middle from left to right, and the first
    // found wins. The 10 x 10 button has its middle at 400, nearer than 395, yet loses to the
    // larger one.
    const QList<Case> cases = {
        {"nearer the middle", {{"/b", QRect(100, 385, 60, 30)}}, {130, 400}},
        {"equally near: the first", {{"/b", QRect(500, 380, 60, 30)}}, {130, 395}},
        {"small ones only when no other", {{"/b", QRect(100, 395, 10, 10)}}, {130, 395}},
    };
    for (const Case& c : cases) {
        ax.objects["/post"].children = QStringList{"/focus", "/like"};
        for (const auto& [path, frame] : c.buttons) {
            button(path, "Like", frame);
            underPost(path);
        }
        platform.pointer.events.clear();
        // No picker opens, so the result is not looked at; only the hover matters here. Event 0 is
        // the stop below the button and event 1 the move onto it.
        react(Reaction::Wow);
        ASSERT_GE(platform.pointer.events.size(), 2) << c.what;
        EXPECT_EQ(platform.pointer.events[1].position, c.hovered) << c.what;
    }
    // Only small buttons: the small one is taken.
    ax.objects["/post"].children = QStringList{"/focus", "/tiny"};
    button("/tiny", "Like", QRect(100, 395, 10, 10));
    platform.pointer.events.clear();
    react(Reaction::Wow);
    EXPECT_EQ(platform.pointer.events[1].position, QPoint(105, 400));
}

TEST_F(ReactionProcedureTest, APostIsLookedForAtMost30ElementsUp) {
    // The window holds another like button outside the post.
    button("/outside", "Like", QRect(600, 600, 60, 30));
    ax.objects["/win"].children = QStringList{"/outside"};
    for (int depth : {29, 30}) {
        // The focused element, then depth - 1 sections, then the post.
        ax.objects["/post"].children = QStringList{"/like"};
        QString below = "/post";
        // Built from the post downwards, so that each element's parent is known when it is added.
        // With depth 29 the post is the 30th element counted from /focus and the last one looked
        // at; one section more puts it out of reach.
        for (int level = depth - 1; level >= 0; --level) {
            const QString path = level == 0 ? "/focus" : QString("/s%1").arg(level);
            add(path, {.role = "section", .children = QStringList{}, .parent = below});
            below = path;
        }
        platform.pointer.events.clear();
        react(Reaction::Wow);
        ASSERT_GE(platform.pointer.events.size(), 2);
        // Found: the post's own button. Too far: the window's, searched from
        // the window (which does not hold the post here).
        EXPECT_EQ(platform.pointer.events[1].position,
                  depth == 29 ? QPoint(130, 395) : QPoint(630, 615))
            << depth;
    }
}

TEST_F(ReactionProcedureTest, LikeButtonTest) {
    struct Case {
        const char* role;
        const char* title;
        const char* description;
        bool passes;
    };
    // A plain like label must match as a whole, whatever its case and the blanks around it, so
    // "Like: 12" and "Liked" fail. The wordings for reacting may be longer, but "Reactions" is
    // none of them. A description that is not empty goes before the title: "Other" passes through
    // its "Zareaguj". The role decides too, as the last row shows.
    const Case cases[] = {
        {"push button", "Lubię to!", "", true},
        {"toggle button", "LIKE", "", true},
        {"link", " \tlike ", "", true},
        {"push button", "Like: 12", "", false},
        {"push button", "Liked", "", false},
        {"push button", "React to this post", "", true},
        {"push button", "Reactions", "", false},
        {"push button", "Zmień reakcję Super", "", true},
        {"push button", "Usuń reakcję", "", true},
        {"push button", "Other", "Zareaguj", true},  // the description first
        {"label", "Like", "", false},
    };
    for (const Case& c : cases) {
        add("/x", {.texts = {{Attribute::Title, c.title}, {Attribute::Description, c.description}},
                   .role = c.role});
        EXPECT_EQ(ReactionSearch::isLikeButton(ax, {"fake", "/x", 0.4}), c.passes) << c.title;
    }
}

TEST_F(ReactionProcedureTest, SearchesStopAtTheirLimitInBreadthFirstOrder) {
    // A long chain of containers: the like button at depth 3001 is past the
    // post's limit.
    ax.objects["/post"].children = QStringList{"/c1"};
    // Each container holds the next one, so with /post counted /c3001 is the 3002nd element: a
    // limit of 3000 ends before it and 3002 reaches it.
    for (int i = 1; i <= 3000; ++i) {
        const QString path = QString("/c%1").arg(i);
        add(path, {.role = "section", .children = QStringList{QString("/c%1").arg(i + 1)}});
    }
    button("/c3001", "Like", QRect(100, 380, 60, 30));
    EXPECT_TRUE(ReactionSearch::search(ax, {"fake", "/post", 0.4}, 3000, [this](const auto& o) {
                    return ReactionSearch::isLikeButton(ax, o);
                }).isEmpty());
    EXPECT_EQ(ReactionSearch::search(
                  ax, {"fake", "/post", 0.4}, 3002,
                  [this](const auto& o) { return ReactionSearch::isLikeButton(ax, o); })
                  .size(),
              1);
}

// The service around the procedure: the row, its automatic close and the
// hint, with the browser in front on a page the test opens.
class FacebookReactionsTest : public ReactionProcedureTest {
protected:
    // The activated application has the process number kBrowser, under which the base class
    // registered the accessibility tree, so the service and the tree speak of the same browser.
    FacebookReactionsTest() {
        platform.workspace.activate(kChromiumApp);
        openPage("https://www.facebook.com/");
    }

    void openPage(const QString& url) { BrowserBridge::shared().setPage({{url, "Strona"}}); }
    // Waits for the bridge, then for the reactions and last for the key strokes, as a reaction may
    // itself send a stroke.
    void settle() {
        BrowserBridge::shared().waitForScripts();
        reactions.waitForReactions();
        KeyStrokes::shared().waitForStrokes();
    }
    QString hint() const { return "Nie znalazłem posta – zaznacz go klawiszem J albo K"; }

    const RunningApplication kChromiumApp{"Chromium", "chromium", kBrowser, "Chromium", "chromium"};
    FacebookReactions& reactions = FacebookReactions::shared();
};

TEST_F(FacebookReactionsTest, ALikeIsTheSitesOwnKeyAndNeverMovesThePointer) {
    reactions.setOpen(true);
    reactions.react(Reaction::Like);
    EXPECT_FALSE(reactions.open());
    settle();
    ASSERT_FALSE(platform.keys.events.isEmpty());
    EXPECT_EQ(platform.keys.events.last().key, 37);  // L
    EXPECT_TRUE(platform.pointer.events.isEmpty());
    EXPECT_EQ(ax.reads, 0);
}

TEST_F(FacebookReactionsTest, OtherReactionsHoverThePostAndPressThePickerEntry) {
    pickerEntry("/care", "Care");
    reactions.react(Reaction::Care);
    settle();
    EXPECT_EQ(ax.pressed, QStringList{"/care"});
    EXPECT_EQ(reactions.status(), std::nullopt);
    EXPECT_TRUE(platform.keys.events.isEmpty());
}

TEST_F(FacebookReactionsTest, AFailureShowsTheHintFor3SecondsAfterEachFailure) {
    reactions.react(Reaction::Sad);  // no picker opens
    settle();
    EXPECT_EQ(reactions.status(), hint());
    platform.clock.advance(2);
    reactions.react(Reaction::Angry);
    settle();
    EXPECT_EQ(reactions.status(), hint());
    platform.clock.advance(1);  // the first failure's clearing clears both
    EXPECT_EQ(reactions.status(), std::nullopt);

    reactions.react(Reaction::Wow);
    settle();
    // The entry is added only after the failed try; added before, it would have joined the window
    // during that try and been pressed.
    pickerEntry("/wow", "Wow");
    reactions.react(Reaction::Wow);
    settle();
    EXPECT_EQ(reactions.status(), std::nullopt);  // a success clears it
}

TEST_F(FacebookReactionsTest, OnAnotherPageEveryReactionLooksForThePost) {
    openPage("https://example.com/embedded-post");
    pickerEntry("/like-entry", "Like");
    reactions.react(Reaction::Like);
    settle();
    EXPECT_EQ(ax.pressed, QStringList{"/like-entry"}) << "no site key to send here";
    EXPECT_TRUE(platform.keys.events.isEmpty());
    EXPECT_EQ(reactions.status(), std::nullopt);

    // A page without a post is looked at before the hint shows.
    ax.objects["/post"].children = QStringList{"/focus"};
    ax.pressed.clear();
    reactions.react(Reaction::Love);
    settle();
    EXPECT_GT(ax.reads, 0);
    EXPECT_EQ(reactions.status(), hint());
    EXPECT_TRUE(ax.pressed.isEmpty());

    // Without a browser nothing happens and nothing is said.
    platform.clock.advance(3);
    // The hint of the failure above has run out by now, so an empty status afterwards means that
    // no new one was set.
    platform.workspace.terminate(kChromiumApp);
    reactions.react(Reaction::Love);
    settle();
    EXPECT_EQ(reactions.status(), std::nullopt);
}

TEST_F(FacebookReactionsTest, TheRowClosesItself8SecondsAfterTheLastArming) {
    // Armed at 0 s and again at 5 s: the second arming replaces the first, so the close falls at
    // 13 s instead of 8. The row is still open at 12.9 s.
    reactions.setOpen(true);
    reactions.armAutoClose();
    platform.clock.advance(5);
    reactions.armAutoClose();
    platform.clock.advance(7.9);
    EXPECT_TRUE(reactions.open());
    platform.clock.advance(0.1);
    EXPECT_FALSE(reactions.open());

    // Arming a closed row only cancels the pending close.
    reactions.setOpen(true);
    reactions.armAutoClose();
    reactions.setOpen(false);
    reactions.armAutoClose();
    // Opening does not arm by itself, and the close pending from the first arming is gone, so 9
    // seconds, one more than the delay, leave the row open.
    reactions.setOpen(true);
    platform.clock.advance(9);
    EXPECT_TRUE(reactions.open());
}

TEST(FacebookReactionsIds, EachReactionHasItsIdLabelAndPickerNames) {
    EXPECT_EQ(FacebookReactions::fromId("haha"), Reaction::Haha);
    // Ids are matched with their case, so "Haha" names no reaction.
    EXPECT_EQ(FacebookReactions::fromId("Haha"), std::nullopt);
    EXPECT_EQ(FacebookReactions::label(Reaction::Angry), "Wrrr");
    QStringList ids;
    for (Reaction reaction : FacebookReactions::allReactions)
        ids.append(FacebookReactions::id(reaction));
    EXPECT_EQ(ids, (QStringList{"like", "love", "care", "haha", "wow", "sad", "angry"}));
}

TEST(FacebookReactionsIds, TheDeveloperSwitchOpensTheRowAtStart) {
    FakePlatform platform;
    // The switch is set before the test first asks for the service, since it takes effect at the
    // service's start.
    platform.defaults.setValue("debugReactions", true);
    EXPECT_TRUE(FacebookReactions::shared().open());
}

}  // namespace
