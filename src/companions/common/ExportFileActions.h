#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>
#include <QVariantMap>

class QQmlEngine;
class QJSEngine;

// What the export views offer for a finished file: open it with its
// application, show it in the file manager, hand it to the system's sharing
// service, or drag it out.
class ExportFileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
public:
    static ExportFileActions* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static void open(const QUrl& file);
    Q_INVOKABLE static void reveal(const QUrl& file);
    // Does nothing where the system has no sharing service.
    Q_INVOKABLE static void share(const QUrl& file);
    Q_INVOKABLE static QVariantMap dragData(const QUrl& file);
};
