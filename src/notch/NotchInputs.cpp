/*
 * Collects the current values of the service singletons and stored settings into the plain records
 * that NotchLayout computes with. A closed notch is described by one record, whose fields
 * NotchLayout ranks into a mode; an open one by another, built from the window state plus sizes
 * worked out here per tab. Nothing is cached, so two calls can differ if a service changed in
 * between. Callers that need to follow the closed mode subscribe to the change signals and then
 * read everything again.
 */
#include "notch/NotchInputs.h"

#include "activities/ActivityCenter.h"
#include "activities/PrivacyMonitor.h"
#include "assistant/QuickTranslation.h"
#include "calendar/ReminderCenter.h"
#include "companions/browser/BrowserEarBarModel.h"
#include "companions/writers/WritersEarBarModel.h"
#include "core/EarWidth.h"
#include "core/Settings.h"
#include "drives/DriveMonitor.h"
#include "media/NowPlayingService.h"
#include "media/RadioService.h"
#include "mirror/MirrorView.h"
#include "notch/Holiday.h"
#include "notch/IdleTicker.h"
#include "pet/NotchPet.h"
#include "platform/Platform.h"
#include "send/DownloadMonitor.h"
#include "send/SendStore.h"
#include "widgets/PomodoroService.h"
#include "widgets/WidgetStore.h"

std::optional<Activity> NotchInputs::shownActivity() {
    if (const auto& current = ActivityCenter::shared().current()) return current;
    return PomodoroService::shared().activity();
}

qsizetype NotchInputs::transferRowCount() {
    return SendStore::shared().transferRows().size() + DownloadMonitor::shared().rows().size();
}

NotchLayout::CollapsedInputs NotchInputs::collapsed() {
    NotchLayout::CollapsedInputs in;
    in.activity = shownActivity();
    in.translationVisible = QuickTranslation::shared().visible();
    in.translationCardHeight = QuickTranslation::shared().cardHeight();
    in.transferRows = transferRowCount();
    in.reminder = ReminderCenter::shared().current().has_value();
    in.radioActive = RadioService::shared().isActive();
    // A paused track counts as no music: the track must exist and be playing.
    const auto& track = NowPlayingService::shared().track();
    in.musicPlaying = track && track->isPlaying;
    in.privacyIndicator = PrivacyMonitor::shared().shouldShowIndicator();
    in.holiday = Holiday::current().has_value();
    in.idleTickerText = idleTickerText();
    in.petInNotch = NotchPet::kindInNotch().has_value();
    return in;
}

bool NotchInputs::idleTickerText() {
    switch (IdleTicker::storedMode()) {
        case IdleTicker::Date:
            return true;
        case IdleTicker::Custom:
            // Custom mode with an empty text counts as having no ticker, so the notch keeps its
            // plain idle size instead of growing by an empty row.
            return !IdleTicker::storedCustomText().isEmpty();
        case IdleTicker::Off:
            return false;
    }
    return false;
}

NotchState::CollapsedMode NotchInputs::collapsedMode() {
    return NotchLayout::collapsedMode(collapsed());
}

