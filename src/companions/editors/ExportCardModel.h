#pragma once

#include <QtQml/qqmlregistration.h>

#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUrl>
#include <QVariant>

#include "companions/editors/ExportWatcher.h"
#include "core/NotchState.h"

// The collapsed notch's card of a finished export. It shows the watcher's
// entry of the same file while the list holds one, so that values measured
// later (an audio file's loudness) appear on it, else the export the
// activity carried.
class ExportCardModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(NotchState* notchState READ notchState WRITE setNotchState NOTIFY geometryChanged)
    // The activity's export (an ExportWatcher::Export).
    Q_PROPERTY(QVariant original READ original WRITE setOriginal NOTIFY changed)
    Q_PROPERTY(double topInset READ topInset NOTIFY geometryChanged)
    Q_PROPERTY(QUrl url READ url NOTIFY changed)
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY changed)
    Q_PROPERTY(bool hasThumbnail READ hasThumbnail NOTIFY changed)
    Q_PROPERTY(QImage thumbnail READ thumbnail NOTIFY changed)
    Q_PROPERTY(QString placeholderSymbol READ placeholderSymbol NOTIFY changed)
public:
    explicit ExportCardModel(QObject* parent = nullptr);

    NotchState* notchState() const { return m_state; }
    void setNotchState(NotchState* state);
    QVariant original() const { return QVariant::fromValue(m_original); }
    void setOriginal(const QVariant& original);

    ExportWatcher::Export current() const;
    double topInset() const;
    QUrl url() const { return current().url; }
    QString fileName() const;
    QString detailLine() const { return detailLine(current()); }
    bool hasThumbnail() const { return current().thumbnail.has_value(); }
    QImage thumbnail() const { return current().thumbnail.value_or(QImage()); }
    QString placeholderSymbol() const { return placeholderSymbol(current()); }

    // Pixel size, byte count, duration, loudness, true peak and export time,
    // those present, joined with " · ".
    static QString detailLine(const ExportWatcher::Export& item);
    static QString placeholderSymbol(const ExportWatcher::Export& item);

signals:
    void changed();
    void geometryChanged();

private:
    QPointer<NotchState> m_state;
    ExportWatcher::Export m_original;
};
