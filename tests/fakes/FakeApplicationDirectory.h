/*
 * Looks up applications by id in a table the test fills; installing an id again replaces its
 * entry, and an unknown id gives nullopt.
 */
#pragma once

#include <QHash>

#include "platform/ApplicationDirectory.h"

class FakeApplicationDirectory : public ApplicationDirectory {
public:
    std::optional<InstalledApplication> application(const QString& id) const override {
        auto it = installed.constFind(id);
        return it == installed.constEnd() ? std::nullopt : std::optional(*it);
    }
    void install(const InstalledApplication& app) { installed.insert(app.id, app); }

    QHash<QString, InstalledApplication> installed;
};
