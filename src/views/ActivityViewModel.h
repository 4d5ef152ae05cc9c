#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <optional>

#include "activities/Activity.h"
#include "core/NotchState.h"

// The collapsed notch's live activity (the current one, or the running focus
// timer's): the card of its payload, or a plain row of icon, title and value
// with a level bar or a listening-mode symbol.
class ActivityViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(QString card READ card NOTIFY changed)
    Q_PROPERTY(QVariantMap cardInputs READ cardInputs NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString value READ value NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(double titleMinimumScale READ titleMinimumScale NOTIFY changed)
    Q_PROPERTY(double cutOutSpacer READ cutOutSpacer NOTIFY changed)
    Q_PROPERTY(bool valueFillsSide READ valueFillsSide NOTIFY changed)
    Q_PROPERTY(ValueKind valueKind READ valueKind NOTIFY changed)
    Q_PROPERTY(double valueSpacing READ valueSpacing NOTIFY changed)
    Q_PROPERTY(double valuePixelSize READ valuePixelSize NOTIFY changed)
    Q_PROPERTY(QColor valueColor READ valueColor NOTIFY changed)
    Q_PROPERTY(double level READ level NOTIFY changed)
    Q_PROPERTY(double levelBarWidth READ levelBarWidth NOTIFY changed)
    Q_PROPERTY(QString listeningSymbol READ listeningSymbol NOTIFY changed)

public:
    // What the value part of the plain row shows.
    enum class ValueKind { Text, Level, Listening };
    Q_ENUM(ValueKind)

    explicit ActivityViewModel(QObject* parent = nullptr);

    // The card that shows an activity's payload: the first present of
    // export, screenshot, device, drive, headphones; empty for the plain row.
    static QString cardFor(const Activity& activity);
    // The properties of the card view for the activity's payload, named as
    // the card names its inputs; empty for the plain row.
    static QVariantMap cardInputs(const Activity& activity);
    // The width of the level bar: room for the value beside it, or not.
    static double levelBarWidth(const QString& value);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    QString card() const;
    QVariantMap cardInputs() const;
    QString icon() const;
    QString title() const;
    QString value() const;
    QColor tint() const;
    double titleMinimumScale() const;
    double cutOutSpacer() const;
    bool valueFillsSide() const;
    ValueKind valueKind() const;
    double valueSpacing() const { return valueKind() == ValueKind::Level ? 6 : 5; }
    double valuePixelSize() const { return valueKind() == ValueKind::Level ? 10 : 11; }
    QColor valueColor() const;
    // Clamped to 0…1.
    double level() const;
    double levelBarWidth() const { return levelBarWidth(value()); }
    // The symbol of the headphone model whose listening mode changed.
    QString listeningSymbol() const;

signals:
    void changed();

private:
    std::optional<Activity> activity() const;

    QPointer<NotchState> m_state;
};
