#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QVariantList>

// The custom lead window's form: an amount of minutes, hours or days that
// "Dodaj" adds to the global reminder leads. The amount stays within 1 to
// 999, typed or stepped, so that a lead's seconds never overflow.
class CustomReminderModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(int amount READ amount WRITE setAmount NOTIFY changed)
    Q_PROPERTY(int unit READ unit WRITE setUnit NOTIFY changed)
    // Each: value (minutes in one unit), label.
    Q_PROPERTY(QVariantList units READ units CONSTANT)
    Q_PROPERTY(int unitIndex READ unitIndex NOTIFY changed)
    Q_PROPERTY(QString preview READ preview NOTIFY changed)
public:
    static constexpr int kMinAmount = 1;
    static constexpr int kMaxAmount = 999;
    enum Unit { Minutes = 1, Hours = 60, Days = 1440 };
    Q_ENUM(Unit)

    explicit CustomReminderModel(QObject* parent = nullptr);

    int amount() const { return m_amount; }
    // Bounded to 1…999, whatever is typed.
    void setAmount(qint64 amount);
    int unit() const { return m_unit; }
    void setUnit(int unit);
    QVariantList units() const;
    // The unit's place in `units`.
    int unitIndex() const { return m_unit == Minutes ? 0 : m_unit == Hours ? 1 : 2; }
    QString preview() const;
    qint64 leadMinutes() const;

    Q_INVOKABLE void add();
    Q_INVOKABLE void cancel();

signals:
    void changed();
    void closeRequested();

private:
    int m_amount = 45;
    int m_unit = Minutes;
};
