#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "companions/browser/CopyConfirmation.h"

// The code-hosting site's tool: the repository of the page in front, its
// name, clone command and page link copied, and its code, issues, pull
// requests, releases and actions opened in the browser.
class GitHubPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "owner/name", empty when the page shows no repository.
    Q_PROPERTY(QString repository READ repository NOTIFY pageChanged)
    // {title, symbol, suffix} per link, in the row's order.
    Q_PROPERTY(QVariantList links READ links CONSTANT)
    Q_PROPERTY(QString copied READ copied NOTIFY copiedChanged)
public:
    explicit GitHubPanelModel(QObject* parent = nullptr);

    // "https://" + the site's host + "/" + the path.
    static QString repositoryAddress(const QString& path);
    static QString cloneCommand(const QString& path);
    static QVariantList links();

    QString repository() const;
    QString copied() const { return m_copy.label(); }

    Q_INVOKABLE void copyName();
    Q_INVOKABLE void copyClone();
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void openPage(const QString& suffix);

signals:
    void pageChanged();
    void copiedChanged();

private:
    CopyConfirmation m_copy;
};
