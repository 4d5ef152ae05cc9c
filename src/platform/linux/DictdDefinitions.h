#pragma once

#include <QtGlobal>

#include "platform/WordDefinitions.h"

// A dictionary server (dictd) on this machine, asked over the DICT protocol
// for the definitions of a word in the first of its databases that has it.
// Only the loopback address is ever reached; every answer is outside input,
// read within a time limit and a size limit. Blocking: call it off the main
// thread.
class DictdDefinitions : public WordDefinitions {
public:
    static constexpr quint16 kDefaultPort = 2628;

    // `timeout` bounds a whole look-up, connection included, in seconds.
    explicit DictdDefinitions(quint16 port = kDefaultPort, double timeout = 2.0);

    // A server greets on the port.
    bool available() const override;
    std::optional<QString> define(const QString& word) override;

    // The DEFINE command for the word, or none when the word cannot be sent
    // as one argument (empty, control characters, too long).
    static std::optional<QByteArray> defineCommand(const QString& word);

private:
    quint16 m_port;
    double m_timeout;
};
