#pragma once

#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// One object of an application's accessible tree. Every question asked about
// it waits at most `timeout` seconds for the application, and the objects
// read from it inherit that limit.
struct AccessibleObject {
    QString service;  // the application's name on the accessibility bus
    QString path;
    double timeout = 0.25;

    bool operator==(const AccessibleObject&) const = default;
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
    // The application object of a process.
    virtual std::optional<AccessibleObject> application(qint64 pid, double timeout) = 0;
    // The application's active window.
    virtual std::optional<AccessibleObject> focusedWindow(const AccessibleObject& app) = 0;
    // The object that has the keyboard focus in its active window.
    virtual std::optional<AccessibleObject> focusedObject(const AccessibleObject& app) = 0;
    virtual std::optional<QString> text(const AccessibleObject& object, Attribute attribute) = 0;
    virtual std::optional<QList<AccessibleObject>> children(const AccessibleObject& object) = 0;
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
