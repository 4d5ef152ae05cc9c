#pragma once

#include <QDeadlineTimer>
#include <QList>
#include <QRect>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// What one read of an application's tree may ask of it: the application
// answers on its own main thread, so a read that asks too much stalls it
// (a spreadsheet answers for every cell it is asked about).
struct AccessibleReadLimits {
    int calls = 2000;
    double seconds = 1.5;
    // The bytes of the names and texts it takes in: an application whose
    // labels hold a megabyte each spends a read in a few answers.
    qint64 bytes = 1024 * 1024;
};

// One read of an application's tree: the calls it has made, the bytes it
// has taken in and its deadline. Once it has spent its calls, its bytes or
// its time, every further question of it answers none, and it remembers that
// it gave up. One thread uses it.
class AccessibleRead {
public:
    explicit AccessibleRead(AccessibleReadLimits limits = {})
        : m_callsLeft(limits.calls),
          m_bytesLeft(limits.bytes),
          m_deadline(qint64(limits.seconds * 1000)) {}

    // Takes one call from the read; false, and given up, once it is spent
    // or was given up.
    bool take() {
        if (m_gaveUp || m_callsLeft <= 0 || m_deadline.hasExpired()) {
            m_gaveUp = true;
            return false;
        }
        --m_callsLeft;
        ++m_calls;
        return true;
    }
    // Takes the bytes of one answer; false, and given up, once they are more
    // than the read has left.
    bool takeBytes(qint64 bytes) {
        m_bytesLeft -= bytes;
        if (m_bytesLeft < 0) m_gaveUp = true;
        return m_bytesLeft >= 0;
    }
    void giveUp() { m_gaveUp = true; }
    bool gaveUp() const { return m_gaveUp; }
    // A call the application answered with an error, or not in time.
    void noteFailure() { ++m_failures; }
    int failures() const { return m_failures; }
    int calls() const { return m_calls; }
    int callsLeft() const { return m_callsLeft; }
    QDeadlineTimer deadline() const { return m_deadline; }

private:
    int m_callsLeft;
    qint64 m_bytesLeft;
    int m_calls = 0;
    int m_failures = 0;
    QDeadlineTimer m_deadline;
    bool m_gaveUp = false;
};

// One object of an application's accessible tree. Every question asked about
// it waits at most `timeout` seconds for the application, and the objects
// read from it inherit that limit and its read.
struct AccessibleObject {
    QString service;  // the application's name on the accessibility bus
    QString path;
    double timeout = 0.25;
    // Shared by every object read from one application object; none: unbounded
    // but for the timeout.
    std::shared_ptr<AccessibleRead> read{};

    bool operator==(const AccessibleObject& other) const {
        return service == other.service && path == other.path && timeout == other.timeout;
    }
    // Whether the read this object belongs to ran out of calls or time.
    bool gaveUp() const { return read && read->gaveUp(); }
};

// The objects one walk of a tree has been to: a tree whose objects list one
// of their ancestors among their children (a cycle) is walked through once,
// not round and round until the walk's bound.
class VisitedObjects {
public:
    // True the first time the object is met.
    bool firstVisit(const QString& service, const QString& path) {
        const qsizetype before = m_seen.size();
        m_seen.insert(service + u'\n' + path);
        return m_seen.size() > before;
    }
    bool firstVisit(const AccessibleObject& object) {
        return firstVisit(object.service, object.path);
    }

private:
    QSet<QString> m_seen;
};

// Reads other applications' windows the way assistive technologies do. The
// calls wait for the application: never on the main thread. A failed read,
// a timeout and an answer of another type all read as none.
class AccessibilityReader {
public:
    virtual ~AccessibilityReader() = default;
    static std::unique_ptr<AccessibilityReader> createDefault();

    enum class Attribute {
        Title,        // the object's name: a window's title, a label's text
        Value,        // the text it holds
        Description,  // its longer description
    };

    // Whether the session's accessibility bus can be reached at all; when it
    // cannot, no application can be read until it is turned on.
    virtual bool isAvailable() = 0;
    // However many children an object has, no more than these are read.
    static constexpr int kMaxChildren = 200;

    // The application object of a process, starting a read of its tree
    // bounded by `limits`.
    virtual std::optional<AccessibleObject> application(qint64 pid, double timeout,
                                                        AccessibleReadLimits limits = {}) = 0;
    // The application's active window.
    virtual std::optional<AccessibleObject> focusedWindow(const AccessibleObject& app) = 0;
    // The object that has the keyboard focus in its active window.
    virtual std::optional<AccessibleObject> focusedObject(const AccessibleObject& app) = 0;
    virtual std::optional<QString> text(const AccessibleObject& object, Attribute attribute) = 0;
    // The first `limit` children (at most kMaxChildren). A table, an object
    // that makes its children as they are asked for (a spreadsheet's grid)
    // and one with more children than that are never listed whole: their
    // children are read one by one, and those of a grid not at all.
    virtual std::optional<QList<AccessibleObject>> children(const AccessibleObject& object,
                                                            int limit) = 0;
    // The role by its plain name: "menu bar", "tool bar", "status bar",
    // "paragraph", "label" …
    virtual std::optional<QString> role(const AccessibleObject& object) = 0;
    // The classes a web page gave the element the object stands for.
    virtual std::optional<QStringList> classList(const AccessibleObject& object) = 0;
    // The selected text of a text object, its ranges one a line; "" when
    // nothing is selected.
    virtual std::optional<QString> selectedText(const AccessibleObject& object) = 0;
    // The object that holds this one; none at the top of the tree.
    virtual std::optional<AccessibleObject> parent(const AccessibleObject& object) = 0;
    // Where the object is on the desktop, in pixels from its top left corner.
    virtual std::optional<QRect> extents(const AccessibleObject& object) = 0;
    // Does the object's first action (press, click, jump); false when it has
    // none or the application refuses.
    virtual bool press(const AccessibleObject& object) = 0;
};
