#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QVariantList>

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
    Q_PROPERTY(QString checkTitle READ checkTitle CONSTANT)
    Q_PROPERTY(QString installTitle READ installTitle CONSTANT)
    Q_PROPERTY(QString autoInstallTitle READ autoInstallTitle CONSTANT)
    Q_PROPERTY(QString autoInstallReason READ autoInstallReason CONSTANT)
    Q_PROPERTY(QString closeTitle READ closeTitle CONSTANT)
    Q_PROPERTY(QString statusSymbol READ statusSymbol NOTIFY changed)
    Q_PROPERTY(QString authorTitle READ authorTitle CONSTANT)
    Q_PROPERTY(QString authorName READ authorName CONSTANT)
    Q_PROPERTY(QString bio READ bio CONSTANT)
    Q_PROPERTY(QString musicTitle READ musicTitle CONSTANT)
    Q_PROPERTY(QString appsTitle READ appsTitle CONSTANT)
    Q_PROPERTY(QVariantList music READ music CONSTANT)
    Q_PROPERTY(QVariantList apps READ apps CONSTANT)
public:
    explicit AboutModel(QObject* parent = nullptr);

    QString name() const { return "Brimlet"; }
    QString versionText() const;
    bool checking() const;
    QString statusText() const;
    QColor statusColor() const;
    bool statusSecondary() const;
    bool canInstall() const;
    bool canCheck() const { return !checking(); }
    QString checkTitle() const { return "Sprawdź aktualizacje"; }
    QString installTitle() const { return "Zainstaluj"; }
    QString autoInstallTitle() const { return "Instaluj aktualizacje automatycznie"; }
    // Why that switch is off for good: Brimlet never installs anything itself.
    QString autoInstallReason() const { return "Aktualizacje instaluje menedżer pakietów systemu"; }
    QString closeTitle() const { return "Zamknij"; }
    // The symbol beside the status text; none while checking or idle.
    QString statusSymbol() const;

    // Credits and the links to the author's music and other applications:
    // {id, name, icon} each, the id being what the link opens.
    QString authorTitle() const { return "Twórca"; }
    QString authorName() const;
    QString bio() const;
    QString musicTitle() const { return "Moja muzyka"; }
    QString appsTitle() const { return "Inne moje aplikacje"; }
    QVariantList music() const;
    QVariantList apps() const;

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void check();
    Q_INVOKABLE void install();
    // A music link opens its web address; a text that is none does nothing.
    Q_INVOKABLE void openMusic(const QString& id);
    // An application opens its page in the software centre.
    Q_INVOKABLE void openApp(const QString& id);

signals:
    void changed();
};
