/*
 * Builds notices by moving the given texts and tint into place, and compares them; level and
 * payloads are left for the caller to set afterwards.
 */
#include "activities/Activity.h"

#include <utility>

Activity::Activity(QString icon, QString title, QString value, QColor tint)
    : icon(std::move(icon)),
      title(std::move(title)),
      value(std::move(value)),
      tint(std::move(tint)) {}

bool Activity::isEqual(const Activity& other) const {
    // std::optional compares a present NaN unequal to anything, as the
    // underlying float does.
    return m_id == other.m_id && icon == other.icon && title == other.title &&
           value == other.value && tint == other.tint && level == other.level &&
           headphones == other.headphones && drive == other.drive && device == other.device &&
           screenshot == other.screenshot && exportItem == other.exportItem &&
           listening == other.listening && connected == other.connected;
}

// Tint and connected do not count here. ActivityCenter relies on this test to keep plain notices
// from displacing a headphone card.
bool Activity::isPlain() const {
    return !headphones && !drive && !device && !screenshot && !exportItem && !listening && !level;
}
