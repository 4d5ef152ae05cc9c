#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QVariantList>

class QQmlEngine;
class QJSEngine;

// The setting "gauge.style" as the gauge views see it, live, with the rules
// the gauges share: the style a text stands for, the shown reading and its
// percent text, and the look of the picker's tiles.
class GaugeStyleSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The stored text ("liquid" while none is stored); written by the picker.
    Q_PROPERTY(QString raw READ raw WRITE setRaw NOTIFY rawChanged)
    // Every style in picker order: raw name and label.
    Q_PROPERTY(QVariantList cases READ cases CONSTANT)
    // The accent marks the selected tile; the others are drawn in these.
    Q_PROPERTY(QColor accent READ accent NOTIFY accentChanged)
    Q_PROPERTY(QColor idleBorder READ idleBorder CONSTANT)
    Q_PROPERTY(QColor idleLabel READ idleLabel CONSTANT)
    // The three sample gauges of a picker tile, as GaugeReadings.
    Q_PROPERTY(QVariantList previews READ previews NOTIFY accentChanged)
    Q_PROPERTY(int fractionDuration READ fractionDuration CONSTANT)
    Q_PROPERTY(QEasingCurve fractionEasing READ fractionEasing CONSTANT)
public:
    static GaugeStyleSetting& shared();
    static GaugeStyleSetting* create(QQmlEngine*, QJSEngine*);

    QString raw() const;
    void setRaw(const QString& raw);
    QVariantList cases() const;
    QColor accent() const;
    QVariantList previews() const;
    // A change of the shown reading moves the graphics in 0.3 s, easing out.
    int fractionDuration() const { return 300; }
    QEasingCurve fractionEasing() const;

    // The raw name of the style that `text` stands for.
    Q_INVOKABLE QString resolve(const QString& text) const;
    Q_INVOKABLE double shownFraction(double value) const;
    Q_INVOKABLE double liquidLevel(double value) const;
    Q_INVOKABLE QString percentNumber(double value) const;
    Q_INVOKABLE QString percentText(double value) const;

    // A picker tile, selected or not.
    Q_INVOKABLE QColor tileFill(bool selected) const;
    Q_INVOKABLE double tileBorderWidth(bool selected) const;
    static QColor idleBorder();
    static QColor idleLabel();

signals:
    void rawChanged();
    void accentChanged();

private:
    friend class ServiceRegistry;
    GaugeStyleSetting();
};
