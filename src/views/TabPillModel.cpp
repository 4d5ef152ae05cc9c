/*
 * Keeps a list of tabs in step with stored settings and the signals of drives and companion
 * bridges, and moves the selection or closes the notch when the selected tab drops out of that
 * list. Button frames and widths reported from outside feed the scroll limits, the fading and the
 * slot positions of a reorder drag. A drag writes the new order to Settings and then reads the
 * list back from there. Wheel events come in through eventFilter and either scroll the overflowing
 * strip or add up to a swipe that changes the tab.
 */
#include "views/TabPillModel.h"

#include <QQuickItem>
#include <QQuickWindow>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>

#include "companions/browser/BrowserBridge.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/Accent.h"
#include "core/Settings.h"
#include "drives/DriveMonitor.h"
#include "platform/Clock.h"
#include "platform/Haptics.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "send/TrayStore.h"
#include "settings/SettingsWindow.h"

namespace {

// The separator with its margins, the pin button, the row margins and the
// spacing between the three: the strip's width beside its tab area.
constexpr double kSeparatorWidth = 1 + 2 * 4;
constexpr double kPinWidth = 26;
constexpr double kStripMargin = 6;
// Adds up to 2 × 6 + 9 + 26 + 2 × 2 = 51 points, so a strip 400 wide leaves 349 for the row before
// it has to scroll.
constexpr double kChromeWidth =
    2 * kStripMargin + kSeparatorWidth + kPinWidth + 2 * TabPillModel::kSpacing;

// How far a line of a line-scrolling wheel moves the strip.
constexpr double kPointsPerLine = 10;

}  // namespace

TabPillModel::TabPillModel(QObject* parent) : QObject(parent) {
    refreshTabs();
    UserDefaults& defaults = Platform::get<UserDefaults>();
    connect(&defaults, &UserDefaults::changed, this, [this](const QString& key) {
        if (!Settings::hiddenTabs.is(key) && !Settings::tabOrder.is(key)) return;
        refreshTabs();
        // Only hiding can take the selected tab off the strip; a new order leaves the set of tabs
        // as it is.
        if (Settings::hiddenTabs.is(key)) ensureVisibleSelection();
    });
    auto sourceChanged = [this] {
        refreshTabs();
        ensureVisibleSelection();
    };
    connect(&DriveMonitor::shared(), &DriveMonitor::drivesChanged, this, sourceChanged);
    // The tray button's title carries the item count, so the titles change while the tabs stay the
    // same.
    connect(&TrayStore::shared(), &TrayStore::itemsChanged, this, &TabPillModel::titlesChanged);
    // The casts give the braced list one element type, which the range-for needs over different
    // bridge classes.
    for (CompanionBridge* bridge : {static_cast<CompanionBridge*>(&FinalCutBridge::shared()),
                                    static_cast<CompanionBridge*>(&PixelmatorBridge::shared()),
                                    static_cast<CompanionBridge*>(&LogicBridge::shared()),
                                    static_cast<CompanionBridge*>(&WritersBridge::shared()),
                                    static_cast<CompanionBridge*>(&BrowserBridge::shared())})
        connect(bridge, &CompanionBridge::runningChanged, this, sourceChanged);
}

TabPillModel::~TabPillModel() {
    removeWheelMonitor();
}

QString TabPillModel::buttonTitle(Tab tab, qsizetype trayCount) {
    if (tab == Tab::Tray && trayCount > 0) return QStringLiteral("Pliki · %1").arg(trayCount);
    return NotchTab::title(tab);
}

// Works on the full stored order rather than the visible tabs, so hidden tabs keep their places.
// The dragged tab is taken out before the neighbour is looked up, so the index already suits the
// shortened list: for A,B,C with A moved after C, C is at 1, the insert goes to 2 and the result
// is B,C,A. A tab named as its own neighbour gives none.
std::optional<QString> TabPillModel::movedTabOrder(const QString& tabOrder, Tab dragged,
                                                   Tab neighbour, bool after) {
    QList<Tab> list = NotchTab::orderedTabs(tabOrder);
    list.removeAll(Tab::Settings);
    list.removeAll(dragged);
    qsizetype k = list.indexOf(neighbour);
    if (k < 0) return std::nullopt;
    if (after) ++k;
    list.insert(k, dragged);
    QStringList raw;
    for (Tab tab : list) raw << NotchTab::rawValue(tab);
    return raw.join(',');
}

