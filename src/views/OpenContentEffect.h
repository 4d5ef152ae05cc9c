#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QEasingCurve>
#include <QMatrix4x4>
#include <QObject>
#include <QPointer>
#include <QSizeF>

#include "core/NotchState.h"
#include "views/OpenEffect.h"

// The opening effect on the open panel's content, for the view to apply: the
// content rests once the notch is open and neither phase runs; the view
// animates `progress` towards `resting` and takes the look from here.
class OpenContentEffect : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY restingChanged)
    Q_PROPERTY(QString style READ style WRITE setStyle NOTIFY lookChanged)
    Q_PROPERTY(QSizeF size READ size WRITE setSize NOTIFY lookChanged)
    Q_PROPERTY(double progress READ progress WRITE setProgress NOTIFY lookChanged)
    Q_PROPERTY(bool resting READ resting NOTIFY restingChanged)
    Q_PROPERTY(int closeDuration READ closeDuration NOTIFY restingChanged)
    Q_PROPERTY(QEasingCurve closeEasing READ closeEasing CONSTANT)
    Q_PROPERTY(QMatrix4x4 transform READ transform NOTIFY lookChanged)
    Q_PROPERTY(double opacity READ opacity NOTIFY lookChanged)
    Q_PROPERTY(double blur READ blur NOTIFY lookChanged)
    Q_PROPERTY(QColor brightnessOverlay READ brightnessOverlay NOTIFY lookChanged)
    Q_PROPERTY(bool folds READ folds NOTIFY lookChanged)
    Q_PROPERTY(double visibleHeight READ visibleHeight NOTIFY lookChanged)
    Q_PROPERTY(double bandEndShade READ bandEndShade NOTIFY lookChanged)
    Q_PROPERTY(double creaseOpacity READ creaseOpacity NOTIFY lookChanged)
public:
    explicit OpenContentEffect(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QString style() const { return m_style.style.rawName(); }
    void setStyle(const QString& raw);
    QSizeF size() const { return m_size; }
    void setSize(const QSizeF& size);
    double progress() const { return m_progress; }
    void setProgress(double progress);

    // Expanded with neither the opening nor the closing phase running.
    bool resting() const;
    // The closing phase carries the content back to its start look.
    int closeDuration() const;
    QEasingCurve closeEasing() const;

    ContentLook look() const { return m_style.lookAt(m_progress); }
    QMatrix4x4 transform() const { return QMatrix4x4(look().transform(m_size)); }
    double opacity() const { return look().opacity; }
    // Blur radius in points (mist).
    double blur() const { return look().blur; }
    // Brightness as a white (lighter) or black (darker) veil.
    QColor brightnessOverlay() const;
    // Duo: how much of the content shows from the top, how dark the lower
    // edge of the folding band is, and the crease shadow.
    bool folds() const { return m_style.style == OpenAnimation::Duo; }
    double visibleHeight() const;
    double bandEndShade() const;
    double creaseOpacity() const;

signals:
    void restingChanged();
    void lookChanged();

private:
    QPointer<NotchState> m_state;
    OpenEffect m_style;
    QSizeF m_size;
    double m_progress = 0;
};
