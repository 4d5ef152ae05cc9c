#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>
#include <optional>

// A holiday the notch decorates itself for: its name, the emoji of the
// collapsed badge, the emoji that drift through the holiday layer and its two
// colours. Which holiday applies today is decided by the date rules below.
class Holiday {
    Q_GADGET
    QML_VALUE_TYPE(holiday)
    Q_PROPERTY(QString id MEMBER id)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QStringList symbols MEMBER symbols)
    Q_PROPERTY(QStringList particles MEMBER particles)

public:
    QString id;
    QString name;
    QStringList symbols;
    QStringList particles;
    QList<QColor> colors;

    QColor firstColor() const { return colors.value(0); }
    QColor lastColor() const { return colors.isEmpty() ? QColor() : colors.last(); }

    friend bool operator==(const Holiday&, const Holiday&) = default;

    // The catalogue entry for an id (exact, case-sensitive), or none.
    static std::optional<Holiday> make(const QString& id);

    // Today's holiday, or none: off when "holidays" holds false, the id in
    // "debugHoliday" when set, else the date rules for today and
    // `countryCode`, computed once per day and country.
    static std::optional<Holiday> current();
    // "countryCode" as stored, else the locale's region, else "US".
    static QString countryCode();

    // The date rules: which holiday `date` (a point in time, read in the local
    // time zone) is in `country`.
    static std::optional<Holiday> forDate(const QDateTime& date, const QString& country);
    static std::optional<QDate> chineseNewYear(int year);
    static std::optional<QDate> orthodoxEaster(int year);
    static std::optional<QDate> westernEaster(int year);
};
