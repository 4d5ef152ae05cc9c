/*
 * Decides what the closed notch shows and works out the sizes of the closed notch, the open notch
 * and the panel around it. For a closed notch, the input record is first ranked into a mode, and
 * mode and record together then give the size. For an open one, the content size is chosen among
 * mini bar, drop chooser and tab, then padded and limited to the screen, and the panel grows to
 * hold the result. The functions keep no state; the tab, strip and chooser widths must be computed
 * beforehand and passed in through the record.
 */
#include "notch/NotchLayout.h"

#include <algorithm>

#include "core/NotchGeometry.h"
#include "widgets/NookWidget.h"

namespace {

using Kind = NotchState::CutoutKind;

// What the open notch leaves of its screen on either side.
constexpr double kScreenMargin = 8;

// Width of a headphone card: a floor, and an extra over the cut-out width.
struct HeadphoneWidth {
    double floor;
    double extra;
};

// Earbuds get a wider card than other models. Beside a drawn cut-out 200 points wide, earbuds take
// max(200 + 110, 300) = 310 and the others max(200 + 50, 230) = 250.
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

NotchLayout::Geometry NotchLayout::geometryFor(const ScreenInfo& screen,
                                               const QString& cutoutStyle) {
    return NotchGeometry::forScreen(screen, cutoutStyle);
}

// The order of the tests is the ranking, so moving a line changes what wins. With music playing
// during a download, the transfer rows show.
NotchLayout::CollapsedMode NotchLayout::collapsedMode(const CollapsedInputs& in) {
    if (in.activity) return CollapsedMode::Activity;
    if (in.translationVisible) return CollapsedMode::Translation;
    if (in.transferRows > 0) return CollapsedMode::Transfer;
    if (in.reminder) return CollapsedMode::Reminder;
    if (in.radioActive) return CollapsedMode::Radio;
    if (in.musicPlaying) return CollapsedMode::Music;
    if (in.privacyIndicator) return CollapsedMode::Privacy;
    if (in.holiday) return CollapsedMode::Holiday;
    return CollapsedMode::Idle;
}

NotchLayout::CutoutKind NotchLayout::cutoutKind(const Geometry& g) {
    return NotchGeometry::cutoutKind(g);
}

bool NotchLayout::idleTickerVisible(const Geometry& g, bool idleTickerText) {
    const Kind kind = cutoutKind(g);
    return (kind == Kind::Notch || kind == Kind::Island) && idleTickerText;
}

QSizeF NotchLayout::collapsedSize(const Geometry& g, CollapsedMode mode,
                                  const CollapsedInputs& in) {
    const double w0 = g.notchSize.width();
    const double h0 = g.notchSize.height();
    const Kind kind = cutoutKind(g);
    // `drawn` decides whether a card's width follows the cut-out, `onTopEdge` whether its height
    // is counted from the cut-out's lower edge.
    const bool drawn = g.hasNotch || g.isIsland;
    // Notch and island share a row; system island and none share the other.
    const bool onTopEdge = kind == Kind::Notch || kind == Kind::Island;

    // Lobes on both sides of the cut-out (music, holiday, a pet).
    const auto sideLobes = [&]() -> QSizeF {
        // A 200 by 32 notch becomes 200 + 2 * 38 = 276 wide, an island of that size 292. The
        // system island shows nothing in these modes, hence the empty size.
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
        // For a reminder (150, 330, 42, 48) under a 200 by 32 notch this gives 350 by 74; with no
        // cut-out it gives 330 by 48.
        const double width = drawn ? std::max(w0 + extra, minWidth) : minWidth;
        return {width, onTopEdge ? h0 + depth : height};
    };

    switch (mode) {
        case CollapsedMode::Idle:
            // The ticker is tested before the pet, so with both present its size applies. It adds
            // a 20-point row below the cut-out: a 200 by 32 notch becomes 424 by 52.
            if (idleTickerVisible(g, in.idleTickerText))
                return {w0 + (kind == Kind::Notch ? 224 : 236), h0 + 20};
            if (in.petInNotch) return sideLobes();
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
            const double text = in.translationCardHeight;
            return card(150, 460, 40 + text, 46 + text);
        }
        case CollapsedMode::Transfer: {
            const qsizetype n = in.transferRows;
            // Up to six rows count singly, and from seven on one extra line stands for the rest.
            // Six rows make 14 + 120 = 134 points below the cut-out, seven make 154, and fifty
            // still make 154.
            const double lines = std::min<qsizetype>(n, 6) + (n >= 7 ? 1 : 0);
            return card(190, 380, 14 + 20 * lines, 20 + 20 * lines);
        }
        case CollapsedMode::Activity: {
            const auto& activity = in.activity;
            // The first matching part sets the size if an activity carries several. The null
            // checks matter because `mode` is passed separately and may say Activity while the
            // record holds none.
            if (activity && activity->exportItem) return card(250, 480, 72, 78);
            if (activity && activity->screenshot) return card(140, 380, 80, 86);
            if (activity && activity->device) return card(170, 380, 52, 58);
            if (activity && activity->drive) return card(250, 500, 58, 64);
            if (activity && activity->headphones) {
                const auto [floor, extra] = headphoneWidth(activity->headphones->model);
                return card(extra, floor, 33, 39);
            }
            const bool listening = activity && activity->listening;
            // Listening uses the same width on notch and island; other plain activities are
            // narrower. From a 200-point cut-out that is 480 against 424 on a notch or 436 on an
            // island.
            return pill(w0 + 2 * (listening ? 140 : 112), w0 + 2 * (listening ? 140 : 118));
        }
    }
    return {0, 0};
}

