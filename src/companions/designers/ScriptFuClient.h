#pragma once

#include <QString>
#include <optional>

// A client of GIMP's Script-Fu server, which the user starts in GIMP
// (Filters › Script-Fu › Start Server): one Scheme expression per
// connection, sent as 'G', its length in two bytes (high first) and the
// expression; the answer is 'G', an error byte, the length in two bytes and
// the text. Blocking: call it off the main thread. Only this machine's
// loopback is ever reached.
class ScriptFuClient {
public:
    struct Reply {
        bool ok = false;  // false: the server reported an error, `text` says which
        QString text;
        bool operator==(const Reply&) const = default;
    };

    // None when no server answers on the port within `timeout` seconds, the
    // expression is too long to send, or the answer is not framed as above.
    static std::optional<Reply> evaluate(quint16 port, const QString& expression, double timeout);
    // The text of a string the server printed, with or without its quotes.
    static QString unquoted(const QString& printed);
};
