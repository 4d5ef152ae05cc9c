#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// An installed application, found by its identifier (the desktop entry id).
struct InstalledApplication {
    QString id;
    QString name;      // display name
    QString iconPath;  // image file of its icon, "" when none was found

    bool operator==(const InstalledApplication&) const = default;
};

// The applications installed for the user.
class ApplicationDirectory {
public:
    virtual ~ApplicationDirectory() = default;
    static std::unique_ptr<ApplicationDirectory> createDefault();

    virtual std::optional<InstalledApplication> application(const QString& id) const = 0;
    // The first of `ids` that is installed, none when none is.
    std::optional<InstalledApplication> firstInstalled(const QStringList& ids) const {
        for (const QString& id : ids)
            if (auto app = application(id)) return app;
        return std::nullopt;
    }
};