double NotchLayout::topBand(const Geometry& g) {
    return NotchGeometry::topBand(g);
}

bool NotchLayout::isMiniMode(const Geometry& g, const OpenInputs& in) {
    return NotchState::isMiniMode(g, in.tab, in.editorsMini, in.fileDrag);
}

QSizeF NotchLayout::contentSize(const Geometry& g, const OpenInputs& in) {
    if (isMiniMode(g, in))
        return {g.notchSize.width() + 2 * (in.earWidth + 42) - 24, in.radioCard ? 16.0 : 0.0};
    // A companion tab set to mini where isMiniMode declines gets a small fixed content area
    // instead.
    if (NotchTab::isCompanionTab(in.tab) && in.editorsMini && !in.fileDrag) return {420, 40};
    if (in.fileDrag) return {in.dropChooserWidth, 210};
    return in.tabContent;
}

QSizeF NotchLayout::expandedSize(const Geometry& g, const OpenInputs& in) {
    const QSizeF content = contentSize(g, in);
    double width = content.width() + 24;
    if (!(NotchTab::isCompanionTab(in.tab) && in.editorsMini)) {
        // The strip counts only up to 200 points on each side of the cut-out.
        const double strip = std::min(200.0, in.tabStripWidth);
        const bool drawn = g.hasNotch || g.isIsland;
        // Keeps the tab strip clear of the cut-out by giving both sides the same room. Six tabs
        // ask for 240, count as 200 and need 2 * 248 + 200 = 696 beside a 200-point cut-out.
        width = std::max(width, 2 * (strip + 48) + (drawn ? g.notchSize.width() : 0));
    }
    // On a small screen the notch stays on it; its content scrolls.
    if (g.screenWidth > 0) width = std::min(width, g.screenWidth - 2 * kScreenMargin);
    return {width, content.height() + topBand(g) + 2};
}

QSizeF NotchLayout::effectSize(const Geometry& g) {
    return {g.notchSize.width() + 16, topBand(g) + 58};
}

QSizeF NotchLayout::panelSize(const Geometry& g, const QSizeF& expanded) {
    // 246 is the height of the settings tab in tabContentSize and 2 the allowance in expandedSize,
    // so a change there belongs here too.
    const double tallestBuiltIn = topBand(g) + 246 + 2;
    return {std::max(1284.0, expanded.width()),
            g.topGap + std::max(tallestBuiltIn, expanded.height()) + 80};
}

double NotchLayout::dropChooserWidth(qsizetype destinations) {
    const qsizetype n = destinations;
    // At most four destinations get a tile, and below six one more tile is added. Three
    // destinations make 4 tiles and 1124 points, five make 5 tiles and 1284, six drop back to 4
    // and 1124. None at all still leaves one tile, 644 points.
    const double tiles = std::min<qsizetype>(n, 4) + (n < 6 ? 1 : 0);
    return 442 + 150 * tiles + 10 * std::max(tiles - 1, 0.0) + 52;
}

double NotchLayout::tabStripWidth(qsizetype visibleTabs) {
    return 30.0 * visibleTabs + 60;
}

QSizeF NotchLayout::tabContentSize(Tab tab, const TabContentInputs& in) {
    switch (tab) {
        case Tab::Drives: {
            // No drives counts as one, which keeps the tab at 352 points; two drives need 600 + 12
            // + 52 = 664.
            const double n = std::max<qsizetype>(1, in.driveCount);
            return {std::max(340.0, 300 * n + 12 * (n - 1) + 52), 152};
        }
        case Tab::Radio:
            return {924, 172};
        case Tab::Editors:
        case Tab::Designers:
        case Tab::Musicians:
        case Tab::Writers:
        case Tab::Browser:
            return {760, 152};
        case Tab::Mirror: {
            QSizeF area = in.mirrorArea;
            // A circle uses the height as its diameter: an area of 320 by 180 becomes 180 by 180,
            // and the tab 272 by 258.
            if (in.mirrorCircle) area.setWidth(area.height());
            return {area.width() + 92, area.height() + 78};
        }
        case Tab::Prompter:
            return {560, 140};
        case Tab::Settings:
            return {780, 246};
        case Tab::Nook:
        case Tab::Calendar:
        case Tab::Ai:
        case Tab::Quick:
        case Tab::Tray:
        case Tab::Send:
        case Tab::Clipboard:
        case Tab::Tools:
            // An empty board still gets 340 points, and the upper limit is applied last, so it
            // wins.
            return {std::min(BoardMeasures::maxWidth, std::max(340.0, in.boardWidth)), 152};
    }
    return {340, 152};
}
