#pragma once

#include <QList>
#include <QObject>
#include <QScopedValueRollback>
#include <functional>
#include <memory>

class SettingKey;

// Follows settings keys whoever changes them (the settings window, another
// program, a hand edit of the file), except for the writes the owner makes
// while it holds `owning()`: a store that keeps what it read hears others'
// changes, not its own save coming back.
class SettingFollower {
public:
    // Calls `then` on each change of `keys` not made while owning, as long
    // as `context` lives.
    void follow(const QList<const SettingKey*>& keys, const QObject* context,
                std::function<void()> then);
    // While the returned guard lives, changes are the owner's own.
    [[nodiscard]] QScopedValueRollback<bool> owning() const {
        return QScopedValueRollback<bool>(*m_owning, true);
    }

private:
    std::shared_ptr<bool> m_owning = std::make_shared<bool>(false);
};
