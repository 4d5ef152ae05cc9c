/*
 * Turns an export into the texts, picture and inset of its card. The file's details are not
 * cached: their getters go through current(), which looks the export up by id in the watcher's
 * recent list, so a change there only has to emit changed(). The notch state matters to the inset
 * alone and has its own signal.
 */
#include "companions/editors/ExportCardModel.h"

#include <QFileInfo>

#include "activities/DeviceCardModel.h"
#include "companions/common/ExportKind.h"
#include "companions/common/LoudnessMeter.h"
#include "send/TransferFormat.h"

ExportCardModel::ExportCardModel(QObject* parent) : QObject(parent) {
    connect(&ExportWatcher::shared(), &ExportWatcher::recentChanged, this,
            &ExportCardModel::changed);
}

void ExportCardModel::setNotchState(NotchState* state) {
    if (state == m_state) return;
    m_state = state;
    emit geometryChanged();
}

void ExportCardModel::setOriginal(const QVariant& original) {
    // A variant holding another type gives a default-constructed export.
    m_original = original.value<ExportWatcher::Export>();
    emit changed();
}

ExportWatcher::Export ExportCardModel::current() const {
    for (const ExportWatcher::Export& entry : ExportWatcher::shared().recent())
        if (entry.id == m_original.id) return entry;
    // The watcher's list is limited, so an older export drops out of it and the card falls back to
    // its own copy.
    return m_original;
}

double ExportCardModel::topInset() const {
    if (!m_state) return DeviceCardModel::topInset(0, false, false, false);
    return DeviceCardModel::topInset(m_state->notchSize().height(), m_state->hasNotch(),
                                     m_state->isIsland(), m_state->systemIsland());
}

QString ExportCardModel::fileName() const {
    return QFileInfo(current().url.toLocalFile()).fileName();
}

QString ExportCardModel::detailLine(const ExportWatcher::Export& item) {
    QStringList parts{TransferFormat::byteCount(item.size)};
    // Put in front of the byte count, as in "1920×1080 px · …"; a size that could not be read is 0
    // and left out.
    if (item.pixels && item.pixels->width() > 0)
        parts.prepend(
            QStringLiteral("%1×%2 px").arg(item.pixels->width()).arg(item.pixels->height()));
    if (item.duration) parts << ExportWatcher::formatDuration(*item.duration);
    if (item.lufs) parts << QString::number(*item.lufs, 'f', 1) + QStringLiteral(" LUFS");
    if (item.truePeak && *item.truePeak > LoudnessMeter::kSilence)
        parts << QStringLiteral("TP ") + QString::number(*item.truePeak, 'f', 1);
    // One second or less is left out; 75 seconds reads "eksport 1:15".
    if (item.elapsed && *item.elapsed > 1)
        parts << QStringLiteral("eksport ") + ExportWatcher::formatDuration(*item.elapsed);
    return parts.join(QStringLiteral(" · "));
}

QString ExportCardModel::placeholderSymbol(const ExportWatcher::Export& item) {
    // The watcher fills in pixels for images only, so their presence marks a picture.
    if (item.pixels) return QStringLiteral("photo");
    if (exportKindOf(item.url.toLocalFile()) == ExportKind::Audio)
        return QStringLiteral("waveform");
    return QStringLiteral("film");
}
