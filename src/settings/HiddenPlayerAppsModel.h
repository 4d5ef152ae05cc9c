#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QStringList>

// The applications hidden from the player with its hide button, and the way
// back: the settings show them and can bring them all back.
class HiddenPlayerAppsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QStringList ids READ ids NOTIFY changed)
    Q_PROPERTY(QString summary READ summary NOTIFY changed)
public:
    explicit HiddenPlayerAppsModel(QObject* parent = nullptr);

    QStringList ids() const;
    QString summary() const;
    Q_INVOKABLE void clear();

signals:
    void changed();
};
