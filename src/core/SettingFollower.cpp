/*
 * Wraps the callback in a check of the owning flag, which the lambda shares and so keeps alive.
 */
#include "core/SettingFollower.h"

#include "core/SettingKey.h"

void SettingFollower::follow(const QList<const SettingKey*>& keys, const QObject* context,
                             std::function<void()> then) {
    SettingKey::onChange(keys, context, [owning = m_owning, then = std::move(then)] {
        if (!*owning) then();
    });
}
