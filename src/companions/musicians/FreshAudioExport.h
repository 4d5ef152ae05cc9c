#pragma once

#include <QtQml/qqmlregistration.h>

#include <QObject>
#include <QPointer>
#include <QUrl>
#include <optional>

#include "companions/editors/ExportWatcher.h"

class PlatformTimer;

// The bounce that just finished, for the musicians' tool bar, mini bar and
// ear bar: the newest finished export while it is an audio file and less
// than 15 s old. It goes away on its own when the 15 s are over.
class FreshAudioExport : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(bool present READ present NOTIFY changed)
    Q_PROPERTY(QUrl url READ url NOTIFY changed)
    Q_PROPERTY(QString detailLine READ detailLine NOTIFY changed)
    // The details line in its two parts: the name, which may give way, and
    // the figures after it, which are read whole: with less room, the
    // loudness and true peak alone, then the loudness alone.
    Q_PROPERTY(QString fileName READ fileName NOTIFY changed)
    Q_PROPERTY(QStringList figureChoices READ figureChoices NOTIFY changed)
    // The label of the ear bar: its loudness ("-14.0"), else "Bounce".
    Q_PROPERTY(QString earLabel READ earLabel NOTIFY changed)
public:
    static constexpr double kFreshFor = 15;  // s

    explicit FreshAudioExport(QObject* parent = nullptr);

    bool present() const { return m_export.has_value(); }
    QUrl url() const { return m_export ? m_export->url : QUrl(); }
    QString detailLine() const { return m_export ? detailLine(*m_export) : QString(); }
    QString fileName() const { return m_export ? fileName(*m_export) : QString(); }
    QStringList figureChoices() const {
        return m_export ? figureChoices(*m_export) : QStringList();
    }
    QString earLabel() const;

    Q_INVOKABLE void reveal() const;

    // The first of `recent` (newest first) while it is audio and finished
    // less than 15 s before `now`.
    static std::optional<ExportWatcher::Export> latest(const QList<ExportWatcher::Export>& recent,
                                                       const QDateTime& now);
    // File name, duration, "%.1f LUFS" and "TP %.1f", those present, joined by " · ".
    static QString detailLine(const ExportWatcher::Export& item);
    static QString fileName(const ExportWatcher::Export& item);
    // The details line after the name: "" when it holds nothing more.
    static QString figures(const ExportWatcher::Export& item);
    // The figures, then the shorter forms of them, longest first; none
    // when there are no figures.
    static QStringList figureChoices(const ExportWatcher::Export& item);

signals:
    void changed();

private:
    void update();

    std::optional<ExportWatcher::Export> m_export;
    QPointer<PlatformTimer> m_expiry;
};
