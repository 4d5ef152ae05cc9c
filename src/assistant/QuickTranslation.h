#pragma once

#include <QFont>
#include <QObject>
#include <QPointer>
#include <QString>
#include <optional>

#include "assistant/AssistantModel.h"

class PendingText;
class PlatformTimer;
struct TranslationSession;

// The quick-translation card of the collapsed notch: text handed in through
// the translate entry is translated there without opening the notch.
class QuickTranslation : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool visible READ visible NOTIFY visibleChanged)
    Q_PROPERTY(QString source READ source NOTIFY sourceChanged)
    Q_PROPERTY(QString result READ result NOTIFY resultChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(bool failed READ failed NOTIFY failedChanged)
public:
    static QuickTranslation& shared();
    ~QuickTranslation() override;

    // The card shows in the collapsed notch.
    bool visible() const { return m_visible; }
    void setVisible(bool visible);
    QString result() const { return m_result; }
    void setResult(const QString& result);
    // A translation is running.
    bool busy() const { return m_busy; }
    void setBusy(bool busy);
    bool failed() const { return m_failed; }
    void setFailed(bool failed);

    // The text being translated: the trimmed input, at most 4000 characters.
    QString source() const { return m_source; }
    std::optional<AssistantModel::TranslationRequest> request() const { return m_request; }

    // Shows the card for the text, asks for its translation into the
    // assistant's target language (or the second language when the text is
    // already in it) and hides the card 60 s later. A blank text does nothing.
    void translate(const QString& text);
    void hide();
    // The card's translator hands over its languages for request `id`. Each
    // request is translated once, however often a card asks; only the
    // answer for the current request is shown.
    void translateWith(const TranslationSession& session, int id);
    // "PL → EN": the first two letters of the detected and the target
    // language ("?" when none was detected); empty before the first request.
    QString languageLabel() const;
    // Puts the result on the pasteboard; nothing while there is none.
    void copyResult();

    // The height of the card's text: the result laid out in the 424-point
    // text column, at most 128; 18 while there is no result to show.
    double cardHeight() const;
    // The font of the result on the card.
    static const QFont& resultFont();

signals:
    void visibleChanged();
    void sourceChanged();
    void requestChanged();
    void resultChanged();
    void busyChanged();
    void failedChanged();

private:
    friend class ServiceRegistry;
    QuickTranslation() = default;
    void cancelTranslation();
    void scheduleHide();
    void cancelHide();

    bool m_visible = false;
    QString m_source;
    std::optional<AssistantModel::TranslationRequest> m_request;
    int m_handled = 0;  // the last request id handed to the translator
    QPointer<PendingText> m_translation;
    QPointer<PlatformTimer> m_hideWork;
    QString m_result;
    bool m_busy = false;
    bool m_failed = false;
};
