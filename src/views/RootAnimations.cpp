/*
 * Maps a change of the notch root to the curve and length that carry it. forChange() picks by the
 * kind of change; opening, collapsing and the phases also depend on the notch state and the
 * opening style, while the remaining kinds have fixed springs or none. The helpers read the state
 * as it is after the change, so an expanded state means that the notch is opening.
 */
#include "views/RootAnimations.h"

#include "core/NotchState.h"
#include "core/SpringCurve.h"
#include "core/TimingCurves.h"

ViewAnimation ViewAnimation::spring(double response, double dampingFraction) {
    // The length is not chosen by the caller: the spring curve derives it from response and
    // damping.
    const SpringCurve curve = SpringCurve::fromResponse(response, dampingFraction);
    return {curve.easingCurve(), curve.durationMs()};
}

ViewAnimation ViewAnimation::timing(double x1, double y1, double x2, double y2, double seconds) {
    // Seconds become whole milliseconds, rounded rather than cut: 0.24 gives 240.
    return {TimingCurves::bezier(x1, y1, x2, y2), qRound(seconds * 1000)};
}

ViewAnimation ViewAnimation::easeIn(double seconds) {
    return {TimingCurves::easeIn(), qRound(seconds * 1000)};
}

namespace {

ViewAnimation expanded(const NotchState& state, OpenAnimation style) {
    if (state.isExpanded()) {
        if (style == OpenAnimation::Drop || style == OpenAnimation::Stretch)
            return ViewAnimation::timing(0.55, 0, 0.9, 0.45, 0.2);
        return ViewAnimation::spring(0.22, 0.9);
    }
    // Not expanded here means collapsing, and the state says how: at once, by a 200 ms ease-in, or
    // by the spring below the switch.
    switch (state.collapseTransition()) {
        case NotchState::CollapseTransition::Instant:
            return ViewAnimation::none();
        case NotchState::CollapseTransition::EaseIn:
            return ViewAnimation::easeIn(0.2);
        case NotchState::CollapseTransition::ViewAnimations:
            break;
    }
    return ViewAnimation::spring(0.3, 0.86);
}

ViewAnimation closingPhase(OpenAnimation style) {
    // Tested before the switch, so a style that reshapes the outline takes this 200 ms curve
    // whatever its name.
    if (style.reshapesOutline()) return ViewAnimation::timing(0.3, 0.1, 0.4, 1.0, 0.2);
    double seconds = 0.2;  // spring, zoom, wave, gummy
    switch (style.style()) {
        case OpenAnimation::Flip:
        case OpenAnimation::Curtain:
        case OpenAnimation::Duo:
            seconds = 0.24;
            break;
        case OpenAnimation::Mist:
            seconds = 0.26;
            break;
        default:
            break;
    }
    return ViewAnimation::timing(0.5, 0, 0.85, 0.5, seconds);
}

}  // namespace

ViewAnimation RootAnimations::forChange(Change change, const NotchState& state,
                                        OpenAnimation style) {
    switch (change) {
        case Change::Expanded:
            return expanded(state, style);
        case Change::Phase:
            // Closing is tested first and so wins over the opening cases below.
            if (state.closing()) return closingPhase(style);
            // The opening phase only begins together with the opening, whose
            // animation carries both.
            if (state.dropping() && state.isExpanded()) return expanded(state, style);
            // What remains, such as the end of the opening phase, runs on the style's own curve
            // and length.
            return {style.easingCurve(), style.durationMs()};
        case Change::Tab:
        case Change::MirrorSize:
        case Change::MirrorShape:
        case Change::WidgetLayouts:
        case Change::EditingNook:
            return ViewAnimation::spring(0.36, 0.82);
        case Change::CollapsedMode:
            return ViewAnimation::spring(0.36, 0.8);
        case Change::EditorsMini:
            return ViewAnimation::spring(0.38, 0.86);
        case Change::TranslationResult:
            return ViewAnimation::spring(0.34, 0.86);
        // There is no default label, so a compiler that checks enum switches can point out a new
        // Change without a case; it would end here with length 0.
        case Change::Other:
            break;
    }
    return ViewAnimation::none();
}
