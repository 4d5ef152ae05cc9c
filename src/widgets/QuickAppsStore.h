#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QUrl>

#include "platform/ApplicationChooser.h"

class QQmlEngine;
class QJSEngine;

// The applications the apps widget launches, as bundle file URLs in the
// order they were added, kept under "quickapps.paths" after every change.
class QuickAppsStore : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    Q_PROPERTY(QList<QUrl> apps READ apps NOTIFY appsChanged)
public:
    // Reads the stored paths, keeping those that still exist; the
    // application uses the shared store, made on first use.
    explicit QuickAppsStore(QObject* parent = nullptr);
    static QuickAppsStore& shared();
    static QuickAppsStore* create(QQmlEngine*, QJSEngine*);

    const QList<QUrl>& apps() const { return m_apps; }
    // The panel being shown, if any.
    ApplicationPanel* openPanel() const { return m_openPanel; }

    // Lets the user choose applications; the chosen ones that are not in
    // the list yet join its end.
    Q_INVOKABLE void addApps();
    Q_INVOKABLE void remove(const QUrl& url);

    // For the widget: the name an application shows under, and opening it
    // (it starts, or comes to the front when it runs).
    Q_INVOKABLE QString displayName(const QUrl& url) const;
    Q_INVOKABLE void open(const QUrl& url) const;

signals:
    void appsChanged();

private:
    friend class ServiceRegistry;
    void panelCompleted(bool confirmed, const QList<QUrl>& chosen);
    void load();
    QStringList paths() const;
    void save();

    QList<QUrl> m_apps;
    QPointer<ApplicationPanel> m_openPanel;
};
