#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QString>

class QQmlEngine;
class QJSEngine;

// The state of the settings file as the settings window shows it: why the
// settings may not be kept (a failed write, a damaged file set aside).
class SettingsStorage : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QString problem READ problem NOTIFY problemChanged)
public:
    static SettingsStorage* create(QQmlEngine*, QJSEngine*);

    QString problem() const;

signals:
    void problemChanged();

private:
    friend class ServiceRegistry;
    SettingsStorage();
};
