#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QEasingCurve>
#include <QObject>
#include <QPointer>

#include "core/NotchState.h"
#include "pet/NotchPet.h"

class QMenu;

// The idle collapsed notch's pet row: the mood badge at the leading edge, the
// animated pet at the trailing edge, the mood in words as its tooltip. While
// shown it keeps the mood model running.
class CollapsedPet : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY notchStateChanged)
    Q_PROPERTY(bool shown READ shown WRITE setShown NOTIFY shownChanged)
    Q_PROPERTY(double unit READ unit NOTIFY notchStateChanged)
    Q_PROPERTY(double padding READ padding NOTIFY notchStateChanged)
    Q_PROPERTY(QString kind READ kind NOTIFY kindChanged)
    Q_PROPERTY(QString mood READ mood NOTIFY moodChanged)
    Q_PROPERTY(QString caption READ caption NOTIFY moodChanged)
    Q_PROPERTY(QString badgeSymbol READ badgeSymbol NOTIFY moodChanged)
    Q_PROPERTY(QString badgeText READ badgeText NOTIFY moodChanged)
    Q_PROPERTY(double badgeFontSize READ badgeFontSize NOTIFY moodChanged)
    Q_PROPERTY(int badgeWeight READ badgeWeight NOTIFY moodChanged)
    Q_PROPERTY(QColor badgeColor READ badgeColor NOTIFY badgeColorChanged)
    Q_PROPERTY(double drop READ drop NOTIFY dropChanged)
    Q_PROPERTY(int dropDurationMs READ dropDurationMs NOTIFY dropChanged)
    Q_PROPERTY(QEasingCurve dropEasing READ dropEasing NOTIFY dropChanged)
    // The pet's menu shows: the tooltip keeps out of its way.
    Q_PROPERTY(bool menuOpen READ menuOpen NOTIFY menuOpenChanged)
public:
    explicit CollapsedPet(QObject* parent = nullptr);
    ~CollapsedPet() override;

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    bool shown() const { return m_shown; }
    void setShown(bool shown);

    // The side of the badge's and the pet's squares, and the row's side padding.
    static double unit(const NotchState* state);
    static double padding(const NotchState* state);
    double unit() const { return unit(m_state); }
    double padding() const { return padding(m_state); }
    // The stored kind, the fox when it names none.
    QString kind() const;
    QString mood() const;
    static QString caption(NotchPet::Mood mood);
    QString caption() const;

    struct Badge {
        QString symbol;  // a system symbol, or
        QString text;    // a text
        double fontSize = 11;
        int weight = 400;  // QFont weight
    };
    static Badge badge(NotchPet::Mood mood);
    QString badgeSymbol() const;
    QString badgeText() const;
    double badgeFontSize() const;
    int badgeWeight() const;
    QColor badgeColor() const;
    static QColor badgeColor(NotchPet::Mood mood);

    double drop() const;
    int dropDurationMs() const;
    QEasingCurve dropEasing() const;

    // A click on the pet.
    Q_INVOKABLE void openMenu();
    bool menuOpen() const;

signals:
    void notchStateChanged();
    void shownChanged();
    void kindChanged();
    void moodChanged();
    void badgeColorChanged();
    void dropChanged();
    void menuOpenChanged();

private:
    QPointer<NotchState> m_state;
    QPointer<QMenu> m_menu;
    bool m_shown = false;
};
