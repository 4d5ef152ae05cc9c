#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The writers' command pad: the groups of the kind of document in front, one
// page each (the page stored in "writers.padPage" for every kind), whether
// an office application runs and its name, and why the last command was not
// typed.
class WriterPadModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The stored page brought within the pages; the stored value stays, so
    // a kind with more pages shows it again.
    Q_PROPERTY(int page READ page NOTIFY changed)
    Q_PROPERTY(int pageCount READ pageCount NOTIFY changed)
    Q_PROPERTY(QString pageTitle READ pageTitle NOTIFY changed)
    Q_PROPERTY(QVariantList actions READ actions NOTIFY changed)
    Q_PROPERTY(bool running READ running NOTIFY changed)
    Q_PROPERTY(QString appName READ appName NOTIFY changed)
    Q_PROPERTY(QString keyNotice READ keyNotice NOTIFY changed)
public:
    explicit WriterPadModel(QObject* parent = nullptr);

    int page() const;
    int pageCount() const;
    QString pageTitle() const;
    QVariantList actions() const;
    bool running() const;
    QString appName() const;
    QString keyNotice() const;

    Q_INVOKABLE void choosePage(int page);
    Q_INVOKABLE void perform(const QString& id);

signals:
    void changed();
};
