#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <optional>

#include "core/NotchState.h"
#include "media/RadioStation.h"

// The playing radio outside its tab: the station's picture, the one-line
// station and title text in a light accent, and whether the waves move. With
// a notch state it also lays out the collapsed notch's radio view.
class RadioLineModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString streamLine READ streamLine NOTIFY changed)
    Q_PROPERTY(QColor textColor READ textColor NOTIFY changed)
    Q_PROPERTY(bool playing READ playing NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY changed)
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(double rowHeight READ rowHeight NOTIFY changed)
    Q_PROPERTY(double iconSize READ iconSize NOTIFY changed)
    Q_PROPERTY(double sideWidth READ sideWidth NOTIFY changed)

public:
    struct Geometry {
        double rowHeight;
        double iconSize;
        double sideWidth;  // each lobe beside the cut-out
    };
    static Geometry collapsedGeometry(const NotchState* state);
    static QString streamLine(const std::optional<RadioStation>& current, bool buffering,
                              const QString& nowPlaying);
    // The accent blended 45 % towards white.
    static QColor textColor(const QColor& accent);

    explicit RadioLineModel(QObject* parent = nullptr);

    QString streamLine() const;
    QColor textColor() const;
    bool playing() const;
    QImage artwork() const;
    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    double rowHeight() const { return collapsedGeometry(m_state).rowHeight; }
    double iconSize() const { return collapsedGeometry(m_state).iconSize; }
    double sideWidth() const { return collapsedGeometry(m_state).sideWidth; }

signals:
    void changed();

private:
    QPointer<NotchState> m_state;
};
