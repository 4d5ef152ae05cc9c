/*
 * Writes pending setting changes to one file in the settings format, tagged with the settings file
 * they belong to, and reads them back on a later start. keep() replaces the journal whole, while
 * take() returns its changes and leaves it in place. The caller runs remove() once those changes
 * are in the settings file; doing so earlier would lose them in a crash.
 */
#include "platform/SettingsJournal.h"

#include <QFile>
#include <QFileInfo>
#include <utility>

#include "platform/AtomicFile.h"
#include "platform/BoundedRead.h"
#include "platform/SettingsFileFormat.h"
#include "platform/SettingsFileReader.h"

SettingsJournal::SettingsJournal(QString path, QString settingsPath)
    : m_path(std::move(path)), m_settingsPath(std::move(settingsPath)) {}

std::optional<QString> SettingsJournal::keep(
    const QHash<QString, std::optional<QVariant>>& changes) const {
    SettingsFileValues unsaved;
    unsaved.owner = m_settingsPath;
    for (auto it = changes.begin(); it != changes.end(); ++it) {
        if (*it)
            unsaved.stored.insert(it.key(), **it);
        else
            unsaved.removed.append(it.key());
    }
    // Hash order can differ between runs; sorting makes equal sets of removals give the same list.
    unsaved.removed.sort();
    const QByteArray text = SettingsFileFormat::encode(unsaved, SettingsFileFormat::kUnsaved);
    // Its reader would refuse it.
    if (!SettingsFileReader::fits(text.size()))
        return QString("zmiany zajęłyby %1 bajtów, więcej niż plik ustawień może mieć")
            .arg(text.size());
    return writeFileAtomically(m_path, text);
}

std::optional<SettingsJournal::Changes> SettingsJournal::take(QString* note) const {
    if (m_path.isEmpty() || m_settingsPath.isEmpty() || !QFileInfo(m_path).isFile())
        return std::nullopt;
    const auto text = readRegularFile(m_path, SettingsFileReader::kMaxFileBytes);
    auto unsaved =
        text ? SettingsFileFormat::parse(*text, SettingsFileFormat::kUnsaved) : std::nullopt;
    // A failed read and a failed parse both end here. The note names the new place only when the
    // move worked.
    if (!unsaved) {
        const auto aside = SettingsFileReader::setAside(m_path);
        *note = "niezapisane zmiany ustawień są nieczytelne" +
                (aside ? "; przeniesione do " + *aside : QString());
        return std::nullopt;
    }
    // Left by a run with other settings (another configuration folder).
    if (unsaved->owner != m_settingsPath) return std::nullopt;
    return Changes{std::move(unsaved->stored), std::move(unsaved->removed)};
}

void SettingsJournal::remove() const {
    QFile::remove(m_path);
}
