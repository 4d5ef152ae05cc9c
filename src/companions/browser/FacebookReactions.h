#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "platform/SerialQueue.h"

class PlatformTimer;

// Puts a reaction on the social site's post that has the keyboard focus in
// the browser, without the user touching the page: a like through the
// site's own shortcut, the others by hovering the post's like button until
// the site opens its reaction picker and pressing the picker's entry. The
// browser tab shows the row of reactions while `open`.
class FacebookReactions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool open READ open WRITE setOpen NOTIFY openChanged)
    Q_PROPERTY(QString status READ statusText NOTIFY statusChanged)
public:
    enum class Reaction { Like, Love, Care, Haha, Wow, Sad, Angry };
    Q_ENUM(Reaction)
    static constexpr std::array<Reaction, 7> allReactions{
        Reaction::Like, Reaction::Love, Reaction::Care,  Reaction::Haha,
        Reaction::Wow,  Reaction::Sad,  Reaction::Angry,
    };

    static FacebookReactions& shared();

    // "like", "love" …; a reaction from its id, none for any other text.
    static QString id(Reaction reaction);
    static std::optional<Reaction> fromId(const QString& id);
    // The help text of the reaction's button.
    static QString label(Reaction reaction);
    // The names the site gives the reaction's entry in its picker.
    static QStringList pickerLabels(Reaction reaction);

    bool open() const { return m_open; }
    void setOpen(bool open);
    // The hint after a reaction that could not be placed; none otherwise.
    const std::optional<QString>& status() const { return m_status; }
    QString statusText() const { return m_status.value_or(QString()); }

    // Closes the row and places the reaction; the outcome shows only in
    // `status`.
    void react(Reaction reaction);
    Q_INVOKABLE void react(const QString& id);
    // Closes the row 8 s from now while it is open; called after the views
    // open or close it.
    Q_INVOKABLE void armAutoClose();

    // The hover-and-press procedure on the browser process `pid`; blocks, so
    // it runs only on the reactions' queue. True when a picker entry was
    // found and pressed.
    static bool reactOnFocusedPost(Reaction reaction, qint64 pid);
    // The queued procedures have run and their outcome is published (tests).
    void waitForReactions();

signals:
    void openChanged();
    void statusChanged();

private:
    friend class ServiceRegistry;
    FacebookReactions();
    void setStatus(const std::optional<QString>& status);
    void cancelAutoClose();
    void placed(bool success);

    bool m_open = false;
    std::optional<QString> m_status;
    QPointer<PlatformTimer> m_closeWork;
    SerialQueue m_queue{QStringLiteral("brimlet.fb.reactions")};
};
