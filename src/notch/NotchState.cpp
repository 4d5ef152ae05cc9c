/*
 * Holds one notch's state, announces changes through signals, and keeps the selected tab in step
 * across notches. A tab change goes from setTab through tabDidSet into the shared TabMemory and
 * out as a notification; the other notches receive it and copy the remembered tab in syncTab. The
 * memory is unlocked, so all of this stays on the main thread.
 */
#include "notch/NotchState.h"

#include "platform/NotificationCenter.h"
#include "platform/Platform.h"
#include "platform/ServiceRegistry.h"

namespace {

const QString kTabChanged = QStringLiteral("Brimlet.tabChanged");

// Shared by the notches of every screen, main thread only; gone with the
// services.
struct TabMemory {
    NotchState::Tab lastTab = NotchState::Tab::Nook;
    int slideDirection = 0;
};

TabMemory& memory() {
    return ServiceRegistry::state<NotchState, TabMemory>();
}

}  // namespace

// Starting from the remembered tab lets a notch made later match the others without emitting
// tabChanged.
NotchState::NotchState(const Geometry& geometry, QObject* parent)
    : QObject(parent), m_tab(memory().lastTab), m_geometry(geometry) {
    observeTabChanges();
}

// The observer's callback captures `this`, so it must be removed before the object is gone.
NotchState::~NotchState() {
    if (m_tabObserver) Platform::get<NotificationCenter>().removeObserver(*m_tabObserver);
}

NotchState::Tab NotchState::lastTab() {
    return memory().lastTab;
}

int NotchState::slideDirection() {
    return memory().slideDirection;
}

// The field is stored before the signal goes out, so slots read the new value.
template <class T>
void NotchState::publish(T& field, T value, void (NotchState::*changed)()) {
    if (field == value) return;
    field = value;
    emit(this->*changed)();
}

// The hook runs even when the value stays the same; it gets the old value to compare.
void NotchState::setIsExpanded(bool value) {
    const bool old = m_isExpanded;
    publish(m_isExpanded, value, &NotchState::isExpandedChanged);
    isExpandedDidSet(old);
}
void NotchState::setDropping(bool value) {
    publish(m_dropping, value, &NotchState::droppingChanged);
}
void NotchState::setClosing(bool value) {
    publish(m_closing, value, &NotchState::closingChanged);
}
void NotchState::setDropTargeted(bool value) {
    publish(m_dropTargeted, value, &NotchState::dropTargetedChanged);
}
void NotchState::setFileDrag(bool value) {
    publish(m_fileDrag, value, &NotchState::fileDragChanged);
}
void NotchState::setSendChoosing(bool value) {
    publish(m_sendChoosing, value, &NotchState::sendChoosingChanged);
}
void NotchState::setPinned(bool value) {
    publish(m_pinned, value, &NotchState::pinnedChanged);
}
void NotchState::setEditorsMini(bool value) {
    publish(m_editorsMini, value, &NotchState::editorsMiniChanged);
}
void NotchState::setMagnetLeft(double value) {
    publish(m_magnetLeft, value, &NotchState::magnetLeftChanged);
}
void NotchState::setMagnetRight(double value) {
    publish(m_magnetRight, value, &NotchState::magnetRightChanged);
}
void NotchState::setEditingNook(bool value) {
    publish(m_editingNook, value, &NotchState::editingNookChanged);
}
void NotchState::setTabsRevealed(bool value) {
    publish(m_tabsRevealed, value, &NotchState::tabsRevealedChanged);
}

void NotchState::setTab(Tab tab) {
    const Tab old = m_tab;
    publish(m_tab, tab, &NotchState::tabChanged);
    tabDidSet(old);
}

bool NotchState::isAppTabSelected() const {
    return isCompanionTab(m_tab);
}

// A file drag only suspends mini mode: m_editorsMini is kept, so the mode can return when the drag
// ends.
bool NotchState::isMiniMode() const {
    return isAppTabSelected() && m_editorsMini && (hasNotch() || isIsland()) && !m_fileDrag;
}

// Settings is never remembered, so lastTab keeps the tab chosen before it.
void NotchState::tabDidSet(Tab oldTab) {
    if (m_tab == oldTab || m_tab == Tab::Settings || m_syncingTab) return;
    const QList<Tab> visible = storedVisibleTabs();
    const qsizetype from = visible.indexOf(oldTab);
    const qsizetype to = visible.indexOf(m_tab);
    // Moving from index 0 to 2 gives 1, from 2 to 0 gives -1, and a tab missing from the visible
    // list gives 0. Both fields are written before the post because observers read them.
    memory().slideDirection = (from < 0 || to < 0) ? 0 : (from < to ? 1 : -1);
    memory().lastTab = m_tab;
    Platform::get<NotificationCenter>().post(kTabChanged, this);
}

void NotchState::observeTabChanges() {
    m_tabObserver = Platform::get<NotificationCenter>().addObserver(
        kTabChanged, this, [this](const Notification& note) {
            if (note.object != this) syncTab();
        });
}

// The flag makes tabDidSet return early, so a copied tab is not posted again and the slide
// direction stays as the first notch set it. A notch showing Settings is moved to the remembered
// tab too.
void NotchState::syncTab() {
    if (m_tab == memory().lastTab) return;
    m_syncingTab = true;
    setTab(memory().lastTab);
    m_syncingTab = false;
}
