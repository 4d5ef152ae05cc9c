#pragma once

#include <QtQml/qqmlregistration.h>

#include <QList>
#include <QObject>
#include <QVariantList>

// The small live level meter of the music view: four bars from the output's
// four bands while "beatBars" is on and the meter hears something, the
// pulsing idle bars otherwise. A shown meter holds one user of AudioLevels
// while the switch is on.
class EqualizerBarsModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool listening READ listening NOTIFY listeningChanged)
    Q_PROPERTY(bool live READ live NOTIFY liveChanged)
    Q_PROPERTY(QVariantList fractions READ fractionsVariant NOTIFY fractionsChanged)
    Q_PROPERTY(double spacing READ spacing CONSTANT)
    Q_PROPERTY(double minimumHeight READ minimumHeight CONSTANT)

public:
    // The bars left to right show the bands 2, 0, 1, 3, each as a fraction
    // of the height that keeps 18 % for silence.
    static QList<double> barFractions(const QList<double>& bands);

    explicit EqualizerBarsModel(QObject* parent = nullptr);
    ~EqualizerBarsModel() override;

    bool listening() const { return m_listening; }
    bool live() const;
    QVariantList fractionsVariant() const;
    double spacing() const { return 2; }
    double minimumHeight() const { return 3; }

    // The view came on screen or left it.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void hidden();

signals:
    void listeningChanged();
    void liveChanged();
    void fractionsChanged();

private:
    void syncListening(bool wanted);

    bool m_shown = false;
    bool m_listening = false;
};
