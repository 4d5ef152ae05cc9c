/*
 * Works out the layout limits, visibility flags and labels of the open notch for QML. Nothing
 * derived is stored: each getter reads the NotchState, the shared services or the settings anew,
 * and the single changed() signal makes bindings read them again. Without a NotchState the sizes
 * fall back to zero or empty and the flags to false. User actions go the other way, writing to the
 * NotchState and the tray store.
 */
#include "views/ExpandedViewModel.h"

#include <algorithm>

#include "core/Accent.h"
#include "core/Settings.h"
#include "media/NowPlayingService.h"
#include "media/RadioService.h"
#include "notch/Holiday.h"
#include "notch/NotchInputs.h"
#include "notch/NotchSizes.h"
#include "platform/Platform.h"
#include "send/TrayStore.h"
#include "views/TabSlideTransition.h"
#include "widgets/WidgetStore.h"

ExpandedViewModel::ExpandedViewModel(QObject* parent) : QObject(parent) {
    connect(&RadioService::shared(), &RadioService::playingChanged, this,
            &ExpandedViewModel::changed);
    connect(&RadioService::shared(), &RadioService::bufferingChanged, this,
            &ExpandedViewModel::changed);
    connect(&WidgetStore::shared(), &WidgetStore::layoutsChanged, this,
            &ExpandedViewModel::changed);
    connect(&NowPlayingService::shared(), &NowPlayingService::trackChanged, this,
            &ExpandedViewModel::changed);
}

double ExpandedViewModel::side(double expandedWidth, double cut) {
    // A notch 640 wide with a cut-out of 200 leaves 172. The result turns negative when the notch
    // is narrow, which the two width limits below absorb with their minimums.
    return (expandedWidth - cut) / 2 - 48;
}

double ExpandedViewModel::tabStripMaxWidth(double side, double stripWidth) {
    // The lower bound is applied last, so the strip gets 90 even where the room is smaller. With
    // room 172, a strip wanting 150 gets 150 and one wanting 300 gets 172.
    return std::max(90.0, std::min(side, stripWidth));
}

double ExpandedViewModel::playerMaxWidth(double side, double stripWidth) {
    const double m = std::min(side, stripWidth);
    // Stays 10 below the tab strip's limit: 150 gives 140, and anything up to 90 gives 80,
    // matching the strip's minimum of 90.
    return m <= 90 ? 80 : std::max(m - 10, 0.0);
}

// Dereferences m_state without a check, so callers must test it first, as both width getters do.
double ExpandedViewModel::side() const {
    return side(NotchSizes(*m_state).expandedSize().width(),
                m_state->notchDrawn() ? m_state->notchSize().width() : 0);
}

void ExpandedViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    // Drops every connection from the old state to this object; otherwise its signals would go on
    // triggering changed() after the swap.
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        // The braced list needs one common pointer type, so a signal added here must have the same
        // signature as the others.
        for (auto signal :
             {&NotchState::tabChanged, &NotchState::isExpandedChanged, &NotchState::fileDragChanged,
              &NotchState::editorsMiniChanged, &NotchState::editingNookChanged})
            connect(m_state, signal, this, &ExpandedViewModel::changed);
    }
    emit notchStateChanged();
    // A new state can alter nearly every property, and those notify through changed() rather than
    // notchStateChanged().
    emit changed();
}

double ExpandedViewModel::headerHeight() const {
    return m_state ? NotchSizes(*m_state).topBand() : 0;
}

QSizeF ExpandedViewModel::tabContentSize() const {
    if (!m_state) return {};
    const QSizeF open = NotchSizes(*m_state).expandedSize();
    // For an open size of 640 by 200 and a header of 32 this gives 564 by 158: 76 off the width,
    // and 32 + 4 + 6 off the height.
    return {open.width() - 2 * bodySidePadding(),
            open.height() - headerHeight() - bodyTopPadding() - bodyBottomPadding()};
}

QSizeF ExpandedViewModel::earBarSize() const {
    if (!m_state) return {};
    return {NotchSizes(*m_state).expandedSize().width() - 2 * earBarPadding(), headerHeight()};
}

QSizeF ExpandedViewModel::radioStripSize() const {
    if (!m_state) return {};
    return {NotchSizes(*m_state).expandedSize().width() - 2 * radioStripInset(), 16};
}

