// The cut-out geometry of a screen and the sizes of the open notch.
#include <algorithm>

#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/writers/WritersBridge.h"
#include "drives/DriveMonitor.h"
#include "media/RadioService.h"
#include "mirror/MirrorView.h"
#include "notch/NotchState.h"
#include "platform/Platform.h"
#include "platform/Screens.h"
#include "platform/UserDefaults.h"
#include "send/SendStore.h"
#include "widgets/WidgetStore.h"

namespace {

constexpr double kMinMenuBarHeight = 24;
// A real cut-out narrower than this is treated as a system island unless the style is "notch".
constexpr double kNarrowCutout = 70;

}  // namespace

// Works from its arguments alone: it measures the cut-out, picks a kind and then fills in the
// sizes for that kind. cutoutKind later recovers the kind from the flags set here.
NotchState::Geometry NotchState::geometryFor(const ScreenInfo& screen, const QString& cutoutStyle) {
    const double safeTop = screen.safeAreaTopInset;
    double notchW = 0;
    // The cut-out is what the two areas beside it leave free: 1512 - 663 - 664 = 185. Both must be
    // present, or a missing side would count as part of the cut-out.
    if (safeTop > 0 && screen.auxiliaryTopLeftWidth > 0 && screen.auxiliaryTopRightWidth > 0)
        notchW = std::max(0.0, screen.frame.width() - screen.auxiliaryTopLeftWidth -
                                   screen.auxiliaryTopRightWidth);
    // Screens come y-down: the top inset of the visible frame is the menu bar.
    const double topInset = screen.visibleFrame.top() - screen.frame.top();
    // A hidden menu bar may leave no inset at all; the floor keeps the height at 24 or more.
    const double menuBar = std::max(kMinMenuBarHeight, std::max(safeTop, topInset));
    const bool realNotch = notchW > 0 && safeTop > 0;

    // The order matters: a narrow real cut-out becomes a system island even when the style asks
    // for "island". The style "notch" on a screen without a cut-out ends as None.
    CutoutKind kind = CutoutKind::None;
    if (realNotch && notchW < kNarrowCutout && cutoutStyle != "notch")
        kind = CutoutKind::SystemIsland;
    else if (cutoutStyle == "system")
        kind = CutoutKind::SystemIsland;
    else if (cutoutStyle == "island")
        kind = CutoutKind::Island;
    else if (realNotch)
        kind = CutoutKind::Notch;

    Geometry g;
    g.menuBarHeight = menuBar;
    switch (kind) {
        case CutoutKind::SystemIsland:
            g.notchSize = {std::max(30.0, notchW), menuBar};
            g.topGap = menuBar + 6;
            // hasNotch isn't set here, and isIsland is shared with the plain island, so cutoutKind
            // has to ask for the system island first.
            g.isIsland = g.systemIsland = true;
            break;
        case CutoutKind::Island: {
            // A menu bar of 37 gives a height of 29 and a gap of 4. One of 24 keeps the height at
            // 24, and the gap is held at 2.
            const double height = std::max(24.0, menuBar - 8);
            g.notchSize = {std::max(30.0, notchW) + 8, height};
            g.topGap = std::max(2.0, (menuBar - height) / 2);
            g.hasNotch = g.isIsland = true;
            break;
        }
        case CutoutKind::Notch:
            g.notchSize = {notchW, safeTop};
            g.hasNotch = true;
            break;
        case CutoutKind::None:
            g.notchSize = {120, 7};
            break;
    }
    return g;
}

NotchState::CutoutKind NotchState::cutoutKind() const {
    if (systemIsland()) return CutoutKind::SystemIsland;
    if (isIsland()) return CutoutKind::Island;
    if (hasNotch()) return CutoutKind::Notch;
    return CutoutKind::None;
}

double NotchState::topBand() const {
    switch (cutoutKind()) {
        case CutoutKind::SystemIsland:
            return 28;
        case CutoutKind::Island:
            return notchSize().height() + 2;
        case CutoutKind::Notch:
            return notchSize().height();
        case CutoutKind::None:
            return 32;
    }
    return 32;
}

