#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QPointer>

#include "core/NotchState.h"

// The collapsed notch while music plays: the artwork on the left and, on the
// right, the notch's pet dancing or, without a pet in the notch, the level
// bars, sized from the notch.
class CollapsedMusicViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(double unit READ unit NOTIFY changed)
    Q_PROPERTY(double sidePadding READ sidePadding NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY artworkChanged)
    Q_PROPERTY(double artworkRadius READ artworkRadius CONSTANT)
    Q_PROPERTY(double barsWidth READ barsWidth NOTIFY changed)
    Q_PROPERTY(double barsHeight READ barsHeight NOTIFY changed)
    // The raw name of the pet that dances, "" for the bars.
    Q_PROPERTY(QString petKind READ petKind NOTIFY petChanged)
    Q_PROPERTY(QString petMood READ petMood CONSTANT)

public:
    struct Metrics {
        double unit;     // side of the artwork
        double padding;  // left and right
    };
    static Metrics metrics(const NotchState* state);

    explicit CollapsedMusicViewModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);

    double unit() const { return metrics(m_state).unit; }
    double sidePadding() const { return metrics(m_state).padding; }
    // A null image while the track has no artwork.
    QImage artwork() const;
    double artworkRadius() const { return 5; }
    double barsWidth() const { return 0.8 * unit(); }
    double barsHeight() const { return 0.7 * unit(); }
    QString petKind() const;
    QString petMood() const;

signals:
    void changed();
    void artworkChanged();
    void petChanged();

private:
    QPointer<NotchState> m_state;
};
