#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QVariant>
#include <optional>

#include "activities/HeadphoneInfo.h"
#include "core/NotchState.h"

// What the headphone card shows of a headphone payload: the device symbol
// with one battery ring for a single-battery device, or earbud rings and a
// charging-case ring. Levels are given as numbers, or undefined when absent.
class HeadphoneCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY changed)
    // The model's case name ("airpodsPro"); an unknown name counts as generic headphones.
    Q_PROPERTY(QString model READ model WRITE setModel NOTIFY changed)
    Q_PROPERTY(QVariant left READ left WRITE setLeft NOTIFY changed)
    Q_PROPERTY(QVariant right READ right WRITE setRight NOTIFY changed)
    Q_PROPERTY(QVariant chargingCase READ chargingCase WRITE setChargingCase NOTIFY changed)
    Q_PROPERTY(QVariant main READ main WRITE setMain NOTIFY changed)
    Q_PROPERTY(double topInset READ topInset NOTIFY changed)
    Q_PROPERTY(bool singleBattery READ singleBattery NOTIFY changed)
    Q_PROPERTY(QString deviceSymbol READ deviceSymbol NOTIFY changed)
    Q_PROPERTY(double deviceSymbolSize READ deviceSymbolSize NOTIFY changed)
    // The single-battery ring's level, or undefined.
    Q_PROPERTY(QVariant mainRing READ mainRingForViews NOTIFY changed)
    // Each earbud ring as a map of "key" (its identity) and "level".
    Q_PROPERTY(QVariantList budRings READ budRingsForViews NOTIFY changed)
    Q_PROPERTY(QString caseSymbol READ caseSymbol NOTIFY changed)
    Q_PROPERTY(double caseSymbolSize READ caseSymbolSize CONSTANT)

public:
    struct Ring {
        QString key;
        int level = 0;
        bool operator==(const Ring&) const = default;
    };

    using QObject::QObject;

    static QList<Ring> budRings(const HeadphoneInfo& info);
    static std::optional<int> mainRing(const HeadphoneInfo& info);
    static QString caseSymbolName(HeadphoneModel model);
    static double topInset(double notchHeight, bool hasNotch, bool isIsland, bool systemIsland);
    // Red up to 10 %, orange up to 20 %, green above.
    Q_INVOKABLE static QColor levelColor(int level);
    // How much of a ring the level fills: a level above 100 fills it whole.
    Q_INVOKABLE static double ringFraction(int level);

    const HeadphoneInfo& info() const { return m_info; }
    void setInfo(const HeadphoneInfo& info);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QString name() const { return m_info.name; }
    void setName(const QString& name);
    QString model() const;
    void setModel(const QString& caseName);
    QVariant left() const { return levelForViews(m_info.left); }
    void setLeft(const QVariant& level);
    QVariant right() const { return levelForViews(m_info.right); }
    void setRight(const QVariant& level);
    QVariant chargingCase() const { return levelForViews(m_info.chargingCase); }
    void setChargingCase(const QVariant& level);
    QVariant main() const { return levelForViews(m_info.main); }
    void setMain(const QVariant& level);

    double topInset() const;
    bool singleBattery() const;
    QString deviceSymbol() const;
    double deviceSymbolSize() const { return singleBattery() ? 29 : 27; }
    QString caseSymbol() const { return caseSymbolName(m_info.model); }
    double caseSymbolSize() const { return 23; }

signals:
    void changed();

private:
    static QVariant levelForViews(const std::optional<int>& level);
    static std::optional<int> levelFromViews(const QVariant& level);
    void setLevel(std::optional<int> HeadphoneInfo::*field, const QVariant& level);
    QVariant mainRingForViews() const { return levelForViews(mainRing(m_info)); }
    QVariantList budRingsForViews() const;

    QPointer<NotchState> m_state;
    HeadphoneInfo m_info;
};
