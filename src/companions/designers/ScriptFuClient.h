#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <optional>

// A client of GIMP's Script-Fu server, which the user starts in GIMP
// (Filters › Script-Fu › Start Server): one Scheme expression per
// connection, sent as 'G', its length in two bytes (high first) and the
// expression; the answer is 'G', an error byte, the length in two bytes and
// the text. The exchange runs on the calling thread's event loop and ends
// on the platform clock. Only this machine's loopback is ever reached.
class ScriptFuClient {
public:
    struct Reply {
        bool ok = false;  // false: the server reported an error, `text` says which
        QString text;
        bool operator==(const Reply&) const = default;
    };

    using Answer = std::function<void(std::optional<Reply>)>;

    // Sends `expression` to the server on `port` and calls `done` once, later,
    // with its reply: none when no server answers within `timeout` seconds,
    // the expression is too long to send, or the answer is not framed as
    // above. `done` is not called once `context` is gone.
    static void evaluate(quint16 port, const QString& expression, double timeout, QObject* context,
                         Answer done);
    // The text of a string the server printed, with or without its quotes.
    static QString unquoted(const QString& printed);
};
