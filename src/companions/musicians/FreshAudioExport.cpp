/*
 * Follows the shared list of recent exports and holds its newest entry for as long as that is
 * fresh audio. update() runs at construction, on a change of the list and when the current entry
 * expires; it picks the entry, sets the next expiry and emits a signal if something shown may
 * differ. The static functions build the texts from an export alone, without the object's state.
 */
#include "companions/musicians/FreshAudioExport.h"

#include <QFileInfo>

#include "companions/common/ExportFileActions.h"
#include "companions/common/ExportKind.h"
#include "companions/common/LoudnessMeter.h"
#include "platform/Clock.h"
#include "platform/Platform.h"

FreshAudioExport::FreshAudioExport(QObject* parent) : QObject(parent) {
    connect(&ExportWatcher::shared(), &ExportWatcher::recentChanged, this,
            &FreshAudioExport::update);
    // Picks up an export that finished before this object was made.
    update();
}

std::optional<ExportWatcher::Export> FreshAudioExport::latest(
    const QList<ExportWatcher::Export>& recent, const QDateTime& now) {
    if (recent.isEmpty()) return std::nullopt;
    const ExportWatcher::Export& newest = recent.front();
    // A newer export of another kind hides an older bounce, even one still fresh: the search does
    // not go past the first entry.
    if (exportKindOf(newest.url.toLocalFile()) != ExportKind::Audio) return std::nullopt;
    if (newest.finished.msecsTo(now) >= qint64(kFreshFor * 1000)) return std::nullopt;
    return newest;
}

QString FreshAudioExport::detailLine(const ExportWatcher::Export& item) {
    const QString rest = figures(item);
    return rest.isEmpty() ? fileName(item) : fileName(item) + " · " + rest;
}

QString FreshAudioExport::fileName(const ExportWatcher::Export& item) {
    return QFileInfo(item.url.toLocalFile()).fileName();
}

namespace {

QStringList loudnessParts(const ExportWatcher::Export& item) {
    QStringList parts;
    if (item.lufs) parts << QString::asprintf("%.1f LUFS", *item.lufs);
    // A peak at or below the meter's silence level is left out, as a number there would say
    // nothing.
    if (item.truePeak && *item.truePeak > LoudnessMeter::kSilence)
        parts << QString::asprintf("TP %.1f", *item.truePeak);
    return parts;
}

}  // namespace

QString FreshAudioExport::figures(const ExportWatcher::Export& item) {
    QStringList parts;
    if (item.duration) parts << ExportWatcher::formatDuration(*item.duration);
    return (parts + loudnessParts(item)).join(" · ");
}

QStringList FreshAudioExport::figureChoices(const ExportWatcher::Export& item) {
    QStringList choices;
    const QString all = figures(item);
    if (!all.isEmpty()) choices << all;
    // The loudness is what a bounce is checked for: it goes last.
    const QStringList loudness = loudnessParts(item);
    // Drops parts from the end: with both present, first loudness and peak, then loudness alone.
    for (qsizetype count = loudness.size(); count > 0; --count) {
        const QString shorter = loudness.first(count).join(" · ");
        // Without a duration the full loudness text equals the figures already listed, so it is
        // not added twice.
        if (!choices.contains(shorter)) choices << shorter;
    }
    return choices;
}

QString FreshAudioExport::earLabel() const {
    if (m_export && m_export->lufs) return QString::asprintf("%.1f", *m_export->lufs);
    return QStringLiteral("Bounce");
}

void FreshAudioExport::reveal() const {
    if (m_export) ExportFileActions::reveal(m_export->url);
}

void FreshAudioExport::update() {
    const QDateTime now = Platform::get<Clock>().now();
    const auto fresh = latest(ExportWatcher::shared().recent(), now);
    // At most one expiry is pending; one left from the former export would cause a needless
    // update.
    delete m_expiry.data();
    if (fresh) {
        // For an export finished 4 s ago, msecsTo gives -4000, so -4 + 15 leaves 11 s.
        const double left = double(now.msecsTo(fresh->finished)) / 1000 + kFreshFor;
        m_expiry = Platform::get<Clock>().after(left, this, [this] {
            // Cleared before update(), which would otherwise delete the timer while its own
            // callback is running.
            m_expiry.clear();  // the timer goes by itself
            update();
        });
    }
    // Loudness and duration are compared on their own, so a change in either is announced even
    // when the exports count as equal.
    const bool same = fresh.has_value() == m_export.has_value() &&
                      (!fresh || (*fresh == *m_export && fresh->lufs == m_export->lufs &&
                                  fresh->duration == m_export->duration));
    // Stored before the signal, so that whoever reads the properties in response gets the new
    // state.
    m_export = fresh;
    if (!same) emit changed();
}
