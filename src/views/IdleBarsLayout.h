#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QSizeF>

// The four rounded bars of the idle equalizer, which pulse on their own
// without audio: their widths for a view size and each bar's loop of height
// scales. The loops differ in length, so the pattern never repeats in step.
class IdleBarsLayout : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(int barCount READ barCount CONSTANT)
    Q_PROPERTY(double barWidth READ barWidth NOTIFY laidOut)
    Q_PROPERTY(double cornerRadius READ cornerRadius NOTIFY laidOut)
    Q_PROPERTY(double step READ step NOTIFY laidOut)
    Q_PROPERTY(QSizeF builtSize READ builtSize NOTIFY laidOut)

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

    // The height scales of a bar's loop, spread evenly over its duration.
    static const QList<double>& keyframes(int bar);
    // 1.6 s for the first bar, 0.23 s longer for each next one.
    Q_INVOKABLE static double duration(int bar);
    // The bar's height scale at `phase` (0 to 1) of its loop, on a smooth
    // curve through the keyframes.
    Q_INVOKABLE static double scaleAt(int bar, double phase);

signals:
    void laidOut();

private:
    QSizeF m_builtSize;
};
