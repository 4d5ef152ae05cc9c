#pragma once

#include <QByteArray>
#include <QMutex>
#include <QSemaphore>
#include <QThread>
#include <functional>
#include <optional>

// A dictionary server on 127.0.0.1 speaking as much of the DICT protocol as
// a test needs, on a thread of its own so that blocking clients may wait
// for it: it sends `greeting` to each client, then answers each line the
// client sends with the bytes `answer` gives (none: it stays silent).
class DictServer : public QThread {
public:
    using Answer = std::function<std::optional<QByteArray>(const QByteArray& line)>;

    DictServer(QByteArray greeting, Answer answer);
    ~DictServer() override;

    quint16 port() const { return m_port; }
    // Every line received, without its line end.
    QList<QByteArray> lines() const;
    int connections() const;

    // A server's usual greeting.
    static QByteArray standardGreeting();
    // The answer to a DEFINE that finds `definitions`, each sent as given
    // (dot-stuffing is the caller's), from database "test".
    static QByteArray found(const QList<QByteArray>& definitions);

protected:
    void run() override;

private:
    QByteArray m_greeting;
    Answer m_answer;
    quint16 m_port = 0;  // set before the constructor returns
    QSemaphore m_listening;
    mutable QMutex m_mutex;
    QList<QByteArray> m_lines;
    int m_connections = 0;
};
