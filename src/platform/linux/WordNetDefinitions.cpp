#include "platform/linux/WordNetDefinitions.h"

#include <QProcess>

namespace {

constexpr int kTimeoutMs = 3000;

}  // namespace

WordNetDefinitions::WordNetDefinitions(QString program) : m_program(std::move(program)) {}

bool WordNetDefinitions::available() const {
    return !m_program.isEmpty();
}

std::optional<QString> WordNetDefinitions::define(const QString& word) {
    // The word is one argument of its own; one that looks like an option is
    // no word.
    if (!available() || word.isEmpty() || word.startsWith(u'-')) return std::nullopt;
    QProcess wn;
    wn.setProcessChannelMode(QProcess::SeparateChannels);
    wn.start(m_program, {word, "-over"});
    if (!wn.waitForFinished(kTimeoutMs)) {
        wn.kill();
        wn.waitForFinished();
        return std::nullopt;
    }
    const QString text = QString::fromUtf8(wn.readAllStandardOutput()).trimmed();
    if (text.isEmpty()) return std::nullopt;
    // Lines of spaces between the heading and the senses go.
    QStringList lines;
    for (const QString& line : text.split(u'\n'))
        if (!line.trimmed().isEmpty() || (!lines.isEmpty() && !lines.last().isEmpty()))
            lines.append(line.trimmed().isEmpty() ? QString() : line.trimmed());
    return lines.join(u'\n');
}
