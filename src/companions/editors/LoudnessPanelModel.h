#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <optional>

// The loudness panel of the editors' and the musicians' tab: the shared
// meter's values judged against the tab's own stored target. While `active`
// the panel counts as one user of the meter.
class LoudnessPanelModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // "editors" or "musicians": whose presets, note and stored target.
    Q_PROPERTY(QString tab READ tab WRITE setTab NOTIFY tabChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(double target READ target NOTIFY targetChanged)
    // {value, label, selected} per preset, in display order.
    Q_PROPERTY(QVariantList targets READ targets NOTIFY targetChanged)
    Q_PROPERTY(QString note READ note NOTIFY tabChanged)
    Q_PROPERTY(QString shortTermText READ shortTermText NOTIFY valuesChanged)
    Q_PROPERTY(QColor levelColor READ levelColor NOTIFY valuesChanged)
    Q_PROPERTY(double barFraction READ barFraction NOTIFY valuesChanged)
    Q_PROPERTY(double targetFraction READ targetFraction NOTIFY targetChanged)
    Q_PROPERTY(QString statusText READ statusText NOTIFY valuesChanged)
    Q_PROPERTY(QString momentaryText READ momentaryText NOTIFY valuesChanged)
    Q_PROPERTY(QString peakText READ peakText NOTIFY valuesChanged)
    Q_PROPERTY(QString truePeakText READ truePeakText NOTIFY valuesChanged)
    Q_PROPERTY(bool truePeakOver READ truePeakOver NOTIFY valuesChanged)
    Q_PROPERTY(QString integratedText READ integratedText NOTIFY valuesChanged)
public:
    struct Preset {
        double lufs;
        QString label;
    };
    // Above this true peak streaming services may clip the sound, in dBTP.
    static constexpr double kTruePeakLimit = -1;

    explicit LoudnessPanelModel(QObject* parent = nullptr);
    ~LoudnessPanelModel() override;

    QString tab() const { return m_tab; }
    void setTab(const QString& tab);
    bool active() const { return m_active; }
    void setActive(bool active);

    QList<Preset> presets() const;
    double target() const;
    QVariantList targets() const;
    QString note() const;
    QString shortTermText() const;
    QColor levelColor() const;
    double barFraction() const { return fractionOf(shortTerm()); }
    double targetFraction() const { return fractionOf(target()); }
    QString statusText() const;
    QString momentaryText() const;
    QString peakText() const;
    QString truePeakText() const;
    bool truePeakOver() const;
    QString integratedText() const;

    // The verdict on the integrated loudness once there is one, else on the
    // short-term loudness.
    static QString statusText(std::optional<double> integrated, double shortTerm, double target);
    // Where a loudness stands on the bar, from -40 LUFS (0) to 0 LUFS (1).
    static double fractionOf(double lufs);

    Q_INVOKABLE void chooseTarget(double lufs);
    // A new measurement of the shared meter.
    Q_INVOKABLE void restart();

signals:
    void tabChanged();
    void activeChanged();
    void targetChanged();
    void valuesChanged();

private:
    bool isMusicians() const { return m_tab == QLatin1String("musicians"); }
    double shortTerm() const;

    QString m_tab = QStringLiteral("editors");
    bool m_active = false;
};
