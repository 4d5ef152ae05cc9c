/*
 * Feeds the sizes panel from the preset table, the stored group and the editor bridge, and acts on
 * a pressed preset. The lists and texts are built anew on each read, so one changed() signal
 * serves all the properties. The only state kept here is the id of the marked preset. Presses go
 * out to the bridge or the clipboard, and the bridge's result comes back later through the signals
 * connected in the constructor.
 */
#include "companions/designers/SizesPanelModel.h"

#include <QMimeData>

#include "companions/designers/DesignSize.h"
#include "companions/designers/PixelmatorBridge.h"
#include "core/Settings.h"
#include "platform/Clock.h"
#include "platform/Pasteboard.h"
#include "platform/Platform.h"
#include "platform/UserDefaults.h"

SizesPanelModel::SizesPanelModel(QObject* parent) : QObject(parent) {
    PixelmatorBridge& bridge = PixelmatorBridge::shared();
    connect(&bridge, &PixelmatorBridge::statusChanged, this, &SizesPanelModel::changed);
    connect(&bridge, &PixelmatorBridge::scriptErrorChanged, this, &SizesPanelModel::changed);
    connect(&bridge, &CompanionBridge::runningChanged, this, &SizesPanelModel::changed);
    connect(&Platform::get<UserDefaults>(), &UserDefaults::changed, this,
            [this](const QString& key) {
                // Other settings share this signal; only the group affects this panel.
                if (Settings::designersSizeGroup.is(key)) emit changed();
            });
}

QVariantList SizesPanelModel::groups() const {
    const qint64 stored = Settings::designersSizeGroup.value();
    QVariantList list;
    for (qsizetype n = 0; n < DesignSize::presets().size(); ++n)
        list.append(
            QVariantMap{{"title", DesignSize::presets()[n].title}, {"selected", stored == n}});
    return list;
}

QVariantList SizesPanelModel::presets() const {
    // The stored number passes through shownGroup() before it is used as an index into the table.
    const auto& group =
        DesignSize::presets()[DesignSize::shownGroup(Settings::designersSizeGroup.value())];
    QVariantList list;
    for (const DesignSize& size : group.sizes)
        list.append(QVariantMap{
            {"id", size.id},
            {"title", size.title},
            {"width", size.width},
            {"height", size.height},
            {"size", QString("%1×%2").arg(size.width).arg(size.height)},
            {"help", QString("%1 × %2 px · %3 ppi").arg(size.width).arg(size.height).arg(size.ppi)},
            {"copied", size.id == m_copied},
        });
    return list;
}

// A confirmation wins over an error, and an error over the hint. statusKind() tests in the same
// order; change both together, or the colour will not fit the text.
QString SizesPanelModel::statusText() const {
    const PixelmatorBridge& bridge = PixelmatorBridge::shared();
    if (!bridge.status().isEmpty()) return bridge.status();
    if (!bridge.scriptError().isEmpty()) return bridge.scriptError();
    return "Kliknij – nowy obraz " + bridge.editorLocative();
}

QString SizesPanelModel::statusKind() const {
    const PixelmatorBridge& bridge = PixelmatorBridge::shared();
    if (!bridge.status().isEmpty()) return "status";
    if (!bridge.scriptError().isEmpty()) return "error";
    return "hint";
}

// Emits nothing itself: the panel is refreshed by the settings watch from the constructor.
void SizesPanelModel::chooseGroup(int index) {
    Settings::designersSizeGroup.set(index);
}

// Searches every group, not just the shown one, and stops at the first match. An unknown id does
// nothing.
void SizesPanelModel::apply(const QString& id) {
    for (const auto& group : DesignSize::presets())
        for (const DesignSize& size : group.sizes) {
            if (size.id != id) continue;
            PixelmatorBridge& bridge = PixelmatorBridge::shared();
            if (bridge.running()) {
                // This only starts the request; its outcome arrives through statusChanged or
                // scriptErrorChanged.
                bridge.newDocument(size.width, size.height, size.ppi);
            } else {
                auto item = std::make_unique<QMimeData>();
                item->setText(QString("%1 × %2").arg(size.width).arg(size.height));
                Platform::get<Pasteboard>().write(std::move(item));
            }
            // The mark is set on both paths, so it shows that the press was taken, not that an
            // image was made.
            m_copied = id;
            emit changed();
            Platform::get<Clock>().after(kMarkFor, this, [this, id] {
                // A later press of another preset owns the mark by now. With A pressed at 0 s and
                // B at 0.5 s, A's timer at 1.2 s finds B and leaves it; B's own timer clears it at
                // 1.7 s.
                if (m_copied != id) return;
                m_copied.clear();
                emit changed();
            });
            return;
        }
}
