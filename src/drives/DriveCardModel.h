#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "activities/DriveInfo.h"
#include "core/NotchState.h"

class TimedNotice;

// What the collapsed notch's card of a mounted or ejected drive shows, and
// its two buttons.
class DriveCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(QVariant drive READ drive WRITE setDrive NOTIFY changed)
    Q_PROPERTY(QString nominal READ nominal NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(bool ejected READ ejected NOTIFY changed)
    Q_PROPERTY(QString detailText READ detailText NOTIFY changed)
    Q_PROPERTY(bool showsUsage READ showsUsage NOTIFY changed)
    Q_PROPERTY(double usedFraction READ usedFraction NOTIFY changed)
    Q_PROPERTY(QString freeText READ freeText NOTIFY changed)
    Q_PROPERTY(QVariant style READ style NOTIFY changed)
    Q_PROPERTY(double topInset READ topInset NOTIFY changed)
    Q_PROPERTY(QColor safeColor READ safeColor CONSTANT)
    Q_PROPERTY(QEasingCurve appearEasing READ appearEasing CONSTANT)
    // Why the folder did not open, for a few seconds after the click.
    Q_PROPERTY(QString notice READ notice NOTIFY noticeChanged)
    Q_PROPERTY(int appearDuration READ appearDuration CONSTANT)
public:
    explicit DriveCardModel(QObject* parent = nullptr);

    // Kind, connection and the volume name when it differs from the title,
    // joined with " · ".
    static QString detailText(const DriveInfo& info);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QVariant drive() const { return QVariant::fromValue(m_info); }
    void setDrive(const QVariant& drive);

    QString nominal() const { return m_info.nominal; }
    QString title() const { return m_info.title; }
    bool ejected() const { return m_info.ejected; }
    QString detailText() const { return detailText(m_info); }
    bool showsUsage() const { return m_info.hasUsage(); }
    double usedFraction() const { return m_info.usedFraction(); }
    QString freeText() const { return m_info.freeText(); }
    QVariant style() const { return QVariant::fromValue(m_info.style); }
    double topInset() const;
    // The "safe to unplug" label's green.
    static QColor safeColor();

    // The art grows in with this spring once the card is on screen.
    static QEasingCurve appearEasing();
    static int appearDuration();

    QString notice() const;
    Q_INVOKABLE void reveal();
    Q_INVOKABLE void eject() const;

signals:
    void changed();
    void noticeChanged();

private:
    QPointer<NotchState> m_state;
    DriveInfo m_info;
    TimedNotice* m_notice;
};
