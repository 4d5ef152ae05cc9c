#pragma once

#include <QDeadlineTimer>
#include <QMimeData>
#include <QStringList>
#include <memory>

typedef struct _XDisplay Display;
typedef unsigned long Window;
typedef unsigned long Atom;
typedef union _XEvent XEvent;

// What the owner of the CLIPBOARD (or the PRIMARY) selection offers, asked over a connection
// of our own so that a worker thread can wait for the answers: the format
// names at once, the data of a format when it is read. Every answer is
// waited for until one deadline at most, and no format gives more than a
// limit of bytes (an image over it comes back one byte over, so the caller
// can tell). Used on the thread that made it.
class X11SelectionContents : public QMimeData {
    Q_OBJECT
public:
    enum class Selection { Clipboard, Primary };

    // None when there is no X display or no owner.
    static std::unique_ptr<X11SelectionContents> read(QDeadlineTimer deadline, qsizetype maxBytes,
                                                      Selection selection = Selection::Clipboard);
    ~X11SelectionContents() override;

    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    X11SelectionContents(Display* display, QDeadlineTimer deadline, qsizetype maxBytes,
                         Selection selection);
    // The owner's answer for `target`; none when it refuses or is silent.
    std::optional<QByteArray> convert(Atom target) const;
    // Reads events until one of `type` for our window, or the deadline.
    bool waitFor(int type, XEvent* event) const;
    Atom atom(const char* name) const;

    Display* m_display;
    Window m_window = 0;
    QDeadlineTimer m_deadline;
    qsizetype m_maxBytes;
    Atom m_selection;
    QStringList m_targets;  // as the owner names them
};