bool ExpandedViewModel::miniMode() const {
    return m_state && m_state->isMiniMode();
}

bool ExpandedViewModel::showTabStrip() const {
    // Both conditions are needed to hide the strip: an app tab is selected and the editors are in
    // their mini form.
    return m_state && !(m_state->isAppTabSelected() && m_state->editorsMini());
}

double ExpandedViewModel::tabStripMaxWidth() const {
    return m_state ? tabStripMaxWidth(side(), NotchInputs::tabStripWidth()) : 0;
}

double ExpandedViewModel::spacerMinWidth() const {
    if (!m_state) return 0;
    // A drawn cut-out is kept clear with 16 to spare, so 200 becomes 216; with none drawn, a gap
    // of 8 remains.
    return m_state->notchDrawn() ? m_state->notchSize().width() + 16 : 8;
}

bool ExpandedViewModel::showPlayer() const {
    // The Nook tab never gets the header player, even with a track published.
    return m_state && m_state->tab() != NotchTab::Tab::Nook &&
           NowPlayingService::shared().track().has_value();
}

double ExpandedViewModel::playerMaxWidth() const {
    return m_state ? playerMaxWidth(side(), NotchInputs::tabStripWidth()) : 0;
}

QString ExpandedViewModel::holidayLabel() const {
    const std::optional<Holiday> holiday = Holiday::current();
    // The symbol list may be empty, and first() must not be called on an empty list.
    if (!holiday || holiday->symbols.isEmpty()) return {};
    return holiday->symbols.first() + ' ' + holiday->name;
}

QString ExpandedViewModel::holidaySymbol() const {
    const std::optional<Holiday> holiday = Holiday::current();
    if (!holiday || holiday->symbols.isEmpty()) return {};
    return holiday->symbols.first();
}

bool ExpandedViewModel::showEditButton() const {
    return m_state && WidgetStore::widgetTabs().contains(m_state->tab());
}

QString ExpandedViewModel::editSymbol() const {
    return m_state && m_state->editingNook() ? "checkmark" : "pencil";
}

QString ExpandedViewModel::editTooltip() const {
    return m_state && m_state->editingNook() ? "Gotowe" : QString::fromUtf8("Edytuj widżety");
}

QColor ExpandedViewModel::editFill() const {
    if (m_state && m_state->editingNook()) return Accent::accentColor();
    return QColor::fromRgbF(1, 1, 1, 0.1);
}

QColor ExpandedViewModel::editForeground() const {
    if (m_state && m_state->editingNook()) return Qt::black;
    return QColor::fromRgbF(1, 1, 1, 0.6);
}

bool ExpandedViewModel::showRadioStrip() const {
    return miniMode() && NotchInputs::radioCardActive();
}

QString ExpandedViewModel::content() const {
    if (!m_state) return {};
    // A file drag wins over the selected tab, so the drop body replaces any tab until the drag
    // ends.
    return m_state->fileDrag() ? QStringLiteral("drop") : NotchTab::rawValue(m_state->tab());
}

bool ExpandedViewModel::showBoard() const {
    // showEditButton() is false for a null state, so the && must stay in this order for the
    // dereference after it.
    return showEditButton() && !m_state->fileDrag();
}

double ExpandedViewModel::slideInX() {
    return TabSlideTransition::offset(TabSlideTransition::Phase::WillAppear).x();
}

double ExpandedViewModel::slideOutX() {
    return TabSlideTransition::offset(TabSlideTransition::Phase::DidDisappear).x();
}

void ExpandedViewModel::toggleEditing() {
    if (m_state) m_state->setEditingNook(!m_state->editingNook());
}

bool ExpandedViewModel::dropFiles(const QList<QUrl>& urls) {
    if (!m_state) return true;
    // Picks the tab whose layout holds the tray widget, or the Tray tab when none does. Without a
    // state the function has already returned, leaving tab, setting and tray store untouched.
    m_state->setTab(
        WidgetStore::shared().tabContaining(NookWidget::Kind::Tray).value_or(NotchTab::Tab::Tray));
    Settings::lastDropWidget.set("tray");
    TrayStore::shared().add(urls);
    return true;
}
