#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>
#include <QVariantMap>

class QQmlEngine;
class QJSEngine;

// What the export views offer for a finished file: open it with its
// application, show it in the file manager, hand it to the system's sharing
// service, or drag it out. Why the file manager could not show a file is
// told for a few seconds, by the help of the control that asked.
class ExportFileActions : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The desktop's sending tool that the send buttons name; "" leaves them out.
    Q_PROPERTY(QString shareTitle READ shareTitle CONSTANT)
    Q_PROPERTY(QString revealFailure READ revealFailure NOTIFY revealFailureChanged)
public:
    static ExportFileActions* create(QQmlEngine*, QJSEngine*);
    ExportFileActions();

    Q_INVOKABLE static void open(const QUrl& file);
    Q_INVOKABLE static void reveal(const QUrl& file);
    QString shareTitle() const;
    // Empty unless a file could not be shown lately.
    static QString revealFailure();
    // Does nothing where the desktop has no sending tool.
    Q_INVOKABLE static void share(const QUrl& file);
    Q_INVOKABLE static QVariantMap dragData(const QUrl& file);

signals:
    void revealFailureChanged();
};
