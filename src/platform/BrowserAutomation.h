#pragma once

#include <QJsonArray>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

// One browser process to read or drive, and how long one request may take.
struct BrowserTarget {
    qint64 pid = 0;
    // Chromium's DevTools port on 127.0.0.1, when the user turned that link
    // on; none: accessibility only.
    std::optional<quint16> devToolsPort;
    double timeout = 2.0;
};

// Reads the pages of a browser and drives its tabs, through whatever the
// browser offers here: its DevTools protocol when it was started with a
// debugging port and the user turned the link on, else its accessible tree.
// The calls wait for the browser: never on the main thread. Everything a
// browser answers is outside input: texts are capped, and page values are
// passed to page functions as JSON arguments, never spliced into their text.
class BrowserAutomation {
public:
    virtual ~BrowserAutomation() = default;
    static std::unique_ptr<BrowserAutomation> createDefault();

    enum class Status {
        Done,
        // The browser offers no way to do it (accessibility off, no page
        // exposed, no script link): the user can change that.
        Unavailable,
        // It did not answer in time, or answered nonsense.
        Failed,
        // The read stopped before its end: the page asks more of the browser
        // than one read may.
        TooLarge,
        // The browser shows the page but has not yet made it readable (a
        // heavy page it is still taking in): a later read may succeed.
        Busy,
    };

    template <class T>
    struct Result {
        Status status = Status::Failed;
        std::optional<T> value;  // only with Done
    };

    struct Page {
        QString url;
        QString title;
        bool operator==(const Page&) const = default;
    };

    struct Tab {
        int window = 1;  // 1-based
        int index = 1;   // 1-based within its window
        QString title;
        QString url;     // empty where the browser does not tell it
        QString handle;  // the back end's own name for the tab
        bool operator==(const Tab&) const = default;
    };

    // Where the keyboard focus is, for keys that a text field would swallow.
    enum class FieldFocus {
        NotInField,
        LeftField,  // was in a page's text field and has been moved to the page
        StillInField,
    };

    // The address and title of the front tab.
    virtual Result<Page> frontPage(const BrowserTarget& target) = 0;
    // The visible text of the front tab's page, at most `maxChars` of it: a
    // text of `maxChars` characters may go on past them. TooLarge when the
    // read could not get through the page within its bound.
    virtual Result<QString> pageText(const BrowserTarget& target, qsizetype maxChars) = 0;
    // Every tab of every window, in the browser's order.
    virtual Result<QList<Tab>> tabs(const BrowserTarget& target) = 0;
    // Makes the tab the current one of its window.
    virtual Status activateTab(const BrowserTarget& target, const Tab& tab) = 0;
    // Closes the tab; only a link that names each tab can (Unavailable else).
    virtual Status closeTab(const BrowserTarget& target, const Tab& tab) = 0;
    // Opens a web address in a new tab of the running browser; only a link
    // that can make tabs does (Unavailable else).
    virtual Status openTab(const BrowserTarget& target, const QUrl& url) = 0;
    // Calls the JavaScript function `function` (its source, "function(a,b){…}")
    // in the front tab with `arguments`; the result as text (objects as JSON),
    // none for undefined or null.
    virtual Result<std::optional<QString>> callFunction(const BrowserTarget& target,
                                                        const QString& function,
                                                        const QJsonArray& arguments) = 0;
    // Whether the focus is in a text field; when it is in one of a page, the
    // page itself is given the focus first.
    virtual FieldFocus leaveTextField(qint64 pid, double timeout) = 0;
};
