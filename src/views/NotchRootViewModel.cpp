/*
 * Turns the notch state, the settings and the shared services into the sizes, radii, colours and
 * view names that QML binds to. Nearly everything is computed afresh when read, so whatever a
 * getter depends on needs a connection that ends in changed, or the view goes stale. Signals
 * arrive in changedBy(), which picks the animation and then calls announce(), where the stored
 * flags behind the open content are updated. The tab rules run beside this: they pass the tab to
 * AppThemeCenter and leave a companion tab once its application has quit. The state may be null,
 * and the getters that need it then fall back to empty, zero, false or black.
 */
#include "views/NotchRootViewModel.h"

#include "assistant/QuickTranslation.h"
#include "calendar/ReminderCenter.h"
#include "companions/browser/BrowserBridge.h"
#include "companions/browser/FacebookReactions.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "core/Accent.h"
#include "core/AppTheme.h"
#include "core/FirstFrameHold.h"
#include "core/NotchTheme.h"
#include "core/OpenAnimation.h"
#include "core/Settings.h"
#include "core/Skin.h"
#include "mirror/MirrorLamp.h"
#include "notch/NotchInputs.h"
#include "notch/NotchShape.h"
#include "notch/NotchSizes.h"
#include "pet/NotchPet.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "views/AppThemeCenter.h"
#include "widgets/ClipboardService.h"
#include "widgets/WidgetStore.h"

namespace {

// The bridge whose application a companion tab serves.
const CompanionBridge* bridgeOf(NotchTab::Tab tab) {
    // Tabs without a companion application give null, which expandedChanged() takes as nothing to
    // check, so such a tab stays selected when the notch closes.
    switch (tab) {
        case NotchTab::Tab::Editors:
            return &FinalCutBridge::shared();
        case NotchTab::Tab::Designers:
            return &PixelmatorBridge::shared();
        case NotchTab::Tab::Musicians:
            return &LogicBridge::shared();
        case NotchTab::Tab::Writers:
            return &WritersBridge::shared();
        case NotchTab::Tab::Browser:
            return &BrowserBridge::shared();
        default:
            return nullptr;
    }
}

}  // namespace

NotchRootViewModel::NotchRootViewModel(QObject* parent) : QObject(parent) {
    using Change = RootAnimations::Change;
    // A key other than the two mirror ones counts as Change::Other, so a new ticker text or glass
    // style reaches the view without a connection of its own.
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (key == Settings::mirrorSize.key())
                    changedBy(Change::MirrorSize);
                else if (key == Settings::mirrorShape.key())
                    changedBy(Change::MirrorShape);
                else
                    changedBy(Change::Other);
            });
    connect(&BrowserBridge::shared(), &CompanionBridge::runningChanged, this,
            [this] { browserRunningChanged(BrowserBridge::shared().running()); });
    // The browser's ears widen while the social site's reactions show.
    connect(&FacebookReactions::shared(), &FacebookReactions::openChanged, this,
            [this] { changedBy(Change::Other); });
    connect(&BrowserBridge::shared(), &BrowserBridge::pageChanged, this,
            [this] { changedBy(Change::Other); });
    // The writers' ears widen for a document or slides.
    connect(&WritersBridge::shared(), &WritersBridge::modeChanged, this,
            [this] { changedBy(Change::Other); });
    NotchInputs::observeCollapsedMode(this, [this] { changedBy(Change::CollapsedMode); });
    // The badge that the start's first frame left out.
    connect(&FirstFrameHold::shared(), &FirstFrameHold::holdingChanged, this,
            &NotchRootViewModel::announce);
    connect(&QuickTranslation::shared(), &QuickTranslation::resultChanged, this,
            [this] { changedBy(Change::TranslationResult); });
    // A widget tab's panel is as wide as its board.
    connect(&WidgetStore::shared(), &WidgetStore::layoutsChanged, this,
            [this] { changedBy(Change::WidgetLayouts); });
    // The clipboard tab grows with its items.
    connect(&ClipboardService::shared(), &ClipboardService::itemsChanged, this,
            [this] { changedBy(Change::Tab); });
}

