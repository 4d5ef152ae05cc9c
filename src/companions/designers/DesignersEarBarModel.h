#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

// The designers' ear bar beside the cut-out: move, brush and eraser on the
// left, select subject, undo and a swatch of the selected colour (the
// eyedropper) on the right, each side as wide as the tab's ear, the
// cut-out and 20 points kept free between them.
class DesignersEarBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cutout READ cutout WRITE setCutout NOTIFY cutoutChanged)
    Q_PROPERTY(double earWidth READ earWidth CONSTANT)
    Q_PROPERTY(double gapWidth READ gapWidth NOTIFY cutoutChanged)
    Q_PROPERTY(QVariantList left READ left NOTIFY actionsChanged)
    Q_PROPERTY(QVariantList right READ right NOTIFY actionsChanged)
    Q_PROPERTY(QString selectedHex READ selectedHex NOTIFY colorChanged)
    Q_PROPERTY(QColor selectedColor READ selectedColor NOTIFY colorChanged)
public:
    explicit DesignersEarBarModel(QObject* parent = nullptr);

    double cutout() const { return m_cutout; }
    void setCutout(double cutout);
    static double earWidth();
    double gapWidth() const { return m_cutout + 20; }
    QVariantList left() const;
    QVariantList right() const;
    QString selectedHex() const;
    QColor selectedColor() const;

    Q_INVOKABLE void perform(const QString& id);
    Q_INVOKABLE void pick();

signals:
    void cutoutChanged();
    void actionsChanged();
    void colorChanged();

private:
    double m_cutout = 0;
};
