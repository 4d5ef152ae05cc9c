/*
 * Gathers what the designers tab shows from shared objects: the bridge for document and commands,
 * the colour book for the swatch, the export watcher for the card and a setting for the tool.
 * Getters read these on demand; the notch state and the current export are what the model holds
 * itself. The constructor ties the sources' signals to the property signals, so a tool chosen here
 * reaches the bindings through the setting's change.
 */
#include "companions/designers/DesignersViewModel.h"

#include <QFileInfo>

#include "companions/common/CompanionActionList.h"
#include "companions/designers/ColorBook.h"
#include "companions/designers/FreshImageExport.h"
#include "companions/designers/PixelmatorBridge.h"
#include "companions/editors/ExportWatcher.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

namespace {

struct Tool {
    const char* raw;
    const char* symbol;
    const char* title;
};

// The first entry is also the panel shown for an unknown stored name, so reordering the table
// changes that fallback too.
constexpr Tool kTools[] = {
    {"colors", "paintpalette.fill", "Kolory"},
    {"sizes", "aspectratio.fill", "Rozmiary"},
    {"units", "ruler.fill", "Jednostki"},
    {"time", "clock.badge.checkmark", "Czas"},
};

// These ids must be spelled as in PixelmatorBridge::catalogue(), where miniActions() looks them
// up.
const QStringList kMiniIds = {"px.arrange", "px.paint", "px.erase", "px.subject", "px.undo"};

}  // namespace

DesignersViewModel::DesignersViewModel(QObject* parent) : QObject(parent) {
    PixelmatorBridge& bridge = PixelmatorBridge::shared();
    connect(&bridge, &PixelmatorBridge::documentChanged, this,
            &DesignersViewModel::documentChanged);
    // The editor in use decides the shortcuts shown.
    connect(&bridge, &CompanionBridge::runningChanged, this, &DesignersViewModel::actionsChanged);
    connect(&ColorBook::shared(), &ColorBook::changed, this, &DesignersViewModel::colorChanged);
    connect(&ExportWatcher::shared(), &ExportWatcher::recentChanged, this,
            &DesignersViewModel::updateExport);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                if (Settings::designersTool.is(key)) emit toolChanged();
            });
    // An export may have finished before this model existed, so the list is read once without
    // waiting for a signal.
    updateExport();
}

void DesignersViewModel::setNotchState(NotchState* state) {
    if (m_state == state) return;
    // The old state is cut off first; otherwise it would go on announcing changes for a state no
    // longer shown. The pointer is a QPointer, so a state destroyed meanwhile reads as null here.
    if (m_state) m_state->disconnect(this);
    m_state = state;
    if (m_state)
        for (auto signal : {&NotchState::editorsMiniChanged, &NotchState::fileDragChanged,
                            &NotchState::tabChanged})
            connect(m_state, signal, this, &DesignersViewModel::notchStateChanged);
    emit notchStateChanged();
}

bool DesignersViewModel::mini() const {
    // In mini mode proper the ear bar shows instead, beside the cut-out.
    return m_state && m_state->editorsMini() && !m_state->isMiniMode();
}

QVariantList DesignersViewModel::tools() const {
    // The mark compares with the stored name itself, not with shownTool(), so an unknown name
    // marks no tool.
    const QString stored = Settings::designersTool.value();
    QVariantList list;
    for (const Tool& tool : kTools)
        list.append(QVariantMap{{"raw", tool.raw},
                                {"title", QString::fromUtf8(tool.title)},
                                {"symbol", tool.symbol},
                                {"selected", stored == tool.raw}});
    return list;
}

QString DesignersViewModel::shownTool() const {
    const QString stored = Settings::designersTool.value();
    for (const Tool& tool : kTools)
        if (stored == tool.raw) return stored;
    return kTools[0].raw;
}

bool DesignersViewModel::hasDocument() const {
    return PixelmatorBridge::shared().document().has_value();
}

QString DesignersViewModel::documentName() const {
    const auto& document = PixelmatorBridge::shared().document();
    return document ? document->name : QString();
}

QString DesignersViewModel::documentDetail() const {
    const auto& document = PixelmatorBridge::shared().document();
    if (!document) return {};
    // Parts are added as far as they are known: 1920 by 1080 at 300 ppi with profile sRGB gives
    // "1920×1080 · 300 ppi · sRGB", and with ppi 0 "1920×1080 · sRGB".
    QString text = QString("%1×%2").arg(document->width).arg(document->height);
    // An editor that does not say its resolution shows none.
    if (document->ppi > 0) text += QString(" · %1 ppi").arg(document->ppi);
    if (!document->profile.isEmpty()) text += " · " + document->profile;
    return text;
}

QString DesignersViewModel::documentHelp() const {
    const auto& document = PixelmatorBridge::shared().document();
    if (!document) return {};
    QString text =
        QString("%1 – %2×%3 px").arg(document->name).arg(document->width).arg(document->height);
    if (document->ppi > 0) text += QString(", %1 ppi").arg(document->ppi);
    if (!document->profile.isEmpty()) text += ", " + document->profile;
    return text;
}

QUrl DesignersViewModel::exportUrl() const {
    return m_export ? m_export->url : QUrl();
}

QString DesignersViewModel::exportFileName() const {
    return m_export ? QFileInfo(m_export->url.toLocalFile()).fileName() : QString();
}

bool DesignersViewModel::exportHasThumbnail() const {
    return m_export && m_export->thumbnail;
}

QImage DesignersViewModel::exportThumbnail() const {
    // The check has to come before the dereference, as both the export and its thumbnail may be
    // absent.
    return exportHasThumbnail() ? *m_export->thumbnail : QImage();
}

QVariantList DesignersViewModel::miniActions() const {
    return toVariantList(actionsForIDs(kMiniIds, PixelmatorBridge::shared().actions()));
}

QString DesignersViewModel::selectedHex() const {
    return ColorBook::shared().selected();
}

QColor DesignersViewModel::selectedColor() const {
    return ColorBook::color(selectedHex());
}

void DesignersViewModel::showWorkTime(WorkTimePanelModel* panel) {
    // The panel gets a pointer to the bridge's own timer, which the bridge keeps owning; panels
    // set this way share one count.
    if (panel) panel->setTimer(&PixelmatorBridge::shared().workTimer());
}

void DesignersViewModel::choose(const QString& raw) {
    // The name is stored unchecked, since shownTool() maps an unknown one to the first tool. No
    // signal is sent here: the defaults' change signal does that.
    Settings::designersTool.set(raw);
}

void DesignersViewModel::perform(const QString& id) {
    PixelmatorBridge& bridge = PixelmatorBridge::shared();
    // Searched across the pages of the current editor's actions, so the shortcut sent is the one
    // in force now and not the one last drawn.
    const auto picked = actionsForIDs({id}, bridge.actions());
    if (!picked.isEmpty()) bridge.perform(picked.front());
}

void DesignersViewModel::pick() {
    ColorBook::shared().pick();
}

void DesignersViewModel::refreshDocument() {
    PixelmatorBridge::shared().refreshDocument();
}

void DesignersViewModel::updateExport() {
    const auto fresh =
        FreshImageExport::latest(ExportWatcher::shared().recent(), Platform::get<Clock>().now());
    // Unchanged means both empty, or both present and equal. Comparing presence first matters:
    // once it matches, a set `fresh` proves that m_export is set and may be dereferenced.
    const bool same = fresh.has_value() == m_export.has_value() && (!fresh || *fresh == *m_export);
    m_export = fresh;
    if (!same) emit exportChanged();
}
