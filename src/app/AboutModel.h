/*
 * Declares the QML type behind the About view, with its fixed texts and the changing state of the
 * update check. The texts are constant properties, read once by a binding, while the rest share
 * the signal changed(). The view calls appeared() when shown and check() or install() from its
 * controls.
 */
#pragma once

#include <QColor>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// What the About view shows: the application's name and version and the
// state of the update check with its controls. Showing the view checks
// quietly for an update.
class AboutModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name CONSTANT)
    Q_PROPERTY(QString versionText READ versionText CONSTANT)
    Q_PROPERTY(bool checking READ checking NOTIFY changed)
    Q_PROPERTY(QString statusText READ statusText NOTIFY changed)
    Q_PROPERTY(QColor statusColor READ statusColor NOTIFY changed)
    Q_PROPERTY(bool statusSecondary READ statusSecondary NOTIFY changed)
    Q_PROPERTY(bool canInstall READ canInstall NOTIFY changed)
    Q_PROPERTY(bool canCheck READ canCheck NOTIFY changed)
    Q_PROPERTY(bool autoInstall READ autoInstall WRITE setAutoInstall NOTIFY changed)
    Q_PROPERTY(QString checkTitle READ checkTitle CONSTANT)
    Q_PROPERTY(QString installTitle READ installTitle CONSTANT)
    Q_PROPERTY(QString autoInstallTitle READ autoInstallTitle CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
public:
    // Connects to the shared checker; Qt drops the connections when the model is destroyed, so a
    // view may come and go freely.
    explicit AboutModel(QObject* parent = nullptr);

    QString name() const { return "Brimlet"; }
    QString versionText() const;
    bool checking() const;
    QString statusText() const;
    QColor statusColor() const;
    bool statusSecondary() const;
    bool canInstall() const;
    // The opposite of checking(), so a second check cannot be asked for from the view while one
    // runs.
    bool canCheck() const { return !checking(); }
    bool autoInstall() const;
    // Emits nothing itself; changed() follows when the checker reports autoInstallChanged.
    void setAutoInstall(bool on);
    QString checkTitle() const { return "Sprawdź aktualizacje"; }
    QString installTitle() const { return "Zainstaluj"; }
    QString autoInstallTitle() const { return "Instaluj aktualizacje automatycznie"; }
    QString closeTitle() const { return "Zamknij"; }

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void check();
    Q_INVOKABLE void install();

signals:
    void changed();
};
