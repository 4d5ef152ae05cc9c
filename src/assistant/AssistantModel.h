#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <optional>

#include "platform/SerialQueue.h"

class AssistantTask;
class NotchState;
class PendingText;
struct TranslationSession;

// The single on-device assistant: one piece of text, where it came from, and
// the outcome of the last action on it. Other parts of the application hand
// it text with an action; the assistant widget shows the outcome and carries
// out the translations it asks for.
class AssistantModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString text READ text NOTIFY textChanged)
    Q_PROPERTY(QString result READ result NOTIFY resultChanged)
    Q_PROPERTY(bool busy READ busy NOTIFY busyChanged)
    Q_PROPERTY(QString message READ message NOTIFY messageChanged)
    Q_PROPERTY(QString target READ target WRITE setTarget NOTIFY targetChanged)
public:
    enum class Action { Summarize, Fix, Explain, Translate };
    Q_ENUM(Action)

    struct Origin {
        enum class Kind { File, Selection, Clipboard };
        Kind kind = Kind::Clipboard;
        QString fileName;  // for a file

        bool operator==(const Origin&) const = default;
    };

    // A translation the widget's translator is asked to carry out. Each one
    // has a fresh id, so two requests for the same languages still differ.
    struct TranslationRequest {
        int id = 0;
        std::optional<QString> source;  // none when no language was detected
        QString target;

        bool operator==(const TranslationRequest&) const = default;
    };

    // The languages the assistant translates into, in the order the
    // language button steps through them.
    static const QStringList& languages();
    // The raw name of an action ("summarize") and the action of a raw name.
    static QString rawName(Action action);
    static std::optional<Action> action(const QString& rawName);

    static AssistantModel& shared();
    ~AssistantModel() override;

    QString text() const { return m_text; }
    Origin origin() const { return m_origin; }
    QString result() const { return m_result; }
    bool busy() const { return m_busy; }
    QString message() const { return m_message; }
    std::optional<Action> lastAction() const { return m_lastAction; }
    std::optional<TranslationRequest> translationRequest() const { return m_request; }
    QString lastSelection() const { return m_lastSelection; }
    QString lastClipboard() const { return m_lastClipboard; }

    // The language to translate into; every change is stored in "ai.target".
    QString target() const { return m_target; }
    void setTarget(const QString& target);

    // Takes the text, trimmed; a blank text or the same text from the same
    // place changes nothing.
    void setText(const QString& text, const Origin& origin);
    // As the widget comes on screen: a new selection, else a new copy, else
    // (while empty and not cleared by the user) the copy there is. The
    // application in front is asked off the main thread.
    void capture();
    // The copy on the pasteboard, asked for with the paste button.
    void takeClipboard();
    // Empties the assistant; neither the selection nor the copy there now is
    // taken again by the next capture.
    void clear();
    // Reads a dropped file off the main thread; its text, then the action.
    void loadFile(const QUrl& url, std::optional<Action> action = std::nullopt);
    // Text handed in by another part of the application, as a selection.
    void runAction(const QString& text, Action action);
    void run(Action action);
    // The widget's translator hands over its languages for the current
    // translation request; a second hand-over of the same request while it
    // is translated changes nothing.
    void translateWith(const TranslationSession& session);
    void copyResult();
    // The next language of the list; a shown translation is redone in it.
    void cycleTarget();
    // Called as a notch opens: a fresh selection in another language than
    // the target is translated on the tab that holds the assistant widget.
    void autoTranslateOnOpen(NotchState& state);

    // Waits until every selection, copy and file asked for has been read and
    // taken (shutdown and tests).
    void finishReads();

    // "ai.target2" when stored, else "pl" for an English target and "en"
    // for any other.
    QString secondLanguage() const;
    // The first preferred language of the user when it is one of the
    // assistant's languages, else "en".
    static QString defaultTarget();
    // The language a text is translated into: the second language when the
    // text is already in the target language or its language is unknown.
    QString translationTarget(const std::optional<QString>& detected) const;
    // The dominant language of the first 1000 characters.
    static std::optional<QString> detectLanguage(const QString& text);
    // What the widget and the quick translation say when the translation
    // server could not translate.
    static QString translationFailedText();

signals:
    void textChanged();
    void originChanged();
    void resultChanged();
    void busyChanged();
    void messageChanged();
    void lastActionChanged();
    void targetChanged();
    void translationRequestChanged();

private:
    friend class ServiceRegistry;
    AssistantModel();
    void setOrigin(const Origin& origin);
    void setResult(const QString& result);
    void setBusy(bool busy);
    void setMessage(const QString& message);
    void setLastAction(std::optional<Action> action);
    void cancelRun();
    // Marks the copy there is now as seen, once it has been read.
    void markClipboardSeen();
    void generate(Action action);

    QString m_text;
    Origin m_origin;
    QString m_result;
    bool m_busy = false;
    QString m_message;
    std::optional<Action> m_lastAction;
    std::optional<TranslationRequest> m_request;
    QString m_target;
    QString m_lastClipboard;
    QString m_lastSelection;
    bool m_cleared = false;
    // The text was handed in (a dropped file, a request over the bus): the
    // selection there was then does not replace it, only a selection made
    // after it, the user's paste, a new copy (not over a file) or clearing.
    bool m_handedIn = false;
    // The selection there was at the hand-in has been read into
    // m_lastSelection.
    bool m_handInSeen = false;
    // The run under way: only it may write its outcome and end `busy`.
    QPointer<AssistantTask> m_task;
    QPointer<PendingText> m_translation;
    int m_translating = 0;  // the request id m_translation works on
    // Selections, copies and files are read here, in the order asked.
    SerialQueue m_reads;
    // The last selection translated on opening; no clearing of the assistant
    // forgets it, so the same selection is not translated on every hover.
    QString m_lastAutoTranslated;
};

// The pasteboard's text, unless it is empty or a password manager marked it
// as concealed. It waits for the copying application: not on the main thread.
std::optional<QString> readClipboardText();

// The user's selection in the application in front, trimmed; none when it is
// empty or longer than 8000 characters. Not on the main thread either.
std::optional<QString> readSelectedText();
