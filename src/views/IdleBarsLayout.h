#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QSizeF>

class PlatformTimer;

// The four rounded bars of the idle equalizer, which pulse on their own
// without audio: their widths for a view size and each bar's loop of height
// scales. The loops differ in length, so the pattern never repeats in step.
// While pulsing, the scales step 24 times a second, the rate of the live
// level bars; the bars hold still and nothing ticks otherwise.
class IdleBarsLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int barCount READ barCount CONSTANT)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY laidOut)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY laidOut)
    Q_PROPERTY(double step READ step NOTIFY laidOut)
    Q_PROPERTY(QSizeF builtSize READ builtSize NOTIFY laidOut)
    Q_PROPERTY(bool pulsing READ pulsing WRITE setPulsing NOTIFY pulsingChanged)
    Q_PROPERTY(QList<double> scales READ scales NOTIFY scalesChanged)

public:
    using QObject::QObject;

    // Lays the bars out for a view of `size`. False, and nothing changes, when
    // the size is the one already laid out or the width is not above 0; true
    // means the bars' loops start again from their first keyframe.
    Q_INVOKABLE bool layout(QSizeF size);

    int barCount() const { return 4; }
    // (W − 6) / 4, so four bars with gaps of 2 points fill the width; never
    // below 0 on views narrower than 6 points.
    double barWidth() const;
    double cornerRadius() const { return barWidth() / 2; }
    double step() const { return barWidth() + 2; }
    QSizeF builtSize() const { return m_builtSize; }
    bool pulsing() const { return m_pulsing; }
    void setPulsing(bool pulsing);
    // Each bar's height scale now.
    QList<double> scales() const { return m_scales; }

    // The height scales of a bar's loop, spread evenly over its duration.
    static const QList<double>& keyframes(int bar);
    // 1.6 s for the first bar, 0.23 s longer for each next one.
    Q_INVOKABLE static double duration(int bar);
    // The bar's height scale at `phase` (0 to 1) of its loop, on a smooth
    // curve through the keyframes.
    Q_INVOKABLE static double scaleAt(int bar, double phase);

signals:
    void laidOut();
    void pulsingChanged();
    void scalesChanged();

private:
    void updateTimer();
    void pulse();

    QSizeF m_builtSize;
    bool m_pulsing = false;
    double m_start = 0;  // uptime at the loops' first keyframe
    QList<double> m_scales = {scaleAt(0, 0), scaleAt(1, 0), scaleAt(2, 0), scaleAt(3, 0)};
    PlatformTimer* m_timer = nullptr;
};
