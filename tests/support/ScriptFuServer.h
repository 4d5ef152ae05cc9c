#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QStringList>
#include <QThread>
#include <functional>

// A stand-in for GIMP's Script-Fu server on 127.0.0.1, on a thread of its
// own so that blocking clients may wait for it: it reads 'G', a two-byte
// length and the expression, and answers each with `answer`'s reply framed
// as 'G', the error byte, a two-byte length and the text.
class ScriptFuServer : public QThread {
public:
    struct Reply {
        bool error = false;
        QByteArray text;
        // Sent in place of the framed reply, when not empty.
        QByteArray raw;
        // No reply at all: the connection stays open until the client goes.
        bool silent = false;

        static Reply success(QByteArray text) { return {false, std::move(text), {}, false}; }
        static Reply failure(QByteArray text) { return {true, std::move(text), {}, false}; }
        static Reply bytes(QByteArray raw) { return {false, {}, std::move(raw), false}; }
        static Reply none() { return {false, {}, {}, true}; }
    };
    using Answer = std::function<Reply(const QString& expression)>;

    explicit ScriptFuServer(Answer answer);
    ~ScriptFuServer() override;

    quint16 port() const { return m_port; }
    QStringList expressions() const;

protected:
    void run() override;

private:
    Answer m_answer;
    quint16 m_port = 0;  // set before the constructor returns
    QSemaphore m_listening;
    mutable QMutex m_mutex;
    QStringList m_expressions;
};