// Starts at the leftmost known frame and adds up widths and gaps. Widths 40, 60 and 30 from 0 give
// the centres 20, 72 and 119. A tab without a frame counts as zero wide but still takes its gap,
// and a tab missing from the order yields the position after the last gap.
double TabPillModel::slotCenter(Tab tab, const QList<Tab>& order,
                                const QHash<Tab, QRectF>& frames) {
    std::optional<double> left;
    for (Tab u : order)
        if (frames.contains(u)) left = std::min(left.value_or(frames[u].left()), frames[u].left());
    double x = left.value_or(0);
    for (Tab u : order) {
        const double w = frames.value(u).width();
        if (u == tab) return x + w / 2;
        x += w + kSpacing;
    }
    return x;
}

void TabPillModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    // Without this the previous state's tab changes would go on scrolling this strip.
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        connect(m_state, &NotchState::tabChanged, this, [this] { scrollToSelected(true); });
        connect(m_state, &NotchState::pinnedChanged, this, &TabPillModel::pinnedChanged);
    }
    emit notchStateChanged();
    // Sent for a null state too, because pinColor depends on which state is set.
    emit pinnedChanged();
    ensureVisibleSelection();
}

QVariantList TabPillModel::tabsVariant() const {
    QVariantList out;
    for (Tab tab : m_tabs) out << static_cast<int>(tab);
    return out;
}

void TabPillModel::setMaxWidth(double width) {
    if (m_maxWidth == width) return;
    m_maxWidth = width;
    emit layoutChanged();
    followLayout();
}

void TabPillModel::setRowWidth(double width) {
    if (m_rowWidth == width) return;
    m_rowWidth = width;
    emit layoutChanged();
    followLayout();
}

void TabPillModel::followLayout() {
    clampScroll();
    // The scrolling row keeps the selected tab in view while the strip
    // narrows: a tab whose panel is narrower than the one before shows its
    // own button.
    if (fits() || !m_state || !m_frames.contains(m_state->tab())) return;
    const QRectF frame = m_frames[m_state->tab()];
    // Frames start at the first button, while the scrolled content begins one row margin earlier,
    // hence the added margin.
    const double left = frame.left() + kRowMargin - m_scrollX;
    if (left < 0 || left + frame.width() > viewport()) scrollToSelected(false);
}

bool TabPillModel::fits() const {
    return m_rowWidth <= m_maxWidth - kChromeWidth;
}

double TabPillModel::tabAreaWidth() const {
    return fits() ? m_rowWidth : std::max(0.0, m_maxWidth - kChromeWidth);
}

// For a row that fits this equals tabsWidth, margins included, which makes the largest scroll
// offset 0.
double TabPillModel::viewport() const {
    return fits() ? tabsWidth() : tabAreaWidth();
}

QColor TabPillModel::pinColor() const {
    if (m_state && m_state->pinned()) return Accent::accentColor();
    return QColor::fromRgbF(1, 1, 1, 0.55);
}

// A filter that was already installed moves along to the new item's window. If the item has no
// window yet, installWheelMonitor has to be called again later.
void TabPillModel::setScrollArea(QQuickItem* item) {
    if (m_scrollArea == item) return;
    const bool installed = m_wheelWindow != nullptr;
    removeWheelMonitor();
    m_scrollArea = item;
    if (installed) installWheelMonitor();
    emit scrollAreaChanged();
}

QStringList TabPillModel::titles() const {
    QStringList out;
    const qsizetype trayCount = TrayStore::shared().items().size();
    for (Tab tab : NotchTab::allTabs()) out << buttonTitle(tab, trayCount);
    return out;
}

QString TabPillModel::icon(int tab) const {
    return NotchTab::icon(static_cast<Tab>(tab));
}

bool TabPillModel::isDraggable(int tab) const {
    return static_cast<Tab>(tab) != Tab::Settings;
}

