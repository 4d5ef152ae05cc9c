#pragma once

#include <QtQml/qqmlregistration.h>

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariantMap>

#include "core/NotchState.h"

// What the screenshot card needs besides its picture: where its row starts,
// the texts, the accent of the check mark, and the click that opens the file.
class ScreenshotCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY changed)
    Q_PROPERTY(QUrl url READ url WRITE setUrl NOTIFY changed)
    Q_PROPERTY(double topInset READ topInset NOTIFY changed)
    Q_PROPERTY(QColor accent READ accent NOTIFY changed)
    Q_PROPERTY(QString caption READ caption CONSTANT)
    Q_PROPERTY(QString tooltip READ tooltip CONSTANT)
    // The pictures of a burst: "3 zrzuty ekranu"; empty for one.
    Q_PROPERTY(int count READ count WRITE setCount NOTIFY changed)
    Q_PROPERTY(QString countText READ countText NOTIFY changed)
    // What a drag of the picture carries: the file, never the image.
    Q_PROPERTY(QVariantMap dragData READ dragData NOTIFY changed)

public:
    using QObject::QObject;

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QUrl url() const { return m_url; }
    void setUrl(const QUrl& url);

    int count() const { return m_count; }
    void setCount(int count);
    QString countText() const;
    static QString countText(int count);

    double topInset() const;
    QColor accent() const;
    static QString caption();
    static QString tooltip();
    QVariantMap dragData() const;

    // Opens exactly this card's file, for editing.
    Q_INVOKABLE void open() const;

signals:
    void changed();

private:
    QPointer<NotchState> m_state;
    QUrl m_url;
    int m_count = 1;
};
