#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

#include "companions/browser/CopyConfirmation.h"

// The social and photo sites' tool: the profile of the page in front (the
// photo site's only), the site's sections opened in the browser, and the
// page's link and the profile's name copied.
class SocialPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "facebook" or "instagram": the sections and the name follow it.
    Q_PROPERTY(QString site READ site WRITE setSite NOTIFY siteChanged)
    // "@name" on a photo-site profile, else the site's name.
    Q_PROPERTY(QString heading READ heading NOTIFY pageChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY siteChanged)
    // "@name" while the page is a profile, else empty.
    Q_PROPERTY(QString handle READ handle NOTIFY pageChanged)
    // Rows of {title, symbol, path}, four a row, in the site's order.
    Q_PROPERTY(QVariantList sectionRows READ sectionRows NOTIFY siteChanged)
    Q_PROPERTY(QString copied READ copied NOTIFY copiedChanged)
public:
    explicit SocialPanelModel(QObject* parent = nullptr);

    // The site's home address: "https://www." and its host, without "/".
    static QString homeAddress(const QString& site);

    QString site() const { return m_site; }
    void setSite(const QString& site);
    QString heading() const;
    QString symbol() const;
    QString handle() const;
    QVariantList sectionRows() const;
    QString copied() const { return m_copy.label(); }

    Q_INVOKABLE void openSection(const QString& path);
    Q_INVOKABLE void copyLink();
    Q_INVOKABLE void copyHandle();

signals:
    void siteChanged();
    void pageChanged();
    void copiedChanged();

private:
    bool isFacebook() const { return m_site == u"facebook"; }

    QString m_site = QStringLiteral("facebook");
    CopyConfirmation m_copy;
};