// With a fading leading edge the opacity climbs linearly over the first 7% of the row: 0 at u = 0,
// 0.5 at 0.035 and 1 from 0.07 on.
double TabPillModel::fadeMask(double u, bool fadeLeading, bool fadeTrailing) {
    constexpr double kEdge = 0.07;
    if (u <= kEdge) return fadeLeading ? std::clamp(u / kEdge, 0.0, 1.0) : 1;
    if (u >= 1 - kEdge) return fadeTrailing ? std::clamp((1 - u) / kEdge, 0.0, 1.0) : 1;
    return 1;
}

double TabPillModel::fadeAt(double left, double width, double viewport) const {
    if (fits() || viewport <= 0) return 1;
    // Clips the button to the visible row; one that lies wholly outside ends up with no width and
    // gets 0. In a row 300 wide, a button from 10 to 70 under a fading leading edge takes (10 /
    // 300) / 0.07, about 0.48.
    const double from = std::clamp(left, 0.0, viewport);
    const double to = std::clamp(left + width, 0.0, viewport);
    if (to <= from || width <= 0) return 0;
    // Without a mask per pixel the button takes the most faded point of what
    // shows of it, and a button cut by an edge stays a dim stub: the cue
    // that more lie beyond.
    // The mask rises from each edge, so its least is at an end.
    constexpr double kLeastShown = 0.3;
    // Within 1 point of an end, that edge counts as reached and does not fade.
    const bool leading = m_scrollX > 1;
    const bool trailing = m_scrollX < tabsWidth() - viewport - 1;
    return std::max(kLeastShown, std::min(fadeMask(from / viewport, leading, trailing),
                                          fadeMask(to / viewport, leading, trailing)));
}

void TabPillModel::tapTab(int tab) {
    const Tab t = static_cast<Tab>(tab);
    // Settings opens a window of its own and does not become the selected tab.
    if (t == Tab::Settings) {
        SettingsWindow::show();
        return;
    }
    if (m_state) m_state->setTab(t);
}

void TabPillModel::togglePin() {
    if (m_state) m_state->setPinned(!m_state->pinned());
}

void TabPillModel::ensureVisibleSelection() {
    if (!m_state || m_tabs.contains(m_state->tab())) return;
    // An expanded, unpinned notch showing an app tab closes when that tab goes away; in the other
    // cases the first tab takes over.
    if (m_state->isExpanded() && m_state->isAppTabSelected() && !m_state->pinned()) {
        m_state->close();
        return;
    }
    m_state->setTab(m_tabs.first());
}

void TabPillModel::reportFrame(int tab, double x, double width) {
    // Frames stay those of the resting layout while a drag moves buttons.
    if (m_dragging) return;
    // The height stays 0, as only horizontal positions and widths are used.
    m_frames[static_cast<Tab>(tab)] = QRectF(x, 0, width, 0);
}

void TabPillModel::clampScroll() {
    setScrollX(std::min(std::max(m_scrollX, 0.0), std::max(tabsWidth() - viewport(), 0.0)), false);
}

// Centres the selected button as far as the ends allow. With a viewport of 300 and tabs 500 wide,
// a button centred at 250 gives 250 + 4 - 150 = 104, while one at 400 would give 254 and stops at
// 200. Does nothing until the selected tab's frame has been reported.
void TabPillModel::scrollToSelected(bool animated) {
    if (!m_state || !m_frames.contains(m_state->tab()) || viewport() <= 0) return;
    const double m = m_frames[m_state->tab()].center().x();
    const double target = std::min(std::max(m + kRowMargin - viewport() / 2, 0.0),
                                   std::max(tabsWidth() - viewport(), 0.0));
    setScrollX(target, animated);
}

void TabPillModel::setScrollX(double value, bool animated) {
    // A change of the animated flag alone still has to be announced, since both properties share
    // one signal.
    if (m_scrollX == value && m_scrollAnimated == animated) return;
    m_scrollX = value;
    m_scrollAnimated = animated;
    emit scrollChanged();
}

void TabPillModel::refreshTabs() {
    const QList<Tab> tabs = NotchState::storedVisibleTabs();
    // Several signals can lead here for one change; comparing first keeps tabsChanged to real
    // differences.
    if (tabs == m_tabs) return;
    m_tabs = tabs;
    emit tabsChanged();
}

