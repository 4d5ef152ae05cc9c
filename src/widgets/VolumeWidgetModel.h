#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

// What the volume widget shows of the shared volume service: the output
// volume, its speaker symbol and its percentage. The mute state plays no part.
class VolumeWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(double volume READ volume NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString percentText READ percentText NOTIFY changed)
public:
    explicit VolumeWidgetModel(QObject* parent = nullptr);

    // The volume in whole percent, halves away from zero: "34%".
    static QString percentText(float volume);

    double volume() const;
    QString symbol() const;
    QString percentText() const;
    // The slider moved.
    Q_INVOKABLE void setVolume(double volume);

signals:
    void changed();
};
