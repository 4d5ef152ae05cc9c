#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QString>

// The mini player in the open notch's header: the playing track's artwork,
// title and artist, and the transport buttons of its player. Nothing while
// no track is published.
class HeaderPlayerModel : public QObject {
    Q_OBJECT
    QML_ELEMENT

    Q_PROPERTY(bool hasTrack READ hasTrack NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString playSymbol READ playSymbol NOTIFY changed)
    Q_PROPERTY(QImage artwork READ artwork NOTIFY changed)
    // Why the transport buttons cannot act; empty when they can.
    Q_PROPERTY(QString transportReason READ transportReason NOTIFY changed)

public:
    // The title, with " · " and the artist when there is one.
    static QString lineText(const QString& title, const QString& artist);

    explicit HeaderPlayerModel(QObject* parent = nullptr);

    bool hasTrack() const;
    QString text() const;
    // "pause.fill" while the track plays, "play.fill" otherwise.
    QString playSymbol() const;
    QImage artwork() const;
    QString transportReason() const;

    Q_INVOKABLE void previous();
    Q_INVOKABLE void playPause();
    Q_INVOKABLE void next();

signals:
    void changed();
};
