/*
 * Checks which animation is chosen for each kind of change, given the notch's state and the
 * opening style. One notch per style is taken through opening, open, closing and closed by moving
 * a fake clock, and the choice is compared at each stage. The same change can give a different
 * curve depending on the moment it is asked about, so the order of state calls and clock steps is
 * part of each test.
 */
#include <gtest/gtest.h>

#include "core/NotchState.h"
#include "fakes/FakePlatform.h"
#include "platform/UserDefaults.h"
#include "views/RootAnimations.h"

namespace {

using Change = RootAnimations::Change;

// The platform comes first so that the fakes are in place before the state is built and outlive
// it.
struct Notch {
    FakePlatform platform;
    NotchState state{NotchState::Geometry{}};
};

TEST(RootAnimationsTest, OpeningAndClosingCurvesByStyle) {
    struct Case {
        const char* style;
        ViewAnimation open, closingPhase, collapse;
    };
    const ViewAnimation dropOpen = ViewAnimation::timing(0.55, 0, 0.9, 0.45, 0.2);
    const ViewAnimation springOpen = ViewAnimation::spring(0.22, 0.9);
    const ViewAnimation reshapeClose = ViewAnimation::timing(0.3, 0.1, 0.4, 1.0, 0.2);
    // The styles that use this close share one curve and differ in the last argument alone.
    const auto effectClose = [](double s) { return ViewAnimation::timing(0.5, 0, 0.85, 0.5, s); };
    const ViewAnimation viewCollapse = ViewAnimation::spring(0.3, 0.86);
    // Two splits cross here. Drop and stretch open on a timing curve and the rest on a spring,
    // while drop, stretch and jelly share one closing and collapse spring and the other four close
    // with their own effect, then collapse without animation.
    const Case cases[] = {
        {"drop", dropOpen, reshapeClose, viewCollapse},
        {"stretch", dropOpen, reshapeClose, viewCollapse},
        {"jelly", springOpen, reshapeClose, viewCollapse},
        {"spring", springOpen, effectClose(0.2), ViewAnimation::none()},
        {"flip", springOpen, effectClose(0.24), ViewAnimation::none()},
        {"mist", springOpen, effectClose(0.26), ViewAnimation::none()},
        {"gummy", springOpen, effectClose(0.2), ViewAnimation::none()},
    };
    for (const Case& c : cases) {
        Notch notch;
        // Must be stored before the style is read on the next line, or every round would test the
        // default style.
        notch.platform.defaults.setValue("openAnimation", c.style);
        const OpenAnimation style = OpenAnimation::current();
        notch.state.setIsExpanded(true);
        EXPECT_EQ(RootAnimations::forChange(Change::Expanded, notch.state, style), c.open)
            << c.style;
        // The opening phase begins with the opening and takes its curve...
        EXPECT_EQ(RootAnimations::forChange(Change::Phase, notch.state, style), c.open) << c.style;
        // Takes the fake clock past the opening, so the phase change no longer borrows the opening
        // curve.
        notch.platform.clock.advance(1);
        // ...and ends with the style's own.
        EXPECT_EQ(RootAnimations::forChange(Change::Phase, notch.state, style),
                  (ViewAnimation{style.easingCurve(), style.durationMs()}))
            << c.style;
        notch.state.close();
        EXPECT_EQ(RootAnimations::forChange(Change::Phase, notch.state, style), c.closingPhase)
            << c.style;
        // The notch stays expanded while its closing runs, so the clock must pass the close time;
        // the extra 0.03 keeps the step clear of the exact boundary. The assertion after it
        // matters because the collapse animation is chosen for a notch that is no longer expanded.
        notch.platform.clock.advance(notch.state.closeTime() + 0.03);
        ASSERT_FALSE(notch.state.isExpanded()) << c.style;
        EXPECT_EQ(RootAnimations::forChange(Change::Expanded, notch.state, style), c.collapse)
            << c.style;
    }
}

// Unlike in the style test, no clock step is needed: with the mini bar set, the notch is collapsed
// as soon as close() returns. The collapse then takes a plain ease-in in place of the default
// style's own.
TEST(RootAnimationsTest, AMiniBarCollapsesWithAShortEaseIn) {
    Notch notch;
    notch.state.setTab(NotchTab::Tab::Musicians);
    notch.state.setEditorsMini(true);
    notch.state.setIsExpanded(true);
    notch.state.close();
    ASSERT_FALSE(notch.state.isExpanded());
    EXPECT_EQ(RootAnimations::forChange(Change::Expanded, notch.state, OpenAnimation::current()),
              ViewAnimation::easeIn(0.2));
}

TEST(RootAnimationsTest, SpringsOfTheOtherChanges) {
    Notch notch;
    const struct {
        Change change;
        ViewAnimation animation;
    } cases[] = {
        {Change::Tab, ViewAnimation::spring(0.36, 0.82)},
        {Change::MirrorSize, ViewAnimation::spring(0.36, 0.82)},
        {Change::WidgetLayouts, ViewAnimation::spring(0.36, 0.82)},
        {Change::EditingNook, ViewAnimation::spring(0.36, 0.82)},
        {Change::CollapsedMode, ViewAnimation::spring(0.36, 0.8)},
        {Change::EditorsMini, ViewAnimation::spring(0.38, 0.86)},
        {Change::TranslationResult, ViewAnimation::spring(0.34, 0.86)},
        {Change::Other, ViewAnimation::none()},
    };
    // The notch is never opened here, so these answers hold for a resting state with the default
    // style. A failure prints the number of the change.
    for (const auto& c : cases)
        EXPECT_EQ(RootAnimations::forChange(c.change, notch.state, OpenAnimation::current()),
                  c.animation)
            << int(c.change);
}

}  // namespace
