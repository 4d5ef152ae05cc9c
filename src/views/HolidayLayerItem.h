#pragma once

#include <QtQml/qqmlregistration.h>

#include <QPointF>
#include <QSizeF>

#include "notch/Holiday.h"
#include "notch/NotchOutlineItem.h"

class PeriodicTimeline;

// The holiday layer laid behind content: a soft vertical gradient in the
// holiday's colours, and 16 of its emoji drifting down through it, each in
// its own column and swaying a little, redrawn up to 24 times a second while
// it shows. With reduced motion only the gradient is drawn and nothing ticks. Both stay
// inside the notch outline.
class HolidayLayerItem : public NotchOutlineItem {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(Holiday holiday READ holiday WRITE setHoliday NOTIFY holidayChanged)
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)

public:
    explicit HolidayLayerItem(QQuickItem* parent = nullptr);

    Holiday holiday() const { return m_holiday; }
    void setHoliday(const Holiday& holiday);
    bool reduceMotion() const { return m_reduceMotion; }
    void setReduceMotion(bool reduce);

    void paint(QPainter* painter) override;

    static constexpr int particleCount = 16;
    // The centre of particle `i` at `t` seconds since the reference date.
    static QPointF particlePosition(int i, double t, QSizeF size);
    // Which of the holiday's particles particle `i` shows.
    static int particleIndex(int i, int particles) { return i % particles; }

signals:
    void holidayChanged();
    void reduceMotionChanged();

protected:
    void itemChange(ItemChange change, const ItemChangeData& value) override;

private:
    void updateTimeline();
    void paintGradient(QPainter* painter) const;
    void paintParticles(QPainter* painter) const;

    Holiday m_holiday;
    bool m_reduceMotion = false;
    PeriodicTimeline* m_timeline = nullptr;
};
