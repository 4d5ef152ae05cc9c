#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "companions/common/CompanionBridge.h"
#include "companions/designers/DocumentInfo.h"

class WorkTimer;

// The bridge to the image editor: the macOS editor its command table was
// written for, and GIMP, Inkscape and Krita here. While the editor is in
// front it reads the front document every 4 s; GIMP tells it through its
// window title and, with the link turned on, its Script-Fu server, which
// also makes new images of a given size.
class PixelmatorBridge : public CompanionBridge {
    Q_OBJECT
    Q_PROPERTY(QString status READ status NOTIFY statusChanged)
    Q_PROPERTY(QString scriptError READ scriptError NOTIFY scriptErrorChanged)
public:
    static constexpr double kInfoInterval = 4.0;
    static constexpr double kDocumentTimeout = 2.0;
    static constexpr double kNewDocumentTimeout = 10.0;
    static constexpr double kStatusLifetime = 3.0;

    static PixelmatorBridge& shared();
    ~PixelmatorBridge() override;

    // The command table in the editor's own keys: three pages of eight.
    static const CompanionActionPages& catalogue();
    static const QStringList& pageTitles();
    // The table with the shortcuts of the editor in use.
    CompanionActionPages actions() const;
    WorkTimer& workTimer() const { return *m_workTimer; }

    const std::optional<DocumentInfo>& document() const { return m_document; }
    // The last new image made; gone 3 s later. Empty: none.
    QString status() const { return m_status; }
    // Why the last new image was not made. Empty: none.
    QString scriptError() const { return m_scriptError; }
    // "w GIMP-ie": the editor in use, as the texts name the place.
    QString editorLocative() const;

    // Starts one read of the front document; `document` changes later.
    void refreshDocument();
    // Asks the editor for a new image; `status` or `scriptError` tells later.
    void newDocument(int width, int height, int ppi);
    // Scripts sent whose answer has not come yet.
    int pendingScripts() const { return m_pendingScripts; }

signals:
    void documentChanged();
    void statusChanged();
    void scriptErrorChanged();

protected:
    void refreshed(bool front, std::optional<qint64> pid) override;
    void started() override;

private:
    friend class ServiceRegistry;
    PixelmatorBridge();
    void applyDocument(const std::optional<DocumentInfo>& document);
    void setStatus(const QString& text);
    void setScriptError(const QString& text);
    void finishNewDocument(bool answered, bool ok, int width, int height);
    bool peerIsGimp() const;

    std::unique_ptr<WorkTimer> m_workTimer;
    std::optional<DocumentInfo> m_document;
    QString m_status;
    QString m_scriptError;
    int m_documentReads = 0;
    int m_pendingScripts = 0;
};
