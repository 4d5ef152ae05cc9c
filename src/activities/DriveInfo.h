#pragma once

#include <QList>
#include <QMetaType>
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
    // The volume's own size: how full it is counts against this, not the disk.
    std::optional<qint64> volumeTotal;
    QString path;
    bool ejected = false;
    QList<Property> properties;

    bool operator==(const DriveInfo&) const = default;

    static QString kindText(Kind kind);
    // How full the volume is, 0…1; 0 without a known free space.
    double usedFraction() const;
    // Whether the free space and a size to measure it against are known.
    bool hasUsage() const;
    // "wolne 12.3 GB".
    QString freeText() const;
    // The drawing for a device, from its kind and the vendor's and model's words.
    static Style styleFor(Kind kind, const QString& vendor, const QString& model);
};
Q_DECLARE_METATYPE(DriveInfo)
Q_DECLARE_METATYPE(DriveInfo::Style)
