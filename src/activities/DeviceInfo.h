#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <optional>

// Payload of a USB device or display activity, drawn by the device card.
struct DeviceInfo {
    enum class Category {
        iphone,
        ipad,
        phone,
        keyboard,
        mouse,
        trackpad,
        gamepad,
        webcam,
        camera,
        microphone,
        audio,
        headset,
        midi,
        printer,
        display,
        security,
        network,
        bluetooth,
        serial,
        hub,
        charger,
        generic
    };
    struct Gradient {
        QColor top;
        QColor bottom;
    };

    QString name;
    QString vendor;
    Category category = Category::generic;
    std::optional<QString> detail;
    bool connected = true;

    bool operator==(const DeviceInfo&) const = default;

    // Polish display name, looked up in the translation table.
    static QString title(Category category);
    static QString symbol(Category category);
    static Gradient gradient(Category category);
    static QString rawName(Category category);
    static std::optional<Category> categoryFromRawName(const QString& raw);
    // All categories in table order.
    static const QList<Category>& allCategories();
};
