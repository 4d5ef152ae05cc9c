#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

#include "notch/Holiday.h"

class PeriodicTimeline;

// The holiday badge of the collapsed notch: the holiday's first two emoji at
// the notch's two ends, rocking gently against each other 12 times a second.
class HolidayBadge : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Holiday holiday READ holiday WRITE setHoliday NOTIFY holidayChanged)
    Q_PROPERTY(double notchHeight READ notchHeight WRITE setNotchHeight NOTIFY notchHeightChanged)
    Q_PROPERTY(QString leftSymbol READ leftSymbol NOTIFY holidayChanged)
    Q_PROPERTY(QString rightSymbol READ rightSymbol NOTIFY holidayChanged)
    Q_PROPERTY(double fontPixelSize READ fontPixelSize NOTIFY notchHeightChanged)
    Q_PROPERTY(double leftAngle READ leftAngle NOTIFY ticked)
    Q_PROPERTY(double rightAngle READ rightAngle NOTIFY ticked)
    Q_PROPERTY(double sideInset READ sideInset CONSTANT)

public:
    explicit HolidayBadge(QObject* parent = nullptr);

    Holiday holiday() const { return m_holiday; }
    void setHoliday(const Holiday& holiday);
    double notchHeight() const { return m_notchHeight; }
    void setNotchHeight(double height);

    QString leftSymbol() const { return m_holiday.symbols.value(0); }
    // The second symbol, or the first again when there is only one.
    QString rightSymbol() const;
    // Half the notch height, never below 11.
    double fontPixelSize() const;
    double leftAngle() const { return leftAngle(m_t); }
    double rightAngle() const { return rightAngle(m_t); }
    double sideInset() const { return 9; }

    // Degrees at `t` seconds since the reference date.
    static double leftAngle(double t);
    static double rightAngle(double t);

signals:
    void holidayChanged();
    void notchHeightChanged();
    void ticked();

private:
    Holiday m_holiday;
    double m_notchHeight = 0;
    double m_t = 0;
    PeriodicTimeline* m_timeline;
};
