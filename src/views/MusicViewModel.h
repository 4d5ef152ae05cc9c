#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QUrl>

class PlatformTimer;

// The music widget: the published track with its artwork, progress and
// transport, in the compact or the full-cover layout ("music.fullCover").
class MusicViewModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    // Whether the view is on screen: the progress ticks only then.
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // "empty", "compact" or "cover".
    Q_PROPERTY(QString layout READ layout NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString artist READ artist NOTIFY changed)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY changed)
    // Why the transport buttons cannot act; empty when they can.
    Q_PROPERTY(QString transportReason READ transportReason NOTIFY changed)
    Q_PROPERTY(bool hasProgress READ hasProgress NOTIFY changed)
    Q_PROPERTY(QString elapsedText READ elapsedText NOTIFY progressChanged)
    Q_PROPERTY(QString durationText READ durationText NOTIFY changed)
    Q_PROPERTY(double fraction READ fraction NOTIFY progressChanged)
    Q_PROPERTY(QUrl badgeIcon READ badgeIcon NOTIFY changed)
    Q_PROPERTY(bool showsHideButton READ showsHideButton NOTIFY changed)
    Q_PROPERTY(QString hideHelp READ hideHelp CONSTANT)

public:
    explicit MusicViewModel(QObject* parent = nullptr);

    // Minutes and seconds of whole seconds, minutes without an hours field.
    static QString timeText(double seconds);

    bool active() const { return m_active; }
    void setActive(bool active);
    QString layout() const;
    QString title() const;
    QString artist() const;
    QString playSymbol() const;
    QImage artwork() const;
    QString transportReason() const;
    bool hasProgress() const;
    // The position now, moved on with the clock while playing, within the track.
    double shownPosition() const;
    QString elapsedText() const { return timeText(shownPosition()); }
    QString durationText() const;
    double fraction() const;
    QUrl badgeIcon() const;
    bool showsHideButton() const;
    QString hideHelp() const { return QStringLiteral("Nie pokazuj tej aplikacji w odtwarzaczu"); }

    Q_INVOKABLE void previous();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();
    Q_INVOKABLE void hideApp();

signals:
    void activeChanged();
    void changed();
    void progressChanged();

private:
    void update();

    bool m_active = false;
    PlatformTimer* m_tick = nullptr;
};