// Setting the same state again returns early, so the connections below are not doubled. The old
// state is disconnected before the pointer moves on, and its pending opening is forgotten with it.
void NotchRootViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    if (m_state) m_state->disconnect(this);
    m_state = state;
    m_openingPending = false;
    if (m_state) {
        using Change = RootAnimations::Change;
        const auto on = [this](auto signal, Change change) {
            connect(m_state, signal, this, [this, change] { changedBy(change); });
        };
        // Connected ahead of the changedBy() for the same signal: Qt calls slots in the order of
        // connection, so the accent rule runs before the view hears of the new tab.
        connect(m_state, &NotchState::tabChanged, this, &NotchRootViewModel::tabChanged);
        on(&NotchState::tabChanged, Change::Tab);
        // Both edges of dropping clear the pending flag: once it starts, dropping() itself keeps
        // phaseRunning() true, and once it ends the opening is over.
        connect(m_state, &NotchState::droppingChanged, this, [this] {
            m_openingPending = false;
            changedBy(Change::Phase);
        });
        on(&NotchState::closingChanged, Change::Phase);
        on(&NotchState::editorsMiniChanged, Change::EditorsMini);
        on(&NotchState::fileDragChanged, Change::Other);
        on(&NotchState::editingNookChanged, Change::EditingNook);
        connect(m_state, &NotchState::awayForCardChanged, this, &NotchRootViewModel::announce);
        // m_openingPending bridges the gap between isExpanded and dropping turning true. Without
        // it phaseRunning() would be false in between, and a style that reshapes the outline would
        // show the open content for a moment and hide it again. It must be set before changedBy(),
        // which reads it through announce().
        connect(m_state, &NotchState::isExpandedChanged, this, [this] {
            // The opening phase begins with every opening, right after this.
            m_openingPending = m_state->isExpanded();
            expandedChanged();
            changedBy(Change::Expanded);
        });
        // The new state may already be open, and no signal tells of that, so the accent is brought
        // in line here.
        syncAccentTab();
    }
    emit notchStateChanged();
    announce();
}

void NotchRootViewModel::changedBy(RootAnimations::Change change) {
    if (m_state) {
        const ViewAnimation animation =
            RootAnimations::forChange(change, *m_state, OpenAnimation::current());
        // An equal animation is not announced again. Without a state the last animation stays and
        // only the announcement below goes out.
        if (!(animation == m_shapeAnimation)) {
            m_shapeAnimation = animation;
            emit shapeAnimationChanged();
        }
    }
    announce();
}

// The order matters: m_keepsHidden is worked out from the m_showedExpandedContent of the previous
// call, which still says true when the panel has only just stopped showing. For example,
// awayForCard turns true on an open panel and sets m_keepsHidden; the panel then collapses and
// shown turns false, but the content is still kept. If awayForCard ends while the notch is
// collapsed, the flag drops and the content goes, so the notch has to expand first to get its old
// content back.
void NotchRootViewModel::announce() {
    emit changed();
    const bool shown = showExpandedContent();
    const bool kept = keepsExpandedContent();
    // Kept from the moment the panel goes for a card until it shows again.
    if (m_state && m_state->awayForCard())
        m_keepsHidden = m_keepsHidden || m_showedExpandedContent;
    else
        m_keepsHidden = m_keepsHidden && m_state && m_state->isExpanded() && !shown;
    if (shown != m_showedExpandedContent) {
        m_showedExpandedContent = shown;
        emit showExpandedContentChanged();
    }
    // kept was read before the flags moved, so a hand-over from shown to hidden, or back, sends no
    // signal and the content is not rebuilt.
    if (keepsExpandedContent() != kept) emit keepsExpandedContentChanged();
}

// Reads m_state unchecked, so both callers, isShapeAnimating() and startSize(), test it first.
bool NotchRootViewModel::phaseRunning() const {
    return m_state->dropping() || m_openingPending || m_state->closing();
}

// A style that leaves the outline alone does not count as animating, so its content shows as soon
// as the notch is expanded.
bool NotchRootViewModel::isShapeAnimating() const {
    return m_state && phaseRunning() && OpenAnimation::current().reshapesOutline();
}

QSizeF NotchRootViewModel::frameSize() const {
    if (!m_state) return {};
    if (!m_state->isExpanded())
        return NotchSizes(*m_state).collapsedSize(NotchInputs::collapsedMode());
    // While a phase runs the outline holds the opening style's start size.
    return startSize().value_or(NotchSizes(*m_state).expandedSize());
}

// A shown activity decides alone: one that is no card gives nullopt at once, even if a transfer or
// a reminder is also there. The state must not be null, which topRadius() and bottomRadius() check
// before they call.
std::optional<double> NotchRootViewModel::collapsedCardRadius() const {
    if (const auto activity = NotchInputs::shownActivity()) {
        if (activity->drive || activity->device || activity->screenshot || activity->exportItem)
            return kCardRadius;
        if (activity->headphones) return kHeadphoneCardRadius;
        return std::nullopt;
    }
    using Mode = NotchState::CollapsedMode;
    const Mode mode = NotchInputs::collapsedMode();
    if (NotchInputs::transferRowCount() > 0 || ReminderCenter::shared().current() ||
        QuickTranslation::shared().visible() || mode == Mode::Radio ||
        (mode == Mode::Idle && NotchSizes(*m_state).idleTickerVisible()))
        return kCardRadius;
    return std::nullopt;
}