// Each connection holds its own copy of `changed`, and Qt drops them all when `context` is
// destroyed. The callback gets no arguments and also runs when the mode stays the same, so it has
// to read the mode again itself. A second call with the same context connects everything twice.
void NotchInputs::observeCollapsedMode(QObject* context, const std::function<void()>& changed) {
    auto observe = [&](auto* sender, auto signal) {
        QObject::connect(sender, signal, context, changed);
    };
    observe(&ActivityCenter::shared(), &ActivityCenter::currentChanged);
    observe(&PomodoroService::shared(), &PomodoroService::phaseChanged);
    observe(&PomodoroService::shared(), &PomodoroService::runningChanged);
    observe(&QuickTranslation::shared(), &QuickTranslation::visibleChanged);
    // The card grows from the waiting row to its translation.
    observe(&QuickTranslation::shared(), &QuickTranslation::resultChanged);
    observe(&QuickTranslation::shared(), &QuickTranslation::busyChanged);
    observe(&QuickTranslation::shared(), &QuickTranslation::failedChanged);
    observe(&SendStore::shared(), &SendStore::transferRowsChanged);
    observe(&DownloadMonitor::shared(), &DownloadMonitor::rowsChanged);
    observe(&ReminderCenter::shared(), &ReminderCenter::pendingChanged);
    observe(&RadioService::shared(), &RadioService::playingChanged);
    observe(&RadioService::shared(), &RadioService::bufferingChanged);
    observe(&NowPlayingService::shared(), &NowPlayingService::trackChanged);
    observe(&PrivacyMonitor::shared(), &PrivacyMonitor::micAppsChanged);
    observe(&PrivacyMonitor::shared(), &PrivacyMonitor::cameraOnChanged);
    observe(&PrivacyMonitor::shared(), &PrivacyMonitor::micMutedChanged);
}

NotchLayout::OpenInputs NotchInputs::open(const NotchState& state) {
    NotchLayout::OpenInputs in;
    in.tab = state.tab();
    in.editorsMini = state.editorsMini();
    in.fileDrag = state.fileDrag();
    // Filled in even while a mini bar or the drop chooser takes the tab's place;
    // NotchLayout::contentSize decides which of the sizes counts.
    in.tabContent = tabContentSize(state.tab(), state.editingNook());
    in.earWidth = earWidth(state.tab());
    in.radioCard = radioCardActive();
    in.dropChooserWidth = dropChooserWidth();
    in.tabStripWidth = tabStripWidth();
    return in;
}

// Fills only the fields that the given tab's size depends on. The rest keep their defaults, which
// NotchLayout::tabContentSize does not read for that tab.
QSizeF NotchInputs::tabContentSize(NotchTab::Tab tab, bool editing) {
    NotchLayout::TabContentInputs in;
    switch (tab) {
        case NotchTab::Tab::Drives:
            in.driveCount = DriveMonitor::shared().drives().size();
            break;
        case NotchTab::Tab::Mirror:
            in.mirrorArea = MirrorView::areaSize(MirrorView::storedSize());
            in.mirrorCircle = MirrorView::storedShape() == MirrorView::Shape::Circle;
            break;
        default:
            if (WidgetStore::widgetTabs().contains(tab)) {
                const WidgetStore& store = WidgetStore::shared();
                const QList<NookWidget::Kind> widgets = store.widgets(tab);
                // The add column shows while editing or on an empty board, but only if a widget is
                // left to add. An empty board with three available widgets gets it outside editing
                // too; a board with nothing left to add never does.
                const bool addColumn =
                    (editing || widgets.isEmpty()) && !store.available(tab).isEmpty();
                in.boardWidth = boardWidth(widgets, addColumn);
            }
            break;
    }
    return NotchLayout::tabContentSize(tab, in);
}

double NotchInputs::earWidth(NotchTab::Tab tab) {
    // The writers' and the browser's bars widen with what their application shows.
    switch (tab) {
        case NotchTab::Tab::Writers:
            return WritersEarBarModel::earWidth();
        case NotchTab::Tab::Browser:
            return BrowserEarBarModel::earWidth();
        default:
            // The leading `::` is needed: inside the class the one-argument member hides the free
            // function of the same name.
            return ::earWidth(tab, false, false);
    }
}

double NotchInputs::dropChooserWidth() {
    return NotchLayout::dropChooserWidth(SendStore::shared().destinations().size());
}

double NotchInputs::tabStripWidth() {
    return NotchLayout::tabStripWidth(NotchState::storedVisibleTabs().size());
}

// Needs both the setting and an active radio. In mini mode the result adds 16 points of height in
// NotchLayout::contentSize.
bool NotchInputs::radioCardActive() {
    if (!Settings::radioOnTop.value()) return false;
    return RadioService::shared().isActive();
}
