#pragma once

#include <QList>
#include <QString>
#include <QtGlobal>
#include <optional>
#include <variant>

// The record of one mounted external drive.
struct DriveInfo {
    enum class Kind { pendrive, ssd, hdd, sdCard };
    enum class Brand { sandisk, kingston, samsung, generic };

    // Which drawing represents the drive; two of them carry a payload.
    struct Style {
        struct Pendrive {
            Brand brand = Brand::generic;
            bool operator==(const Pendrive&) const = default;
        };
        struct SamsungT {
            bool shield = false;
            bool operator==(const SamsungT&) const = default;
        };
        enum class Plain {
            sandiskExtreme,
            crucialX,
            wdPassport,
            lacieRugged,
            genericSSD,
            hdd,
            sdCard
        };

        std::variant<Pendrive, SamsungT, Plain> value = Plain::genericSSD;
        bool operator==(const Style&) const = default;
    };

    // One row of the properties page; titles are unique within a drive.
    struct Property {
        QString title;
        QString value;
        bool operator==(const Property&) const = default;
    };

    QString volume;
    QString title;
    Kind kind = Kind::ssd;
    Style style;
    QString nominal;
    std::optional<QString> connection;
    qint64 total = 0;
    std::optional<qint64> free;
    QString path;
    bool ejected = false;
    QList<Property> properties;

    bool operator==(const DriveInfo&) const = default;
};