void TabPillModel::dragChanged(int tab, double startX, double currentX) {
    const Tab t = static_cast<Tab>(tab);
    if (t == Tab::Settings) return;
    if (!m_dragging) {
        // The first call of a drag freezes the frames and notes how far from the button's centre
        // it was grabbed. Slots are then computed from these fixed widths, not from buttons that
        // are moving.
        m_frozen = m_frames;
        const double reference = m_frames.contains(t) ? m_frames[t].center().x() : startX;
        m_grab = startX - reference;
        m_dragging = t;
    }
    const double centre = currentX - m_grab;
    QList<Tab> order = pageableTabs();
    const qsizetype i = order.indexOf(t);
    if (i >= 0) {
        std::optional<QString> moved;
        // Moves at most one place per call, once the dragged centre passes the neighbour's slot
        // centre. With widths 40 and 60, the first tab swaps when its centre goes beyond 72. The
        // neighbour's centre is then at 30, so the tab does not swap straight back.
        if (i + 1 < order.size() && slotCenter(order[i + 1], order, m_frozen) < centre)
            moved = movedTabOrder(Settings::tabOrder.value(), t, order[i + 1], true);
        else if (i > 0 && slotCenter(order[i - 1], order, m_frozen) > centre)
            moved = movedTabOrder(Settings::tabOrder.value(), t, order[i - 1], false);
        if (moved) {
            Settings::tabOrder.set(*moved);
            refreshTabs();
            order = pageableTabs();
        }
    }
    // The offset is measured from the slot in the new order, so the button stays under the pointer
    // across a swap. In the example above, a centre of 73 against the new slot centre of 82 gives
    // -9.
    m_dragX = centre - slotCenter(t, order, m_frozen);
    emit dragChanged();
}

void TabPillModel::dragEnded() {
    if (!m_dragging && m_dragX == 0) return;
    m_dragging.reset();
    m_dragX = 0;
    emit dragChanged();
}

void TabPillModel::fileDragEntered(int tab) {
    const Tab t = static_cast<Tab>(tab);
    m_fileDragOver.insert(t);
    if (!m_state || m_state->tab() == t) return;
    // Each entry checks once, after the drag has rested on the button.
    Platform::get<Clock>().after(kSpringLoadDelay, this, [this, t] {
        if (m_fileDragOver.contains(t)) tapTab(static_cast<int>(t));
    });
}

void TabPillModel::fileDragLeft(int tab) {
    m_fileDragOver.remove(static_cast<Tab>(tab));
}

void TabPillModel::installWheelMonitor() {
    // A second call while a filter is in place does nothing, and without a window there is nothing
    // to watch.
    if (m_wheelWindow || !m_scrollArea || !m_scrollArea->window()) return;
    // Only the events of this strip's own window: another screen's strip
    // judges its own.
    m_wheelWindow = m_scrollArea->window();
    m_wheelWindow->installEventFilter(this);
}

void TabPillModel::removeWheelMonitor() {
    if (m_wheelWindow) m_wheelWindow->removeEventFilter(this);
    m_wheelWindow = nullptr;
}

bool TabPillModel::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_wheelWindow || event->type() != QEvent::Wheel) return false;
    const auto* wheel = static_cast<QWheelEvent*>(event);
    ScrollEvent scroll;
    scroll.position = wheel->position();
    scroll.precise = ScrollPhases::smooth(*wheel);
    // Smooth devices give points. For other wheels the angle is divided by 120, the standard step,
    // so one notch counts as one line.
    scroll.delta = scroll.precise
                       ? ScrollPhases::points(*wheel)
                       : QPointF(wheel->angleDelta()) / QWheelEvent::DefaultDeltasPerStep;
    scroll.inverted = wheel->inverted();
    scroll.phase = wheel->phase();
    if (scroll.phase == Qt::NoScrollPhase && scroll.precise) {
        // Without phases from the system a pause ends one swipe; the first
        // event after it both begins the next and moves it.
        if (m_scrollPhases.begins(wheel->timestamp())) {
            // The made-up begin event has no delta and only resets the swipe; the real event
            // follows as an update, so its movement is not lost.
            ScrollEvent begin = scroll;
            begin.phase = Qt::ScrollBegin;
            begin.delta = {};
            handleSwipe(begin);
        }
        scroll.phase = Qt::ScrollUpdate;
    }
    return handleScrollWheel(scroll);
}