std::optional<QSizeF> NotchRootViewModel::startSize() const {
    if (!m_state || !m_state->isExpanded() || !phaseRunning()) return std::nullopt;
    return NotchSizes(*m_state).startSize(OpenAnimation::current());
}

// The order of the tests is the rule. An island has 0 in every phase, and a running phase with its
// 8 goes before the expanded 22. When collapsed, a card gets 8 even on a screen without a notch,
// where the plain outline gets 0.
double NotchRootViewModel::topRadius() const {
    if (!m_state || m_state->isIsland()) return 0;
    if (startSize()) return 8;
    if (m_state->isExpanded()) return kExpandedTopRadius;
    if (collapsedCardRadius()) return 8;
    return m_state->hasNotch() ? 8 : 0;
}

QVariant NotchRootViewModel::outline() const {
    return QVariant::fromValue(NotchShape{topRadius(), bottomRadius(), island()}.path(
        QRectF(0, 0, frameWidth(), frameHeight())));
}

// During a phase the radius follows the same start size that frameSize() returns: for 200 by 32,
// Drop and Stretch give 100, Unfold and Bubble 16. When collapsed, a card's radius goes before the
// island's half height, and a screen with neither island nor notch gets 3.5 when idle and 13
// otherwise.
double NotchRootViewModel::bottomRadius() const {
    if (!m_state) return 0;
    if (const auto start = startSize()) {
        switch (OpenAnimation::current().style()) {
            case OpenAnimation::Drop:
            case OpenAnimation::Stretch:
                return start->width() / 2;
            case OpenAnimation::Unfold:
            case OpenAnimation::Bubble:
                return start->height() / 2;
            default:
                return kExpandedBottomRadius;
        }
    }
    if (m_state->isExpanded()) return kExpandedBottomRadius;
    if (const auto card = collapsedCardRadius()) return *card;
    if (m_state->isIsland()) return m_state->notchSize().height() / 2;
    if (m_state->hasNotch()) return 14;
    return NotchInputs::collapsedMode() == NotchState::CollapsedMode::Idle ? 3.5 : 13;
}

bool NotchRootViewModel::glassStyle() const {
    return Settings::glassStyle.value();
}

// Mini mode stays black like the collapsed notch, although the state is expanded.
NotchRootViewModel::Background NotchRootViewModel::background() const {
    if (!m_state || !m_state->isExpanded() || m_state->isMiniMode()) return Background::Black;
    // A closing outline of its own shape draws the plain gradient, not glass.
    const bool reshapingClose = m_state->closing() && OpenAnimation::current().reshapesOutline();
    return glassStyle() && !reshapingClose ? Background::Glass : Background::Gradient;
}

QColor NotchRootViewModel::primaryTint() const {
    if (const auto& theme = AppTheme::current()) return theme->tint;
    return Skin::panelColor(Skin::current());
}

// With no theme, or a theme of one tint, both tints are equal and a gradient between them is flat.
QColor NotchRootViewModel::secondaryTint() const {
    if (const auto& theme = AppTheme::current(); theme && theme->tint2) return *theme->tint2;
    return primaryTint();
}

// multipliesContent() compares with exactly this white, so a theme that returned a nearly white
// colour would switch the multiplying on.
QColor NotchRootViewModel::contentMultiply() const {
    const NotchTheme theme = NotchTheme::current();
    return theme == NotchTheme::Terminal ? theme.tint(Accent::accentColor()) : QColor(Qt::white);
}

// expanded() comes first because it also guards the reads of m_state after it.
bool NotchRootViewModel::showSplash() const {
    return expanded() && !m_state->dropping() && !m_state->closing() &&
           OpenAnimation::current().style() == OpenAnimation::Drop;
}

// While the notch is expanded exactly one of glassRim() and shadow() is true, and neither is while
// it is collapsed. The rim does not look at the closing phase, in which background() may already
// have gone from glass to the gradient.
bool NotchRootViewModel::glassRim() const {
    return expanded() && glassStyle();
}

bool NotchRootViewModel::shadow() const {
    return expanded() && !glassStyle();
}

