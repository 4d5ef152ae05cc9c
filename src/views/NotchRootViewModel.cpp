#include "views/NotchRootViewModel.h"

#include "companions/browser/BrowserBridge.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/FinalCutBridge.h"
#include "companions/musicians/LogicBridge.h"
#include "companions/writers/WritersBridge.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"
#include "views/AppTheme.h"
#include "views/AppThemeCenter.h"
#include "views/Skin.h"

namespace {

// The bridge whose application a companion tab serves.
const CompanionBridge* bridgeOf(NotchState::Tab tab) {
    switch (tab) {
        case NotchState::Tab::Editors: return &FinalCutBridge::shared();
        case NotchState::Tab::Designers: return &PixelmatorBridge::shared();
        case NotchState::Tab::Musicians: return &LogicBridge::shared();
        case NotchState::Tab::Writers: return &WritersBridge::shared();
        case NotchState::Tab::Browser: return &BrowserBridge::shared();
        default: return nullptr;
    }
}

}  // namespace

NotchRootViewModel::NotchRootViewModel(QObject* parent) : QObject(parent) {
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            &NotchRootViewModel::changed);
    connect(&BrowserBridge::shared(), &CompanionBridge::runningChanged, this,
            [this] { browserRunningChanged(BrowserBridge::shared().running()); });
}

void NotchRootViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state) {
        for (auto signal : {&NotchState::tabChanged, &NotchState::droppingChanged,
                            &NotchState::closingChanged, &NotchState::editorsMiniChanged,
                            &NotchState::fileDragChanged, &NotchState::editingNookChanged})
            connect(m_state, signal, this, &NotchRootViewModel::changed);
        connect(m_state, &NotchState::isExpandedChanged, this, [this] {
            expandedChanged();
            emit changed();
        });
    }
    emit notchStateChanged();
    emit changed();
}

QSizeF NotchRootViewModel::frameSize() const {
    if (!m_state) return {};
    return m_state->isExpanded() ? m_state->expandedSize() : m_state->notchSize();
}

double NotchRootViewModel::topRadius() const {
    if (!m_state || m_state->isIsland()) return 0;
    if (m_state->isExpanded()) return kExpandedTopRadius;
    return m_state->hasNotch() ? 8 : 0;
}

double NotchRootViewModel::bottomRadius() const {
    if (!m_state) return 0;
    if (m_state->isExpanded()) return kExpandedBottomRadius;
    if (m_state->isIsland()) return m_state->notchSize().height() / 2;
    if (m_state->hasNotch()) return 14;
    return collapsedView().isEmpty() ? 3.5 : 13;
}

bool NotchRootViewModel::glassStyle() const {
    return Platform::get<UserDefaults>().isOn("glassStyle");
}

NotchRootViewModel::Background NotchRootViewModel::background() const {
    if (!m_state || !m_state->isExpanded() || m_state->isMiniMode()) return Background::Black;
    return glassStyle() ? Background::Glass : Background::Gradient;
}

QColor NotchRootViewModel::primaryTint() const {
    if (const auto& theme = AppTheme::current()) return theme->tint;
    return Skin::panelColor(Skin::current());
}

QColor NotchRootViewModel::secondaryTint() const {
    if (const auto& theme = AppTheme::current(); theme && theme->tint2) return *theme->tint2;
    return primaryTint();
}

QColor NotchRootViewModel::accent() const { return AppThemeCenter::accentColor(); }

bool NotchRootViewModel::glassRim() const { return expanded() && glassStyle(); }

bool NotchRootViewModel::shadow() const { return expanded() && !glassStyle(); }

QString NotchRootViewModel::collapsedView() const { return {}; }

void NotchRootViewModel::openOnTap() {
    if (m_state && !m_state->isExpanded()) m_state->setIsExpanded(true);
}

void NotchRootViewModel::expandedChanged() {
    // Leaving a companion tab whose application has quit while the notch closes.
    if (m_state->isExpanded()) return;
    if (const CompanionBridge* bridge = bridgeOf(m_state->tab()); bridge && !bridge->running())
        m_state->setTab(NotchState::Tab::Nook);
}

void NotchRootViewModel::browserRunningChanged(bool running) {
    if (running || !m_state || m_state->tab() != NotchState::Tab::Browser) return;
    if (!m_state->isExpanded())
        m_state->setTab(NotchState::Tab::Nook);
}