QRectF TabPillModel::stripFrame() const {
    if (!m_scrollArea || !m_scrollArea->isVisible()) return {};
    return m_scrollArea->mapRectToScene(m_scrollArea->boundingRect());
}

bool TabPillModel::handleScrollWheel(const ScrollEvent& event) {
    // The area that reacts is 4 points wider at the sides and 6 points taller above and below than
    // the strip itself.
    const QRectF frame = stripFrame().adjusted(-4, -6, 4, 6);
    if (!fits() && tabsWidth() > viewport() && frame.contains(event.position)) {
        // The stronger axis wins, so a plain vertical wheel also moves the row sideways.
        const double delta = std::abs(event.delta.x()) > std::abs(event.delta.y())
                                 ? event.delta.x()
                                 : event.delta.y();
        const double factor = event.precise ? 1 : kPointsPerLine;
        setScrollX(std::min(std::max(m_scrollX - delta * factor, 0.0), tabsWidth() - viewport()),
                   false);
        return true;
    }
    handleSwipe(event);
    return false;
}

void TabPillModel::handleSwipe(const ScrollEvent& event) {
    if (!m_state || !m_state->isExpanded() || m_state->isMiniMode() || m_state->dropping() ||
        m_state->closing() || !event.precise || event.phase == Qt::ScrollMomentum)
        return;
    // The start position decides for the whole gesture whether it is blocked, even if the pointer
    // later leaves the scroller.
    if (event.phase == Qt::ScrollBegin) {
        m_swipe = SwipeGesture{};
        m_swipe.blocked = isOverHorizontalScroller(event.position);
        return;
    }
    if (event.phase != Qt::ScrollUpdate || m_swipe.fired || m_swipe.blocked) return;
    // The sign is evened out so that the sum follows the fingers with natural scrolling on or off;
    // a negative sum pages forward.
    const double dx = event.inverted ? event.delta.x() : -event.delta.x();
    m_swipe.x += dx;
    m_swipe.y += std::abs(event.delta.y());
    // Vertical movement is summed without sign, so wavering up and down counts against the swipe.
    // A sum of -50 across with 20 down fires, but with 30 down it has to pass 60 first. Once
    // fired, nothing more happens until the next begin.
    if (std::abs(m_swipe.x) > kSwipeDistance && std::abs(m_swipe.x) > 2 * m_swipe.y) {
        m_swipe.fired = true;
        pageTab(m_swipe.x < 0);
    }
}

bool TabPillModel::isOverHorizontalScroller(const QPointF& windowPoint) const {
    if (!m_wheelWindow) return false;
    // The deepest item under the point, then up through its parents.
    QQuickItem* item = m_wheelWindow->contentItem();
    for (QQuickItem* child = item; child;) {
        item = child;
        const QPointF local = item->mapFromScene(windowPoint);
        child = item->childAt(local.x(), local.y());
    }
    for (; item; item = item->parentItem()) {
        // The check goes by class name because QQuickFlickable is not part of Qt's public API;
        // inherits also matches subclasses such as ListView.
        if (!item->inherits("QQuickFlickable")) continue;
        // A scroller counts only if its content is more than 1 point wider than itself, so purely
        // vertical lists do not block the swipe.
        if (item->property("contentWidth").toDouble() > item->width() + 1) return true;
    }
    return false;
}

QList<NotchTab::Tab> TabPillModel::pageableTabs() const {
    QList<Tab> order = m_tabs;
    order.removeAll(Tab::Settings);
    return order;
}

// Steps through the visible tabs without settings and does not wrap around. With fewer than two
// such tabs, or a selection outside them, nothing happens and nothing is felt.
void TabPillModel::pageTab(bool forward) {
    const QList<Tab> order = pageableTabs();
    if (order.size() < 2 || !m_state) return;
    const qsizetype i = order.indexOf(m_state->tab());
    if (i < 0) return;
    const qsizetype j = forward ? i + 1 : i - 1;
    Haptics& haptics = Platform::get<Haptics>();
    if (j < 0 || j >= order.size()) {
        // The end of the list is felt whatever "haptics" says.
        haptics.perform(Haptics::Pattern::Generic);
        return;
    }
    m_state->setTab(order[j]);
    if (Settings::haptics.value()) haptics.perform(Haptics::Pattern::Alignment);
}
