#pragma once

#include <QtQml/qqmlregistration.h>

#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include "core/NotchState.h"

class PlatformTimer;

// The idle notch's ticker line: the date and time, redrawn on every minute
// boundary, or the user's own text; "ticker.mode" and "ticker.text" choose.
// One per shown ticker view; its minute timer lives as long as the view.
class IdleTicker : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(QString modeRaw READ modeRaw WRITE setModeRaw NOTIFY modeRawChanged)
    Q_PROPERTY(QString custom READ custom WRITE setCustom NOTIFY customChanged)
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(double petRowHeight READ petRowHeight NOTIFY notchStateChanged)
    Q_PROPERTY(double lineHeight READ lineHeight CONSTANT)
    Q_PROPERTY(double marqueeHeight READ marqueeHeight CONSTANT)
    Q_PROPERTY(double sidePadding READ sidePadding CONSTANT)
    Q_PROPERTY(double fontPixelSize READ fontPixelSize CONSTANT)
    Q_PROPERTY(double textOpacity READ textOpacity CONSTANT)
    Q_PROPERTY(double speed READ speed CONSTANT)

public:
    enum Mode { Date = 0, Custom = 1, Off = 2 };
    Q_ENUM(Mode)

    explicit IdleTicker(QObject* parent = nullptr);

    // "date", "custom" or "off" by exact comparison; anything else is date.
    static Mode modeFromRaw(const QString& raw);
    // The stored "ticker.mode" (missing: date) and the stored "ticker.text",
    // trimmed (missing: empty).
    static Mode storedMode();
    static QString storedCustomText();
    // The date line of a moment in the current locale: weekday, day, month
    // and year in full, hour and minute, in the locale's own order.
    static QString dateText(const QDateTime& when);
    // The height of the pet row above the line: the notch's own height on a
    // drawn notch or island, 6 points otherwise.
    static double petRowHeight(const NotchState* state);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QString modeRaw() const { return m_modeRaw; }
    void setModeRaw(const QString& raw);
    QString custom() const { return m_custom; }
    void setCustom(const QString& text);
    QString text() const { return m_text; }
    double petRowHeight() const { return petRowHeight(m_state); }

    double lineHeight() const { return 18; }
    double marqueeHeight() const { return 14; }
    double sidePadding() const { return 14; }
    double fontPixelSize() const { return 11; }
    double textOpacity() const { return 0.85; }
    // Points per second.
    double speed() const { return 18; }

signals:
    void notchStateChanged();
    void modeRawChanged();
    void customChanged();
    void textChanged();

private:
    void update();
    void showEntry(const QDateTime& entry);
    void setText(const QString& text);

    QPointer<NotchState> m_state;
    QString m_modeRaw = QStringLiteral("date");
    QString m_custom;
    QString m_text;
    PlatformTimer* m_minuteTimer;
    QDateTime m_nextEntry;
};