QString NotchRootViewModel::collapsedView() const {
    if (!m_state) return {};
    using Mode = NotchState::CollapsedMode;
    // On a system island the holiday, music and pet modes give no view. When idle, the ticker goes
    // before the pet. There is no default case, so a compiler that warns about unhandled enum
    // values points at a newly added mode.
    switch (NotchInputs::collapsedMode()) {
        case Mode::Activity:
            return QStringLiteral("activity");
        case Mode::Translation:
            return QStringLiteral("translation");
        case Mode::Transfer:
            return QStringLiteral("transfer");
        case Mode::Reminder:
            return QStringLiteral("reminder");
        case Mode::Holiday:
            if (FirstFrameHold::shared().holding()) return {};
            return m_state->systemIsland() ? QString() : QStringLiteral("holiday");
        case Mode::Radio:
            return QStringLiteral("radio");
        case Mode::Music:
            return m_state->systemIsland() ? QString() : QStringLiteral("music");
        case Mode::Privacy:
            return QStringLiteral("privacy");
        case Mode::Idle:
            if (NotchSizes(*m_state).idleTickerVisible()) return QStringLiteral("ticker");
            if (petInNotch() && !m_state->systemIsland()) return QStringLiteral("pet");
            return {};
    }
    return {};
}

QString NotchRootViewModel::tickerMode() const {
    return Settings::tickerMode.value();
}

QString NotchRootViewModel::tickerText() const {
    return Settings::tickerText.value();
}

bool NotchRootViewModel::petInNotch() const {
    return NotchPet::kindInNotch().has_value();
}

// Setting the flag is enough: the isExpandedChanged handler from setNotchState() takes care of the
// pending phase, the accent and the announcement.
void NotchRootViewModel::openOnTap() {
    if (m_state && !m_state->isExpanded()) m_state->setIsExpanded(true);
}

// Reads the tab at the time of the call and passes nullopt for a collapsed notch. Callers must
// have a state.
void NotchRootViewModel::syncAccentTab() {
    AppThemeCenter& center = AppThemeCenter::shared();
    center.setTab(m_state, m_state->isExpanded() ? std::optional(m_state->tab()) : std::nullopt);
    center.refresh();
}

void NotchRootViewModel::tabChanged() {
    if (!m_state->isExpanded()) {
        syncAccentTab();
        return;
    }
    const NotchTab::Tab tab = m_state->tab();
    // Each change starts its own timer, which carries the tab it was started for, so that
    // applyAccentTabLater() can tell whether it is out of date.
    Platform::get<Clock>().after(kAccentTabDelay, this, [this, tab] { applyAccentTabLater(tab); });
}

void NotchRootViewModel::applyAccentTabLater(NotchTab::Tab tab) {
    // Only the last of several quick tab changes reaches the accent.
    if (!m_state || m_state->tab() != tab) return;
    // After quick changes from Editors to Writers to Mirror, the first two timers find a different
    // tab and stop above, and the third gets here. If the notch has closed meanwhile, this passes
    // nullopt, not the tab.
    syncAccentTab();
}

// Runs before changedBy(Change::Expanded), so the tab is already corrected when that change is
// announced.
void NotchRootViewModel::expandedChanged() {
    syncAccentTab();
    // Leaving a companion tab whose application has quit while the notch closes.
    if (m_state->isExpanded()) return;
    if (const CompanionBridge* bridge = bridgeOf(m_state->tab()); bridge && !bridge->running())
        m_state->setTab(NotchTab::Tab::Nook);
}

// A collapsed notch moves to Nook at once. An open one that is not pinned is only closed here;
// when it collapses, expandedChanged() finds the bridge not running and changes the tab. A pinned
// one keeps the Browser tab until it is closed.
void NotchRootViewModel::browserRunningChanged(bool running) {
    if (running || !m_state || m_state->tab() != NotchTab::Tab::Browser) return;
    if (!m_state->isExpanded())
        m_state->setTab(NotchTab::Tab::Nook);
    else if (!m_state->pinned())
        m_state->close();
}

bool NotchRootViewModel::showMirrorLamp() const {
    // A file drag shows the drop chooser in place of the mirror: its light
    // texts would vanish on the lamp.
    return m_state && m_state->isExpanded() && m_state->tab() == NotchTab::Tab::Mirror &&
           Settings::mirrorBulbs.value() && !m_state->dropping() && !m_state->closing() &&
           !m_state->fileDrag();
}

double NotchRootViewModel::mirrorLampLevel() const {
    return Settings::mirrorLightLevel.value();
}

double NotchRootViewModel::mirrorLampTop() const {
    return m_state ? MirrorLamp::top(*m_state) : 0;
}
