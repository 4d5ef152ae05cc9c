/*
 * Exposes one device payload to QML as separate properties. The stored state is just m_info and
 * m_state; subtitle, symbol, colours, opacity and inset are computed from them at each read. A
 * caller can replace the payload whole with setInfo() or write single properties, and both routes
 * end in the same changed() signal.
 */
#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include "activities/DeviceInfo.h"
#include "core/NotchState.h"

// What the device card shows of a USB device or display payload, and where.
class DeviceCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    Q_PROPERTY(QString vendor READ vendor WRITE setVendor NOTIFY changed)
    Q_PROPERTY(QString category READ category WRITE setCategory NOTIFY changed)
    Q_PROPERTY(QVariant detail READ detail WRITE setDetail NOTIFY changed)
    Q_PROPERTY(bool connected READ connected WRITE setConnected NOTIFY changed)
    Q_PROPERTY(QString subtitle READ subtitle NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QColor gradientTop READ gradientTop NOTIFY changed)
    Q_PROPERTY(QColor gradientBottom READ gradientBottom NOTIFY changed)
    Q_PROPERTY(double symbolOpacity READ symbolOpacity NOTIFY changed)
    Q_PROPERTY(double topInset READ topInset NOTIFY changed)
    Q_PROPERTY(QString removedText READ removedText CONSTANT)
    Q_PROPERTY(QEasingCurve appearEasing READ appearEasing CONSTANT)
    Q_PROPERTY(int appearDuration READ appearDuration CONSTANT)
public:
    using QObject::QObject;

    // Category name, vendor and detail joined with " · ", leaving out what
    // the device's name already says.
    static QString subtitle(const DeviceInfo& info);
    // Below the camera housing or island when there is one, else 12 pt.
    static double topInset(double notchHeight, bool hasNotch, bool isIsland, bool systemIsland);

    // Replaces all payload fields with a single changed(), where setting them one by one could
    // emit once per field and show mixed states in between.
    void setInfo(const DeviceInfo& info);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QString name() const { return m_info.name; }
    void setName(const QString& name);
    QString vendor() const { return m_info.vendor; }
    void setVendor(const QString& vendor);
    // Crosses to QML as the raw table name, such as "keyboard", so reading and then writing it
    // back keeps the category.
    QString category() const { return DeviceInfo::rawName(m_info.category); }
    void setCategory(const QString& raw);
    // An absent detail reads as an invalid QVariant, which QML sees as undefined; setDetail()
    // turns that back into no detail.
    QVariant detail() const { return m_info.detail ? QVariant(*m_info.detail) : QVariant(); }
    void setDetail(const QVariant& detail);
    bool connected() const { return m_info.connected; }
    void setConnected(bool connected);

    QString subtitle() const { return subtitle(m_info); }
    QString symbol() const { return DeviceInfo::symbol(m_info.category); }
    QColor gradientTop() const { return DeviceInfo::gradient(m_info.category).top; }
    QColor gradientBottom() const { return DeviceInfo::gradient(m_info.category).bottom; }
    // Dims the symbol on the card of a device that has gone.
    double symbolOpacity() const { return m_info.connected ? 1.0 : 0.45; }
    // Falls back to 12 while no notch state is set.
    double topInset() const;
    static QString removedText();
    // The tile's spring as it comes on screen.
    static QEasingCurve appearEasing();
    static int appearDuration();

signals:
    // Shared by every property that is not CONSTANT, so one emission makes QML re-evaluate all
    // bindings to them.
    void changed();

private:
    // Not owned. QPointer turns null when the NotchState is destroyed, so topInset() never follows
    // a dangling pointer.
    QPointer<NotchState> m_state;
    DeviceInfo m_info;
};
