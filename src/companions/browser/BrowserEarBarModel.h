#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The browser's ear bar beside the cut-out: the ear shortcuts of the site in
// front (the browser's own on other sites) split three and three, each side
// as wide as the tab's ear, the cut-out and 20 points kept free between.
class BrowserEarBarModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double cutout READ cutout WRITE setCutout NOTIFY cutoutChanged)
    Q_PROPERTY(double gapWidth READ gapWidth NOTIFY cutoutChanged)
    Q_PROPERTY(double earWidth READ earWidth NOTIFY changed)
    Q_PROPERTY(QVariantList left READ left NOTIFY changed)
    Q_PROPERTY(QVariantList right READ right NOTIFY changed)
public:
    explicit BrowserEarBarModel(QObject* parent = nullptr);

    double cutout() const { return m_cutout; }
    void setCutout(double cutout);
    double gapWidth() const { return m_cutout + 20; }
    // Wider while the reactions of the social site in front show.
    static double earWidth();
    QVariantList left() const;
    QVariantList right() const;

    Q_INVOKABLE void perform(const QString& id);

signals:
    void cutoutChanged();
    void changed();

private:
    double m_cutout = 0;
};
