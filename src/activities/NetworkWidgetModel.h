#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QList>
#include <QObject>
#include <QString>

// What the network widget shows, from the shared network monitor: the link
// with its symbol, the two rates as text and the download history. The
// widget counts as one user of the monitor while `active`.
class NetworkWidgetModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QColor symbolColor READ symbolColor NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool vpn READ vpn NOTIFY changed)
    Q_PROPERTY(QString downText READ downText NOTIFY changed)
    Q_PROPERTY(QString upText READ upText NOTIFY changed)
    Q_PROPERTY(QList<double> history READ history NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QColor uploadColor READ uploadColor CONSTANT)
    Q_PROPERTY(QColor vpnColor READ vpnColor CONSTANT)
    Q_PROPERTY(QString vpnText READ vpnText CONSTANT)

public:
    explicit NetworkWidgetModel(QObject* parent = nullptr);
    ~NetworkWidgetModel() override;

    // A rate in bytes per second as bits per second: "0 kb/s" below 1 kb/s.
    static QString rateText(double bytesPerSecond);

    bool active() const { return m_active; }
    void setActive(bool active);

    QString symbol() const;
    QColor symbolColor() const;
    QString title() const;
    bool vpn() const;
    QString downText() const;
    QString upText() const;
    QList<double> history() const;
    QColor accent() const;
    static QColor uploadColor();
    static QColor vpnColor();
    static QString vpnText() { return QStringLiteral("VPN"); }

signals:
    void activeChanged();
    void changed();

private:
    bool m_active = false;
};
