#pragma once

#include <QString>

#include "companions/editors/CompanionBridge.h"

// The bridge to word processors, spreadsheets, presentation and PDF
// applications.
class WritersBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(Mode mode READ mode NOTIFY modeChanged)
    Q_PROPERTY(QString appName READ appName NOTIFY appNameChanged)
public:
    // The kind of the front document.
    enum class Mode { Docs, Sheets, Slides, Pdf };
    Q_ENUM(Mode)

    static WritersBridge& shared();

    Mode mode() const { return m_mode; }
    void setMode(Mode mode);
    // The office application that the bridge follows.
    QString appName() const { return m_appName; }
    void setAppName(const QString& name);

signals:
    void modeChanged();
    void appNameChanged();

private:
    friend class ServiceRegistry;
    WritersBridge();
    void refreshed(bool front, std::optional<qint64> pid) override;
    Mode m_mode = Mode::Docs;
    QString m_appName;
};
