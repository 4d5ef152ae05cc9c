// The size of the closed notch by collapsed mode and cut-out kind.
#include <algorithm>

#include "assistant/QuickTranslation.h"
#include "notch/NotchState.h"
#include "pet/NotchPet.h"
#include "views/IdleTicker.h"

namespace {

using Kind = NotchState::CutoutKind;

// Width of a headphone card: a floor, and an extra over the cut-out width.
struct HeadphoneWidth {
    // Also the whole width where no cut-out is drawn, since the card then ignores the extra.
    double floor;
    double extra;
};

// Earbuds get the wide card; other models, including ones added later, fall to the narrow default.
// With a drawn cut-out of 200 points, earbuds take max(200 + 110, 300) = 310.
HeadphoneWidth headphoneWidth(HeadphoneModel model) {
    switch (model) {
        case HeadphoneModel::airpods:
        case HeadphoneModel::airpods3:
        case HeadphoneModel::airpods4:
        case HeadphoneModel::airpodsPro:
        case HeadphoneModel::powerbeatsPro:
        case HeadphoneModel::studioBuds:
        case HeadphoneModel::fitPro:
        case HeadphoneModel::soloBuds:
        case HeadphoneModel::genericEarbuds:
            return {300, 110};
        default:
            return {230, 50};
    }
}

}  // namespace

bool NotchState::idleTickerVisible() const {
    const Kind kind = cutoutKind();
    if (kind != Kind::Notch && kind != Kind::Island) return false;
    switch (IdleTicker::storedMode()) {
        case IdleTicker::Date:
            return true;
        case IdleTicker::Custom:
            // The text isn't trimmed: a single space still counts as a ticker, while an empty text
            // gives the notch its plain idle size.
            return !IdleTicker::storedCustomText().isEmpty();
        case IdleTicker::Off:
            return false;
    }
    return false;
}

// The mode comes from the caller, but row counts, text height and the activity are read live here,
// so they may have changed since the mode was chosen. A size of 0 by 0 means the closed notch
// takes no room.
QSizeF NotchState::collapsedSize(CollapsedMode mode) const {
    const double w0 = notchSize().width();
    const double h0 = notchSize().height();
    const Kind kind = cutoutKind();
    const bool drawn = notchDrawn();
    // Notch and island share a row; system island and none share the other.
    const bool onTopEdge = kind == Kind::Notch || kind == Kind::Island;

    // Lobes on both sides of the cut-out (music, holiday, a pet).
    const auto sideLobes = [&]() -> QSizeF {
        // Each lobe is as wide as the cut-out is high, plus a margin. A notch of 180 by 32 becomes
        // 180 + 2 * 38 = 256 wide, an island of that size 272.
        switch (kind) {
            case Kind::Notch:
                return {w0 + 2 * (h0 + 6), h0};
            case Kind::Island:
                return {w0 + 2 * (h0 + 14), h0};
            case Kind::SystemIsland:
                return {0, 0};
            case Kind::None:
                return {190, 26};
        }
        return {0, 0};
    };
    // A wide pill beside the cut-out (privacy, a plain activity).
    const auto pill = [&](double notchWidth, double islandWidth) -> QSizeF {
        // Both widths must already include the cut-out; without one they are ignored for a fixed
        // size.
        switch (kind) {
            case Kind::Notch:
                return {notchWidth, h0};
            case Kind::Island:
                return {islandWidth, h0};
            case Kind::SystemIsland:
                return {290, 30};
            case Kind::None:
                return {290, 28};
        }
        return {0, 0};
    };
    // A card below the cut-out: at least `minWidth` wide, wider than the
    // cut-out by `extra`, `depth` below it on the top edge, else `height`.
    const auto card = [&](double extra, double minWidth, double depth, double height) -> QSizeF {
        // With an extra of 150 and a minimum of 330, a cut-out of 200 gives 350 and one of 170
        // gives 330.
        const double width = drawn ? std::max(w0 + extra, minWidth) : minWidth;
        return {width, onTopEdge ? h0 + depth : height};
    };

    switch (mode) {
        case CollapsedMode::Idle:
            // The ticker wins over the pet. It shows on a notch or an island only, so the second
            // width is the island's.
            if (idleTickerVisible()) return {w0 + (kind == Kind::Notch ? 224 : 236), h0 + 20};
            if (NotchPet::kindInNotch()) return sideLobes();
            switch (kind) {
                case Kind::Notch:
                    return {w0 + 12, h0};
                case Kind::Island:
                    return {w0 + 88, h0};
                case Kind::SystemIsland:
                    return {0, 0};
                case Kind::None:
                    return {w0, h0};
            }
            return {0, 0};
        case CollapsedMode::Music:
        case CollapsedMode::Holiday:
            return sideLobes();
        case CollapsedMode::Privacy:
            return pill(w0 + 224, w0 + 236);
        case CollapsedMode::Radio:
            switch (kind) {
                case Kind::Notch:
                case Kind::Island:
                    return {w0 + 2 * (h0 + 10), h0 + 20};
                case Kind::SystemIsland:
                    return {w0 + 2 * (h0 + 10), 26};
                case Kind::None:
                    return {260, 46};
            }
            return {0, 0};
        case CollapsedMode::Reminder:
            return card(150, 330, 42, 48);
        case CollapsedMode::Translation: {
            const double text = QuickTranslation::shared().cardHeight();
            return card(150, 460, 40 + text, 46 + text);
        }
        case CollapsedMode::Transfer: {
            const qsizetype n = transferRowCount();
            // Six rows are shown in full and one more line stands for the rest: 6 rows make 6
            // lines, while 7 or 20 rows both make 7, which is 14 + 20 * 7 = 154 points below the
            // cut-out.
            const double lines = std::min<qsizetype>(n, 6) + (n >= 7 ? 1 : 0);
            return card(190, 380, 14 + 20 * lines, 20 + 20 * lines);
        }
        case CollapsedMode::Activity: {
            // May be empty if the activity ended after the mode was chosen; the plain pill is then
            // used. The first matching test decides for an activity that carries several items.
            const auto activity = shownActivity();
            if (activity && activity->exportItem) return card(250, 480, 72, 78);
            if (activity && activity->screenshot) return card(140, 380, 80, 86);
            if (activity && activity->device) return card(170, 380, 52, 58);
            if (activity && activity->drive) return card(250, 500, 58, 64);
            if (activity && activity->headphones) {
                // The fields unpack as floor, then extra, while card takes the extra first.
                const auto [floor, extra] = headphoneWidth(activity->headphones->model);
                return card(extra, floor, 33, 39);
            }
            const bool listening = activity && activity->listening;
            return pill(w0 + 2 * (listening ? 140 : 112), w0 + 2 * (listening ? 140 : 118));
        }
    }
    return {0, 0};
}