QSizeF NotchState::expandedSize() const {
    const QSizeF content = contentSize();
    double width = content.width() + 24;
    if (!(isAppTabSelected() && editorsMini())) {
        // The strip counts only up to 200 points on each side of the cut-out.
        const double strip = std::min(200.0, tabStripWidth());
        // With a cut-out of 185 and four visible tabs, the strip is 180 and the width at least 2 *
        // 228 + 185 = 641. From five tabs on, the limit of 200 applies and this minimum stops
        // growing.
        width = std::max(width, 2 * (strip + 48) + (notchDrawn() ? notchSize().width() : 0));
    }
    return {width, content.height() + topBand() + 2};
}

QSizeF NotchState::contentSize() const {
    // The 24 taken off here is added back by expandedSize, so the outer width is the cut-out plus
    // two ears: 185 + 2 * (98 + 42) = 465, unless the tab strip needs more.
    if (isMiniMode())
        return {notchSize().width() + 2 * (earWidth(tab()) + 42) - 24,
                radioCardActive() ? 16.0 : 0.0};
    // A file drag outranks this small bar, because the drop chooser needs the full panel.
    if (isAppTabSelected() && editorsMini() && !fileDrag()) return {420, 40};
    if (fileDrag()) return {dropChooserWidth(), 210};
    return tabContentSize(tab(), editingNook());
}

QSizeF NotchState::tabContentSize(Tab tab, bool editing) {
    switch (tab) {
        case Tab::Drives: {
            // No drives are measured as one, giving 300 + 52 = 352; two give 600 + 12 + 52 = 664.
            const double n = std::max<qsizetype>(1, DriveMonitor::shared().drives().size());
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
            QSizeF area = MirrorView::areaSize(MirrorView::storedSize());
            if (MirrorView::storedShape() == MirrorView::Shape::Circle)
                area.setWidth(area.height());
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
        case Tab::Tools: {
            const WidgetStore& store = WidgetStore::shared();
            const QList<NookWidget::Kind> widgets = store.widgets(tab);
            // The column for adding a widget takes room while editing or on an empty board, but
            // only if a widget is left to add.
            const bool addColumn =
                (editing || widgets.isEmpty()) && !store.available(tab).isEmpty();
            return {
                std::min(BoardMeasures::maxWidth, std::max(340.0, boardWidth(widgets, addColumn))),
                152};
        }
    }
    return {340, 152};
}

double NotchState::earWidth(Tab tab) {
    switch (tab) {
        case Tab::Editors:
            return 108;
        case Tab::Musicians:
            return 132;
        case Tab::Writers: {
            const auto mode = WritersBridge::shared().mode();
            return mode == WritersBridge::Mode::Docs || mode == WritersBridge::Mode::Slides ? 132
                                                                                            : 98;
        }
        case Tab::Browser:
            return FacebookReactions::shared().open() &&
                           BrowserBridge::shared().pageSite() == BrowserBridge::Site::Facebook
                       ? 126
                       : 98;
        default:
            return 98;
    }
}

double NotchState::dropChooserWidth() {
    const qsizetype n = SendStore::shared().destinations().size();
    // Up to four destinations are shown, plus one more tile while there are fewer than six. Two
    // destinations make 3 tiles and 442 + 450 + 20 + 52 = 964 points; five make 5 tiles, but six
    // make only 4.
    const double tiles = std::min<qsizetype>(n, 4) + (n < 6 ? 1 : 0);
    return 442 + 150 * tiles + 10 * std::max(tiles - 1, 0.0) + 52;
}

double NotchState::tabStripWidth() {
    return 30.0 * storedVisibleTabs().size() + 60;
}

bool NotchState::radioCardActive() {
    if (!Platform::get<UserDefaults>().isOn("radio.onTop")) return false;
    return RadioService::shared().isActive();
}

QSizeF NotchState::effectSize() const {
    return {notchSize().width() + 16, topBand() + 58};
}

QSizeF NotchState::panelSize() const {
    const QSizeF open = expandedSize();
    // Repeats the sum in expandedSize for the Settings tab, whose content is 246 high; change both
    // together. Thanks to this minimum, switching between tabs of ordinary size leaves the panel's
    // height alone.
    const double tallestBuiltIn = topBand() + 246 + 2;
    return {std::max(1284.0, open.width()),
            topGap() + std::max(tallestBuiltIn, open.height()) + 80};
}
