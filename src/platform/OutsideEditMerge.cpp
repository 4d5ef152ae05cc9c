#include "platform/OutsideEditMerge.h"

#include <algorithm>

namespace {

using SettingsFileFormat::storedOf;

bool sameValue(const std::optional<QVariant>& a, const std::optional<QVariant>& b) {
    return a.has_value() == b.has_value() && (!a || (a->typeId() == b->typeId() && *a == *b));
}

}  // namespace

bool OutsideEditMerge::written(const QHash<QString, std::optional<QVariant>>& replaced,
                               const QVariantMap& stored, const QDateTime& now) {
    // Kept past the window: a reading held up on the queue may still be
    // for a write that came within it. One entry a key at most. What the
    // write replaced is as it found the file: not the value held here
    // before the change, which the file may no longer have held.
    for (auto it = m_dirty.begin(); it != m_dirty.end(); ++it)
        if (it.value() <= m_taken)
            m_written.insert(it.key(), {replaced.value(it.key()), storedOf(stored, it.key()), now});
    m_dirty.removeIf([&](const auto& entry) { return entry.value() <= m_taken; });
    return m_dirty.isEmpty();
}

OutsideEditMerge::Outcome OutsideEditMerge::takeIn(SettingsFileValues& here,
                                                   const SettingsFileValues& file,
                                                   const QDateTime& heard) {
    QSet<QString> keys;
    for (const QString& key : here.stored.keys()) keys.insert(key);
    for (const QString& key : here.kept.keys()) keys.insert(key);
    for (const QString& key : file.stored.keys()) keys.insert(key);
    for (const QString& key : file.kept.keys()) keys.insert(key);
    Outcome out;
    // A program that wrote the file from a read older than our write changed
    // nothing else, at most added keys of its own; one that changed or
    // dropped other values edited the file as a whole, and its edit counts.
    const bool othersOnlyAdded = std::all_of(keys.begin(), keys.end(), [&](const QString& key) {
        if (m_dirty.contains(key) || m_written.contains(key)) return true;
        const std::optional<QVariant> mine = storedOf(here.stored, key);
        return !mine || sameValue(mine, storedOf(file.stored, key));
    });
    for (const QString& key : std::as_const(keys)) {
        if (m_dirty.contains(key)) continue;
        if (const auto ours = m_written.constFind(key); ours != m_written.constEnd()) {
            // The file as it was before our write, from a program that read
            // it before and wrote it after: ours stands and goes back in.
            const bool lately = ours->at.msecsTo(heard) <= qint64(kOverwrittenWindow * 1000);
            if (othersOnlyAdded && lately && sameValue(storedOf(file.stored, key), ours->before) &&
                sameValue(storedOf(here.stored, key), ours->ours) && !file.kept.contains(key)) {
                changedHere(key);
                out.takenBack.append(key);
                continue;
            }
            // A file that shows our value may still be written over, within
            // the window, by a program that read it before our write.
            if (!lately || !sameValue(storedOf(file.stored, key), ours->ours))
                m_written.erase(ours);
        }
        const std::optional<QVariant> before = storedOf(here.stored, key);
        const std::optional<QVariant> after = storedOf(file.stored, key);
        if (after)
            here.stored.insert(key, *after);
        else
            here.stored.remove(key);
        if (file.kept.contains(key))
            here.kept.insert(key, file.kept.value(key));
        else
            here.kept.remove(key);
        if (file.lenient.contains(key))
            here.lenient.insert(key);
        else
            here.lenient.remove(key);
        if (!sameValue(before, after)) out.changed.append(key);
    }
    here.keptEntries = file.keptEntries;
    out.takenBack.sort();
    return out;
}

QStringList OutsideEditMerge::takeFromReplaced(SettingsFileValues& here,
                                               const ReplacedSettingsFile& file,
                                               const SettingsFileValues& found) {
    QSet<QString> keys;
    for (const QString& key : file.values.keys()) keys.insert(key);
    for (const QString& key : found.stored.keys()) keys.insert(key);
    QStringList taken;
    for (const QString& key : std::as_const(keys)) {
        const std::optional<QVariant> before = storedOf(file.values, key);
        const std::optional<QVariant> theirs = storedOf(found.stored, key);
        if (sameValue(before, theirs) || file.ours.contains(key) || m_dirty.contains(key) ||
            here.kept.contains(key) || !sameValue(storedOf(here.stored, key), before))
            continue;
        if (theirs)
            here.stored.insert(key, *theirs);
        else
            here.stored.remove(key);
        changedHere(key);
        taken.append(key);
    }
    taken.sort();
    return taken;
}
