#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QDateTime>
#include <QObject>
#include <QVariantList>

class QQmlEngine;
class QJSEngine;

// The setting "calendar.skin" as the calendar views see it, live: the
// stored text, the skin it stands for, the skins in picker order and the
// look of the picker's tiles.
class CalendarSkinSetting : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON
    // The stored text ("classic" while none is stored); written by the picker.
    Q_PROPERTY(QString raw READ raw WRITE setRaw NOTIFY rawChanged)
    // The raw name of the skin shown: classic for a name of no skin.
    Q_PROPERTY(QString selected READ selected NOTIFY rawChanged)
    // Every skin in picker order: raw name and display name.
    Q_PROPERTY(QVariantList cases READ cases CONSTANT)
public:
    static CalendarSkinSetting& shared();
    static CalendarSkinSetting* create(QQmlEngine*, QJSEngine*);

    QString raw() const;
    void setRaw(const QString& raw);
    QString selected() const;
    QVariantList cases() const;

    // The current date and time, for the previews as they are built.
    Q_INVOKABLE QDateTime now() const;
    // A picker tile, selected or not; the selected one is marked in the
    // accent colour.
    Q_INVOKABLE QColor tileFill(bool selected) const;
    Q_INVOKABLE QColor idleBorder() const;
    Q_INVOKABLE double tileBorderWidth(bool selected) const;
    Q_INVOKABLE QColor idleCaption() const;

signals:
    void rawChanged();

private:
    friend class ServiceRegistry;
    CalendarSkinSetting();
};
