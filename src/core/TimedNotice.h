#pragma once

#include <QObject>
#include <QString>

class PlatformTimer;

// A short text that says why a click did nothing, shown where the click
// was for a few seconds and then gone; a newer one replaces it.
class TimedNotice : public QObject {
    Q_OBJECT
public:
    static constexpr double kSeconds = 4;

    using QObject::QObject;

    QString text() const { return m_text; }
    void show(const QString& text);

signals:
    void changed();

private:
    QString m_text;
    PlatformTimer* m_timer = nullptr;
};
