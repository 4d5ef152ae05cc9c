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
    // The desktop's sending tool that the send buttons name; "" leaves them out.
    Q_PROPERTY(QString shareTitle READ shareTitle CONSTANT)
public:
    static ExportFileActions* create(QQmlEngine*, QJSEngine*);

    Q_INVOKABLE static void open(const QUrl& file);
    Q_INVOKABLE static void reveal(const QUrl& file);
    QString shareTitle() const;
    // Does nothing where the desktop has no sending tool.
    Q_INVOKABLE static void share(const QUrl& file);
    Q_INVOKABLE static QVariantMap dragData(const QUrl& file);
};
