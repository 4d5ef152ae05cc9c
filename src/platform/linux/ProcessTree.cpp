#include "platform/linux/ProcessTree.h"

#include <QFile>

ProcessTree::ProcessTree(QString procRoot) : m_root(std::move(procRoot)) {}

qint64 ProcessTree::parent(qint64 pid) const {
    QFile stat(QString("%1/%2/stat").arg(m_root).arg(pid));
    if (!stat.open(QIODevice::ReadOnly)) return 0;
    // "pid (comm) state ppid …": the name may hold spaces and brackets, so
    // read after the last closing bracket.
    const QByteArray line = stat.readAll();
    const qsizetype close = line.lastIndexOf(')');
    if (close < 0) return 0;
    const QList<QByteArray> fields = line.mid(close + 2).split(' ');
    return fields.size() > 1 ? fields[1].toLongLong() : 0;
}

QList<qint64> ProcessTree::ancestors(qint64 pid) const {
    QList<qint64> chain;
    qint64 current = parent(pid);
    // A bound keeps a corrupt or racing tree from looping.
    while (current > 1 && chain.size() < 64 && !chain.contains(current)) {
        chain.append(current);
        current = parent(current);
    }
    return chain;
}
