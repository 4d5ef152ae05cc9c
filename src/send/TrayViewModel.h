#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QUrl>
#include <QVariantList>

// The tray widget: the shelf's files (url, name, path) and what its buttons do.
class TrayViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QVariantList items READ items NOTIFY itemsChanged)
    Q_PROPERTY(bool empty READ empty NOTIFY itemsChanged)
    // What the send button names: the desktop's sending tool; "" leaves the button out.
    Q_PROPERTY(QString shareTitle READ shareTitle CONSTANT)

public:
    explicit TrayViewModel(QObject* parent = nullptr);

    QVariantList items() const;
    bool empty() const;
    QString shareTitle() const;

    Q_INVOKABLE void open(const QUrl& url);
    Q_INVOKABLE void remove(const QUrl& url);
    Q_INVOKABLE void clear();
    Q_INVOKABLE void share();

signals:
    void itemsChanged();
};
